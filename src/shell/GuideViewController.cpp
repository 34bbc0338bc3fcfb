/*
 * Shows the first-launch guide. loadView creates the controls, and viewDidLoad sizes and arranges
 * them: four aspect-filled image pages side by side in a paging scroll view, with a page control
 * and skip button on top. The start button sits on the last page. Scrolling updates the page
 * control from the offset. The skip and start buttons both call closeGuideVC, which writes the
 * seen key and asks the application delegate to choose the root screen again.
 */
#include "shell/GuideViewController.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/PageControl.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "shell/ApplicationDelegate.h"

#include <QWidget>

#include <cmath>

namespace {
const QColor kSkipBorder(222, 222, 222);
constexpr int kStartButtonWidth = 200;
constexpr int kStartButtonHeight = 46;
}  // namespace

GuideViewController::GuideViewController() = default;
GuideViewController::~GuideViewController() = default;

void GuideViewController::loadView() {
  const QRect screen = platform::mainScreenBounds();
  auto* v = new QWidget();
  v->resize(screen.size());
  v->setAutoFillBackground(true);
  QPalette pal = v->palette();
  pal.setColor(QPalette::Window, Qt::white);
  v->setPalette(pal);

  scrollView_ = new platform::ScrollView(v);
  scrollView_->setGeometry(screen);
  scrollView_->setBounces(false);
  // The pages have no parent here; viewDidLoad gives them their geometry and adds them to the
  // scroll view.
  for (int i = 0; i < kPageCount; ++i) pages_[i] = makePage(i);

  page_ = new platform::PageControl(v);
  page_->setNumberOfPages(kPageCount);
  page_->setPageIndicatorTintColor(QColor(30, 136, 229, 60));
  page_->setCurrentPageIndicatorTintColor(platform::style::brandBlue());
  // A 24-point strip ending 28 points above the bottom of the screen.
  page_->setGeometry(0, screen.height() - 52, screen.width(), 24);

  tiaoguoBtn_ = new platform::Button(v);
  tiaoguoBtn_->setTitle(QStringLiteral("跳过"));
  tiaoguoBtn_->setTitleFont(platform::style::font(14));
  tiaoguoBtn_->setTitleColor(platform::style::textSecondary());
  tiaoguoBtn_->setBackgroundColor(QColor(255, 255, 255, 200));
  // 60 by 28, 16 points from the right edge and 34 from the top.
  tiaoguoBtn_->setGeometry(screen.width() - 16 - 60, 34, 60, 28);
  tiaoguoBtn_->addTarget([this] { closeGuideVC(); });

  // Parented to the last page, so it scrolls in with that page, and its geometry is in that page's
  // coordinates.
  startButton_ = new platform::Button(pages_[kPageCount - 1]);
  startButton_->setTitle(QStringLiteral("立即体验"));
  startButton_->setTitleFont(platform::style::font(17, QFont::DemiBold));
  startButton_->setTitleColor(Qt::white);
  startButton_->setBackgroundColor(platform::style::brandBlue());
  startButton_->setCornerRadius(kStartButtonHeight / 2.0);
  // Centred horizontally, with its top 128 points above the page bottom.
  startButton_->setGeometry((screen.width() - kStartButtonWidth) / 2, screen.height() - 128, kStartButtonWidth,
                            kStartButtonHeight);
  startButton_->addTarget([this] { closeGuideVC(); });

  setView(v);
}

QWidget* GuideViewController::makePage(int index) {
  auto* page = new platform::ImageView(QStringLiteral("guide%1").arg(index + 1));
  page->setContentMode(platform::ImageView::ContentMode::AspectFill);
  return page;
}

void GuideViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  const QRect screen = platform::mainScreenBounds();
  const int w = screen.width();
  const int h = screen.height();

  scrollView_->setContentSize(QSizeF(kPageCount * w, 0));
  scrollView_->setPagingEnabled(true);
  scrollView_->setDelegate(this);

  page_->setCurrentPage(0);

  tiaoguoBtn_->setCornerRadius(10);
  tiaoguoBtn_->setBorder(1, kSkipBorder);

  for (int i = 0; i < kPageCount; ++i) {
    // Page i starts at i screen widths, so page 3 of a 375-wide screen starts at 1125.
    pages_[i]->setGeometry(i * w, 0, w, h);
    scrollView_->addSubview(pages_[i]);
  }
}

void GuideViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
  qCDebug(lcApp) << "滚动中";
  const double w = scrollView.width();
  // Before layout the width can be 0, which would divide by zero below.
  if (w <= 0) return;
  // Adding half a width makes the page change halfway through a swipe. With w 375, an offset of
  // 200 gives floor(387.5/375) = 1, and 180 gives floor(367.5/375) = 0.
  page_->setCurrentPage(static_cast<int>(std::floor((scrollView.contentOffset().x() + w / 2) / w)));
}

void GuideViewController::closeGuideVC() {
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString(kSeenKey, "");
  // Flushed before the delegate rebuilds the root, so the key is stored before the guide goes
  // away.
  defaults.synchronize();
  // With no delegate the guide stays on screen although the key is already written.
  if (ApplicationDelegate* delegate = ApplicationDelegate::shared()) delegate->chooseVC();
}
