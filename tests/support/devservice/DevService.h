#pragma once
// The local development service: a small HTTP server on 127.0.0.1 that speaks
// the application's enciphered envelope. It verifies and deciphers every
// operation, records it, and answers from scripted replies per businessType,
// enciphering Data as the real service does. It also takes the avatar upload
// (keeping the picture and serving it back at the address it answers),
// answers the store's version lookup and, once given a folder, hands out the
// pictures under "/static/" and the web pages under "/Frontweb/"; its own
// pages (payment, authorisation, token exchange) come from a page handler. Tests
// script it and read what it received; the velko-devservice program runs it
// with a fixture.
//
// The server answers on its own threads. start() and stop() belong to the
// owner's thread; every other method may be called from any thread while the
// service runs. A handler runs on a server thread.
#include "platform/Config.h"
#include "platform/Json.h"
#include "support/devservice/Reply.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devservice {

// One deciphered operation, as received.
struct ReceivedOperation {
  Json operation;    // the dictionary, keys in the order they were sent
  std::string text;  // the deciphered JSON text itself
};

// A request to "/api/index" that was turned away.
struct Refusal {
  std::string reason;  // "wrong signature", "undecipherable", "not a JSON object"
  std::string signature;
  std::string cipherText;
};

// One avatar upload to "/api/HeadImg".
struct Upload {
  std::vector<std::pair<std::string, std::string>> fields;  // plain fields in arrival order ("userid")
  std::vector<std::string> partOrder;                       // names of all parts in arrival order
  bool hasFile = false;
  std::string fileField;  // "headimg"
  std::string fileName;
  std::string contentType;
  std::string content;

  std::size_t size() const { return content.size(); }
  // The value of a plain field, nullopt when it was not sent.
  std::optional<std::string> field(const std::string& name) const;
};

// What the store lookup answers.
enum class StoreAnswer {
  Version,       // {"resultCount":1,"results":[{"version":<storeVersion>}]}
  NoVersion,     // one result without "version"
  EmptyResults,  // {"resultCount":0,"results":[]}
  NotJson,       // a text that is not JSON
};

// Answers an operation the scripts do not cover: a reply, or nullopt to fall
// through to "未知业务". Runs on a server thread.
using Handler = std::function<std::optional<Reply>(const Json& operation)>;

// first's reply, or then's when first has none (then may be empty).
Handler chainHandlers(Handler first, Handler then);

// A GET of one of the service's own pages: the pages that stand in for the
// payment apps and the WeChat token exchange.
struct PageRequest {
  std::string path;
  std::map<std::string, std::string> query;  // decoded; the first of a repeated item
  std::string baseUrl;                        // the service's own, "http://127.0.0.1:PORT"

  // A query item, "" when absent.
  std::string item(const std::string& name) const;
};

struct PageAnswer {
  WireAnswer wire;
  std::string location;  // sent as Location when not empty (a redirect)
};

// Answers a page, or nullopt for "not found". Runs on a server thread.
using PageHandler = std::function<std::optional<PageAnswer>(const PageRequest& request)>;

class DevService {
 public:
  // Misbehaviour keys for the two endpoints besides the operations.
  static constexpr const char* kUpload = "HeadImg";
  static constexpr const char* kStoreLookup = "lookup";

  // Keys of platform::Config::current(), or of developmentConfig() when no
  // configuration is installed.
  DevService();
  explicit DevService(const platform::Config& config);
  DevService(std::string envelopeKey, std::string signingConstant);
  ~DevService();  // stops
  DevService(const DevService&) = delete;
  DevService& operator=(const DevService&) = delete;

  // Listens on 127.0.0.1 at port (0: a free one). Throws std::runtime_error
  // when the port cannot be bound or the service is already running.
  void start(int port = 0);
  // Returns promptly, also while a request is being held.
  void stop();
  bool isRunning() const;
  int port() const;
  std::string baseUrl() const;  // "http://127.0.0.1:PORT"
  // A client configuration pointing at this service with its keys (service
  // base and the store lookup address); the rest copied from base.
  platform::Config clientConfig(const platform::Config& base = platform::Config()) const;

  // --- replies (the first that applies wins: script, handler, "未知业务") ---
  // Replaces the replies of a businessType with this one, repeated.
  void script(const std::string& businessType, Reply reply);
  // Replaces them with a sequence: each request takes the next, the last repeats.
  void script(const std::string& businessType, std::vector<Reply> replies);
  // Adds a reply after those already scripted.
  void enqueue(const std::string& businessType, Reply reply);
  void clearScript(const std::string& businessType);
  // Scripts every "digits" key of a fixture object: a reply in fixture form
  // (see Reply::fromJson) or an array of them. Keys starting with "_" are notes.
  // Throws FixtureError.
  void loadFixture(const Json& fixture);
  void loadFixtureFile(const std::string& path);
  void setHandler(Handler handler);

  // The avatar upload's reply. By default the uploaded picture is kept and
  // the reply is Result 1 with its address under the service's
  // "/static/uploads/" as {"imgUrl", "img", "minimg"}; an upload without a
  // picture is refused.
  void scriptUpload(Reply reply);
  // Keeps uploaded pictures under directory's "static/uploads/" (made when
  // needed), so they outlive the service; by default they are kept in a
  // temporary folder of the service's own, gone with it.
  void keepUploadsIn(std::string directory);

  // Answers GET "/devpay/..." and "/sns/..." through handler.
  void servePages(PageHandler handler);

  // Serves GET "/static/..." and "/Frontweb/..." from directory's "static"
  // and "Frontweb" folders (see StaticFiles.h); anything else there is 404.
  void serveFiles(std::string directory);

  void setStoreVersion(std::string version);  // and answer StoreAnswer::Version
  void setStoreAnswer(StoreAnswer answer);

  // --- misbehaviour ---
  // Every request of a businessType (or kUpload, kStoreLookup) misbehaves
  // until Misbehaviour::None is set.
  void misbehave(const std::string& businessType, Misbehaviour m);
  // The next request to any endpoint misbehaves, once.
  void misbehaveNext(Misbehaviour m);
  // How long NoAnswer holds a request before answering normally (default 35 s,
  // past the client's 30-second time-out). stop() always releases it.
  void setHoldDuration(std::chrono::milliseconds d);

  // --- what was received ---
  std::vector<Json> operations() const;
  std::vector<Json> operations(const std::string& businessType) const;
  std::vector<ReceivedOperation> received() const;
  std::vector<Refusal> refusals() const;
  std::vector<Upload> uploads() const;
  int storeLookups() const;
  // Requests being held by NoAnswer right now.
  int heldRequests() const;
  void clearRecords();

  // Logs each operation (secrets redacted) and each answer's Result.
  void setLogging(bool on);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// The development configuration shipped in the repository (config/velko.dev.json).
platform::Config developmentConfig();

}  // namespace devservice
