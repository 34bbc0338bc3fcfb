// Uploading to the chat server's file store, over a scripted server side:
// every way it can end (no store, refused as too large, no answer, HTTP
// errors, a dead network, a file that cannot be read) answers once with its
// own error, and a granted slot gets the file with the slot's header.
#include "outside/ImTypes.h"
#include "outside/XmppFileUpload.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace outside;

namespace {

// Takes one PUT and answers it with a status.
class PutServer {
 public:
  explicit PutServer(int status) : status_(status) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          request += s->readAll();
          const int end = request.indexOf("\r\n\r\n");
          if (end < 0) return;
          const QByteArray head = request.left(end).toLower();
          const int at = head.indexOf("content-length:");
          const int length = at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toInt();
          if (request.size() < end + 4 + length) return;
          s->write("HTTP/1.1 " + QByteArray::number(status_) + " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
          s->disconnectFromHost();
        });
      }
    });
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/put/a.jpg"; }
  QByteArray request;

 private:
  QTcpServer server_;
  int status_;
};

XmlNode result(const XmlNode& query) {
  XmlNode answer("iq");
  answer.set("type", "result");
  answer.add(query);
  return answer;
}

XmlNode slotAnswer(const std::string& putUrl) {
  XmlNode iq("iq");
  iq.set("type", "result");
  XmlNode& slot = iq.add(XmlNode("slot", kHttpUploadNs));
  XmlNode& put = slot.add(XmlNode("put"));
  put.set("url", putUrl);
  put.add(XmlNode("header")).set("name", "Authorization").text = "Bearer slot-secret";
  slot.add(XmlNode("get")).set("url", "http://127.0.0.1:1/get/a.jpg");
  return iq;
}

// The server side: its items (one, "upload.test", offering the store unless
// told) and its answer to the slot request.
struct ScriptedServer {
  bool offersUpload = true;
  bool hasItems = true;
  XmlNode slotReply;
  std::vector<std::string> asked;

  XmppFileUpload::SendIq sendIq() {
    return [this](XmlNode iq, std::function<void(const XmlNode&)> answered) {
      const XmlNode* query = iq.children.empty() ? nullptr : &iq.children.front();
      asked.push_back(query ? query->name + ":" + iq.attr("to") : "?");
      if (query && query->ns == "http://jabber.org/protocol/disco#items") {
        XmlNode items("query", query->ns);
        if (hasItems) items.add(XmlNode("item")).set("jid", "upload.test");
        return answered(result(items));
      }
      if (query && query->ns == "http://jabber.org/protocol/disco#info") {
        XmlNode info("query", query->ns);
        if (offersUpload) info.add(XmlNode("feature")).set("var", kHttpUploadNs);
        return answered(result(info));
      }
      answered(slotReply);
    };
  }
};

XmlNode refusal(const char* condition, const char* ns) {
  XmlNode iq("iq");
  iq.set("type", "error");
  iq.add(XmlNode("error")).set("type", "modify").add(XmlNode(condition, ns));
  return iq;
}

// A small file to upload.
QString photoIn(const QTemporaryDir& dir) {
  const QString file = dir.filePath("photo.jpg");
  QFile f(file);
  if (f.open(QIODevice::WriteOnly)) f.write("jpeg bytes");
  return file;
}

}  // namespace

TEST(XmppFileUpload, EveryEndAnswersOnceWithItsOwnError) {
  QTemporaryDir dir;
  const QString file = photoIn(dir);
  PutServer serverError(500);
  PutServer tooLargeOverHttp(413);
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost, 0);
  const std::string deadUrl = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/put";
  closed.close();

  struct Case {
    const char* name;
    bool hasItems;
    bool offersUpload;
    XmlNode slotReply;
    QString path;
    int code;
  };
  const Case cases[] = {
      {"no items", false, true, {}, file, ImErrorCode::kFileServiceUnavailable},
      {"no store among the items", true, false, {}, file, ImErrorCode::kFileServiceUnavailable},
      {"slot refused: too large", true, true, refusal("file-too-large", kHttpUploadNs), file, ImErrorCode::kFileTooLarge},
      {"slot refused otherwise", true, true, refusal("forbidden", "urn:ietf:params:xml:ns:xmpp-stanzas"), file,
       ImErrorCode::kFileUploadFailed},
      {"no answer", true, true, XmlNode(), file, ImErrorCode::kFileUploadFailed},
      {"HTTP 500", true, true, slotAnswer(serverError.url()), file, ImErrorCode::kFileUploadFailed},
      {"HTTP 413", true, true, slotAnswer(tooLargeOverHttp.url()), file, ImErrorCode::kFileTooLarge},
      {"dead network", true, true, slotAnswer(deadUrl), file, ImErrorCode::kFileUploadFailed},
      {"file gone", true, true, slotAnswer(serverError.url()), dir.filePath("gone.jpg"), ImErrorCode::kFileUnreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedServer server{c.offersUpload, c.hasItems, c.slotReply, {}};
    XmppFileUpload upload("test", server.sendIq());
    int answers = 0;
    std::optional<Error> error;
    upload.upload(c.path, [&](const std::string& url, const std::optional<Error>& e) {
      ++answers;
      error = e;
      EXPECT_TRUE(url.empty());
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return answers > 0; }, 10000));
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, c.code) << error->description;
  }
}

TEST(XmppFileUpload, AGrantedSlotGetsTheFileWithItsHeaderAndTheStoreIsFoundOncePerSession) {
  QTemporaryDir dir;
  const QString file = photoIn(dir);
  PutServer store(201);
  ScriptedServer server;
  server.slotReply = slotAnswer(store.url());
  XmppFileUpload upload("test", server.sendIq());
  std::vector<std::string> urls;
  for (int i = 0; i < 2; ++i)
    upload.upload(file, [&](const std::string& url, const std::optional<Error>& e) {
      EXPECT_FALSE(e);
      urls.push_back(url);
    });
  ASSERT_TRUE(testsupport::waitUntil([&] { return urls.size() == 2; }, 10000));
  EXPECT_EQ(urls[0], "http://127.0.0.1:1/get/a.jpg");
  EXPECT_TRUE(store.request.startsWith("PUT /put/a.jpg"));
  EXPECT_TRUE(store.request.contains("Authorization: Bearer slot-secret"));
  EXPECT_TRUE(store.request.endsWith("jpeg bytes"));
  EXPECT_EQ(server.asked, (std::vector<std::string>{"query:test", "query:upload.test", "request:upload.test",
                                                    "request:upload.test"}));
  upload.forget();
  bool done = false;
  upload.upload(file, [&](const std::string&, const std::optional<Error>&) { done = true; });
  EXPECT_EQ(server.asked.at(4), "query:test") << "a new session finds the store again";
  // Ended before its answer, the request would be left to Qt's HTTP thread at exit.
  EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, 10000));
}
