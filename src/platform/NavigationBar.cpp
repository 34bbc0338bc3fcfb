/*
 * Shows one NavigationItem in a bar. showItem listens to the item's changed signal, and each
 * change runs refresh. refresh borrows the item's title and button views by making them the bar's
 * children. Views it no longer shows are unparented and hidden, so the item, not the bar, deletes
 * them. layoutItems places the left view (or back button) and the right view, then centres the
 * title between them.
 */
#include "platform/NavigationBar.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Images.h"
#include "platform/Label.h"
#include "platform/NavigationItem.h"
#include "platform/StatusStrip.h"
#include "platform/StoredCallback.h"

#include <QLabel>
#include <QPainter>

namespace platform {

namespace {
constexpr int kSideMargin = 10;
constexpr int kTitleGap = 8;
}  // namespace

// The paint fills every pixel, hence WA_OpaquePaintEvent. The width of 375 holds until a parent
// resizes the bar.
NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(375, kHeight);
  statusStrip_ = new StatusStrip(this);
  titleLabel_ = new Label(this);
  titleLabel_->setFont(style::font(17, QFont::Bold));
  titleLabel_->setAlignment(Qt::AlignCenter);
  QPalette pal = titleLabel_->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  titleLabel_->setPalette(pal);
  // The label and back button stay hidden until refresh decides to show them.
  titleLabel_->hide();

  backButton_ = new Button(this);
  backButton_->setImage(QStringLiteral("icon_db_fanhui"));
  backButton_->resize(30, 30);
  backButton_->addTarget([this] { callStored(back_); });  // the pop may replace back_
  backButton_->hide();
}

// The disconnect comes first so no refresh runs mid-teardown; giving the views back keeps them
// from being deleted as the bar's children.
NavigationBar::~NavigationBar() {
  disconnect(itemConnection_);
  giveBack(shownTitleView_);
  giveBack(shownLeft_);
  giveBack(shownRight_);
}

void NavigationBar::setBackgroundImage(const QString& imageName) { setBackgroundImage(images::named(imageName)); }

void NavigationBar::setBackgroundImage(const QPixmap& image) {
  background_ = image;
  update();
}

void NavigationBar::setTranslucent(bool translucent) {
  if (translucent_ == translucent) return;
  translucent_ = translucent;
  emit translucencyChanged();
}

// Gives the full title, not the elided text the label may show.
QString NavigationBar::titleText() const {
  return titleLabel_->isVisibleTo(this) && item_ ? item_->title() : QString();
}

QWidget* NavigationBar::titleView() const { return shownTitleView_; }

// An item's own left view takes the place of the back button.
QWidget* NavigationBar::leftView() const {
  if (shownLeft_) return shownLeft_;
  return backButton_->isVisibleTo(this) ? backButton_ : nullptr;
}

QWidget* NavigationBar::rightView() const { return shownRight_; }

Button* NavigationBar::backButton() const { return backButton_->isVisibleTo(this) ? backButton_ : nullptr; }

void NavigationBar::showItem(NavigationItem* item, std::function<void()> back) {
  // Reconnects only when the item changes, so showing the same item again adds no second
  // connection; `back` is replaced each time.
  if (item_ != item) {
    disconnect(itemConnection_);
    item_ = item;
    if (item) itemConnection_ = connect(item, &NavigationItem::changed, this, &NavigationBar::refresh);
  }
  back_ = std::move(back);
  refresh();
}

void NavigationBar::borrow(QWidget* w) {
  if (!w) return;
  // setParent hides a widget, so it is shown again in any case.
  if (w->parentWidget() != this) w->setParent(this);
  w->show();
}

// The item keeps owning what the bar no longer shows.
void NavigationBar::giveBack(QWidget* w) {
  // A view the item has already moved elsewhere is left alone.
  if (!w || w->parentWidget() != this) return;
  w->hide();
  w->setParent(nullptr);
}

void NavigationBar::refresh() {
  NavigationItem* item = item_;
  QWidget* titleView = item ? item->titleView() : nullptr;
  QWidget* left = item && item->leftBarButtonItem() ? item->leftBarButtonItem()->view() : nullptr;
  QWidget* right = item && item->rightBarButtonItem() ? item->rightBarButtonItem()->view() : nullptr;

  // A view kept from the last refresh is neither given back nor moved.
  if (shownTitleView_ != titleView) giveBack(shownTitleView_);
  if (shownLeft_ != left) giveBack(shownLeft_);
  if (shownRight_ != right) giveBack(shownRight_);
  shownTitleView_ = titleView;
  shownLeft_ = left;
  shownRight_ = right;
  borrow(titleView);
  borrow(left);
  borrow(right);

  titleLabel_->setText(item ? item->title() : QString());
  titleLabel_->setVisible(!titleView && item && !item->title().isEmpty());
  backButton_->setVisible(!left && back_ && item && !item->hidesBackButton());
  layoutItems();
}

void NavigationBar::layoutItems() {
  statusStrip_->setGeometry(0, 0, width(), kStatusHeight);
  statusStrip_->raise();
  const int barTop = kStatusHeight;
  auto centreY = [barTop](const QSize& s) { return barTop + (kBarHeight - s.height()) / 2; };
  auto sizeOf = [](QWidget* w) {
    QSize s = w->size();
    // A view not yet sized uses its size hint, capped at 200 by 44.
    if (s.isEmpty()) s = w->sizeHint().boundedTo(QSize(200, kBarHeight));
    return s;
  };

  int leftEdge = kSideMargin;
  if (QWidget* l = leftView()) {
    const QSize s = sizeOf(l);
    l->setGeometry(kSideMargin, centreY(s), s.width(), s.height());
    // For example, a 30-wide back button gives leftEdge = 10 + 30 + 8 = 48.
    leftEdge = kSideMargin + s.width() + kTitleGap;
  }
  int rightEdge = width() - kSideMargin;
  if (shownRight_) {
    const QSize s = sizeOf(shownRight_);
    shownRight_->setGeometry(width() - kSideMargin - s.width(), centreY(s), s.width(), s.height());
    rightEdge = width() - kSideMargin - s.width() - kTitleGap;
  }

  // The title sits in the middle of the bar when it fits there, else as near
  // the middle as the buttons allow.
  auto placeTitle = [&](QWidget* w, QSize s) {
    // With width 375, leftEdge 48 and no right view (rightEdge 365), a 100-wide title gets x =
    // 137, its centre. A 300-wide one gets x = (375-300)/2 = 37, which the clamp to [48, 65]
    // raises to 48.
    s.setWidth(std::min(s.width(), std::max(0, rightEdge - leftEdge)));
    int x = (width() - s.width()) / 2;
    x = std::clamp(x, leftEdge, std::max(leftEdge, rightEdge - s.width()));
    w->setGeometry(x, centreY(s), s.width(), s.height());
  };
  if (shownTitleView_) placeTitle(shownTitleView_, sizeOf(shownTitleView_));
  if (titleLabel_->isVisibleTo(this)) {
    const QFontMetrics fm(titleLabel_->font());
    // The 4 points of padding keep the glyphs from being clipped.
    const int w = fm.horizontalAdvance(titleLabel_->text()) + 4;
    const int room = std::max(0, rightEdge - leftEdge);
    // A title too long for the room between the buttons ends in an ellipsis.
    titleLabel_->setText(fm.elidedText(item_ ? item_->title() : QString(), Qt::ElideRight, room));
    placeTitle(titleLabel_, QSize(w, fm.height() + 4));
  }
}

void NavigationBar::resizeEvent(QResizeEvent*) { layoutItems(); }

void NavigationBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // A background image is stretched over the whole bar; without one a darkening gradient is drawn,
  // and both get a one-pixel shadow line at the bottom.
  if (!background_.isNull()) {
    p.drawPixmap(rect(), background_);
  } else {
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, style::brandBlue());
    g.setColorAt(1, style::brandBlue().darker(108));
    p.fillRect(rect(), g);
  }
  p.fillRect(QRect(0, height() - 1, width(), 1), QColor(0, 0, 0, 40));
}

}  // namespace platform
