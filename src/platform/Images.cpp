#include "platform/Images.h"

#include "platform/AppStyle.h"
#include "platform/Log.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include <array>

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

qreal pixelRatio() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  return app ? std::max<qreal>(1.0, app->devicePixelRatio()) : 1.0;
}

QPixmap renderSvg(const QString& path) {
  QSvgRenderer svg(path);
  if (!svg.isValid()) return {};
  const QSize size = svg.defaultSize();
  const qreal dpr = pixelRatio();
  QPixmap pm(size * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  svg.render(&p, QRectF(QPointF(0, 0), size));
  return pm;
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
  if (QFile::exists(svgPath)) pm = renderSvg(svgPath);
  else if (QFile::exists(QStringLiteral(":/images/%1.png").arg(name)))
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

}  // namespace

QPixmap named(const QString& rawName) {
  static bool initialised = false;
  if (!initialised) {
    initImageResources();
    initialised = true;
    // Pixmaps must not outlive the application object.
    if (auto* app = QCoreApplication::instance())
      QObject::connect(app, &QObject::destroyed, [] { cache().clear(); });
  }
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
  return pm;
}

QIcon icon(const QString& name) {
  const QPixmap pm = named(name);
  return pm.isNull() ? QIcon() : QIcon(pm);
}

bool exists(const QString& name) { return !named(name).isNull(); }

}  // namespace platform::images
