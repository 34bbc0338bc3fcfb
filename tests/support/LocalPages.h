#pragma once
// A small HTTP listener on 127.0.0.1 for tests that fetch over real HTTP (the
// browser engine, the picture loader): it answers each path with what was set
// for it (a page, a picture, a redirect, "not found" with or without a page;
// an empty page otherwise), counts the requests per path, hangs up without a word on the
// paths told to, and answers the paths told to only after a while (a slow
// server). It runs on the main thread, so the event loop must run
// for it.
//
//   testsupport::LocalPages pages;
//   pages.serve("/loop", "<script>...</script>");
//   pages.hangUpOn("/broken");
//   web.loadRequest(pages.url("/loop"));
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace testsupport {

class LocalPages {
 public:
  LocalPages() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
      }
    });
  }

  void serve(const QString& path, const QString& html) { serve(path, html.toUtf8(), "text/html; charset=utf-8"); }
  void serve(const QString& path, const QByteArray& body, const QByteArray& type, const QByteArray& status = "200 OK") {
    answers_.insert(path, "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nCache-Control: no-store\r\n" +
                              "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
                              body);
  }
  // An HTTP error's answer with a page of its own, such as "404 Not Found".
  void serveError(const QString& path, const QByteArray& status, const QString& html) {
    serve(path, html.toUtf8(), "text/html; charset=utf-8", status);
  }
  void redirect(const QString& path, const QString& to) {
    answers_.insert(path, "HTTP/1.1 302 Found\r\nLocation: " + to.toUtf8() +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  }
  void notFound(const QString& path) {
    answers_.insert(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  }
  void hangUpOn(const QString& path) { hangUps_.insert(path); }
  // Answers path ms milliseconds after its request came.
  void delay(const QString& path, int ms) { delays_.insert(path, ms); }
  QUrl url(const QString& path) const { return QUrl(address(path)); }
  // The address as text, path exactly as given (no percent-decoding).
  QString address(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
  }
  // Requests for path so far (its query left aside).
  int hits(const QString& path) const { return hits_.value(path); }
  int total() const {
    int n = 0;
    for (const int count : hits_) n += count;
    return n;
  }

 private:
  void answer(QTcpSocket* socket) {
    QByteArray& got = received_[socket];
    got += socket->readAll();
    const qsizetype end = got.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QList<QByteArray> requestLine = got.left(got.indexOf("\r\n")).split(' ');
    received_.remove(socket);
    const QString path = requestLine.size() > 1 ? QUrl(QString::fromUtf8(requestLine[1])).path() : QString();
    ++hits_[path];
    if (hangUps_.contains(path)) {
      socket->abort();
      socket->deleteLater();
      return;
    }
    const QByteArray reply = answers_.value(path, "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                                                  "Connection: close\r\nContent-Length: 0\r\n\r\n");
    auto send = [socket, reply] {
      socket->write(reply);
      socket->disconnectFromHost();
    };
    if (delays_.contains(path)) QTimer::singleShot(delays_.value(path), socket, send);
    else send();
  }

  QTcpServer server_;
  QHash<QString, QByteArray> answers_;
  QSet<QString> hangUps_;
  QHash<QString, int> delays_;
  QHash<QString, int> hits_;
  QHash<QTcpSocket*, QByteArray> received_;
};

}  // namespace testsupport
