/*
 * Runs an httplib server on a background thread and hands each route to DevService::Impl:
 * operations, avatar uploads, store lookups, static files and pages. Everything tests set or read
 * lives in Impl behind one mutex. Each handler copies what it needs under the lock and then works
 * without it. Every answer first takes a misbehaviour, where a one-shot one beats a standing one,
 * and deliver() may then hold or trickle it. start() binds before the listening thread begins and
 * waits until it runs. stop() sets stopping and wakes held requests before stopping and joining
 * the server.
 */
#include "support/devservice/DevService.h"

#include "platform/Log.h"
#include "service/Envelope.h"
#include "support/devservice/StaticFiles.h"

#include <httplib.h>
#include <sys/socket.h>

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QString>
#include <QTemporaryDir>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

// Info messages pass through log() only while logging is on; the exception handler's warnings are
// always written.
Q_LOGGING_CATEGORY(lcDevService, "velko.devservice")

namespace devservice {

namespace {

// Only SO_REUSEADDR: httplib's default also sets SO_REUSEPORT, which would let
// a second service bind the same port and silently share its requests.
void reuseAddressOnly(socket_t sock) {
  int yes = 1;
  setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

// True only for a non-empty run of ASCII digits: "1001" passes, while "" and "10a" do not.
bool isOperationCode(const std::string& key) {
  return !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
}

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The first field with the name wins; later fields of the same name are never returned.
std::optional<std::string> Upload::field(const std::string& name) const {
  for (const auto& [k, v] : fields)
    if (k == name) return v;
  return std::nullopt;
}

// first must not be empty, since calling an empty std::function throws std::bad_function_call;
// then is only called when first gives nullopt.
Handler chainHandlers(Handler first, Handler then) {
  return [first = std::move(first), then = std::move(then)](const Json& op) -> std::optional<Reply> {
    if (std::optional<Reply> reply = first(op)) return reply;
    return then ? then(op) : std::nullopt;
  };
}

// An absent item and an empty one both read as "".
std::string PageRequest::item(const std::string& name) const {
  const auto it = query.find(name);
  return it == query.end() ? "" : it->second;
}

// Every field from mutex down is guarded by mutex. The two keys are set in the constructors and
// only read afterwards, so they are read without the lock.
struct DevService::Impl {
  std::string envelopeKey;
  std::string signingConstant;

  // Mutable so const members such as log() and currentBaseUrl() can lock it.
  mutable std::mutex mutex;
  std::condition_variable wake;  // releases held requests on stop
  bool stopping = false;
  std::string baseUrl;
  int port = 0;

  // For each businessType, the front reply is given. It is popped only while others follow it, so
  // the last one repeats.
  std::map<std::string, std::deque<Reply>> scripts;
  Handler handler;
  std::optional<Reply> uploadReply;
  StoreAnswer storeAnswer = StoreAnswer::Version;
  std::string storeVersion = "1.0.0";
  std::string filesRoot;
  std::string uploadsRoot;  // its "static/uploads/" holds the kept pictures
  // Holds kept pictures when no uploadsRoot is set; the folder goes when Impl is destroyed.
  QTemporaryDir ownUploads;
  PageHandler pages;
  // Standing misbehaviours apply until cleared; next is used up by the first request that asks.
  std::map<std::string, Misbehaviour> standing;
  std::optional<Misbehaviour> next;
  std::chrono::milliseconds hold{35000};
  bool logging = false;

  std::vector<ReceivedOperation> received;
  std::vector<Refusal> refusals;
  std::vector<Upload> uploads;
  int lookups = 0;
  int held = 0;

  std::unique_ptr<httplib::Server> server;
  std::thread thread;

  // The one-shot misbehaviour goes to whichever request asks first, whatever its key, including
  // refusals asking with "".
  Misbehaviour takeMisbehaviour(const std::string& key) {
    std::lock_guard lock(mutex);
    if (next) {
      Misbehaviour m = *next;
      next.reset();
      return m;
    }
    auto it = standing.find(key);
    return it == standing.end() ? Misbehaviour::None : it->second;
  }

  // held counts the requests waiting right now. The lock is released while waiting, so other
  // requests proceed. The wait ends at the hold duration or as soon as stopping is set.
  void holdRequest() {
    std::unique_lock lock(mutex);
    ++held;
    wake.wait_for(lock, hold, [this] { return stopping; });
    --held;
  }

  // NoAnswer only delays; after the hold, the request is answered normally, unless it is also
  // trickled.
  void deliver(httplib::Response& res, const WireAnswer& answer, Misbehaviour m) {
    if (m == Misbehaviour::NoAnswer) holdRequest();
    res.status = answer.status;
    if (m == Misbehaviour::Trickle) return trickle(res, answer);
    res.set_content(answer.body, answer.contentType.c_str());
  }

  // Never silent for long, never done in time: a space (JSON whitespace) every
  // tenth of a second until the hold duration has passed, then the answer.
  void trickle(httplib::Response& res, const WireAnswer& answer) {
    // hold is read under the lock, since tests may change it from another thread.
    std::chrono::steady_clock::time_point until;
    {
      std::lock_guard lock(mutex);
      until = std::chrono::steady_clock::now() + hold;
    }
    // httplib calls this provider repeatedly. Each call waits up to 100 ms, then writes either one
    // space or the whole body.
    res.set_chunked_content_provider(answer.contentType, [this, until, body = answer.body](std::size_t, httplib::DataSink& sink) {
      bool over;
      {
        std::unique_lock lock(mutex);
        // A stopping service ends the trickle at once, so stop() is not kept waiting for the full
        // hold.
        over = wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopping; }) ||
               std::chrono::steady_clock::now() >= until;
      }
      if (!over) return sink.write(" ", 1);  // false once the client has gone
      sink.write(body.data(), body.size());
      sink.done();
      return true;
    });
  }

  // Every JSON answer goes through spoil() and deliver() with the same misbehaviour.
  void send(httplib::Response& res, const Json& replyObject, Misbehaviour m) {
    deliver(res, spoil(jsonAnswer(replyObject), replyObject, m), m);
  }

  // The flag is read under the lock, but the message is written without it.
  void log(const QString& text) const {
    bool on;
    {
      std::lock_guard lock(mutex);
      on = logging;
    }
    if (on) qCInfo(lcDevService).noquote() << text;
  }

  // A script wins over the handler. With a script of [A, B], requests get A, then B, then B again.
  // The handler is copied under the lock and called without it, so a handler may call back into
  // DevService without deadlocking on the non-recursive mutex.
  std::optional<Reply> replyFor(const std::string& businessType, const Json& operation) {
    Handler h;
    {
      std::lock_guard lock(mutex);
      auto it = scripts.find(businessType);
      if (it != scripts.end() && !it->second.empty()) {
        Reply r = it->second.front();
        if (it->second.size() > 1) it->second.pop_front();
        return r;
      }
      h = handler;
    }
    if (h) return h(operation);
    return std::nullopt;
  }

  // The refusal is recorded before answering with Result 0. Its misbehaviour key is "", so only
  // misbehaveNext() or a standing entry under "" affects it.
  void refuse(httplib::Response& res, Refusal refusal, const std::string& message) {
    log(q("refused a request: " + refusal.reason));
    {
      std::lock_guard lock(mutex);
      refusals.push_back(std::move(refusal));
    }
    send(res, Json{{"Result", 0}, {"Msg", message}}, takeMisbehaviour(""));
  }

  // Checks run in order: signature over the cipher text, then deciphering, then the JSON-object
  // test. A request without a signature parameter is refused outright.
  void handleOperation(const httplib::Request& req, httplib::Response& res) {
    Refusal refusal{"", req.get_param_value("signature"), req.get_param_value("cipherText")};
    if (!req.has_param("signature") || service::signatureFor(refusal.cipherText, signingConstant) != refusal.signature) {
      refusal.reason = "wrong signature";
      return refuse(res, std::move(refusal), "签名错误");
    }
    std::string text = service::encryptWithContents(refusal.cipherText, 1, envelopeKey);
    // An empty text is taken as failure to decipher.
    if (text.empty()) {
      refusal.reason = "undecipherable";
      return refuse(res, std::move(refusal), "数据错误");
    }
    std::optional<Json> operation = json::parse(text);
    if (!operation || !operation->is_object()) {
      refusal.reason = "not a JSON object";
      return refuse(res, std::move(refusal), "数据错误");
    }
    const std::string businessType = json::stringValue(*operation, "businessType");
    log(q("operation " + json::dump(platform::redacted(*operation))));
    {
      std::lock_guard lock(mutex);
      // Recorded before a reply is chosen, so operations() also lists those answered "未知业务" and
      // those that misbehave.
      received.push_back({*operation, std::move(text)});
    }
    // The misbehaviour is taken before the reply, so a one-shot goes to this request even if no
    // reply exists for it.
    const Misbehaviour m = takeMisbehaviour(businessType);
    std::optional<Reply> reply = replyFor(businessType, *operation);
    const Json object = reply ? reply->toEnvelope(envelopeKey, currentBaseUrl())
                              : Json{{"Result", 0}, {"Msg", "未知业务"}};
    log(q("answered " + businessType + " with Result " + (object.contains("Result") ? object["Result"].dump() : "(none)") +
          (m == Misbehaviour::None ? "" : std::string(", misbehaving: ") + toString(m))));
    send(res, object, m);
  }

  // The reader must consume the body exactly once. A body that is not multipart is drained and
  // yields an upload without a file, which keepPicture() refuses.
  void handleUpload(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    Upload upload;
    if (req.is_multipart_form_data()) {
      std::vector<httplib::MultipartFormData> parts;
      reader(
          [&](const httplib::MultipartFormData& header) {
            // A header callback opens a new part, and each data callback appends to the last part
            // opened.
            parts.push_back(header);
            return true;
          },
          [&](const char* data, std::size_t length) {
            parts.back().content.append(data, length);
            return true;
          });
      for (auto& part : parts) {
        upload.partOrder.push_back(part.name);
        // A part without a filename is a plain field. Only the first file part is kept; later ones
        // appear in partOrder alone.
        if (part.filename.empty()) {
          upload.fields.emplace_back(part.name, part.content);
        } else if (!upload.hasFile) {
          upload.hasFile = true;
          upload.fileField = part.name;
          upload.fileName = part.filename;
          upload.contentType = part.content_type;
          upload.content = std::move(part.content);
        }
      }
    } else {
      reader([](const char*, std::size_t) { return true; });
    }
    log(q("avatar upload: " + std::to_string(upload.size()) + " bytes, " +
          (upload.field("userid") ? "with userid" : "without userid")));
    std::optional<Reply> reply;
    {
      std::lock_guard lock(mutex);
      uploads.push_back(upload);
      // A scripted reply replaces keeping the picture, but the upload is recorded either way.
      reply = uploadReply;
    }
    const std::string base = currentBaseUrl();
    if (!reply) reply = keepPicture(upload, base);
    send(res, reply->toEnvelope(envelopeKey, base), takeMisbehaviour(kUpload));
  }

  // Writes the uploaded picture under a name made of its content, so the
  // same picture keeps one address and another gets its own.
  Reply keepPicture(const Upload& upload, const std::string& base) {
    if (!upload.hasFile || upload.content.empty()) return Reply::failure("请选择图片");
    // The first 20 hex digits of the SHA-1 hash name the file. Any type other than image/png gets
    // ".jpeg". The same bytes land on the same name, overwriting identical content.
    const std::string name =
        QCryptographicHash::hash(QByteArray::fromStdString(upload.content), QCryptographicHash::Sha1)
            .toHex()
            .left(20)
            .toStdString() +
        (upload.contentType == "image/png" ? ".png" : ".jpeg");
    std::string root;
    {
      std::lock_guard lock(mutex);
      root = uploadsRoot.empty() ? ownUploads.path().toStdString() : uploadsRoot;
    }
    const std::filesystem::path folder = std::filesystem::path(root) / "static" / "uploads";
    std::error_code ec;
    // Errors from making the folder are ignored here; they show up as the failed write checked
    // just below.
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(upload.content.data(), static_cast<std::streamsize>(upload.content.size()));
    if (!out) return Reply::failure("图片保存失败");
    const std::string address = base + "/static/uploads/" + name;
    return Reply::success(Json{{"imgUrl", address}, {"img", address}, {"minimg", address}});
  }

  // Every lookup is counted, including those that misbehave or answer with a text that is not
  // JSON.
  void handleStoreLookup(httplib::Response& res) {
    StoreAnswer answer;
    std::string version;
    {
      std::lock_guard lock(mutex);
      ++lookups;
      answer = storeAnswer;
      version = storeVersion;
    }
    const Misbehaviour m = takeMisbehaviour(kStoreLookup);
    // The text that is not JSON goes straight to deliver(), bypassing spoil(), though NoAnswer and
    // Trickle still apply.
    if (answer == StoreAnswer::NotJson)
      return deliver(res, {200, "text/html; charset=utf-8", "<html><body>Service Unavailable</body></html>"}, m);
    Json body{{"resultCount", 1}, {"results", Json::array()}};
    if (answer == StoreAnswer::EmptyResults) body["resultCount"] = 0;
    else if (answer == StoreAnswer::NoVersion) body["results"].push_back(Json{{"trackName", "Velko"}});
    else body["results"].push_back(Json{{"version", version}, {"trackName", "Velko"}});
    send(res, body, m);
  }

  // Paths under "/static/uploads/" come from the uploads folder and everything else from
  // filesRoot. Both are resolved by staticFile() from StaticFiles.h.
  void handleFile(const httplib::Request& req, httplib::Response& res) {
    std::string root;
    std::string uploads;
    {
      std::lock_guard lock(mutex);
      root = filesRoot;
      uploads = uploadsRoot.empty() ? ownUploads.path().toStdString() : uploadsRoot;
    }
    // rfind at position 0 is a starts-with test.
    const bool uploaded = req.path.rfind("/static/uploads/", 0) == 0;
    const std::optional<WireAnswer> file = staticFile(uploaded ? uploads : root, req.path);
    if (!file) {
      res.status = 404;
      res.set_content("not found", "text/plain; charset=utf-8");
      return;
    }
    res.status = file->status;
    res.set_content(file->body, file->contentType.c_str());
  }

  // Only the path is logged: page queries carry signatures and codes.
  void handlePage(const httplib::Request& req, httplib::Response& res) {
    PageHandler h;
    {
      std::lock_guard lock(mutex);
      h = pages;
    }
    PageRequest request{req.path, {}, currentBaseUrl()};
    // emplace keeps the first value of a repeated item, as PageRequest promises.
    for (const auto& [name, value] : req.params) request.query.emplace(name, value);
    // Without a page handler, every page is 404.
    const std::optional<PageAnswer> answer = h ? h(request) : std::nullopt;
    if (!answer) {
      res.status = 404;
      res.set_content("not found", "text/plain; charset=utf-8");
      return;
    }
    log(q("page " + req.path + " answered " + std::to_string(answer->wire.status)));
    res.status = answer->wire.status;
    if (!answer->location.empty()) res.set_header("Location", answer->location);
    res.set_content(answer->wire.body, answer->wire.contentType.c_str());
  }

  std::string currentBaseUrl() const {
    std::lock_guard lock(mutex);
    return baseUrl;
  }
};

DevService::DevService() : DevService(platform::Config::current()) {}

DevService::DevService(const platform::Config& config) : d(std::make_unique<Impl>()) {
  // Both keys come from the same configuration; when the given one has no envelope key,
  // developmentConfig() supplies both.
  const platform::Config keys = config.envelopeKey().empty() ? developmentConfig() : config;
  d->envelopeKey = keys.envelopeKey();
  d->signingConstant = keys.signingConstant();
}

DevService::DevService(std::string envelopeKey, std::string signingConstant) : d(std::make_unique<Impl>()) {
  d->envelopeKey = std::move(envelopeKey);
  d->signingConstant = std::move(signingConstant);
}

DevService::~DevService() { stop(); }

void DevService::start(int port) {
  if (isRunning()) throw std::runtime_error("the development service is already running");
  auto server = std::make_unique<httplib::Server>();
  server->set_socket_options(reuseAddressOnly);
  // One request per connection: an idle kept-alive connection would otherwise
  // keep stop() waiting for its time-out.
  server->set_keep_alive_max_count(1);
  // The time-out is in seconds.
  server->set_keep_alive_timeout(1);
  // The routes hold a raw Impl pointer. This holds up because stop(), also run by the destructor,
  // joins the server thread before d is destroyed.
  Impl* impl = d.get();
  server->Post("/api/index",
               [impl](const httplib::Request& req, httplib::Response& res) { impl->handleOperation(req, res); });
  // The content-reader overload lets handleUpload() read the multipart parts itself.
  server->Post("/api/HeadImg", [impl](const httplib::Request& req, httplib::Response& res,
                                      const httplib::ContentReader& reader) { impl->handleUpload(req, res, reader); });
  server->Post("/lookup", [impl](const httplib::Request&, httplib::Response& res) { impl->handleStoreLookup(res); });
  server->Get(R"(/(static|Frontweb)/.*)",
              [impl](const httplib::Request& req, httplib::Response& res) { impl->handleFile(req, res); });
  server->Get(R"(/(devpay|devpush|sns)/.*)",
              [impl](const httplib::Request& req, httplib::Response& res) { impl->handlePage(req, res); });
  // A throwing handler is logged regardless of setLogging() and answered with 500.
  server->set_exception_handler([impl](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
    std::string what = "unknown error";
    try {
      std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    qCWarning(lcDevService).noquote() << q("request to " + req.path + " failed: " + what);
    res.status = 500;
    res.set_content("internal error", "text/plain; charset=utf-8");
  });

  // Port 0 takes whatever free port bind_to_any_port() returns; a fixed port yields itself or -1.
  // A result of zero or below means the bind failed.
  const int bound = port == 0 ? server->bind_to_any_port("127.0.0.1")
                              : (server->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  {
    std::lock_guard lock(d->mutex);
    // Reset so that a restarted service does not release holds at once.
    d->stopping = false;
    d->port = bound;
    d->baseUrl = "http://127.0.0.1:" + std::to_string(bound);
  }
  httplib::Server* raw = server.get();
  d->server = std::move(server);
  d->thread = std::thread([raw] { raw->listen_after_bind(); });
  // stop() only reaches a server that has started listening.
  for (int i = 0; i < 5000 && !raw->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!raw->is_running()) {
    // Joins the thread and drops the server, so isRunning() is false when the exception leaves.
    stop();
    throw std::runtime_error("the development service did not start");
  }
}

// Does nothing when the service was never started or is already stopped. stopping is set and
// waiters are woken first, so held and trickled requests finish before the server is stopped and
// joined.
void DevService::stop() {
  if (!d->server) return;
  {
    std::lock_guard lock(d->mutex);
    d->stopping = true;
  }
  d->wake.notify_all();
  d->server->stop();
  if (d->thread.joinable()) d->thread.join();
  // Dropping the server lets start() run again; stopping stays true until then.
  d->server.reset();
}

bool DevService::isRunning() const { return d->server && d->server->is_running(); }

int DevService::port() const {
  std::lock_guard lock(d->mutex);
  return d->port;
}

std::string DevService::baseUrl() const { return d->currentBaseUrl(); }

platform::Config DevService::clientConfig(const platform::Config& base) const {
  platform::Config c = base;
  const std::string url = baseUrl();
  c.setServiceBase(url);
  c.set("serviceBase", url);
  c.setEnvelopeKey(d->envelopeKey);
  c.setSigningConstant(d->signingConstant);
  const std::string appId = base.value("store.appId");
  c.set("store.lookupUrl", url + "/lookup" + (appId.empty() ? "" : "?id=" + appId));
  return c;
}

// A single reply becomes a one-element sequence, so it repeats for every request.
void DevService::script(const std::string& businessType, Reply reply) {
  script(businessType, std::vector<Reply>{std::move(reply)});
}

void DevService::script(const std::string& businessType, std::vector<Reply> replies) {
  std::lock_guard lock(d->mutex);
  // Replaces any queue, even one partly consumed.
  d->scripts[businessType] = std::deque<Reply>(replies.begin(), replies.end());
}

void DevService::enqueue(const std::string& businessType, Reply reply) {
  std::lock_guard lock(d->mutex);
  // If one reply was left repeating, it is given once more before the new one.
  d->scripts[businessType].push_back(std::move(reply));
}

void DevService::clearScript(const std::string& businessType) {
  std::lock_guard lock(d->mutex);
  d->scripts.erase(businessType);
}

// Every entry is parsed before any is scripted, so a bad fixture leaves the scripts untouched.
// Keys starting with "_" are skipped before the digit test.
void DevService::loadFixture(const Json& fixture) {
  if (!fixture.is_object()) throw FixtureError("a fixture must be a JSON object of replies by businessType");
  std::map<std::string, std::vector<Reply>> parsed;
  for (auto it = fixture.begin(); it != fixture.end(); ++it) {
    if (it.key().rfind('_', 0) == 0) continue;
    if (!isOperationCode(it.key())) throw FixtureError("\"" + it.key() + "\" is not a businessType code");
    try {
      auto& replies = parsed[it.key()];
      if (it->is_array()) {
        for (const auto& entry : *it) replies.push_back(Reply::fromJson(entry));
        if (replies.empty()) throw FixtureError("an empty list of replies");
      } else {
        replies.push_back(Reply::fromJson(*it));
      }
    } catch (const FixtureError& e) {
      // For example, "1001: an empty list of replies".
      throw FixtureError(it.key() + ": " + e.what());
    }
  }
  // Only the codes named in the fixture are replaced; other scripts stay.
  for (auto& [code, replies] : parsed) script(code, std::move(replies));
}

void DevService::loadFixtureFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FixtureError(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  std::optional<Json> fixture = json::parse(text.str());
  if (!fixture) throw FixtureError(path + ": not JSON");
  try {
    loadFixture(*fixture);
  } catch (const FixtureError& e) {
    // Nested errors read like "path: 1001: …".
    throw FixtureError(path + ": " + e.what());
  }
}

void DevService::setHandler(Handler handler) {
  std::lock_guard lock(d->mutex);
  d->handler = std::move(handler);
}

void DevService::scriptUpload(Reply reply) {
  std::lock_guard lock(d->mutex);
  d->uploadReply = std::move(reply);
}

void DevService::keepUploadsIn(std::string directory) {
  std::lock_guard lock(d->mutex);
  d->uploadsRoot = std::move(directory);
}

void DevService::serveFiles(std::string directory) {
  std::lock_guard lock(d->mutex);
  d->filesRoot = std::move(directory);
}

void DevService::servePages(PageHandler handler) {
  std::lock_guard lock(d->mutex);
  d->pages = std::move(handler);
}

void DevService::setStoreVersion(std::string version) {
  std::lock_guard lock(d->mutex);
  d->storeVersion = std::move(version);
  d->storeAnswer = StoreAnswer::Version;
}

void DevService::setStoreAnswer(StoreAnswer answer) {
  std::lock_guard lock(d->mutex);
  d->storeAnswer = answer;
}

void DevService::misbehave(const std::string& businessType, Misbehaviour m) {
  std::lock_guard lock(d->mutex);
  // None removes the standing entry.
  if (m == Misbehaviour::None) d->standing.erase(businessType);
  else d->standing[businessType] = m;
}

void DevService::misbehaveNext(Misbehaviour m) {
  std::lock_guard lock(d->mutex);
  // None cancels a pending one-shot.
  if (m == Misbehaviour::None) d->next.reset();
  else d->next = m;
}

void DevService::setHoldDuration(std::chrono::milliseconds duration) {
  std::lock_guard lock(d->mutex);
  d->hold = duration;
}

std::vector<Json> DevService::operations() const {
  std::lock_guard lock(d->mutex);
  std::vector<Json> out;
  for (const auto& r : d->received) out.push_back(r.operation);
  return out;
}

std::vector<Json> DevService::operations(const std::string& businessType) const {
  std::lock_guard lock(d->mutex);
  std::vector<Json> out;
  for (const auto& r : d->received)
    if (json::stringValue(r.operation, "businessType") == businessType) out.push_back(r.operation);
  return out;
}

std::vector<ReceivedOperation> DevService::received() const {
  std::lock_guard lock(d->mutex);
  return d->received;
}

std::vector<Refusal> DevService::refusals() const {
  std::lock_guard lock(d->mutex);
  return d->refusals;
}

std::vector<Upload> DevService::uploads() const {
  std::lock_guard lock(d->mutex);
  return d->uploads;
}

int DevService::storeLookups() const {
  std::lock_guard lock(d->mutex);
  return d->lookups;
}

int DevService::heldRequests() const {
  std::lock_guard lock(d->mutex);
  return d->held;
}

// held is left alone, since it counts requests still waiting.
void DevService::clearRecords() {
  std::lock_guard lock(d->mutex);
  d->received.clear();
  d->refusals.clear();
  d->uploads.clear();
  d->lookups = 0;
}

void DevService::setLogging(bool on) {
  std::lock_guard lock(d->mutex);
  d->logging = on;
}

// Loaded from the path VELKO_DEV_CONFIG names.
platform::Config developmentConfig() { return platform::Config::load(VELKO_DEV_CONFIG); }

}  // namespace devservice
