/*
 * Builds HTTP requests for the network module, and provides the test fake. instance() gives the
 * installed transport, or else a QtHttpTransport created on first use. QtHttpTransport turns form
 * and multipart posts into NetRequests that carry the reply size bound and its time-out as a
 * deadline for the whole request, and it turns each NetReply into an HttpReply. FakeHttpTransport
 * only records requests; respond, respondJson and fail each run one stored callback.
 */
#include "platform/HttpTransport.h"

#include "platform/NetworkModule.h"

#include <QUrl>

namespace platform {

// Fields keep their order and duplicates stay. For example {a:"x y"}, {b:"1+1"} gives
// "a=x%20y&b=1%2B1", and no fields give an empty body.
QByteArray encodeForm(const std::vector<FormField>& fields) {
  QByteArray out;
  for (const auto& f : fields) {
    if (!out.isEmpty()) out += '&';
    out += QUrl::toPercentEncoding(QString::fromStdString(f.name));
    out += '=';
    out += QUrl::toPercentEncoding(QString::fromStdString(f.value));
  }
  return out;
}

namespace {
// Not owned; null means the built-in Qt transport.
HttpTransport* g_transport = nullptr;

HttpReply replyFrom(const NetReply& r) {
  HttpReply out;
  out.transportOk = r.ok;
  out.status = r.status;
  out.contentType = r.contentType;
  out.body = r.body;
  out.error = r.error;
  return out;
}

// Also the base of fetchBlocking, which changes the verb and headers for GET.
NetRequest formRequest(const std::string& url, const std::vector<FormField>& fields) {
  NetRequest request;
  request.verb = "POST";
  request.url = QUrl(QString::fromStdString(url));
  request.headers = {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}};
  request.body = encodeForm(fields);
  request.maxBytes = HttpTransport::kMaxReplyBytes;
  return request;
}
}  // namespace

HttpTransport& HttpTransport::instance() {
  if (g_transport) return *g_transport;
  static QtHttpTransport qt;
  return qt;
}

void HttpTransport::setInstance(HttpTransport* t) { g_transport = t; }

struct QtHttpTransport::Impl {
  // The answers of a transport that is gone are dropped, their requests abandoned.
  QObject context;
  // The whole request, answer included, within timeout; the answer within the size bound.
  void deliver(NetRequest request, std::chrono::milliseconds timeout, HttpCallback done) {
    // The time-out becomes a deadline in whole milliseconds; the default 30000 fits an int.
    request.deadlineMs = static_cast<int>(timeout.count());
    // Answers are tied to context, so they go away with this transport. A null callback means the
    // reply is dropped.
    NetworkModule::shared().send(&context, std::move(request), [done = std::move(done)](const NetReply& reply) {
      if (done) done(replyFrom(reply));
    });
  }
};

QtHttpTransport::QtHttpTransport(std::chrono::milliseconds timeout)
    : d(std::make_unique<Impl>()), timeout_(timeout) {}
QtHttpTransport::~QtHttpTransport() = default;

void QtHttpTransport::postForm(const std::string& url, const std::vector<FormField>& fields, HttpCallback done) {
  d->deliver(formRequest(url, fields), timeout_, std::move(done));
}

void QtHttpTransport::postMultipart(const std::string& url, const std::vector<FormField>& fields,
                                    const FilePart& file, HttpCallback done) {
  NetRequest request;
  request.verb = "POST";
  request.url = QUrl(QString::fromStdString(url));
  request.maxBytes = kMaxReplyBytes;
  for (const auto& f : fields)
    request.parts.append(NetPart{QStringLiteral("form-data; name=\"%1\"").arg(QString::fromStdString(f.name)).toUtf8(),
                                 {}, QByteArray::fromStdString(f.value)});
  request.parts.append(NetPart{QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                                   .arg(QString::fromStdString(file.name), QString::fromStdString(file.fileName))
                                   .toUtf8(),
                               QByteArray::fromStdString(file.mimeType), file.data});
  d->deliver(std::move(request), timeout_, std::move(done));
}

HttpReply QtHttpTransport::fetchBlocking(HttpMethod method, const std::string& url, std::chrono::milliseconds timeout) {
  NetRequest request = formRequest(url, {});
  // A GET has no body, so the form Content-Type goes. A POST keeps it with an empty body. Only the
  // timeout passed here counts, not timeout_.
  if (method == HttpMethod::Get) {
    request.verb = "GET";
    request.headers.clear();
  }
  return replyFrom(NetworkModule::shared().sendBlocking(std::move(request), static_cast<int>(timeout.count())));
}

void FakeHttpTransport::postForm(const std::string& url, const std::vector<FormField>& fields, HttpCallback done) {
  requests.push_back(Request{url, fields, false, {}, std::move(done), false});
}

void FakeHttpTransport::postMultipart(const std::string& url, const std::vector<FormField>& fields,
                                      const FilePart& file, HttpCallback done) {
  requests.push_back(Request{url, fields, true, file, std::move(done), false});
}

HttpReply FakeHttpTransport::fetchBlocking(HttpMethod method, const std::string& url, std::chrono::milliseconds) {
  // Marked answered at once, so respond never picks it; the answer is blockingReply, given back
  // right away.
  requests.push_back(Request{url, {}, false, {}, nullptr, true, method});
  return blockingReply;
}

void FakeHttpTransport::respond(const HttpReply& reply, int index) {
  Request* target = nullptr;
  // An index in range picks that request, even one already answered, which then does nothing. A
  // negative or out-of-range index picks the oldest unanswered request.
  if (index >= 0 && static_cast<std::size_t>(index) < requests.size()) {
    target = &requests[index];
  } else {
    for (auto& r : requests)
      if (!r.answered) {
        target = &r;
        break;
      }
  }
  if (!target || target->answered) return;
  // Marked answered before the call. The callback is copied first because it may add requests,
  // which can move the vector and leave target pointing nowhere.
  target->answered = true;
  auto cb = target->done;
  if (cb) cb(reply);
}

void FakeHttpTransport::respondJson(const std::string& body, int status, const QByteArray& type) {
  HttpReply r;
  r.status = status;
  // transportOk follows the status: 200 gives true, while 404 gives false even though the body is
  // kept.
  r.transportOk = status >= 200 && status <= 299;
  r.contentType = type;
  r.body = QByteArray::fromStdString(body);
  respond(r);
}

void FakeHttpTransport::fail(const QString& error) {
  // Status 0 and transportOk false, with no type and no body.
  HttpReply r;
  r.error = error;
  respond(r);
}

}  // namespace platform
