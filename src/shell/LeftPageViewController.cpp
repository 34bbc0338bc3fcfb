#include "shell/LeftPageViewController.h"

#include "platform/AppStyle.h"
#include "platform/ImageView.h"
#include "platform/Window.h"
#include "shell/PaintedView.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace {

// Only the left 0.8 of the width shows beside the slid content.
constexpr double kVisibleShare = 0.8;
constexpr int kHeaderHeight = 120;
const QColor kLineColour(113, 170, 172);
const QColor kCaptionGrey(162, 162, 162);

// The menu's backdrop: a deep blue-green, the header's hairline, the bottom
// strip's hairline, and the shade that the slid content casts along its edge.
void paintBackdrop(QPainter& p, const QRect& r) {
  QLinearGradient g(0, 0, 0, r.height());
  g.setColorAt(0, QColor(0x1D, 0x3A, 0x4F));
  g.setColorAt(1, QColor(0x14, 0x25, 0x35));
  p.fillRect(r, g);
  const double visible = r.width() * kVisibleShare;
  QColor line = kLineColour;
  line.setAlpha(150);
  p.fillRect(QRectF(0, kHeaderHeight - 0.5, visible, 0.5), line);
  p.fillRect(QRectF(0, r.height() - 45, visible, 0.5), QColor(255, 255, 255, 30));
  QLinearGradient shade(visible - 14, 0, visible, 0);
  shade.setColorAt(0, QColor(0, 0, 0, 0));
  shade.setColorAt(1, QColor(0, 0, 0, 70));
  p.fillRect(QRectF(visible - 14, 0, 14, r.height()), shade);
}

}  // namespace

LeftPageViewController::LeftPageViewController() = default;

void LeftPageViewController::loadView() {
  auto* v = new PaintedView(paintBackdrop);
  v->resize(platform::mainScreenBounds().size());
  setView(v);
}

void LeftPageViewController::viewDidLoad() {
  using platform::style::font;
  QWidget* v = view();
  const int visible = static_cast<int>(v->width() * kVisibleShare);

  auto* avatar = new platform::ImageView(QStringLiteral("icon_sy_grzx_mrtx"), v);
  avatar->setGeometry(30, 50, 54, 54);
  avatar->setCornerRadius(27);
  avatar->setBackgroundColor(platform::style::brandBlue());
  styledLabel(QStringLiteral("Velko"), font(18, QFont::Bold), Qt::white, v)->setGeometry(98, 52, visible - 110, 26);
  styledLabel(QStringLiteral("寄件 · 查件 · 钱包"), font(12), kCaptionGrey, v)->setGeometry(98, 80, visible - 110, 20);

  styledLabel(QStringLiteral("菜单即将上线"), font(16, QFont::DemiBold), Qt::white, v)->setGeometry(30, 150, visible - 60, 24);
  auto* note = styledLabel(QStringLiteral("我的钱包、我的小伙伴、Velko会员、\n"
                                        "地址管理、分享赚钱和关于Velko，\n"
                                        "会在后续版本中陆续出现在这里。"),
                         font(13), kCaptionGrey, v);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  note->setGeometry(30, 184, visible - 60, 80);

  auto* footer = styledLabel(QStringLiteral("Velko · 让寄件更简单"), font(12), kCaptionGrey, v);
  footer->setAlignment(Qt::AlignCenter);
  footer->setGeometry(0, v->height() - 45, visible, 45);
}
