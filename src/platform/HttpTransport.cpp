#include "platform/HttpTransport.h"

#include "platform/Log.h"
#include "platform/ReplyGuard.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace platform {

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
HttpTransport* g_transport = nullptr;

HttpReply replyFrom(QNetworkReply* r) {
  HttpReply out;
  out.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  out.contentType = r->header(QNetworkRequest::ContentTypeHeader).toByteArray();
  out.body = r->readAll();
  const bool statusOk = out.status >= 200 && out.status <= 299;
  out.transportOk = r->error() == QNetworkReply::NoError && statusOk;
  if (!out.transportOk) {
    out.error = cutShort(r);
    if (out.error.isEmpty())
      out.error = r->error() != QNetworkReply::NoError ? r->errorString() : QStringLiteral("HTTP status %1").arg(out.status);
  }
  return out;
}
}  // namespace

HttpTransport& HttpTransport::instance() {
  if (g_transport) return *g_transport;
  static QtHttpTransport qt;
  return qt;
}

void HttpTransport::setInstance(HttpTransport* t) { g_transport = t; }

struct QtHttpTransport::Impl {
  // A manager must not outlive the application object: it goes with the
  // application object, or with this transport when that goes first.
  QPointer<QNetworkAccessManager> manager;
  ~Impl() { delete manager.data(); }
  QNetworkAccessManager& nam() {
    if (!manager) manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
  }
  static QNetworkRequest request(const std::string& url) { return QNetworkRequest(QUrl(QString::fromStdString(url))); }
  // The whole request, answer included, within timeout; the answer within the size bound.
  static void deliver(QNetworkReply* reply, std::chrono::milliseconds timeout, HttpCallback done) {
    guardReply(reply, kMaxReplyBytes, timeout);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
      HttpReply out = replyFrom(reply);
      reply->deleteLater();
      if (done) done(out);
    });
  }
};

QtHttpTransport::QtHttpTransport(std::chrono::milliseconds timeout)
    : d(std::make_unique<Impl>()), timeout_(timeout) {}
QtHttpTransport::~QtHttpTransport() = default;

void QtHttpTransport::postForm(const std::string& url, const std::vector<FormField>& fields, HttpCallback done) {
  QNetworkRequest req = Impl::request(url);
  req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded; charset=utf-8");
  Impl::deliver(d->nam().post(req, encodeForm(fields)), timeout_, std::move(done));
}

void QtHttpTransport::postMultipart(const std::string& url, const std::vector<FormField>& fields,
                                    const FilePart& file, HttpCallback done) {
  auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  for (const auto& f : fields) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"").arg(QString::fromStdString(f.name)));
    part.setBody(QByteArray::fromStdString(f.value));
    multi->append(part);
  }
  QHttpPart filePart;
  filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                     QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                         .arg(QString::fromStdString(file.name), QString::fromStdString(file.fileName)));
  filePart.setHeader(QNetworkRequest::ContentTypeHeader, QString::fromStdString(file.mimeType));
  filePart.setBody(file.data);
  multi->append(filePart);
  QNetworkReply* reply = d->nam().post(Impl::request(url), multi);
  multi->setParent(reply);
  Impl::deliver(reply, timeout_, std::move(done));
}

HttpReply QtHttpTransport::postFormBlocking(const std::string& url, const std::vector<FormField>& fields,
                                            std::chrono::milliseconds timeout) {
  QNetworkRequest req = Impl::request(url);
  req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded; charset=utf-8");
  QNetworkReply* reply = d->nam().post(req, encodeForm(fields));
  guardReply(reply, kMaxReplyBytes);
  QEventLoop loop;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  guard.start(timeout);
  // Only the reply's own events are awaited: user input stays queued, as on
  // a blocked main thread, but the call can never hang past its bound.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  HttpReply out;
  if (reply->isFinished()) {
    out = replyFrom(reply);
  } else {
    reply->abort();
    out.error = QStringLiteral("timed out");
  }
  reply->deleteLater();
  return out;
}

void FakeHttpTransport::postForm(const std::string& url, const std::vector<FormField>& fields, HttpCallback done) {
  requests.push_back(Request{url, fields, false, {}, std::move(done), false});
}

void FakeHttpTransport::postMultipart(const std::string& url, const std::vector<FormField>& fields,
                                      const FilePart& file, HttpCallback done) {
  requests.push_back(Request{url, fields, true, file, std::move(done), false});
}

HttpReply FakeHttpTransport::postFormBlocking(const std::string& url, const std::vector<FormField>& fields,
                                              std::chrono::milliseconds) {
  requests.push_back(Request{url, fields, false, {}, nullptr, true});
  return blockingReply;
}

void FakeHttpTransport::respond(const HttpReply& reply, int index) {
  Request* target = nullptr;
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
  target->answered = true;
  auto cb = target->done;
  if (cb) cb(reply);
}

void FakeHttpTransport::respondJson(const std::string& body, int status, const QByteArray& type) {
  HttpReply r;
  r.status = status;
  r.transportOk = status >= 200 && status <= 299;
  r.contentType = type;
  r.body = QByteArray::fromStdString(body);
  respond(r);
}

void FakeHttpTransport::fail(const QString& error) {
  HttpReply r;
  r.error = error;
  respond(r);
}

}  // namespace platform
