#pragma once
// What the program asks of Qt Network. It lives in a module of its own that
// NetworkModule loads after the first frame (or when first needed), so that
// start-up never loads Qt Network and the libraries behind it. Only this
// header is shared between the program and the module: keep it free of code.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <utility>

namespace platform {

// One part of a multipart/form-data body.
struct NetPart {
  QByteArray disposition;  // the Content-Disposition header's value
  QByteArray contentType;  // none when empty
  QByteArray body;
};

struct NetRequest {
  QByteArray verb = "GET";  // GET, POST or PUT
  QUrl url;
  QList<std::pair<QByteArray, QByteArray>> headers;  // Content-Type among them
  QByteArray body;
  QList<NetPart> parts;  // a multipart/form-data body when not empty (body is then unused)
  qint64 maxBytes = 0;   // a reply body longer than this is cut short; 0: no bound
  int deadlineMs = 0;    // the whole request, answer included, within this; 0: none
  int silenceMs = 0;     // ends after this long without progress; 0: none
  // false: a redirect ends the request, its target in NetReply::redirect, so
  // the caller decides where it may lead.
  bool followRedirects = true;
};

struct NetReply {
  bool ok = false;  // no network error and an HTTP status in 200..299
  int status = 0;
  int networkError = 0;  // QNetworkReply::NetworkError
  QByteArray contentType;
  QByteArray body;
  QString error;  // why not ok
  QUrl redirect;  // a redirect's target, as the answer names it (relative or not), when not followed
};

using NetDone = std::function<void(const NetReply&)>;

// The module's entry. Main thread only.
class NetworkAccess {
 public:
  virtual ~NetworkAccess() = default;
  // Answers once, on the main thread. With a context, the request is
  // abandoned and done dropped once the context is gone.
  virtual void send(const NetRequest& request, QObject* context, NetDone done) = 0;
  // Waits for the answer, at most timeoutMs; only the reply's own events are
  // served meanwhile (user input stays queued).
  virtual NetReply sendBlocking(const NetRequest& request, int timeoutMs) = 0;
  // Whether the system says the device is online.
  virtual bool online() = 0;
};

}  // namespace platform

#define VelkoNetworkAccess_iid "org.velko.NetworkAccess/2"
Q_DECLARE_INTERFACE(platform::NetworkAccess, VelkoNetworkAccess_iid)
