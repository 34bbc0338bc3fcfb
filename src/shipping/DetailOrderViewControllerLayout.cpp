// The order detail's header (company, the two addresses, the order's facts,
// waybill number and remark) above the trace, and the pay bar below it.
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Images.h"
#include "shell/ScreenLook.h"
#include "shell/PaintedView.h"
#include "shipping/DetailOrderViewController.h"
#include "shipping/KuaidiDetalTableViewCell.h"
#include "shipping/ShipmentCards.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

using platform::style::font;
namespace cards = shipmentcards;

// Side gap of every card. Cards are the view width minus 24 wide, so 351 on a 375-wide view.
constexpr int kOrderMargin = 12;
constexpr int kCompany = 50;
// A person's row: the name line, then an address of up to two lines.
constexpr int kAddress = 80;
constexpr int kAddressLines = 44;
// Four fact lines of 24 plus 16 of padding give 112. The facts fill y 8 to 104, and the first
// field row starts at 112.
constexpr int kFacts = 4 * 24 + 16;
constexpr int kFieldRow = 44;
constexpr int kTraceTitle = 40;
// The table is shortened by this much whenever the pay bar shows.
constexpr int kPayBar = 64;
constexpr const char* kCouponImage = "iconfont-youhuiquan";
// Disabled, a field shows its text in a lighter grey.
const QString kDisabledField = QStringLiteral("QLineEdit:disabled { color: #666; }");

void paintPencil(QPainter& p, const QRect& r) {
  p.setPen(QPen(QColor(160, 164, 170), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF c = QRectF(r).center();
  p.drawLine(c + QPointF(-5, 5), c + QPointF(4, -4));
  p.drawLine(c + QPointF(2, -6), c + QPointF(6, -2));
  p.drawLine(c + QPointF(-6, 7), c + QPointF(6, 7));
}

void paintWallet(QPainter& p, const QRect& r) {
  const QRectF b = QRectF(r).adjusted(2, 5, -2, -5);
  p.setPen(QPen(platform::style::brandBlue(), 1.8));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(b, 3, 3);
  p.drawLine(QPointF(b.left(), b.top() + 5), QPointF(b.right(), b.top() + 5));
  p.setBrush(platform::style::brandBlue());
  p.drawEllipse(QPointF(b.right() - 5, b.center().y() + 2), 1.8, 1.8);
}

}  // namespace

// Clicking it goes to gotoSuccess. When no image of that name exists, the drawn coupon icon from
// the card helpers takes its place.
platform::Button* DetailOrderViewController::makeCouponButton() {
  platform::Button* b = buttonWithImage(QString::fromUtf8(kCouponImage), [this] { gotoSuccess(); });
  if (!platform::images::exists(QString::fromUtf8(kCouponImage))) b->setImage(cards::couponIcon());
  return b;
}

void DetailOrderViewController::buildControls() {
  fillScreenGrey(view());
  tableView_ = new platform::TableView(view());
  tableView_->setRowHeight(KuaidiDetalTableViewCell::kHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  // The header has no parent here. layoutControls sizes it and hands it to the table.
  header_ = new QWidget();
  fillScreenGrey(header_);

  companyCard_ = cards::card(header_);
  cards::badge(QStringLiteral("快"), platform::style::brandBlue(), companyCard_)->setGeometry(16, 11, 28, 28);
  labName_ = cards::label(companyCard_, 17, QColor(34, 34, 34), Qt::AlignLeft | Qt::AlignVCenter, true);
  stateLabel_ = cards::label(companyCard_, 14, cards::orange(), Qt::AlignRight | Qt::AlignVCenter, true);
  telButton_ = new platform::Button(companyCard_);
  telButton_->setTitle(QStringLiteral("电话"));
  telButton_->setTitleColor(platform::style::brandBlue());
  telButton_->setTitleFont(font(13));
  telButton_->setBackgroundColor(QColor(232, 241, 253));
  telButton_->setCornerRadius(13);
  telButton_->addTarget([this] { clickTel(); });

  addressCard_ = cards::card(header_);
  cards::badge(QStringLiteral("寄"), platform::style::brandBlue(), addressCard_)->setGeometry(16, 12, 28, 28);
  // The badge only gets a name here. layoutControls finds it by that name and places it below the
  // sender's row, whose height depends on the text.
  cards::badge(QStringLiteral("收"), cards::orange(), addressCard_)->setObjectName(QStringLiteral("recipientBadge"));
  // The hairline between the two addresses moves with the sender's lines.
  auto* rule = new PaintedView([](QPainter& p, const QRect& r) { p.fillRect(r, platform::style::separator()); },
                               addressCard_);
  // findChild in layoutControls dereferences the result of a search by this name. Renaming it here
  // alone makes that search return null.
  rule->setObjectName(QStringLiteral("addressRule"));
  labPostName_ = cards::label(addressCard_, 15, QColor(34, 34, 34), Qt::AlignLeft | Qt::AlignVCenter, true);
  labPostAddress_ = cards::label(addressCard_, 13, QColor(128, 128, 128), Qt::AlignLeft | Qt::AlignTop);
  labPostAddress_->setWordWrap(true);
  labNamePerson_ = cards::label(addressCard_, 15, QColor(34, 34, 34), Qt::AlignLeft | Qt::AlignVCenter, true);
  labTel_ = cards::label(addressCard_, 14, QColor(102, 102, 102));
  labAddress_ = cards::label(addressCard_, 13, QColor(128, 128, 128), Qt::AlignLeft | Qt::AlignTop);
  labAddress_->setWordWrap(true);

  // The two values, 112 and 156, are the tops of the waybill row and of the remark row when both
  // rows show.
  infoCard_ = cards::card(header_, {kFacts, kFacts + kFieldRow});
  labOrder_ = cards::label(infoCard_, 14, QColor(68, 68, 68));
  labHeavy_ = cards::label(infoCard_, 14, QColor(68, 68, 68));
  labFrom_ = cards::label(infoCard_, 14, QColor(68, 68, 68));
  labTime_ = cards::label(infoCard_, 14, QColor(68, 68, 68));
  viewNumber_ = new QWidget(infoCard_);
  QLabel* numberCaption = cards::label(viewNumber_, 14, QColor(68, 68, 68));
  numberCaption->setText(QStringLiteral("运单号："));
  numberCaption->setObjectName(QStringLiteral("caption"));
  fldNumber_ = formTextField(QString(), viewNumber_, 14, kDisabledField);
  // Starts disabled. The controller's eventFilter acts on focus-in only while the field is
  // enabled, and it then shows the waybill tip.
  fldNumber_->setEnabled(false);
  fldNumber_->installEventFilter(this);
  iconNumber_ = new PaintedView(paintPencil, viewNumber_);
  QLabel* remarkCaption = cards::label(infoCard_, 14, QColor(68, 68, 68));
  remarkCaption->setText(QStringLiteral("备注："));
  remarkCaption->setObjectName(QStringLiteral("remarkCaption"));
  // Pressing Return here goes through textFieldShouldReturn, which sends this text as the order's
  // remark.
  fldBackup_ = formTextField(QStringLiteral("给这个订单写个备注"), infoCard_, 14, kDisabledField);

  traceTitle_ = styledLabel(QStringLiteral("物流跟踪"), font(15, QFont::DemiBold), QColor(51, 51, 51), header_);

  payBar_ = new PaintedView(
      [](QPainter& p, const QRect& r) {
        p.fillRect(r, Qt::white);
        p.setPen(QPen(platform::style::separator(), 0.5));
        p.drawLine(QPointF(0, 0.5), QPointF(r.width(), 0.5));
      },
      view());
  imageIcon_ = new PaintedView(paintWallet, payBar_);
  btnPay_ = new platform::Button(payBar_);
  btnPay_->setTitle(QStringLiteral("立即支付"));
  btnPay_->setTitleColor(Qt::white);
  btnPay_->setTitleFont(font(16, QFont::Medium));
  btnPay_->setBackgroundColor(platform::style::brandBlue());
  btnPay_->setCornerRadius(20);
  btnPay_->addTarget([this] { clickPay(); });
  // Both stay hidden until setPay finds the order unpaid. layoutControls reads the button's hidden
  // state to decide whether the bar shows.
  btnPay_->hide();
  imageIcon_->hide();
}

void DetailOrderViewController::layoutControls() {
  const int w = view()->width(), h = view()->height();
  const int inner = w - 2 * kOrderMargin;
  // The pay bar belongs to an order awaiting payment: it shows with its button.
  const bool paying = !btnPay_->isHidden();
  payBar_->setVisible(paying);
  // For example, on a 667-high view with the bar showing, the table is 603 high and the bar takes
  // y 603 to 667.
  tableView_->setGeometry(0, 0, w, paying ? h - kPayBar : h);
  payBar_->setGeometry(0, h - kPayBar, w, kPayBar);
  imageIcon_->setGeometry(16, 20, 24, 24);
  btnPay_->setGeometry(52, 12, w - 52 - 16, 40);

  int y = 10;
  companyCard_->setGeometry(kOrderMargin, y, inner, kCompany);
  // On a 351 inner width, the name gets x 56 to 205. The telephone button then sits at 201 and the
  // state at 255.
  labName_->setGeometry(56, 0, inner - 56 - 90 - 56, kCompany);
  telButton_->setGeometry(inner - 96 - 54, (kCompany - 26) / 2, 48, 26);
  stateLabel_->setGeometry(inner - 96, 0, 80, kCompany);
  y += kCompany + 8;

  // Each address row grows with its text: a long address takes as many
  // lines as it needs.
  const int textWidth = inner - 72;
  // Each address block is at least 18 high, one line's worth, even when empty.
  const auto lines = [textWidth](QLabel* l) { return std::max(18, l->heightForWidth(textWidth)); };
  const int postLines = lines(labPostAddress_), acceptLines = lines(labAddress_);
  // 33 is where the address starts and 10 is the bottom gap. Two lines of 18 give 33 + 36 + 10 =
  // 79, which the floor raises to 80; three lines give 97.
  const int senderRow = std::max(kAddress, 33 + postLines + 10);
  const int recipientRow = std::max(kAddress, 33 + acceptLines + 10);
  addressCard_->setGeometry(kOrderMargin, y, inner, senderRow + recipientRow);
  labPostName_->setGeometry(56, 8, textWidth, 24);
  labPostAddress_->setGeometry(56, 33, textWidth, postLines);
  addressCard_->findChild<QWidget*>(QStringLiteral("addressRule"))->setGeometry(56, senderRow, inner - 58, 1);
  addressCard_->findChild<QWidget*>(QStringLiteral("recipientBadge"))->setGeometry(16, senderRow + 12, 28, 28);
  labNamePerson_->setGeometry(56, senderRow + 8, 110, 24);
  labTel_->setGeometry(56 + 114, senderRow + 8, inner - 56 - 114 - 16, 24);
  labAddress_->setGeometry(56, senderRow + 33, textWidth, acceptLines);
  y += senderRow + recipientRow + 8;

  const bool number = !viewNumber_->isHidden();
  // With the waybill row, 112 + 44 + 44 = 200; without it, 156.
  const int infoHeight = kFacts + (number ? kFieldRow : 0) + kFieldRow;
  infoCard_->setGeometry(kOrderMargin, y, inner, infoHeight);
  int fy = 8;
  for (QLabel* fact : {labOrder_, labHeavy_, labFrom_, labTime_}) {
    fact->setGeometry(16, fy, inner - 32, 24);
    fy += 24;
  }
  // Field rows start below the facts' padding, not right after the last fact at 104.
  fy = kFacts;
  if (number) {
    viewNumber_->setGeometry(0, fy, inner, kFieldRow);
    viewNumber_->findChild<QLabel*>(QStringLiteral("caption"))->setGeometry(16, 0, 64, kFieldRow);
    fldNumber_->setGeometry(80, 0, inner - 80 - 44, kFieldRow);
    iconNumber_->setGeometry(inner - 40, 10, 28, 28);
    fy += kFieldRow;
  }
  infoCard_->findChild<QLabel*>(QStringLiteral("remarkCaption"))->setGeometry(16, fy, 64, kFieldRow);
  fldBackup_->setGeometry(80, fy, inner - 96, kFieldRow);
  y += infoHeight + 6;

  traceTitle_->setGeometry(kOrderMargin + 4, y, inner, kTraceTitle);
  y += kTraceTitle;
  // With two 80-high address rows and the waybill row on a 375-wide view: 10 + 58 + 168 + 206 + 40
  // gives a 482-high header.
  header_->resize(w, y);
  tableView_->setTableHeaderView(header_);
}
