#pragma once
// A scrolling area: subviews are laid out in content coordinates on a content
// view that moves by the content offset. A drag scrolls it (a pan recognizer
// that begins only along an axis with room to scroll); with paging on, a
// released drag settles on a whole page, one page on from where it started
// once it went past 15 % of the width (or height).
#include "platform/WeakDelegate.h"

#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

class QAbstractAnimation;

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
  bool isDragging() const { return dragging_; }

  void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
  ScrollViewDelegate* delegate() const { return delegate_.get(); }
  PanGestureRecognizer* panGestureRecognizer() const { return pan_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // After every change of the content offset, before the delegate hears of it
  // (subclasses lay out what depends on the visible area).
  virtual void contentOffsetDidChange() {}

 private:
  void applyOffset(QPointF offset);
  void layoutContent();
  void onPan();
  QPointF settleTarget(QPointF released, QPointF translation) const;
  void settle(QPointF target, bool afterDrag);
  bool canScrollAlong(QPointF movement) const;

  QWidget* content_ = nullptr;
  PanGestureRecognizer* pan_ = nullptr;
  QSizeF contentSize_;
  QPointF offset_;
  QPointF dragStart_;
  bool paging_ = false;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  QMarginsF inset_;
  bool dragging_ = false;
  QPointer<QAbstractAnimation> settling_;
  WeakDelegate<ScrollViewDelegate> delegate_;
};

}  // namespace platform
