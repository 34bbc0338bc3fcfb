#include "shell/MainPageViewController.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/NavigationItem.h"
#include "shell/ApplicationDelegate.h"
#include "shell/MainViewController.h"
#include "shell/NavHeadView.h"
#include "shell/PaintedView.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <memory>

namespace {

const QColor kScreenGrey(244, 244, 244);

// The blue band under the bar that greets the member.
void paintGreetingBand(QPainter& p, const QRect& r) {
  QLinearGradient g(0, 0, r.width(), r.height());
  g.setColorAt(0, platform::style::brandBlue());
  g.setColorAt(1, platform::style::brandBlueDark());
  p.fillRect(r, g);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 18));
  p.drawEllipse(QPointF(r.width() - 40, 10), 90, 90);
  p.drawEllipse(QPointF(r.width() - 120, r.height() + 20), 60, 60);
}

// A white card with rounded corners and a soft shadow.
void paintNoticeCard(QPainter& p, const QRect& r) {
  const QRectF card = QRectF(r).adjusted(4, 2, -4, -6);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 4; ++i) {
    p.setBrush(QColor(20, 40, 80, 6));
    p.drawRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), 14 + i, 14 + i);
  }
  p.setBrush(Qt::white);
  p.drawRoundedRect(card, 14, 14);
}

// A parcel on a pale blue disc, the picture of the notice.
void paintParcelBadge(QPainter& p, const QRect& rect) {
  const QRectF r(rect);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xE3, 0xF0, 0xFD));
  p.drawEllipse(r);
  const QPointF c = r.center();
  const double s = r.width() * 0.22;
  const QPointF top(c.x(), c.y() - s * 1.1), left(c.x() - s, c.y() - s * 0.6), right(c.x() + s, c.y() - s * 0.6),
      mid(c.x(), c.y() - s * 0.1), bottom(c.x(), c.y() + s * 1.2), leftBottom(c.x() - s, c.y() + s * 0.7),
      rightBottom(c.x() + s, c.y() + s * 0.7);
  auto face = [&p](std::initializer_list<QPointF> pts, const QColor& colour) {
    QPainterPath path;
    auto it = pts.begin();
    path.moveTo(*it);
    for (++it; it != pts.end(); ++it) path.lineTo(*it);
    path.closeSubpath();
    p.fillPath(path, colour);
  };
  face({top, right, mid, left}, QColor(0xFF, 0xD0, 0x8A));
  face({left, mid, bottom, leftBottom}, QColor(0xFF, 0xB3, 0x47));
  face({mid, right, rightBottom, bottom}, QColor(0xF5, 0x9B, 0x2A));
  p.setPen(QPen(QColor(255, 255, 255, 170), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(c.x() - s * 0.5, c.y() - s * 0.85), QPointF(c.x() + s * 0.5, c.y() - s * 0.35));
}

}  // namespace

MainPageViewController::MainPageViewController() = default;

void MainPageViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("Velko快递")));
  view()->setAutoFillBackground(true);
  QPalette pal = view()->palette();
  pal.setColor(QPalette::Window, kScreenGrey);
  view()->setPalette(pal);
  auto* face = buttonWithImage(QStringLiteral("icon_sy_grzx"), [this] { faceItemClick(); });
  navigationItem().setLeftBarButtonItem(std::make_unique<platform::BarButtonItem>(face));
  buildNotice();
}

void MainPageViewController::buildNotice() {
  using platform::style::font;
  QWidget* v = view();
  const int w = v->width();

  auto* band = new PaintedView(paintGreetingBand, v);
  band->setGeometry(0, 0, w, 150);
  styledLabel(QStringLiteral("你好，欢迎使用 Velko"), font(22, QFont::Bold), Qt::white, band)->setGeometry(24, 26, w - 48, 32);
  styledLabel(QStringLiteral("寄快递、查快递，一个应用就够了"), font(14), QColor(255, 255, 255, 215), band)
      ->setGeometry(24, 62, w - 48, 22);

  auto* card = new PaintedView(paintNoticeCard, v);
  card->setGeometry(12, 106, w - 24, 356);
  const int cw = card->width();
  auto* badge = new PaintedView(paintParcelBadge, card);
  badge->setGeometry((cw - 104) / 2, 40, 104, 104);
  styledLabel(QStringLiteral("首页正在建设中"), font(20, QFont::Bold), platform::style::textPrimary(), card, Qt::AlignCenter)
      ->setGeometry(16, 166, cw - 32, 30);
  styledLabel(QStringLiteral("寄件、查件和运单跟踪等入口\n即将在这里与你见面"), font(14), platform::style::textSecondary(),
            card, Qt::AlignCenter)
      ->setGeometry(16, 206, cw - 32, 48);

  auto* line = new QWidget(card);
  line->setGeometry(28, 282, cw - 56, 1);
  line->setAutoFillBackground(true);
  QPalette linePal = line->palette();
  linePal.setColor(QPalette::Window, platform::style::separator());
  line->setPalette(linePal);
  styledLabel(QStringLiteral("点左上角的头像图标，打开侧边菜单"), font(13), platform::style::brandBlue(), card, Qt::AlignCenter)
      ->setGeometry(16, 294, cw - 32, 44);

  footer_ = styledLabel(QStringLiteral("Velko · 让寄件更简单"), font(12), QColor(180, 184, 190), v, Qt::AlignCenter);
  viewDidLayoutSubviews();
}

void MainPageViewController::viewDidLayoutSubviews() {
  if (footer_) footer_->setGeometry(0, view()->height() - 44, view()->width(), 24);
}

void MainPageViewController::faceItemClick() {
  ApplicationDelegate* delegate = ApplicationDelegate::shared();
  if (!delegate) return;
  if (auto* container = dynamic_cast<MainViewController*>(delegate->getMainViewController()))
    container->showSideBarControllerWithDirection(MainViewController::kOpen);
}
