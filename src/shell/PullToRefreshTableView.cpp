/*
 * Adds a header strip above the rows and a footer strip below them, and turns drags and wheel ends
 * into refresh and next-page requests to the delegates. While dragging, the header shows
 * release-to-refresh beyond the pull-down threshold and the footer starts a next-page load past
 * the bottom threshold. Ending a drag past the pull-down threshold starts a refresh. While either
 * strip is loading, drags do nothing. reloadData(allLoaded) ends the load, resets the inset and
 * both strips, and marks the footer all loaded when asked.
 */
#include "shell/PullToRefreshTableView.h"

#include "platform/Window.h"

PullToRefreshTableView::PullToRefreshTableView(const QRect& frame, QWidget* parent) : platform::TableView(parent) {
  setGeometry(frame);
  makeStrips(frame.width());
}

PullToRefreshTableView::PullToRefreshTableView(QWidget* parent) : platform::TableView(parent) {}

void PullToRefreshTableView::loadDataWithFrame(const QRect&) {
  // The old header goes later; the footer is replaced through setTableFooterView.
  if (headerView_) headerView_->deleteLater();
  makeStrips(platform::mainScreenBounds().width());
  setContentOffset(QPointF(0, 0));
}

void PullToRefreshTableView::makeStrips(int width) {
  // The header lies on the table itself, just above the content, so that it
  // shows in the room a pull opens above the first row.
  headerView_ = new StateView(QRect(0, -StateView::kHeight, width, StateView::kHeight), StateView::kHeader, this);
  headerView_->show();
  footerView_ = new StateView(QRect(0, 0, width, StateView::kHeight), StateView::kFooter);
  setTableFooterView(footerView_);
  placeHeaderStrip();
}

void PullToRefreshTableView::placeHeaderStrip() {
  if (!headerView_) return;
  // Keeps the header just above the first row as the content moves: at offset y = -50 it sits at
  // -kHeight + 50.
  headerView_->move(0, -StateView::kHeight - qRound(contentOffset().y()));
  // Lowered so the rows are drawn over it.
  headerView_->lower();
}

void PullToRefreshTableView::contentOffsetDidChange() {
  platform::TableView::contentOffsetDidChange();
  placeHeaderStrip();
}

bool PullToRefreshTableView::loading() const {
  return (headerView_ && headerView_->currentState() == StateView::kLoading) ||
         (footerView_ && footerView_->currentState() == StateView::kLoading);
}

double PullToRefreshTableView::bottomThreshold(double extra) const {
  const double content = contentSize().height();
  // E.g. content 1000 high in a 600-high table with extra 40 gives 440; content shorter than the
  // table gives just extra.
  return content > height() ? content - height() + extra : extra;
}

void PullToRefreshTableView::tableViewDidDragging() {
  if (!headerView_ || !footerView_ || loading()) return;
  const double y = contentOffset().y();
  headerView_->changeState(y < -kPullDownThreshold ? StateView::kReleaseToRefresh : StateView::kIdle);
  // An all-loaded footer keeps its state and starts no load.
  if (footerView_->currentState() == StateView::kAllLoaded) return;
  if (y > bottomThreshold(kPullUpThreshold)) startLoadingNextPage();
  else footerView_->changeState(StateView::kIdle);
}

// A table nobody pages (no owner listens) lets the wheel pass on.
bool PullToRefreshTableView::wheelReachedEnd() { return delegate_PullUp_ && startLoadingNextPage(); }

bool PullToRefreshTableView::startLoadingNextPage() {
  // False when there are no strips, a load is running, or all is loaded, which lets the wheel
  // event pass on.
  if (!headerView_ || !footerView_ || loading() || footerView_->currentState() == StateView::kAllLoaded) return false;
  footerView_->changeState(StateView::kLoading);
  if (TablePullUpEvent* d = delegate_PullUp_.get()) d->pullUpEvent();
  return true;
}

int PullToRefreshTableView::tableViewDidEndDragging() {
  if (!headerView_ || !footerView_ || loading()) return kNothing;
  const double y = contentOffset().y();
  if (y < -kPullDownThreshold) {
    headerView_->changeState(StateView::kLoading);
    // Holds the strip in view at the distance it was pulled until the reply.
    setContentInset(QMarginsF(0, -y, 0, 0));
    if (TablePullDownEvent* d = delegate_PullDown_.get()) d->pullDownEvent();
    return kRefreshStarted;
  }
  if (y > bottomThreshold(kReleaseUpThreshold) && footerView_->currentState() != StateView::kAllLoaded)
    return kReleasedBeyondFooter;
  return kNothing;
}

void PullToRefreshTableView::reloadData(bool allLoaded) {
  reloadData();
  // Drops the inset that held the header in view during a refresh.
  setContentInset(QMarginsF());
  if (headerView_) {
    headerView_->changeState(StateView::kIdle);
    headerView_->updateTimeLabel();
  }
  if (footerView_) {
    footerView_->changeState(allLoaded ? StateView::kAllLoaded : StateView::kIdle);
    footerView_->updateTimeLabel();
  }
}
