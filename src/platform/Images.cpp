/*
 * Turns picture names into pixmaps from compiled-in resources: an SVG prefers a copy drawn at
 * build time for the display's pixel ratio and is otherwise rendered now, while a PNG is read as
 * is. named() normalises the name, serves from a process-wide cache and records each first
 * successful load in order. rememberLoaded writes that order to a file, and prefetchRemembered
 * feeds it back to prefetch, whose worker thread unpacks build-time copies ahead for load to take.
 */
#include "platform/Images.h"

#include "platform/AppStyle.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SvgArtwork.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QResource>
#include <QSaveFile>
#include <QSet>
#include <QSvgRenderer>

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

// Outside any namespace, as Qt's resource initialisation requires.
static void initImageResources() { Q_INIT_RESOURCE(images); }

namespace platform::images {

namespace {

QString canonical(QString name) {
  name = name.trimmed();
  for (const char* ext : {".png", ".jpg", ".svg"})
    if (name.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) name.chop(4);
  for (const char* scale : {"@2x", "@3x"})
    if (name.endsWith(QLatin1String(scale))) name.chop(3);
  return name;
}

// At least 1, and exactly 1 without a GUI application object.
qreal pixelRatio() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  return app ? std::max<qreal>(1.0, app->devicePixelRatio()) : 1.0;
}

QPixmap renderSvg(const QString& path) {
  QSvgRenderer svg(path);
  return QPixmap::fromImage(drawSvg(svg, pixelRatio()));
}

}  // namespace

QImage drawnAhead(const QString& name, qreal ratio) {
  // Only ratios 1 and 2 have build-time copies; any other ratio answers null, and load() then
  // renders the SVG.
  const char* suffix = ratio == 1.0 ? "" : ratio == 2.0 ? "@2x" : nullptr;
  if (!suffix) return {};
  const QResource drawn(QStringLiteral(":/drawn/%1%2.argb").arg(name, QLatin1String(suffix)));
  if (!drawn.isValid()) return {};
  QImage image = unpackPixels(drawn.uncompressedData());
  if (!image.isNull()) image.setDevicePixelRatio(ratio);
  return image;
}

namespace {

// Pictures being unpacked ahead on a thread of their own (prefetch()).
struct Ahead {
  std::mutex mutex;
  std::condition_variable unpacked;
  QStringList waiting;  // not started yet
  QString current;      // being unpacked
  QHash<QString, QImage> ready;
  std::thread worker;

  ~Ahead() { stop(); }

  // The picture unpacked ahead, or null when it was not asked for ahead (or
  // not yet started, in which case it is left to the caller).
  QImage take(const QString& name) {
    // A name still waiting is struck from the queue so the worker skips it, a name being unpacked
    // is waited for, and otherwise ready's entry is taken, so each prefetched image is handed out
    // once.
    std::unique_lock lock(mutex);
    if (waiting.removeOne(name)) return {};
    unpacked.wait(lock, [&] { return current != name; });
    return ready.take(name);
  }

  void stop() {
    {
      std::lock_guard lock(mutex);
      waiting.clear();
    }
    if (worker.joinable()) worker.join();
    ready.clear();
  }

  void start(const QStringList& names, qreal ratio) {
    // Stopping first keeps a single worker, so waiting can be assigned without the lock; it also
    // drops what an earlier prefetch had unpacked.
    stop();
    waiting = names;
    worker = std::thread([this, ratio] {
      for (;;) {
        {
          std::lock_guard lock(mutex);
          if (waiting.isEmpty()) break;
          current = waiting.takeFirst();
        }
        QImage image = drawnAhead(current, ratio);
        {
          std::lock_guard lock(mutex);
          if (!image.isNull()) ready.insert(current, std::move(image));
          current.clear();
        }
        unpacked.notify_all();
      }
    });
  }
};

Ahead& ahead() {
  static Ahead a;
  return a;
}

struct GuideText {
  const char* headline;
  const char* line;
};

// The guide pages' texts are drawn here rather than in the pictures, so that
// they use the application's Chinese font.
constexpr std::array<GuideText, 4> kGuideTexts{{
    {"寄快递，一键下单", "填好地址，快递员上门取件"},
    {"包裹在哪，一查便知", "扫码或输入单号，全程实时跟踪"},
    {"在线支付，安全便捷", "支付宝、微信支付，付款一步完成"},
    {"分享好友，一起赚钱", "邀请好友注册，奖励直接到钱包"},
}};

// The headline is centred in a 40-point band at 65.5% of the picture's height, and the second line
// sits 46 points lower: for a 600-point-tall picture, 393 and 439. Painting detaches pm, so art is
// left unchanged.
QPixmap composeGuide(int index, const QPixmap& art) {
  QPixmap pm = art;
  const QSizeF size = pm.deviceIndependentSize();
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont headline = style::font(26, QFont::Bold);
  p.setFont(headline);
  p.setPen(style::textPrimary());
  p.drawText(QRectF(0, size.height() * 0.655, size.width(), 40), Qt::AlignCenter,
             QString::fromUtf8(kGuideTexts[index].headline));
  p.setFont(style::font(15));
  p.setPen(style::textSecondary());
  p.drawText(QRectF(0, size.height() * 0.655 + 46, size.width(), 24), Qt::AlignCenter,
             QString::fromUtf8(kGuideTexts[index].line));
  return pm;
}

QPixmap load(const QString& name) {
  const QString svgPath = QStringLiteral(":/images/%1.svg").arg(name);
  QPixmap pm;
  if (QFile::exists(svgPath)) {
    const qreal ratio = pixelRatio();
    QImage image = ahead().take(name);
    // A copy unpacked at a ratio other than the display's current one is redrawn for this one.
    if (image.isNull() || image.devicePixelRatio() != ratio) image = drawnAhead(name, ratio);
    pm = image.isNull() ? renderSvg(svgPath) : QPixmap::fromImage(std::move(image));
  } else if (QFile::exists(QStringLiteral(":/images/%1.png").arg(name)))
    pm = QPixmap(QStringLiteral(":/images/%1.png").arg(name));
  if (pm.isNull()) return pm;
  static const QStringList guides{"guide1", "guide2", "guide3", "guide4"};
  const int guide = static_cast<int>(guides.indexOf(name));
  return guide >= 0 ? composeGuide(guide, pm) : pm;
}

QHash<QString, QPixmap>& cache() {
  static QHash<QString, QPixmap> pixmaps;
  return pixmaps;
}

QStringList& loaded() {
  static QStringList names;
  return names;
}

// initialised is set even without an application object, so cleanup is connected only if one
// exists at the first call.
void initialise() {
  static bool initialised = false;
  if (initialised) return;
  initImageResources();
  initialised = true;
  // Pixmaps must not outlive the application object.
  if (auto* app = QCoreApplication::instance())
    QObject::connect(app, &QObject::destroyed, [] {
      ahead().stop();
      cache().clear();
    });
}

constexpr qsizetype kRememberedMax = 64;
constexpr qsizetype kRememberedFileMax = 8192;

}  // namespace

QPixmap named(const QString& rawName) {
  initialise();
  static QSet<QString> reported;
  const QString name = canonical(rawName);
  if (name.isEmpty()) return {};
  auto it = cache().constFind(name);
  if (it != cache().constEnd()) return *it;
  QPixmap pm = load(name);
  if (pm.isNull()) {
    if (!reported.contains(name)) {
      reported.insert(name);
      qCDebug(lcPlatform).noquote() << "image not found:" << rawName;
    }
    return pm;
  }
  cache().insert(name, pm);
  // A name reaches loaded only on its first successful load, since later calls hit the cache, so
  // the list holds each name once in first-use order.
  loaded().append(name);
  return pm;
}

void prefetch(const QStringList& names) {
  initialise();
  QStringList wanted;
  for (const QString& raw : names) {
    const QString name = canonical(raw);
    // Cached names and repeats are skipped; an empty list leaves an earlier prefetch running.
    if (!name.isEmpty() && !cache().contains(name) && !wanted.contains(name)) wanted.append(name);
  }
  if (!wanted.isEmpty()) ahead().start(wanted, pixelRatio());
}

void dropUnusedPrefetched() { ahead().stop(); }

QStringList loadedNames() { return loaded(); }

void prefetchRemembered(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return;
  // At most 8192 bytes are read, so a longer file's last line may arrive cut short. Lines over 128
  // characters are skipped, and names stop at 64.
  const QByteArray text = in.read(kRememberedFileMax);
  QStringList names;
  for (const QByteArray& line : text.split('\n')) {
    const QString name = QString::fromUtf8(line).trimmed();
    if (!name.isEmpty() && name.size() <= 128 && names.size() < kRememberedMax) names.append(name);
  }
  prefetch(names);
}

bool rememberLoaded(const QString& file) {
  const QStringList names = loadedNames().mid(0, kRememberedMax);
  QByteArray text = names.join(QLatin1Char('\n')).toUtf8();
  text.append('\n');
  QFile current(file);
  // An unchanged file counts as success. Reading one byte past the limit keeps a longer file that
  // merely begins with the same text from comparing equal.
  if (current.open(QIODevice::ReadOnly) && current.read(kRememberedFileMax + 1) == text) return true;
  current.close();
  // Under the data root, as everything the application keeps: owner-only.
  if (!ownerOnlyFolder(QFileInfo(file).path()) || !ownerOnlyFile(file)) return false;
  QSaveFile out(file);
  // QSaveFile replaces the file only on commit, so a failed write keeps the old list.
  return out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit();
}

QIcon icon(const QString& name) {
  const QPixmap pm = named(name);
  return pm.isNull() ? QIcon() : QIcon(pm);
}

bool exists(const QString& name) { return !named(name).isNull(); }

}  // namespace platform::images
