/*
 * Builds navigation-bar title views by measuring text on one line and sizing a label, and then the
 * view, to that width rounded up. The plain-title constructor marks titles wider than 190 points
 * as scrolling and starts a repeating frame animation that carries the label from the right edge
 * until it is fully off the left one. The view itself stays 190 wide, so only that window shows.
 * The other shapes place a label beside images or a button and size the view to fit them.
 */
#include "shell/NavHeadView.h"

#include "platform/Animator.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"

#include <QAbstractAnimation>
#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

namespace {
// Measured in a box as wide as anything can be and one line high.
constexpr double kMeasureBoxWidth = 18446744073709551616.0;  // 2^64
// One line high, so the measured width is that of a single unwrapped line.
constexpr double kMeasureBoxHeight = 30.0;

// Rounds up so the label never clips its last glyph: 120.3 gives 121.
int points(double width) { return static_cast<int>(std::ceil(width)); }
}  // namespace

NavHeadView::NavHeadView() {
  // The marquee runs outside the view's bounds; only the part inside shows.
  setAttribute(Qt::WA_TranslucentBackground);
}

// Measures the title in the title font, then hands off to the width-taking constructor.
NavHeadView::NavHeadView(const QString& text, QWidget* parent) : NavHeadView(text, widthWithText(text, titleFont()), parent) {}

NavHeadView::NavHeadView(const QString& text, double width, QWidget* parent) : NavHeadView() {
  setParent(parent);
  label_ = styledLabel(text, titleFont(), Qt::white, this);
  const int w = points(width);
  const int h = static_cast<int>(kHeight);
  label_->setGeometry(0, 0, w, h);
  // E.g. a 250-point title scrolls: the label starts at x = 190 and moves to x = -250 over 8.8
  // seconds, repeating.
  scrolling_ = width > kMaxWidth;
  if (scrolling_) {
    const int visible = static_cast<int>(kMaxWidth);
    label_->setGeometry(visible, 0, w, h);
    marquee_ = platform::Animator::repeatFrame(label_, QRect(visible, 0, w, h), QRect(-w, 0, w, h), kMarqueeSeconds,
                                               kMarqueeRepeatCount);
    // repeatFrame can give null (no marquee when animations are instant), hence the check before
    // naming it.
    if (marquee_) marquee_->setObjectName(QLatin1String(kMarqueeName));
    resize(visible, h);
  } else {
    resize(w, h);
  }
}

NavHeadView::NavHeadView(const QString& text, const QString& buttonImage, std::function<void()> action, QWidget* parent)
    : NavHeadView() {
  setParent(parent);
  const QFont font = platform::style::fixedTextFont(18);
  const int w = points(widthWithText(text, font));
  label_ = styledLabel(text, font, Qt::white, this);
  // The label sits 5 points in and the 30-point button follows it at x = w, so the view's w + 35
  // covers offset, text and button.
  label_->setGeometry(5, 0, w, static_cast<int>(kHeight));
  auto* button = new platform::Button(this);
  button->setGeometry(w, 5, 30, 30);
  button->setImage(buttonImage);
  if (action) button->addTarget(std::move(action));
  resize(w + 35, static_cast<int>(kHeight));
}

NavHeadView* NavHeadView::initWithShopList(std::function<void()> action, const QString& text) {
  auto* view = new NavHeadView();
  const QFont font = platform::style::fixedTextFont(10);
  const int w = points(widthWithText(text, font));
  auto* top = new platform::ImageView(QStringLiteral("sbshoplisttop.png"), view);
  top->setGeometry(0, 9, 15, 22);
  view->label_ = styledLabel(text, font, Qt::white, view);
  view->label_->setGeometry(15, 14, w, 12);
  auto* you = new platform::ImageView(QStringLiteral("sbtitleyou.png"), view);
  you->setGeometry(w + 15, 14, 12, 12);
  auto* button = new platform::Button(view);
  // The button spans picture, caption and mark (15 + w + 12 = w + 27), so a tap on any of them
  // runs the action.
  button->setGeometry(0, 0, w + 27, static_cast<int>(kHeight));
  if (action) button->addTarget(std::move(action));
  // QRect::right() is x + width - 1, so the + 1 makes the view end exactly at the mark's edge.
  view->resize(you->geometry().right() + 1, static_cast<int>(kHeight));
  return view;
}

// The action is ignored; the view stays empty.
NavHeadView* NavHeadView::initWithShouYe(std::function<void()>) { return new NavHeadView(); }

double NavHeadView::widthWithText(const QString& text, const QFont& font) {
  // Only a null string short-circuits; an empty but non-null string still goes through the font
  // metrics.
  if (text.isNull()) return 0.0;
  const QFontMetricsF metrics(font);
  const QRectF box(0, 0, kMeasureBoxWidth, kMeasureBoxHeight);
  return metrics.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text).width();
}

QFont NavHeadView::titleFont() { return platform::style::fixedTextFont(20); }
