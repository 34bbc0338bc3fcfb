#pragma once
// A scrolling area: subviews are laid out in content coordinates on a content
// view that moves by the content offset. A drag scrolls it (a pan recognizer
// that begins only along an axis with room to scroll); with paging on, a
// released drag settles on a whole page, one page on from where it started
// once it went past 15 % of the width (or height).
#include "platform/WeakDelegate.h"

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
  // The furthest offset a drag settles at: content size less the view's size, at least 0.
  QPointF maximumContentOffset() const;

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
  bool dragging_ = false;
  QPointer<QAbstractAnimation> settling_;
  WeakDelegate<ScrollViewDelegate> delegate_;
};

}  // namespace platform
