#pragma once
// A small HTTP listener on 127.0.0.1 for the browser engine's tests: it
// answers each path with the page set for it (an empty page otherwise),
// counts the requests per path, and hangs up without a word on the paths
// told to. It runs on the main thread, so the event loop must run for it.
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

  void serve(const QString& path, const QString& html) { pages_.insert(path, html.toUtf8()); }
  void hangUpOn(const QString& path) { hangUps_.insert(path); }
  QUrl url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
  }
  // Requests for path so far (its query left aside).
  int hits(const QString& path) const { return hits_.value(path); }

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
    const QByteArray body = pages_.value(path);
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                  "Connection: close\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QHash<QString, QByteArray> pages_;
  QSet<QString> hangUps_;
  QHash<QString, int> hits_;
  QHash<QTcpSocket*, QByteArray> received_;
};

}  // namespace testsupport
