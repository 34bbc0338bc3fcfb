#pragma once
// One road for HTTP. The application posts through the network module (Qt
// Network, loaded after the first frame) with callbacks on the main thread;
// unit tests install a FakeHttpTransport.
#include "platform/ScopedInstance.h"
#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct FormField {
  std::string name;
  std::string value;
};

struct FilePart {
  std::string name;
  std::string fileName;
  std::string mimeType;
  QByteArray data;
};

struct HttpReply {
  bool transportOk = false;  // false: no connection, time-out, too long a body, or an HTTP status outside 200..299
  int status = 0;
  QByteArray contentType;
  QByteArray body;
  QString error;
};

using HttpCallback = std::function<void(const HttpReply&)>;

// How a request without a body asks: its values are in the address either way.
enum class HttpMethod { Get, Post };

// application/x-www-form-urlencoded with every reserved character of the
// values percent-escaped ("+", "/" and "=" included).
QByteArray encodeForm(const std::vector<FormField>& fields);

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual void postForm(const std::string& url, const std::vector<FormField>& fields, HttpCallback done) = 0;
  // Fields first, then the one file part.
  virtual void postMultipart(const std::string& url, const std::vector<FormField>& fields, const FilePart& file,
                             HttpCallback done) = 0;
  // Sends a request with no body and waits for the reply, at most timeout,
  // keeping the caller's order of effects.
  virtual HttpReply fetchBlocking(HttpMethod method, const std::string& url, std::chrono::milliseconds timeout) = 0;

  // A request ends after this long in all, however its reply is coming along.
  static constexpr std::chrono::milliseconds kTimeout{30000};
  // Far above any real service reply; a longer body fails as soon as it passes this.
  static constexpr qint64 kMaxReplyBytes = 16 * 1024 * 1024;

  static HttpTransport& instance();
  static void setInstance(HttpTransport* t);  // not owned; nullptr restores the default
};

class QtHttpTransport final : public HttpTransport {
 public:
  // Tests pass a short time-out to reach the time-out path quickly.
  explicit QtHttpTransport(std::chrono::milliseconds timeout = kTimeout);
  ~QtHttpTransport() override;
  void postForm(const std::string& url, const std::vector<FormField>& fields, HttpCallback done) override;
  void postMultipart(const std::string& url, const std::vector<FormField>& fields, const FilePart& file,
                     HttpCallback done) override;
  HttpReply fetchBlocking(HttpMethod method, const std::string& url, std::chrono::milliseconds timeout) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
  std::chrono::milliseconds timeout_;
};

// Records requests; a test answers them in any order.
class FakeHttpTransport final : public HttpTransport {
 public:
  struct Request {
    std::string url;
    std::vector<FormField> fields;
    bool multipart = false;
    FilePart file;
    HttpCallback done;
    bool answered = false;
    HttpMethod method = HttpMethod::Post;
  };
  void postForm(const std::string& url, const std::vector<FormField>& fields, HttpCallback done) override;
  void postMultipart(const std::string& url, const std::vector<FormField>& fields, const FilePart& file,
                     HttpCallback done) override;
  HttpReply fetchBlocking(HttpMethod method, const std::string& url, std::chrono::milliseconds timeout) override;

  // Answers request i (default: the oldest unanswered one).
  void respond(const HttpReply& reply, int index = -1);
  void respondJson(const std::string& body, int status = 200, const QByteArray& type = "application/json");
  void fail(const QString& error = "connection refused");

  std::vector<Request> requests;
  HttpReply blockingReply;  // what fetchBlocking answers
};

using ScopedHttpTransport = ScopedInstance<HttpTransport>;

}  // namespace platform
