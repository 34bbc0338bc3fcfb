// The side menu's views: the backdrop, the table of rows, the header with
// avatar, name, edit icon, badge and caption under one transparent button,
// and the settings and customer-service strip at the bottom.
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"
#include "shell/LeftPageViewController.h"
#include "shell/PaintedView.h"
#include "shell/ScreenArtwork.h"

#include <QLabel>
#include <QPainter>

namespace {

using platform::style::font;

// Only the left 0.8 of the width shows beside the slid content.
constexpr double kVisibleShare = 0.8;
// The strip's height is shared by the backdrop hairline, the table's bottom edge and the two
// bottom buttons.
constexpr int kBottomStrip = 45;
const QColor kLineColour(113, 170, 172);
const QColor kCaptionGrey(162, 162, 162);

// The menu's backdrop: a deep blue-green, the bottom strip's hairline, and
// the shade that the slid content casts along its edge.
void paintBackdrop(QPainter& p, const QRect& r) {
  QLinearGradient g(0, 0, 0, r.height());
  g.setColorAt(0, QColor(0x1D, 0x3A, 0x4F));
  g.setColorAt(1, QColor(0x14, 0x25, 0x35));
  p.fillRect(r, g);
  // Width of the menu part the content leaves uncovered; a 375-wide view gives 300.
  const double visible = r.width() * kVisibleShare;
  p.fillRect(QRectF(0, r.height() - kBottomStrip, visible, 0.5), QColor(255, 255, 255, 30));
  // A 14-point band ending at the visible edge, going from clear to alpha 70, so it darkens toward
  // the content's edge.
  QLinearGradient shade(visible - 14, 0, visible, 0);
  shade.setColorAt(0, QColor(0, 0, 0, 0));
  shade.setColorAt(1, QColor(0, 0, 0, 70));
  p.fillRect(QRectF(visible - 14, 0, 14, r.height()), shade);
}

QWidget* hairline(QWidget* parent, const QRectF& frame) {
  auto* line = new PaintedView([](QPainter& p, const QRect& r) { p.fillRect(r, kLineColour); }, parent);
  line->setGeometry(frame.toAlignedRect());
  // The 0.5-high frame rounds out to one pixel row, and this pins the line at that height.
  line->setFixedHeight(1);
  return line;
}

int visibleWidth(const QWidget* v) { return static_cast<int>(v->width() * kVisibleShare); }

}  // namespace

void LeftPageViewController::loadView() {
  loadScreenArtwork();
  auto* v = new PaintedView(paintBackdrop);
  v->resize(platform::mainScreenBounds().size());
  setView(v);
  tableView_ = new platform::TableView(v);
  // Transparent so that the backdrop gradient shows behind the rows.
  tableView_->setBackgroundColor(Qt::transparent);
  tableView_->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
}

void LeftPageViewController::viewDidLayoutSubviews() {
  // The table covers the visible width and everything above the bottom strip.
  if (tableView_) tableView_->setGeometry(0, 0, visibleWidth(view()), view()->height() - kBottomStrip);
}

void LeftPageViewController::buildBottom() {
  QWidget* v = view();
  const int w = v->width(), h = v->height();
  // Centres a 35-high caption in the strip using integer halves: for h 667, 667 - 22 - 17 = 628.
  const int labelY = h - kBottomStrip / 2 - 35 / 2;
  auto bottomItem = [&](const QString& caption, const QString& icon, int centreX, int iconX) {
    // Each caption is 60 wide and centred on centreX; its 22-point icon sits to the left at iconX,
    // centred in the strip.
    styledLabel(caption, font(15), Qt::white, v, Qt::AlignCenter)->setGeometry(centreX - 30, labelY, 60, 35);
    (new platform::ImageView(icon, v))->setGeometry(iconX, h - kBottomStrip / 2 - 11, 22, 22);
  };
  bottomItem(QStringLiteral("设置"), QStringLiteral("icon_sy_grzx_sz"), w / 5, w / 5 - 40);
  // The icon sits 55 left of centre, against 40 for settings; the caption box starts 30 left of
  // centre.
  bottomItem(QStringLiteral("客服中心"), QStringLiteral("icon_sy_grzx_kfzx"), 3 * w / 5, 3 * w / 5 - 55);
  settingButton_ = new platform::Button(v);
  // Two clear buttons of 2w/5 each cover 0 to 0.8w, exactly the visible part of the strip.
  settingButton_->setGeometry(0, h - kBottomStrip, 2 * w / 5, kBottomStrip);
  settingButton_->addTarget([this] { gotoSettingClick(); });
  callCenterButton_ = new platform::Button(v);
  callCenterButton_->setGeometry(2 * w / 5, h - kBottomStrip, 2 * w / 5, kBottomStrip);
  callCenterButton_->addTarget([this] { gotoCallSenterClick(); });
  // Places the table now, since the view already has its size.
  viewDidLayoutSubviews();
}

QWidget* LeftPageViewController::buildHeaderView() {
  const int w = visibleWidth(view());
  auto* header = new QWidget();
  header->resize(w, kHeaderHeight);

  faceIV_ = new platform::ImageView(QStringLiteral("icon_sy_grzx_mrtx"), header);
  faceIV_->setGeometry(30, 50, 54, 54);
  faceIV_->setCornerRadius(27);
  faceIV_->setBackgroundColor(platform::style::brandBlue());
  telLabel_ = styledLabel(QStringLiteral("点击登录"), font(15), Qt::white, header);
  // Stops 44 points short of the right edge, which leaves room for the edit icon at w - 37.
  telLabel_->setGeometry(94, 48, w - 94 - 44, 35);  // stops short of the edit icon
  editButton_ = platform::Button::withImage(QStringLiteral("icon_sy_grzx_grxx_bj"), [this] { editMySelfInfo(); }, header);
  // 50 + 27 is the avatar's vertical centre, and subtracting 11 centres the 22-point icon on it.
  editButton_->setGeometry(w - 37, 50 + 27 - 11, 22, 22);
  hgIV_ = new platform::ImageView(QStringLiteral("icon_sy_grzx_vlhy_wkt"), header);
  hgIV_->setGeometry(89, 78, 22, 22);
  huiyuanLb_ = styledLabel(QStringLiteral("Velko会员"), font(11), kCaptionGrey, header);
  huiyuanLb_->setGeometry(111, 78, 100, 22);
  hairline(header, QRectF(0, kHeaderHeight - 1, w, 0.5));

  // Runs after the widgets exist, because it writes into telLabel_, faceIV_, hgIV_ and huiyuanLb_.
  fillHeaderFromRecord();

  // Last, over everything: every tap on the header, the edit icon's too, lands here.
  headerButton_ = new platform::Button(header);
  headerButton_->setProperty("tag", kHeaderButtonTag);
  headerButton_->setGeometry(0, 0, w, kHeaderHeight);
  // Taps on the edit icon also arrive here, and for a signed-in member loginClick opens the
  // profile, as the icon would.
  headerButton_->addTarget([this] { loginClick(); });
  return header;
}

platform::TableViewCell* LeftPageViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                      platform::IndexPath indexPath) {
  const QString id = QString::fromLatin1(kCellIdentifier);
  // Subviews are created only for a new cell; a reused cell is found by object name and refilled
  // below.
  platform::TableViewCell* cell = table.dequeueReusableCell(id);
  if (!cell) {
    cell = new platform::TableViewCell(id);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(Qt::transparent);
    cell->setSeparatorHidden(true);
    QWidget* content = cell->contentView();
    const int w = visibleWidth(view());
    auto* icon = new platform::ImageView(content);
    icon->setObjectName(QStringLiteral("10010"));
    icon->setGeometry(30, 20, 22, 22);
    QLabel* caption = styledLabel(QString(), font(15), Qt::white, content);
    caption->setObjectName(QStringLiteral("10011"));
    caption->setGeometry(64, 14, 130, 35);
    (new platform::ImageView(QStringLiteral("icon_sy_grzx_xljt"), content))->setGeometry(w - 37, 20, 22, 22);
    hairline(content, QRectF(30, kRowHeight - 1, w - 30, 0.5))->setObjectName(QStringLiteral("10012"));
  }
  const int row = indexPath.row;
  // value(row) returns an empty string for a row outside the list, rather than failing.
  cell->findChild<platform::ImageView*>(QStringLiteral("10010"))->setImageNamed(imageNameArray_.value(row));
  cell->findChild<QLabel*>(QStringLiteral("10011"))->setText(dataArray_.value(row));
  // The last row has no hairline under it.
  cell->findChild<QWidget*>(QStringLiteral("10012"))->setHidden(row == dataArray_.size() - 1);
  return cell;
}
