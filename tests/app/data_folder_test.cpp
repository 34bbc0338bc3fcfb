// What the application keeps under its data root is the member's own: the
// root, the folders the application makes there and the files it writes
// there are open to their owner only from the moment they are made, whatever
// the umask; a root left open by an earlier version is closed, and what the
// member put there is left as it is.
#include "outside/ChatPicture.h"
#include "platform/Images.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The permission bits of path, -1 when there is nothing there.
int modeOf(const QString& path) {
  struct stat s {};
  return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? static_cast<int>(s.st_mode & 07777) : -1;
}

struct Kept {
  QString what;
  QString path;
  int mode;
};

void expectModes(const std::vector<Kept>& kept) {
  for (const Kept& k : kept) {
    SCOPED_TRACE(k.what.toStdString() + " " + k.path.toStdString());
    EXPECT_EQ(modeOf(k.path), k.mode) << std::oct << "0" << modeOf(k.path) << " instead of 0" << k.mode;
  }
}

class DataFolder : public ::testing::Test {
 protected:
  // The widest umask: whatever is owner-only is so because it was made so.
  void SetUp() override { mask = ::umask(0); }
  void TearDown() override {
    ::umask(mask);
    testsupport::resetHome();  // back to the test program's own root
  }
  mode_t mask = 0;
  QTemporaryDir base;
};

TEST_F(DataFolder, EverythingTheApplicationMakesThereIsOwnerOnly) {
  const QString root = base.path() + "/share/velko";
  platform::setDataRoot(root);
  auto& defaults = platform::UserDefaults::standard();
  defaults.reload();
  // The first write, as every launch's device identifier; the store writes
  // the file by itself from the event loop.
  defaults.setString("DeviceID", "8C2B1F9E-4A7D-4E21-9B0C-3D5E6F708192");
  const QString preferences = platform::preferencesPath();
  ASSERT_TRUE(testsupport::waitUntil([&] { return QFile(preferences).size() > 0; }, 5000));
  const std::optional<QString> picture = outside::saveChatPicture(QImage(16, 16, QImage::Format_RGB32));
  ASSERT_TRUE(picture.has_value());
  ASSERT_TRUE(platform::images::rememberLoaded(root + "/cache/first-frame-pictures"));

  expectModes({{"the folder made on the way to the root", base.path() + "/share", 0700},
               {"the data root", root, 0700},
               {"the preferences file", preferences, 0600},
               {"the documents folder", root + "/Documents", 0700},
               {"the chat pictures' folder", root + "/Documents/chat-pictures", 0700},
               {"a chat picture", *picture, 0600},
               {"the start-up cache", root + "/cache", 0700},
               {"the first frame's picture list", root + "/cache/first-frame-pictures", 0600}});
}

TEST_F(DataFolder, AnOpenRootOfAnEarlierVersionIsClosedWhatTheMemberPutThereIsNot) {
  const QString root = base.path() + "/velko";
  ASSERT_TRUE(QDir().mkpath(root + "/Documents/chat-pictures"));
  for (const QString& folder : {root, root + "/Documents", root + "/Documents/chat-pictures"})
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
  QFile notes(root + "/notes.txt");
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.close();
  ASSERT_EQ(::chmod(QFile::encodeName(notes.fileName()).constData(), 0644), 0);

  platform::setDataRoot(root);
  const std::optional<QString> picture = outside::saveChatPicture(QImage(16, 16, QImage::Format_RGB32));
  ASSERT_TRUE(picture.has_value());

  expectModes({{"the data root", root, 0700},
               {"the documents folder", root + "/Documents", 0700},
               {"the chat pictures' folder", root + "/Documents/chat-pictures", 0700},
               {"a chat picture", *picture, 0600},
               {"the member's own file", notes.fileName(), 0644}});
}

}  // namespace
