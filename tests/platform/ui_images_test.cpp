#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/SvgArtwork.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/stat.h>

using namespace platform;

namespace {

TEST(Images, KnownNamesLoadWithOrWithoutExtensionAndUnknownOnesAreEmpty) {
  struct Case {
    const char* name;
    QSize size;
  };
  for (const Case& c : {Case{"navbg", {375, 64}}, Case{"icon_db_fanhui.png", {30, 30}},
                        Case{"icon_sy_grzx_mrtx@2x.png", {108, 108}}, Case{"guide4", {375, 667}}}) {
    const QPixmap pm = images::named(c.name);
    EXPECT_FALSE(pm.isNull()) << c.name;
    EXPECT_EQ(pm.deviceIndependentSize().toSize(), c.size) << c.name;
  }
  for (const char* missing : {"no_such_picture", "", "../../etc/passwd", ".png"}) {
    EXPECT_TRUE(images::named(missing).isNull()) << missing;
    EXPECT_TRUE(images::icon(missing).isNull()) << missing;
  }
  ImageView view("no_such_picture");  // a screen naming a missing picture still builds
  EXPECT_EQ(view.sizeHint(), QSize(0, 0));
  Button* b = Button::withImage("no_such_picture", nullptr);
  EXPECT_EQ(b->size(), QSize(30, 30));
  delete b;
}

QImage svgDrawing(const QString& name, qreal ratio) {
  QSvgRenderer svg(QStringLiteral(":/images/%1.svg").arg(name));
  return images::drawSvg(svg, ratio);
}

QImage comparable(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// The artwork is drawn at build time for pixel ratios 1 and 2; what the
// program loads must be what drawing the SVG gives, opaque pictures included.
TEST(Images, ArtworkDrawnAheadIsTheSvgDrawing) {
  for (const char* name : {"navbg", "icon_db_fanhui", "icon_sy_grzx_mrtx"}) {
    ASSERT_FALSE(svgDrawing(name, 1).isNull()) << name;
    EXPECT_EQ(comparable(images::named(name).toImage()), comparable(svgDrawing(name, 1))) << name;
    const QResource twice(QStringLiteral(":/drawn/%1@2x.argb").arg(name));
    const QImage doubled = images::unpackPixels(twice.uncompressedData());
    EXPECT_EQ(comparable(doubled), comparable(svgDrawing(name, 2))) << name;
  }
  // The opaque bar comes as RGB32, which Qt draws without converting it.
  EXPECT_EQ(images::unpackPixels(QResource(":/drawn/navbg.argb").uncompressedData()).format(), QImage::Format_RGB32);
}

TEST(Images, PackedPixelsComeBackWholeAndAnythingElseIsRefused) {
  QImage clear(5, 3, QImage::Format_ARGB32_Premultiplied);
  clear.fill(Qt::transparent);
  clear.setPixel(1, 1, qRgba(0, 0, 128, 128));
  QImage solid(4, 2, QImage::Format_ARGB32_Premultiplied);
  solid.fill(QColor(10, 20, 30));
  for (const QImage& original : {clear, solid}) {
    const QImage back = images::unpackPixels(images::packPixels(original));
    EXPECT_EQ(back.format(), original == solid ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(comparable(back), original);
  }
  const QByteArray good = images::packPixels(solid);
  auto edited = [&](int at, std::uint32_t value) {
    QByteArray bytes = good;
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
  };
  for (const QByteArray& bad : {QByteArray(), good.left(11), QByteArray("XKA1") + good.mid(4), good.chopped(1),
                                good + 'x', edited(4, 0), edited(8, 5000), edited(4, 0x40000000), edited(12, 2)})
    EXPECT_TRUE(images::unpackPixels(bad).isNull()) << bad.size();
}

// Pictures unpacked ahead on their own thread are the same pictures, whether
// the screen asks before, while or after they are unpacked; names that are
// not artwork are passed over.
TEST(Images, PrefetchedPicturesAreTheSamePictures) {
  const QStringList names{"icon_menu", "no_such_picture", "icon_sy_grzx", "icon_sy_xxzx", "icon_sy_xxzx_yxx"};
  images::prefetch(names);
  for (const QString& name : QStringList{"icon_sy_xxzx_yxx", "icon_menu", "icon_sy_grzx", "icon_sy_xxzx"})
    EXPECT_EQ(comparable(images::named(name).toImage()), comparable(svgDrawing(name, 1))) << name.toStdString();
  EXPECT_TRUE(images::named("no_such_picture").isNull());
  images::prefetch(names);  // all loaded already: nothing to do
  EXPECT_FALSE(images::named("icon_sy_grzx").isNull());
  // Unpacked ahead but dropped unused: asked for later, it is unpacked then.
  images::prefetch({"guide2", "guide3"});
  images::dropUnusedPrefetched();
  EXPECT_EQ(images::named("guide2").deviceIndependentSize().toSize(), QSize(375, 667));
}

ino_t inode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The list of the first frame's pictures lives in a file of the profile:
// written in load order, left alone when unchanged, and a missing, garbled or
// overlong file only prefetches less.
TEST(Images, RememberedPicturesRoundTripAndBadFilesAreHarmless) {
  QTemporaryDir dir;
  const QString file = dir.filePath("first-frame-pictures");
  images::named("navbg");
  ASSERT_TRUE(images::rememberLoaded(file));
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = written.readAll().trimmed().split('\n');
  written.close();
  EXPECT_TRUE(lines.contains("navbg"));
  EXPECT_EQ(lines.size(), images::loadedNames().size());
  const ino_t before = inode(file);
  ASSERT_TRUE(images::rememberLoaded(file));
  EXPECT_EQ(inode(file), before);  // same list: not rewritten

  images::prefetchRemembered(dir.filePath("missing"));
  QFile garbled(dir.filePath("garbled"));
  ASSERT_TRUE(garbled.open(QIODevice::WriteOnly));
  garbled.write(QByteArray(20000, '\xff') + "\n../../etc/passwd\n" + QByteArray(300, 'a') + "\n");
  for (int i = 0; i < 500; ++i) garbled.write("icon_menu\n");
  garbled.close();
  images::prefetchRemembered(garbled.fileName());
  EXPECT_FALSE(images::named("icon_menu").isNull());
  EXPECT_TRUE(images::named("../../etc/passwd").isNull());
}

}  // namespace
