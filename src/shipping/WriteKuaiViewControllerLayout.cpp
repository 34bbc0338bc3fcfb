// The write-shipment form: company, sender, recipient, goods and remark on
// shipmentCards in one scrolling form, with the order button at its end.
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "shell/ScreenLook.h"
#include "shipping/ShipmentCards.h"
#include "shipping/WriteKuaiViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using platform::style::font;
namespace cards = shipmentcards;

// The gap on both sides of every card and above the first one. The inner width is the view width
// minus twice this, so a 375-wide view gives 351.
constexpr int kShipmentMargin = 12;
// The height of one tap row. It is the height of the company card, and the goods card holds two
// rows, making it 104 high.
constexpr int kShipmentRow = 52;
// The height of the sender and recipient cards. Their address label starts at 42 and is 36 high,
// so it ends at 78 inside the 84.
constexpr int kAddressCard = 84;

// The title colour of the tap areas. The remark's grey in buildControls has the same value
// (#a0a4aa).
const QColor kHint(160, 164, 170);

// Makes a flat button with a hint-coloured 15-point title whose tap runs action. It is laid over a
// whole card row, and its alignment defaults to left.
platform::Button* tapArea(const QString& title, std::function<void()> action, QWidget* parent,
                          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* b = new platform::Button(parent);
  b->setTitle(title);
  b->setTitleColor(kHint);
  b->setTitleFont(font(15));
  b->setContentAlignment(alignment);
  b->addTarget(std::move(action));
  return b;
}

// The chevron is sized later in layoutControls through findChild by object name, so the name each
// caller sets must match the one looked up there.
struct Row {
  QLabel* caption;
  QWidget* chevron;
};

// Creates the caption and chevron on the card. The caller gives the caption its frame and the
// chevron its name.
Row captionRow(const QString& caption, QWidget* card) {
  QLabel* l = cards::label(card, 15);
  l->setText(caption);
  return {l, cards::chevron(card)};
}

}  // namespace

void WriteKuaiViewController::buildControls() {
  fillScreenGrey(view());
  scrollView_ = new platform::ScrollView(view());
  scrollView_->setAlwaysBounceVertical(true);
  QWidget* content = scrollView_->contentView();

  companyCard_ = cards::card(content);
  // Created first, so it sits below the caption and labels added later. It has no title and covers
  // the whole 52-high row.
  btnCompany_ = tapArea(QString(), [this] { clickModify(); }, companyCard_);
  const Row company = captionRow(QStringLiteral("快递公司"), companyCard_);
  company.caption->setGeometry(16, 0, 80, kShipmentRow);
  company.chevron->setObjectName(QStringLiteral("chevron"));
  // labName_ and fldProviderName_ get the same frame. refreshCompany hides labName_ as soon as the
  // field holds text.
  labName_ = cards::label(companyCard_, 15, QColor(51, 51, 51), Qt::AlignRight | Qt::AlignVCenter);
  fldProviderName_ = platform::makeTextField(
      platform::TextFieldLook().textColour(QColor(0x33, 0x33, 0x33)).alignment(Qt::AlignRight | Qt::AlignVCenter),
      companyCard_);
  // It only shows the chosen company: the card's tap chooses.
  fldProviderName_->setReadOnly(true);
  // No focus and no mouse input, so the field never opens the keyboard, and a tap passes to what
  // lies beneath it.
  fldProviderName_->setFocusPolicy(Qt::NoFocus);
  fldProviderName_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The company given at opening shows until one is chosen here; the hint
  // shows while neither is known.
  auto refreshCompany = [this] {
    // Example: with an empty field and "X" in labName_, the label shows and no hint appears. With
    // both empty, the hint shows. Once the field holds "Y", the label is hidden.
    labName_->setVisible(fldProviderName_->text().isEmpty());
    fldProviderName_->setPlaceholderText(labName_->text().isEmpty() ? QStringLiteral("请选择快递公司") : QString());
  };
  connect(fldProviderName_, &QLineEdit::textChanged, this, refreshCompany);
  // Queued, so the first run happens after control returns to the event loop and sees any text
  // given to labName_ after buildControls returns.
  QMetaObject::invokeMethod(this, refreshCompany, Qt::QueuedConnection);

  senderCard_ = cards::card(content);
  // A y of 28 centres the 28-high badge in the 84-high card: (84 − 28) / 2.
  cards::badge(QStringLiteral("寄"), platform::style::brandBlue(), senderCard_)->setGeometry(16, 28, 28, 28);
  // The tap area starts at x 56, right of the badge. The name, phone and address labels over it
  // stay empty until a sender is shown.
  btnPoster_ = tapArea(QStringLiteral("请选择寄件人信息"), [this] { clickPerson(); }, senderCard_);
  labNamePerson_ = cards::label(senderCard_, 16, QColor(34, 34, 34), Qt::AlignLeft | Qt::AlignVCenter, true);
  labTel_ = cards::label(senderCard_, 14, QColor(102, 102, 102));
  labPostAddress_ = cards::label(senderCard_, 13, QColor(128, 128, 128), Qt::AlignLeft | Qt::AlignTop);
  labPostAddress_->setWordWrap(true);
  // The name "chevron" is what layoutAddress looks up on this card.
  cards::chevron(senderCard_)->setObjectName(QStringLiteral("chevron"));

  receiverCard_ = cards::card(content);
  cards::badge(QStringLiteral("收"), cards::orange(), receiverCard_)->setGeometry(16, 28, 28, 28);
  btnReceiver_ = tapArea(QStringLiteral("请选择收件人信息"), [this] { clickAddress(); }, receiverCard_);
  labReceverName_ = cards::label(receiverCard_, 16, QColor(34, 34, 34), Qt::AlignLeft | Qt::AlignVCenter, true);
  labReceiverTel_ = cards::label(receiverCard_, 14, QColor(102, 102, 102));
  labReceiverAddress_ = cards::label(receiverCard_, 13, QColor(128, 128, 128), Qt::AlignLeft | Qt::AlignTop);
  labReceiverAddress_->setWordWrap(true);
  cards::chevron(receiverCard_)->setObjectName(QStringLiteral("chevron"));

  goodsCard_ = cards::card(content, {kShipmentRow});
  const Row category = captionRow(QStringLiteral("物品类别"), goodsCard_);
  category.caption->setGeometry(16, 0, 90, kShipmentRow);
  // The goods card has two chevrons, so they get different names, "chevron" and "chevron2", for
  // findChild to tell the rows apart.
  category.chevron->setObjectName(QStringLiteral("chevron"));
  const Row weight = captionRow(QStringLiteral("物品重量"), goodsCard_);
  weight.caption->setGeometry(16, kShipmentRow, 90, kShipmentRow);
  weight.chevron->setObjectName(QStringLiteral("chevron2"));
  btnCatetory_ = tapArea(QStringLiteral("请选择"), [this] { clickCatetory(); }, goodsCard_,
                         Qt::AlignRight | Qt::AlignVCenter);
  btnHeavy_ = tapArea(QStringLiteral("请选择"), [this] { clickHeavy(); }, goodsCard_, Qt::AlignRight | Qt::AlignVCenter);
  // Each label shares its tap area's frame and is created after it, so it sits on top.
  labCatetory_ = cards::label(goodsCard_, 15, QColor(51, 51, 51), Qt::AlignRight | Qt::AlignVCenter);
  labHeavy_ = cards::label(goodsCard_, 15, QColor(51, 51, 51), Qt::AlignRight | Qt::AlignVCenter);

  remarkCard_ = cards::card(content);
  // textView_ is the remark card itself, not a separate view.
  textView_ = remarkCard_;
  cards::label(remarkCard_, 15)->setText(QStringLiteral("备注"));
  textBackup_ = new QPlainTextEdit(remarkCard_);
  textBackup_->setFrameShape(QFrame::NoFrame);
  textBackup_->setFont(font(14));
  textBackup_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: #a0a4aa; }"));
  // The placeholder is real text in hint grey, not a Qt placeholder, so editing code has to
  // compare against kRemarkPlaceholder.
  textBackup_->setPlainText(QString::fromUtf8(kRemarkPlaceholder));
  // Sends the remark editor's events through this controller's eventFilter before the editor sees
  // them.
  textBackup_->installEventFilter(this);

  btnProtal_ = tapArea(QStringLiteral("下单即表示同意《下单须知》"), [this] { clickProtal(); }, content,
                       Qt::AlignCenter);
  btnProtal_->setTitleFont(font(12));

  btnDone_ = new platform::Button(content);
  btnDone_->setTitle(QStringLiteral("立即下单"));
  btnDone_->setTitleColor(Qt::white);
  btnDone_->setTitleFont(font(17, QFont::Medium));
  btnDone_->setBackgroundColor(platform::style::brandBlue());
  // A radius of 23 on a 46-high button gives fully round ends.
  btnDone_->setCornerRadius(23);
  btnDone_->addTarget([this] { clickDone(); });
  layoutControls();
}

// Stacks the cards from the top with a running y. For a 375-wide view: inner 351, company 12–64,
// sender 74–158, recipient 168–252, goods 262–366, remark 376–496, notice 510–530 and order button
// 544–590, which ends at y = 614.
void WriteKuaiViewController::layoutControls() {
  scrollView_->setGeometry(view()->rect());
  const int w = view()->width();
  const int inner = w - 2 * kShipmentMargin;
  int y = kShipmentMargin;

  companyCard_->setGeometry(kShipmentMargin, y, inner, kShipmentRow);
  btnCompany_->setGeometry(0, 0, inner, kShipmentRow);
  // The value area starts at 100 and leaves 32 on the right, where the chevron sits at inner − 28
  // with a width of 16. With inner 351 this gives a width of 219.
  labName_->setGeometry(100, 0, inner - 100 - 32, kShipmentRow);
  fldProviderName_->setGeometry(100, 0, inner - 100 - 32, kShipmentRow);
  companyCard_->findChild<QWidget*>(QStringLiteral("chevron"))->setGeometry(inner - 28, 0, 16, kShipmentRow);
  y += kShipmentRow + 10;

  // Captures y by reference, so each call moves the next card down by 94.
  auto layoutAddress = [&](QWidget* card, platform::Button* tap, QLabel* name, QLabel* tel, QLabel* address) {
    card->setGeometry(kShipmentMargin, y, inner, kAddressCard);
    tap->setGeometry(56, 0, inner - 56, kAddressCard);
    name->setGeometry(56, 14, 120, 24);
    // The phone starts 4 points after the 120-wide name and leaves 32 on the right for the
    // chevron.
    tel->setGeometry(56 + 124, 14, inner - 56 - 124 - 32, 24);
    address->setGeometry(56, 42, inner - 56 - 36, 36);
    card->findChild<QWidget*>(QStringLiteral("chevron"))->setGeometry(inner - 28, 0, 16, kAddressCard);
    y += kAddressCard + 10;
  };
  layoutAddress(senderCard_, btnPoster_, labNamePerson_, labTel_, labPostAddress_);
  layoutAddress(receiverCard_, btnReceiver_, labReceverName_, labReceiverTel_, labReceiverAddress_);

  goodsCard_->setGeometry(kShipmentMargin, y, inner, 2 * kShipmentRow);
  btnCatetory_->setGeometry(100, 0, inner - 100 - 32, kShipmentRow);
  btnHeavy_->setGeometry(100, kShipmentRow, inner - 100 - 32, kShipmentRow);
  labCatetory_->setGeometry(100, 0, inner - 100 - 32, kShipmentRow);
  labHeavy_->setGeometry(100, kShipmentRow, inner - 100 - 32, kShipmentRow);
  goodsCard_->findChild<QWidget*>(QStringLiteral("chevron"))->setGeometry(inner - 28, 0, 16, kShipmentRow);
  goodsCard_->findChild<QWidget*>(QStringLiteral("chevron2"))->setGeometry(inner - 28, kShipmentRow, 16, kShipmentRow);
  y += 2 * kShipmentRow + 10;

  remarkCard_->setGeometry(kShipmentMargin, y, inner, 120);
  // The only QLabel that buildControls gives the remark card is its "备注" caption.
  remarkCard_->findChild<QLabel*>()->setGeometry(16, 8, 80, 30);
  // The editor starts at 38, just below the 30-high caption placed at 8.
  textBackup_->setGeometry(12, 38, inner - 24, 72);
  y += 120 + 14;

  btnProtal_->setGeometry(kShipmentMargin, y, inner, 20);
  y += 20 + 14;
  btnDone_->setGeometry(kShipmentMargin + 8, y, inner - 16, 46);
  y += 46 + 24;
  // The content height is the final y, so the form scrolls only when this height exceeds the
  // view's height, for example 614 in the trace above.
  scrollView_->setContentSize(QSizeF(w, y));
}
