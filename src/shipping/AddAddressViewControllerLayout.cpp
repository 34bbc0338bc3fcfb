// The address form's views: one card of five rows (name, mobile with the
// contacts button, region with the location button, street address, the
// default switch) and the save button below; the form moves with topLayout.
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "shell/ScreenLook.h"
#include "shipping/AddAddressViewController.h"
#include "shipping/ShipmentCards.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

using platform::style::font;
namespace cards = shipmentcards;

// The side margin of the form, the height of each card row and the width of the caption column;
// layoutViews builds every position from these.
constexpr int kAddressMargin = 12;
constexpr int kAddressRow = 52;
constexpr int kCaption = 80;
const QColor kGreen(93, 208, 125);

// An on/off switch drawn as the phone draws it (a pill with a knob), at 0.8
// of its usual 51 by 31 size.
class SwitchButton : public QAbstractButton {
 public:
  explicit SwitchButton(QWidget* parent) : QAbstractButton(parent) {
    // Checkable so a click flips isChecked, which viewDidLoad sets and saveRequest reads.
    setCheckable(true);
    setFixedSize(41, 25);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset makes the 1 px outline of the unchecked state land on whole pixels
    // instead of being blurred across two.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(isChecked() ? Qt::NoPen : QPen(QColor(229, 229, 229), 1));
    p.setBrush(isChecked() ? kGreen : Qt::white);
    // A radius of half the height gives fully round ends.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const double knob = r.height() - 2;
    // The knob is 2 px smaller than the pill's height and sits 1 px in from the side. For a 25 px
    // tall switch, the pill is 24 tall and the knob is 22, placed at right - 23 when checked.
    const double x = isChecked() ? r.right() - knob - 1 : r.left() + 1;
    p.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, r.top() + 1, knob, knob));
  }
};

platform::Button* outlinedButton(const QString& title, QWidget* parent) {
  auto* b = new platform::Button(parent);
  b->setTitle(title);
  b->setTitleColor(kGreen);
  b->setTitleFont(font(13));
  b->setCornerRadius(4);
  b->setBorder(0.5, kGreen);
  return b;
}

}  // namespace

void AddAddressViewController::buildViews() {
  fillScreenGrey(view());
  form_ = new QWidget(view());
  // The list holds the row boundaries 52, 104, 156 and 208 for the four rows of 52.
  QWidget* card = cards::card(form_, {kAddressRow, 2 * kAddressRow, 3 * kAddressRow, 4 * kAddressRow});
  // No member keeps the card, so layoutViews finds it again by this name.
  card->setObjectName(QStringLiteral("card"));
  const QStringList captions = {QStringLiteral("收货人"), QStringLiteral("手机号码"), QStringLiteral("所在地区"),
                                QStringLiteral("详细地址")};
  for (int i = 0; i < captions.size(); ++i) {
    QLabel* caption = cards::label(card, 15);
    caption->setText(captions[i]);
    caption->setGeometry(16, i * kAddressRow, kCaption, kAddressRow);
  }
  nameTF_ = formTextField(QStringLiteral("请填写姓名"), card);
  phoneTF_ = formTextField(QStringLiteral("请填写手机号码"), card);
  locationTF_ = formTextField(QStringLiteral("请选择省市区"), card);
  // Typing never fills the region. It comes only from loadProID, and eventFilter turns a touch
  // into opening the pickers.
  locationTF_->setReadOnly(true);
  locationTF_->setCursor(Qt::PointingHandCursor);
  addressTF_ = formTextField(QStringLiteral("请填写街道、门牌号等"), card);
  contactsBtn_ = outlinedButton(QStringLiteral("通讯录"), card);
  contactsBtn_->addTarget([this] { tongxunluClick(); });
  locationBtn_ = outlinedButton(QStringLiteral("定位"), card);
  locationBtn_->addTarget([this] { logcationBtnClick(); });

  // The default-address row is a separate card below the main one, so hiding it leaves the main
  // card whole.
  hiddefView_ = cardView(form_);
  hiddefLabel_ = cards::label(hiddefView_, 15);
  hiddefLabel_->setText(QStringLiteral("设为默认地址"));
  swithch_ = new SwitchButton(hiddefView_);

  saveBtn_ = filledButton(QStringLiteral("保存"), form_);
  saveBtn_->addTarget([this] { saveBtnClick(); });
}

void AddAddressViewController::layoutViews() {
  const int width = view()->width();
  const int inner = width - 2 * kAddressMargin;
  auto* card = form_->findChild<QWidget*>(QStringLiteral("card"));
  // Four rows plus 6 px: 4 × 52 + 6 = 214.
  card->setGeometry(kAddressMargin, 0, inner, 4 * kAddressRow + 6);
  const int fieldX = 16 + kCaption;
  const int button = 64;
  nameTF_->setGeometry(fieldX, 0, inner - fieldX - 16, kAddressRow);
  // The phone and region fields leave 64 + 24 px for their buttons. At a width of 375, inner is
  // 351, the field is 351 - 96 - 88 = 167 wide and the button starts at x 271.
  phoneTF_->setGeometry(fieldX, kAddressRow, inner - fieldX - button - 24, kAddressRow);
  contactsBtn_->setGeometry(inner - button - 16, kAddressRow + 12, button, kAddressRow - 24);
  locationTF_->setGeometry(fieldX, 2 * kAddressRow, inner - fieldX - button - 24, kAddressRow);
  locationBtn_->setGeometry(inner - button - 16, 2 * kAddressRow + 12, button, kAddressRow - 24);
  addressTF_->setGeometry(fieldX, 3 * kAddressRow, inner - fieldX - 16, kAddressRow);
  // bottom() is the top plus the height minus 1, so adding 1 gives the card's end at 214. With the
  // 12 px margin, y is 226.
  int y = card->geometry().bottom() + 1 + kAddressMargin;
  // A hidden default row takes up no height, so the save button rises by 70.
  if (!hiddefView_->isHidden()) {
    hiddefView_->setGeometry(kAddressMargin, y, inner, kAddressRow + 6);
    hiddefLabel_->setGeometry(16, 0, inner - 100, kAddressRow);
    swithch_->move(inner - swithch_->width() - 16, (kAddressRow - swithch_->height()) / 2);
    y += kAddressRow + 6 + kAddressMargin;
  }
  saveBtn_->setGeometry(kAddressMargin + 8, y + 24, inner - 16, 42);
  // The form's height encloses the save button and one margin. Without the default row it is 226 +
  // 24 + 42 + 12 = 304.
  form_->setGeometry(0, topLayout_, width, y + 24 + 42 + kAddressMargin);
}
