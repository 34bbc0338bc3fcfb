// Received chat pictures are fetched from the chat server's file store and
// nowhere else, over real HTTP: not from the server's other ports or paths,
// not through a redirect out of the store; and a picture that failed is not
// fetched again each time a row shows it.
#include "outside/ChatPicture.h"
#include "outside/Clients.h"
#include "outside/FakeInstantMessagingClient.h"
#include "platform/ImageLoader.h"
#include "support/LocalPages.h"
#include "support/PngBytes.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QImage>

#include <optional>

using namespace outside;
using testsupport::png;

namespace {

class ChatPictureFetch : public ::testing::Test {
 protected:
  ChatPictureFetch() {
    Clients::setIm(&im);
    im.fileStore = ChatFileStore::ofUpload(store.address("/file_share/slot0/store.png").toStdString());
  }
  ~ChatPictureFetch() override { Clients::setIm(nullptr); }

  // The picture the chat shows for url; nullopt when no answer came.
  std::optional<QPixmap> load(const QString& url) {
    std::optional<QPixmap> got;
    loadChatPicture(url.toStdString(), nullptr, [&got](const QPixmap& p) { got = p; });
    testsupport::waitUntil([&] { return got.has_value(); }, 15000);
    return got;
  }

  testsupport::LocalPages store;      // the chat server's HTTP port, the store on it
  testsupport::LocalPages elsewhere;  // another port of the same host
  FakeInstantMessagingClient im;
  platform::ImageLoader loader;  // over HTTP
  platform::ScopedImageLoader scoped{loader};
};

TEST_F(ChatPictureFetch, NothingOutsideTheStoreIsFetchedNorReachedByARedirect) {
  store.serve("/file_share/a/ok.png", png(6, 4), "image/png");
  store.serve("/admin/reset.jpg", png(6, 4), "image/png");
  store.serve("/not_the_store/x.png", png(6, 4), "image/png");
  elsewhere.serve("/x", png(6, 4), "image/png");
  elsewhere.serve("/file_share/a/ok.png", png(6, 4), "image/png");
  store.redirect("/file_share/a/in.png", "/file_share/a/ok.png");
  store.redirect("/file_share/a/out.png", "/admin/reset.jpg");
  store.redirect("/file_share/a/away.png", elsewhere.address("/x"));

  const std::optional<QPixmap> ok = load(store.address("/file_share/a/ok.png"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->size(), QSize(6, 4));
  const std::optional<QPixmap> within = load(store.address("/file_share/a/in.png"));
  ASSERT_TRUE(within);
  EXPECT_EQ(within->size(), QSize(6, 4)) << "a redirect within the store is followed";

  for (const QString& url : {elsewhere.address("/x"), elsewhere.address("/file_share/a/ok.png"), store.address("/admin/reset.jpg"),
                             store.address("/not_the_store/x.png"), store.address("/file_share/../admin/reset.jpg"),
                             store.address("/file_share/%2e%2e/admin/reset.jpg"), store.address("/file_share/a/out.png"),
                             store.address("/file_share/a/away.png")}) {
    SCOPED_TRACE(url.toStdString());
    const std::optional<QPixmap> got = load(url);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->isNull());
  }
  EXPECT_EQ(elsewhere.total(), 0);
  EXPECT_EQ(store.hits("/admin/reset.jpg"), 0);
  EXPECT_EQ(store.hits("/not_the_store/x.png"), 0);
  EXPECT_EQ(store.hits("/file_share/a/out.png"), 1);
  EXPECT_EQ(store.hits("/file_share/a/away.png"), 1);

  // Until the client knows the store, nothing is fetched at all.
  im.fileStore.reset();
  const int before = store.total();
  loader.clearCache();
  const std::optional<QPixmap> unknown = load(store.address("/file_share/a/ok.png"));
  ASSERT_TRUE(unknown);
  EXPECT_TRUE(unknown->isNull());
  EXPECT_EQ(store.total(), before);
}

TEST_F(ChatPictureFetch, APictureThatFailedIsFetchedOnce) {
  store.notFound("/file_share/a/gone.png");
  store.serve("/file_share/a/broken.png", QByteArray("<html>not a picture</html>"), "image/png");
  for (const char* path : {"/file_share/a/gone.png", "/file_share/a/broken.png"}) {
    SCOPED_TRACE(path);
    // As each new message shows the rows again.
    for (int shown = 0; shown < 4; ++shown) {
      const std::optional<QPixmap> got = load(store.address(path));
      ASSERT_TRUE(got);
      EXPECT_TRUE(got->isNull());
    }
    EXPECT_EQ(store.hits(path), 1);
  }
}

}  // namespace
