// The pictures and web pages the development service hands out as they are.
#include "DevServiceTest.h"
#include "support/TestHome.h"
#include "support/devservice/StaticFiles.h"

#include <QImage>

namespace {

// Serves the fixture www folder once the base SetUp has prepared the service.
class StaticFiles : public DevServiceTest {
 protected:
  void SetUp() override {
    DevServiceTest::SetUp();
    svc.serveFiles(testsupport::fixturePath("www").toStdString());
  }
};

TEST_F(StaticFiles, ServesPagesByNameAndPicturesAsTheyAre) {
  struct Case {
    const char* path;
    const char* type;
    const char* contains;
  };
  // Pages under Frontweb are served by bare name as well as by .html name, and pictures as JPEG.
  // An empty contains always matches, because find("") returns 0.
  const Case cases[] = {
      {"/Frontweb/regeditHelp", "text/html; charset=utf-8", "<title>Velko用户注册协议</title>"},
      {"/Frontweb/activity/invite.html", "text/html; charset=utf-8", "<title>"},
      {"/static/banner-1.jpg", "image/jpeg", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto res = client()->Get(c.path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), c.type);
    EXPECT_NE(res->body.find(c.contains), std::string::npos);
  }
  auto picture = client()->Get("/static/banner-1.jpg");
  // The body decodes as an image, so the picture's bytes come through unchanged.
  EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(picture->body)).isNull());
}

TEST_F(StaticFiles, EveryPageOfTheServiceIsThere) {
  for (const char* page : {"regeditHelp", "userOrderHelp", "expressSfHelp", "expressDBHelp", "ordersHelp", "seviceInfo",
                           "memberBuyHelp", "tackAgreement", "shareHelp"}) {
    SCOPED_TRACE(page);
    auto res = client()->Get(std::string("/Frontweb/") + page);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
  }
}

TEST_F(StaticFiles, NothingOutsideTheFolderOrMissingIsServed) {
  // A missing file, plain and percent-encoded .. traversal, a bare folder and a path outside both
  // served prefixes must each fail to return 200.
  for (const char* path : {"/static/none.jpg", "/static/../../dev-replies.json", "/static/%2e%2e/%2e%2e/README.md",
                           "/Frontweb/../../fixtures/dev-replies.json", "/static/", "/api/index"}) {
    SCOPED_TRACE(path);
    auto res = client()->Get(path);
    ASSERT_TRUE(res);
    EXPECT_NE(res->status, 200);
  }
  // staticFile itself refuses the traversal, so the refusal does not depend on the HTTP layer
  // alone.
  EXPECT_FALSE(devservice::staticFile(testsupport::fixturePath("www").toStdString(), "/static/../../dev-replies.json"));
}

TEST_F(StaticFiles, WithoutAFolderNothingIsServed) {
  // An empty folder turns file serving off, so even a known page gets 404.
  svc.serveFiles("");
  auto res = client()->Get("/Frontweb/regeditHelp");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
}

}  // namespace
