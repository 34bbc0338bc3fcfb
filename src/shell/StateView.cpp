/*
 * Lays out and drives the 40-high strips of a paged list. lookOf maps each state to the header and
 * footer texts and to the arrow's visibility and turn. changeState applies that map and animates
 * the arrow between 0 and 180 degrees, while StateArrowView paints the picture turned by the
 * animated angle. The labels are placed by resizeEvent, which also pulls the height back to 40.
 */
#include "shell/StateView.h"

#include "platform/Animator.h"
#include "platform/AppStyle.h"
#include "platform/Label.h"
#include "shell/ListArtwork.h"

#include <QDateTime>
#include <QLabel>
#include <QPainter>

namespace {

QLabel* makeLabel(QWidget* parent) {
  auto* label = new platform::Label(parent);
  label->setFont(platform::style::font(12));
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color: rgb(153, 153, 153); background: transparent;"));
  return label;
}

struct StateLook {
  const char* header;  // nullptr: the header's text stays as it is
  const char* footer;
  bool arrowShown;
  bool arrowTurned;
};

// Unknown states fall to the default branch, so they look exactly like idle. Only the all-loaded
// state leaves the header's text as it was.
StateLook lookOf(int state) {
  switch (state) {
    case StateView::kReleaseToRefresh: return {"释放刷新数据", "释放刷新数据", true, true};
    case StateView::kLoading: return {"正在刷新..", "正在加载..", false, false};
    case StateView::kReleaseToLoad: return {"释放加载数据", "释放加载数据", true, true};
    case StateView::kAllLoaded: return {nullptr, "已加载全部数据", false, false};
    default: return {"下拉可以刷新", "上拖加载更多", true, false};
  }
}

}  // namespace

void StateArrowView::setRotation(double degrees) {
  rotation_ = degrees;
  update();
}

void StateArrowView::paintEvent(QPaintEvent* event) {
  // At zero the image view draws as usual. Otherwise the picture is turned about the view's
  // centre, so 180 degrees flips it in place.
  if (rotation_ == 0) return ImageView::paintEvent(event);
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.translate(width() / 2.0, height() / 2.0);
  p.rotate(rotation_);
  p.translate(-width() / 2.0, -height() / 2.0);
  p.drawPixmap(rect(), image());
}

StateView::StateView(const QRect& frame, int viewType, QWidget* parent)
    : QWidget(parent), viewType_(viewType == kHeader ? kHeader : kFooter) {
  loadListArtwork();
  setAttribute(Qt::WA_TranslucentBackground);
  setFrame(frame);
  arrowView_ = new StateArrowView(viewType_ == kHeader ? QStringLiteral("arrow_down.png") : QStringLiteral("arrow_up.png"), this);
  arrowView_->setContentMode(platform::ImageView::ContentMode::AspectFit);
  arrowView_->setGeometry(14, 4, 32, 32);
  stateLabel_ = makeLabel(this);
  timeLabel_ = makeLabel(this);
  // Called directly so the two labels get their places before any resize event arrives; the event
  // argument is never read.
  resizeEvent(nullptr);
  const StateLook idle = lookOf(kIdle);
  stateLabel_->setText(QString::fromUtf8(viewType_ == kHeader ? idle.header : idle.footer));
  updateTimeLabel();
}

void StateView::setFrame(const QRect& frame) { setGeometry(frame.x(), frame.y(), frame.width(), kHeight); }

void StateView::resizeEvent(QResizeEvent*) {
  if (height() != kHeight) resize(width(), kHeight);
  stateLabel_->setGeometry(0, 0, width(), 20);
  timeLabel_->setGeometry(0, 20, width(), 20);
}

void StateView::changeState(int state) {
  currentState_ = state;
  const StateLook look = lookOf(state);
  const char* text = viewType_ == kHeader ? look.header : look.footer;
  if (text) stateLabel_->setText(QString::fromUtf8(text));
  arrowView_->setHidden(!look.arrowShown);
  const double from = arrowView_->rotation();
  const double to = look.arrowTurned ? 180.0 : 0.0;
  // An unchanged angle starts no animation: idle and loading both give 0, so moving between them
  // only hides or shows the arrow.
  if (from == to) return;
  QPointer<StateArrowView> arrow = arrowView_;
  // Each frame sets from + (to - from) * k, so turning from 0 to 180 gives 90 at k = 0.5. The
  // QPointer stops the frames once the arrow is destroyed.
  platform::Animator::animateValue(arrowView_, kAnimationSeconds, platform::AnimationCurve::EaseInOut,
                                   [arrow, from, to](double k) {
                                     if (arrow) arrow->setRotation(from + (to - from) * k);
                                   });
}

void StateView::updateTimeLabel() {
  const QString now = QDateTime::currentDateTime().toString(QStringLiteral("MM-dd HH:mm"));
  timeLabel_->setText(QStringLiteral("上次刷新时间 %1").arg(now));
}
