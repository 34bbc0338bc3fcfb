#pragma once
// The address a page's redirect sends the browser to, read off the wire:
// cpp-httplib's client hands the Location header on percent-decoded, which
// would turn a return address's escaped values into different ones.
//
//   const QUrl back = testsupport::redirectLocation(service.port(), "/devpay/alipay/confirm?..");
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTcpSocket>
#include <QUrl>

#include <string>

namespace testsupport {

// GETs target ("/path?query", sent as given) from 127.0.0.1:port and answers
// its 302's Location as the browser would hand it on; an empty address, with
// a test failure, when the answer is no redirect.
inline QUrl redirectLocation(int port, const std::string& target) {
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
  EXPECT_TRUE(socket.waitForConnected(5000));
  socket.write(QByteArray::fromStdString("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
  QByteArray answer;
  while (socket.waitForReadyRead(5000)) answer += socket.readAll();
  EXPECT_TRUE(answer.startsWith("HTTP/1.1 302")) << answer.toStdString();
  const qsizetype at = answer.indexOf("\r\nLocation: ");
  if (at < 0) return QUrl();
  const qsizetype from = at + 12;
  return QUrl(QString::fromUtf8(answer.mid(from, answer.indexOf("\r\n", from) - from)));
}

}  // namespace testsupport
