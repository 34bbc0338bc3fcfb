/*
 * Drives the development service over real HTTP and checks both what it records and what it
 * answers. The avatar tests post multipart forms to /api/HeadImg, read the recorded parts and file
 * bytes back from svc.uploads(), and follow the returned /static/ addresses. One of them stops the
 * fixture's service and starts a second service over the same folder. The lookup test changes the
 * scripted store answer between posts and then counts the lookups. The last test checks the client
 * config that the service derives from the fixture config.
 */
#include "devservice/DevServiceTest.h"

#include <QTemporaryDir>

using devservice::Misbehaviour;
using devservice::Reply;
using devservice::StoreAnswer;

namespace {

// The length is passed explicitly because the literal holds zero bytes. Without it the string
// would end at the first zero, and every size and content comparison below would test a shorter
// payload.
const std::string kJpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\xFF\xD9", 14);

// This is the file part under the field headimg. Its file name and content type are the values the
// recorded upload is later compared with.
httplib::MultipartFormData imagePart() { return {"headimg", kJpeg, "headimg.jpeg", "image/jpeg"}; }

}  // namespace

TEST_F(DevServiceTest, RecordsTheAvatarUploadAndAnswersWithImageAddresses) {
  // The userid part is sent before the file part, so partOrder can be checked against the sending
  // order. Its empty file name and content type make it a plain form field.
  auto res = client()->Post("/api/HeadImg", httplib::MultipartFormDataItems{{"userid", "10086", "", ""}, imagePart()});
  const Json reply = openReply(res);

  const auto uploads = svc.uploads();
  ASSERT_EQ(uploads.size(), 1u);
  const auto& up = uploads[0];
  EXPECT_EQ(up.field("userid"), "10086");
  EXPECT_EQ(up.partOrder, (std::vector<std::string>{"userid", "headimg"}));
  EXPECT_TRUE(up.hasFile);
  EXPECT_EQ(up.fileField, "headimg");
  EXPECT_EQ(up.fileName, "headimg.jpeg");
  EXPECT_EQ(up.contentType, "image/jpeg");
  EXPECT_EQ(up.content, kJpeg);
  EXPECT_EQ(up.size(), kJpeg.size());

  EXPECT_EQ(reply["Result"], 1);
  // rfind with start position 0 can only match at the beginning, so a result of 0 means the
  // address starts with the base URL followed by /static/.
  EXPECT_EQ(json::stringValue(reply["Data"], "img").rfind(svc.baseUrl() + "/static/", 0), 0u);
  EXPECT_EQ(reply["Data"]["imgUrl"], reply["Data"]["img"]);
  EXPECT_TRUE(reply["Data"]["minimg"].is_string());
}

TEST_F(DevServiceTest, AnUploadedAvatarIsKeptAndServedBackAtItsAddress) {
  QTemporaryDir kept;
  svc.keepUploadsIn(kept.path().toStdString());
  // Extra bytes are appended so the second upload differs in content, and the two stored files can
  // be told apart when they are served back.
  const std::string other = kJpeg + std::string("another picture");
  const auto upload = [this](const std::string& content) {
    return openReply(client()->Post(
        "/api/HeadImg", httplib::MultipartFormDataItems{{"userid", "10086", "", ""},
                                                        {"headimg", content, "headimg.jpeg", "image/jpeg"}}))["Data"];
  };
  const Json first = upload(kJpeg), second = upload(other);
  const auto served = [this](const Json& data, const char* key) {
    const std::string url = json::stringValue(data, key);
    EXPECT_EQ(url.rfind(svc.baseUrl() + "/static/", 0), 0u) << url;
    // The base URL is stripped, leaving only the path, because the fixture's client is already
    // bound to the service's host and port.
    return client()->Get(url.substr(svc.baseUrl().size()));
  };
  // Two uploads times three address keys gives six GETs. Each must return that upload's exact
  // bytes as image/jpeg.
  for (const auto& [data, content] : {std::pair{first, kJpeg}, std::pair{second, other}})
    for (const char* key : {"img", "imgUrl", "minimg"}) {
      SCOPED_TRACE(key);
      const auto res = served(data, key);
      ASSERT_TRUE(res);
      EXPECT_EQ(res->status, 200);
      EXPECT_EQ(res->body, content);
      EXPECT_EQ(res->get_header_value("Content-Type"), "image/jpeg");
    }
  // Different contents must get different addresses; otherwise the second upload could overwrite
  // the first.
  EXPECT_NE(first["img"], second["img"]);

  // A restarted service with the same folder still has it.
  svc.stop();
  // This is a new service built from the same config. Only the shared folder links it to the
  // stopped one, so the bytes it serves must come from disk.
  devservice::DevService restarted(config);
  restarted.keepUploadsIn(kept.path().toStdString());
  restarted.start();
  httplib::Client again("127.0.0.1", restarted.port());
  const std::string url = first["img"];
  // The stored address still carries the first service's base URL, so only the part from /static/
  // onward is sent through the new client.
  const auto res = again.Get(url.substr(url.find("/static/")));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, kJpeg);
}

TEST_F(DevServiceTest, AnUploadWithoutMemberHasNoUseridAndFollowsItsScript) {
  // With no userid part at all, field yields a value that tests false. That is distinct from a
  // userid sent empty.
  svc.scriptUpload(Reply::failure("上传失败"));
  auto res = client()->Post("/api/HeadImg", httplib::MultipartFormDataItems{imagePart()});
  EXPECT_EQ(openReply(res)["Msg"], "上传失败");
  ASSERT_EQ(svc.uploads().size(), 1u);
  EXPECT_FALSE(svc.uploads()[0].field("userid"));

  // Once the upload endpoint is set to misbehave, the scripted failure reply is replaced by a bare
  // HTTP 500.
  svc.misbehave(devservice::DevService::kUpload, Misbehaviour::ServerError);
  EXPECT_EQ(client()->Post("/api/HeadImg", httplib::MultipartFormDataItems{imagePart()})->status, 500);
}

TEST_F(DevServiceTest, StoreLookupAnswersAsScripted) {
  struct Case {
    std::string name;
    std::function<void()> arrange;
    std::string body;
  };
  // The cases run in order on one service and nothing resets between them. Each arrange changes
  // the state that the following cases start from.
  const std::vector<Case> cases = {
      {"default", [] {}, R"({"resultCount":1,"results":[{"version":"1.0.0","trackName":"Velko"}]})"},
      {"version", [this] { svc.setStoreVersion("2.3.1"); },
       R"({"resultCount":1,"results":[{"version":"2.3.1","trackName":"Velko"}]})"},
      {"no version", [this] { svc.setStoreAnswer(StoreAnswer::NoVersion); },
       R"({"resultCount":1,"results":[{"trackName":"Velko"}]})"},
      {"empty", [this] { svc.setStoreAnswer(StoreAnswer::EmptyResults); }, R"({"resultCount":0,"results":[]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    auto res = client()->Post("/lookup?id=1000000001", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, c.body);
  }
  svc.setStoreAnswer(StoreAnswer::NotJson);
  // This post has no id query and a different content type, yet it still counts. Four table posts
  // plus this one give the five lookups below.
  EXPECT_FALSE(json::parse(client()->Post("/lookup", "", "text/plain")->body));
  EXPECT_EQ(svc.storeLookups(), 5);
}

TEST_F(DevServiceTest, ClientConfigPointsAtTheService) {
  const platform::Config c = svc.clientConfig(config);
  EXPECT_EQ(c.serviceBase(), svc.baseUrl());
  EXPECT_EQ(c.envelopeKey(), config.envelopeKey());
  // The lookup URL is rebuilt from the service's base URL and the store.appId of the original
  // config.
  EXPECT_EQ(c.value("store.lookupUrl"), svc.baseUrl() + "/lookup?id=" + config.value("store.appId"));
}
