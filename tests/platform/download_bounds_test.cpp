// Every download is bounded: service replies and pictures past their size
// bound fail as soon as they pass it, not once they have all come.
#include "platform/HttpTransport.h"
#include "platform/ImageLoader.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <optional>

namespace {

// Answers every request with a fixed head and body, then keeps the connection
// open without another byte: a reply that has no end of its own.
class StallingServer {
 public:
  StallingServer(QByteArray head, QByteArray body) : head_(std::move(head)), body_(std::move(body)) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          request_ += s->readAll();
          if (answered_.contains(s) || !request_.contains("\r\n\r\n")) return;
          answered_.insert(s);
          s->write(head_ + "\r\n" + body_);
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, [this] { ++closedByClient_; });
      }
    });
  }
  std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path; }
  int closedByClient() const { return closedByClient_; }

 private:
  QTcpServer server_;
  QByteArray head_, body_, request_;
  QSet<QTcpSocket*> answered_;
  int closedByClient_ = 0;
};

QByteArray head(const QByteArray& type, std::optional<qint64> length = std::nullopt) {
  QByteArray h = "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nConnection: close\r\n";
  if (length) h += "Content-Length: " + QByteArray::number(*length) + "\r\n";
  return h;
}

// A waiting request, answered or not yet.
struct Outcome {
  std::optional<platform::HttpReply> reply;
  qint64 afterMs = 0;
};

Outcome post(platform::HttpTransport& http, const std::string& url, int waitMs = 15000) {
  auto out = std::make_shared<Outcome>();
  QElapsedTimer clock;
  clock.start();
  http.postForm(url, {{"a", "1"}}, [out, clock](const platform::HttpReply& r) {
    out->reply = r;
    out->afterMs = clock.elapsed();
  });
  testsupport::waitUntil([&] { return out->reply.has_value(); }, waitMs);
  return *out;
}

TEST(DownloadBounds, AServiceReplyPastItsBoundFailsOnceItPassesIt) {
  platform::QtHttpTransport http(std::chrono::milliseconds(20000));
  const qint64 bound = platform::HttpTransport::kMaxReplyBytes;
  // No length given and never finished: only the bound can end it before the time-out.
  StallingServer endless(head("application/json"), QByteArray(bound + 64 * 1024, ' '));
  Outcome o = post(http, endless.url("/api/index"));
  ASSERT_TRUE(o.reply);
  EXPECT_FALSE(o.reply->transportOk);
  EXPECT_TRUE(o.reply->error.contains("larger")) << o.reply->error.toStdString();
  EXPECT_LT(o.afterMs, 10000);

  // A declared length past the bound fails before any of the body comes.
  StallingServer declared(head("application/json", bound + 1), "{");
  o = post(http, declared.url("/api/index"));
  ASSERT_TRUE(o.reply);
  EXPECT_FALSE(o.reply->transportOk);
  EXPECT_TRUE(o.reply->error.contains("larger")) << o.reply->error.toStdString();

  // At the bound itself the reply is whole.
  StallingServer fits(head("application/json", bound), QByteArray(bound - 2, ' ') + "{}");
  o = post(http, fits.url("/api/index"));
  ASSERT_TRUE(o.reply);
  EXPECT_TRUE(o.reply->transportOk) << o.reply->error.toStdString();
  EXPECT_EQ(o.reply->body.size(), bound);
}

TEST(DownloadBounds, APicturePastItsBoundIsAbandonedOnceItPassesIt) {
  platform::ImageLoader loader;  // over HTTP
  StallingServer endless(head("image/png"), QByteArray(platform::ImageLoader::kMaxPictureBytes + 64 * 1024, 'x'));
  bool answered = false;
  QPixmap got(1, 1);
  QElapsedTimer clock;
  clock.start();
  loader.load(QString::fromStdString(endless.url("/big.png")), nullptr, [&](const QPixmap& p) {
    answered = true;
    got = p;
  });
  // The loader's own time-out is on silence: without the bound this would wait for ever.
  testsupport::waitUntil([&] { return answered; }, 15000);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(got.isNull());
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_EQ(loader.pendingCount(), 0);
  // Abandoned means the connection is closed, not only the answer given.
  testsupport::waitUntil([&] { return endless.closedByClient() > 0; }, 10000);
  EXPECT_EQ(endless.closedByClient(), 1);
}

}  // namespace
