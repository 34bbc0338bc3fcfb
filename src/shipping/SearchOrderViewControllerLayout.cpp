// The lookup form (two framed boxes: the waybill number with the scan button,
// the company with its chooser), the search button and the history under
// them; and the overlay laid on the barcode reader (its back button, the
// frame and the sweeping scan line).
#include "platform/AppStyle.h"
#include "platform/Animator.h"
#include "platform/BarcodeReaderController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Window.h"
#include "shell/PaintedView.h"
#include "shell/PullToRefreshTableView.h"
#include "shell/ScreenLook.h"
#include "shipping/LookupArtwork.h"
#include "shipping/SearchOrderViewController.h"
#include "shipping/SearchTableViewCell.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

using platform::style::font;

// Left and right margin of the form. The form's inner width is the view width less twice this, so
// a 375-wide view gives 343.
constexpr int kLookupMargin = 16;
constexpr int kBox = 50;
constexpr int kSearch = 44;
// Side of the square scan frame, centred on the screen. startScanLine moves the line down by
// exactly this much, so it travels from the frame's top edge to its bottom edge.
constexpr int kFrame = 280;
constexpr int kLineWidth = 220;
// Line height. layOverlayOn puts the line's top kLineHeight / 2 (integer 2) above the frame top,
// so the line straddles that edge.
constexpr int kLineHeight = 5;
// Seconds for one sweep, handed to Animator::sweepFrame.
constexpr double kSweepSeconds = 2.0;

// A white box with a light grey border (the interface file's views 1 and 2).
QWidget* framedBox(QWidget* parent, int tag) {
  // The 0.5 inset keeps the 1-pixel border inside r. The corners are rounded by 6.
  auto* box = new PaintedView(
      [](QPainter& p, const QRect& r) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(221, 221, 221), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
      },
      parent);
  // Stores the box number (1 or 2) as the widget's "tag" property.
  box->setProperty("tag", tag);
  return box;
}

// Draws a ">" 6 wide and 12 tall, centred in r, to mark the company box as a chooser.
void paintChevron(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(180, 180, 180), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF c = QRectF(r).center();
  p.drawLine(c + QPointF(-3, -6), c + QPointF(3, 0));
  p.drawLine(c + QPointF(3, 0), c + QPointF(-3, 6));
}

}  // namespace

// layoutControls dereferences every pointer set here, so it must not run before this. The artwork
// is loaded before any image below is named.
void SearchOrderViewController::buildControls() {
  loadLookupArtwork();
  fillScreenGrey(view());
  box1_ = framedBox(view(), 1);
  box2_ = framedBox(view(), 2);
  fldExpressNum_ = formTextField(QStringLiteral("请输入或扫描运单号"), box1_);
  // Only a hint to the input method. Letters can still be typed.
  fldExpressNum_->setInputMethodHints(Qt::ImhPreferNumbers);
  btnScan_ = new platform::Button(box1_);
  btnScan_->setImage(QStringLiteral("icon_kjcx_scan"));
  btnScan_->addTarget([this] { clickSaoyisao(); });
  fldExpressName_ = formTextField(QStringLiteral("请选择快递公司"), box2_);
  // The company comes from detection or the list, never typed.
  fldExpressName_->setReadOnly(true);
  // Together with read-only, this keeps the field from taking keyboard focus.
  fldExpressName_->setFocusPolicy(Qt::NoFocus);
  // The chooser is created after the company field, so as a later sibling it sits above it.
  // layoutControls sizes it to the whole box, so a tap anywhere on box 2 reaches clickChoose.
  btnChoose_ = new platform::Button(box2_);
  btnChoose_->addTarget([this] { clickChoose(); });
  // The chevron is a child of the button. layoutControls finds it again with
  // findChildren<PaintedView*>.
  new PaintedView(paintChevron, btnChoose_);
  btnSearch_ = new platform::Button(view());
  btnSearch_->setBackgroundImage(QStringLiteral("icon_sy_kjcx_cxan"));
  btnSearch_->setTitle(QStringLiteral("查询"));
  btnSearch_->setTitleColor(Qt::white);
  btnSearch_->setTitleFont(font(17, QFont::Medium));
  btnSearch_->addTarget([this] { clickSearch(); });
  historyTitle_ = styledLabel(QStringLiteral("查询记录"), font(14), QColor(128, 128, 128), view());
  tableView_ = new PullToRefreshTableView(view());
  // Every history row gets the cell's fixed height (70).
  tableView_->setRowHeight(SearchTableViewCell::kHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
}

// Stacks the form from the top with a running y. Box 1 is at 16 and box 2 at 76. Search is at 146,
// the history title at 208, and the table at 236 with all remaining height, clamped at 0 when the
// view is shorter.
void SearchOrderViewController::layoutControls() {
  const int w = view()->width(), h = view()->height();
  const int inner = w - 2 * kLookupMargin;
  int y = 16;
  box1_->setGeometry(kLookupMargin, y, inner, kBox);
  // The field leaves 50 at the right for the scan button. The button runs from inner - 46 to inner
  // - 10 and is centred vertically (7 + 36 + 7 = 50).
  fldExpressNum_->setGeometry(14, 0, inner - 14 - 50, kBox);
  btnScan_->setGeometry(inner - 46, 7, 36, 36);
  y += kBox + 10;
  box2_->setGeometry(kLookupMargin, y, inner, kBox);
  fldExpressName_->setGeometry(14, 0, inner - 14 - 40, kBox);
  btnChoose_->setGeometry(0, 0, inner, kBox);
  // Places the chevron 24 square, 10 from the right edge and centred in the 50-high box.
  for (QWidget* chevron : btnChoose_->findChildren<PaintedView*>()) chevron->setGeometry(inner - 34, 13, 24, 24);
  y += kBox + 20;
  btnSearch_->setGeometry(kLookupMargin, y, inner, kSearch);
  y += kSearch + 18;
  historyTitle_->setGeometry(kLookupMargin + 2, y, inner, 24);
  y += 28;
  tableView_->setGeometry(0, y, w, std::max(0, h - y));
}

// Sizes the reader's view to the window, or keeps its own size with no window. It adds the back
// button, frame and scan line on top of the reader's content. It records the line in scanLine_,
// which startScanLine needs, so this must come first.
void SearchOrderViewController::layOverlayOn(platform::BarcodeReaderController* reader) {
  loadLookupArtwork();
  QWidget* v = reader->view();
  platform::Window* win = window();
  const QSize screen = win ? win->size() : v->size();
  const int W = screen.width(), H = screen.height();
  v->resize(screen);

  platform::Button* back = buttonWithImage(QStringLiteral("icon_db_fanhui"), [this] { dismissBtnClick(); });
  back->setParent(v);
  back->setGeometry(30, 40, 40, 40);
  back->setBackgroundColor(QColor(0, 0, 0, 102));
  back->setCornerRadius(20);

  // The frame is centred. A 375×667 screen gives x 47 and y 193 with integer halves.
  const QRect frame(W / 2 - kFrame / 2, H / 2 - kFrame / 2, kFrame, kFrame);
  auto* frameView = new platform::ImageView(QStringLiteral("qrpick_bg.png"), v);
  frameView->setGeometry(frame);
  auto* line = new platform::ImageView(QStringLiteral("qrline.png"), v);
  // The line is centred horizontally over the frame. On that screen its rect is 77, 191, 220×5.
  line->setGeometry(W / 2 - kLineWidth / 2, frame.top() - kLineHeight / 2, kLineWidth, kLineHeight);
  line->setObjectName(QStringLiteral("scanLine"));
  // Held by a QPointer, so startScanLine sees null once the reader's view and the line are
  // destroyed.
  scanLine_ = line;
  // Raised in this order, so the back button ends up on top of the frame and line.
  for (QWidget* w : {static_cast<QWidget*>(frameView), static_cast<QWidget*>(line), static_cast<QWidget*>(back)}) {
    w->show();
    w->raise();
  }
}

// Does nothing when layOverlayOn has not run, or when the line is gone or no longer has a parent.
void SearchOrderViewController::startScanLine() {
  QWidget* line = scanLine_;
  if (!line || !line->parentWidget()) return;
  const QRect top = line->geometry();
  // The same rect moved down by kFrame. In the example above, the top goes from 191 to 471.
  const QRect bottom = top.translated(0, kFrame);
  // The line sweeps down to the frame's bottom edge and back until the
  // reader goes (the animation belongs to the line); then it rests on top.
  platform::Animator::sweepFrame(line, top, bottom, kSweepSeconds, 0, [line, top] { line->setGeometry(top); });
}
