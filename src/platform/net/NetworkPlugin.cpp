#include "platform/net/NetworkPlugin.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace platform {

namespace {

constexpr const char* kCutShort = "velkoCutShort";

void cut(QNetworkReply* reply, const QString& why) {
  if (reply->isFinished() || !reply->property(kCutShort).isNull()) return;
  reply->setProperty(kCutShort, why);
  reply->abort();  // finishes the reply with an error
}

// Bounds the reply's body to maxBytes (0: none) and the whole request to
// deadlineMs (0: none).
void guard(QNetworkReply* reply, qint64 maxBytes, int deadlineMs) {
  if (maxBytes > 0) {
    const QString tooLarge = QStringLiteral("reply larger than %1 bytes").arg(maxBytes);
    // A declared length past the bound is refused before any of the body comes.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, tooLarge] {
      if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes) cut(reply, tooLarge);
    });
    // The body stays buffered in the reply until it finishes, so what is
    // available is what has come (after any decompression).
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBytes, tooLarge] {
      if (reply->bytesAvailable() > maxBytes) cut(reply, tooLarge);
    });
  }
  if (deadlineMs > 0) {
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] { cut(reply, QStringLiteral("timed out")); });
    timer->start(deadlineMs);
  }
}

NetReply replyFrom(QNetworkReply* r) {
  NetReply out;
  out.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  out.networkError = r->error();
  out.contentType = r->header(QNetworkRequest::ContentTypeHeader).toByteArray();
  if (r->isOpen()) out.body = r->readAll();  // an aborted reply is closed: nothing to read
  out.ok = r->error() == QNetworkReply::NoError && out.status >= 200 && out.status <= 299;
  if (out.status >= 300 && out.status <= 399) out.redirect = r->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
  if (!out.ok) {
    out.error = r->property(kCutShort).toString();
    if (out.error.isEmpty())
      out.error = r->error() != QNetworkReply::NoError ? r->errorString() : QStringLiteral("HTTP status %1").arg(out.status);
  }
  return out;
}

}  // namespace

QNetworkReply* NetworkPlugin::start(const NetRequest& request) {
  if (!manager_) manager_ = new QNetworkAccessManager(QCoreApplication::instance());
  QNetworkRequest req(request.url);
  if (request.silenceMs > 0) req.setTransferTimeout(request.silenceMs);
  if (!request.followRedirects) req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  for (const auto& [name, value] : request.headers) req.setRawHeader(name, value);
  QNetworkReply* reply = nullptr;
  if (!request.parts.isEmpty()) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const NetPart& p : request.parts) {
      QHttpPart part;
      part.setHeader(QNetworkRequest::ContentDispositionHeader, QString::fromUtf8(p.disposition));
      if (!p.contentType.isEmpty()) part.setHeader(QNetworkRequest::ContentTypeHeader, QString::fromUtf8(p.contentType));
      part.setBody(p.body);
      multi->append(part);
    }
    reply = request.verb == "PUT" ? manager_->put(req, multi) : manager_->post(req, multi);
    multi->setParent(reply);
  } else if (request.verb == "GET") {
    reply = manager_->get(req);
  } else if (request.verb == "POST") {
    reply = manager_->post(req, request.body);
  } else if (request.verb == "PUT") {
    reply = manager_->put(req, request.body);
  } else {
    reply = manager_->sendCustomRequest(req, request.verb, request.body);
  }
  return reply;
}

void NetworkPlugin::send(const NetRequest& request, QObject* context, NetDone done) {
  QNetworkReply* reply = start(request);
  guard(reply, request.maxBytes, request.deadlineMs);
  if (context) {
    // Abandoned with its context: the answer must not reach what is being destroyed.
    QObject::connect(context, &QObject::destroyed, reply, [reply, context] {
      QObject::disconnect(reply, nullptr, context, nullptr);
      reply->abort();
      reply->deleteLater();
    });
  }
  QObject::connect(reply, &QNetworkReply::finished, context ? context : reply, [reply, done = std::move(done)] {
    const NetReply out = replyFrom(reply);
    reply->deleteLater();
    if (done) done(out);
  });
}

NetReply NetworkPlugin::sendBlocking(const NetRequest& request, int timeoutMs) {
  QNetworkReply* reply = start(request);
  guard(reply, request.maxBytes, 0);
  QEventLoop loop;
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
  bound.start(timeoutMs);
  // Only the reply's own events are awaited: user input stays queued, as on
  // a blocked main thread, but the call can never hang past its bound.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  NetReply out;
  if (reply->isFinished()) {
    out = replyFrom(reply);
  } else {
    reply->abort();
    out.error = QStringLiteral("timed out");
  }
  reply->deleteLater();
  return out;
}

bool NetworkPlugin::online() {
  if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return false;
  const QNetworkInformation* info = QNetworkInformation::instance();
  return info && info->reachability() == QNetworkInformation::Reachability::Online;
}

}  // namespace platform
