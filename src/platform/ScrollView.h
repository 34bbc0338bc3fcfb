#pragma once
// A scrolling area: subviews are laid out in content coordinates on a content
// view that moves by the content offset. A drag scrolls it (a pan recognizer
// that begins only along an axis with room to scroll); with paging on, a
// released drag settles on a whole page, one page on from where it started
// (or from the page it caught on its way) once it went past 15 % of the width
// (or height).
//
// The mouse wheel and the touchpad scroll it too, within its bounds, and the
// delegate hears them as a drag: a run of turns begins dragging, each turn
// scrolls, and the run ends (the finger lifts) once the wheel has rested for
// kWheelRest or the touchpad says it ended; with paging on, the run then
// settles as a drag released after moving as far as the wheel turned, at most
// one page on. A turn goes along its larger axis only; one the view cannot use
// there (no room that way, already at that edge) passes on to the views
// around it, as nested scroll areas do.
#include "platform/Scheduler.h"
#include "platform/WeakDelegate.h"

#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

class QAbstractAnimation;
class QWheelEvent;

namespace platform {

class PanGestureRecognizer;
class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  // After every change of the content offset, by the user or by code.
  virtual void scrollViewDidScroll(ScrollView& scrollView) {}
  virtual void scrollViewWillBeginDragging(ScrollView& scrollView) {}
  virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) {}
  // When the movement after a drag has come to rest.
  virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) {}
  // When an animated setContentOffset has arrived.
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) {}
};

class ScrollView : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kSettleSeconds = 0.3;
  // A wheel notch (120 eighths of a degree) scrolls the desktop's lines per
  // notch of this many points; a touchpad moves by the pixels it reports.
  static constexpr double kWheelLinePoints = 20;
  // A mouse wheel tells nothing of a run's end: this long without a turn ends it.
  static constexpr Millis kWheelRest{150};

  explicit ScrollView(QWidget* parent = nullptr);
  ~ScrollView() override;

  QWidget* contentView() const { return content_; }
  // Puts w on the content view (its geometry is in content coordinates).
  void addSubview(QWidget* w);

  QSizeF contentSize() const { return contentSize_; }
  void setContentSize(QSizeF size);
  QPointF contentOffset() const { return offset_; }
  // Any offset is taken as given (code may scroll past the edges, as on the phone).
  void setContentOffset(QPointF offset, bool animated = false);
  // The furthest offset a drag settles at: content size and bottom/right
  // inset less the view's size, at least the minimum offset.
  QPointF maximumContentOffset() const;
  // The nearest one: minus the top and left insets.
  QPointF minimumContentOffset() const;

  // Extra room around the content that a drag may rest in (a pulled-down
  // refresh strip stays in view this way). Outside a drag, an offset left out
  // of range by the change is brought back into it (animated).
  QMarginsF contentInset() const { return inset_; }
  void setContentInset(QMarginsF inset);
  // Lets a vertical drag move (and bounce) content that fits the view.
  void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }

  bool isPagingEnabled() const { return paging_; }
  void setPagingEnabled(bool paging) { paging_ = paging; }
  bool isScrollEnabled() const;
  void setScrollEnabled(bool enabled);
  // Lets a drag go past the edges (at half speed) and spring back.
  void setBounces(bool bounces) { bounces_ = bounces; }
  // Also while a run of wheel or touchpad turns goes on.
  bool isDragging() const { return dragging_; }

  void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
  ScrollViewDelegate* delegate() const { return delegate_.get(); }
  PanGestureRecognizer* panGestureRecognizer() const { return pan_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // A wheel or touchpad turned down has brought the content to its end, or
  // turned on there: answers whether the view used that turn (one it did not
  // use, because the view could not move, passes on to the views around it).
  virtual bool wheelReachedEnd() { return false; }
  // After every change of the content offset, before the delegate hears of it
  // (subclasses lay out what depends on the visible area).
  virtual void contentOffsetDidChange() {}

 private:
  void applyOffset(QPointF offset);
  void layoutContent();
  void onPan();
  // Where the content is, or the offset it is on its way to.
  QPointF pageOrigin() const;
  void beginDrag();
  // The finger (or the wheel) lets go, having moved by translation.
  void endDrag(QPointF translation);
  void endWheelScroll();
  // Where the wheel may take the offset along one axis: the content's
  // bounds, and with paging the pages next to the one the run counts from.
  struct WheelRange {
    double low, high;
    bool paged;
    double page;  // the one the run counts from, when paged
  };
  WheelRange wheelRange(bool horizontal) const;
  QPointF settleTarget(QPointF released, QPointF translation) const;
  void settle(QPointF target, bool afterDrag);
  bool canScrollAlong(QPointF movement) const;

  QWidget* content_ = nullptr;
  PanGestureRecognizer* pan_ = nullptr;
  QSizeF contentSize_;
  QPointF offset_;
  QPointF dragStart_;
  // Where paging counts the drag's pages from.
  QPointF pageStart_;
  bool paging_ = false;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  QMarginsF inset_;
  bool dragging_ = false;
  bool wheeling_ = false;
  // How far the turns of the run that the view took would have moved it.
  QPointF wheelTravel_;
  Scheduler::TaskId wheelRest_ = 0;
  QPointer<QAbstractAnimation> settling_;
  QPointF settlingTo_;
  WeakDelegate<ScrollViewDelegate> delegate_;
};

}  // namespace platform
