// The tracking page's header (logo, company name, waybill number, caption and
// the telephone button on a white card) above the steps.
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"
#include "shipping/KuaidiDetailViewController.h"
#include "shipping/KuaidiDetalTableViewCell.h"
#include "shipping/LookupArtwork.h"
#include "shipping/ShipmentCards.h"

#include <QLabel>

namespace {

constexpr int kDetailMargin = 12;
constexpr int kCard = 84;
constexpr int kTip = 40;

}  // namespace

// Runs before any control is made.
void KuaidiDetailViewController::buildControls() {
  loadLookupArtwork();
  fillScreenGrey(view());
  tableView_ = new platform::TableView(view());
  tableView_->setRowHeight(KuaidiDetalTableViewCell::kHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  viewHeader_ = new QWidget();
  fillScreenGrey(viewHeader_);
  // The card is found again by this object name in layoutControls, so the two names must stay
  // equal.
  QWidget* card = shipmentcards::card(viewHeader_);
  card->setObjectName(QStringLiteral("card"));
  image_ = new platform::ImageView(card);
  image_->setContentMode(platform::ImageView::ContentMode::AspectFit);
  image_->setCornerRadius(24);
  image_->setBackgroundColor(QColor(240, 242, 245));
  labName_ = shipmentcards::label(card, 17, QColor(89, 89, 89), Qt::AlignLeft | Qt::AlignVCenter, true);
  labOrder_ = shipmentcards::label(card, 14, QColor(172, 172, 172));
  // Lets the member select the waybill number text.
  labOrder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  telButton_ = new platform::Button(card);
  telButton_->setImage(QStringLiteral("icon_kjxq_tel"));
  telButton_->addTarget([this] { call(); });
  labTip_ = styledLabel(QStringLiteral("物流跟踪"), platform::style::font(15, QFont::DemiBold), QColor(89, 89, 89),
                        viewHeader_);
}

void KuaidiDetailViewController::layoutControls() {
  const int w = view()->width(), h = view()->height();
  const int inner = w - 2 * kDetailMargin;
  tableView_->setGeometry(0, 0, w, h);
  auto* card = viewHeader_->findChild<QWidget*>(QStringLiteral("card"));
  // With a 375-wide view, inner is 351 and the card spans x 12 to 363, 84 high.
  card->setGeometry(kDetailMargin, 10, inner, kCard);
  // (84 − 48) / 2 = 18, so the logo sits centred in the card's height.
  image_->setGeometry(16, 18, 48, 48);
  // The name and number columns start right of the 48-wide logo and stop 64 short of the right
  // edge, which leaves room for the telephone button.
  labName_->setGeometry(76, 16, inner - 76 - 64, 26);
  labOrder_->setGeometry(76, 44, inner - 76 - 64, 22);
  // (84 − 44) / 2 = 20 centres the button vertically. It sits 12 in from the card's right edge.
  telButton_->setGeometry(inner - 56, 20, 44, 44);
  labTip_->setGeometry(kDetailMargin + 4, 10 + kCard + 6, inner, kTip);
  // 10 above the card, 84 for the card, 6 of gap and 40 for the caption give a 140-high header.
  viewHeader_->resize(w, 10 + kCard + 6 + kTip);
  tableView_->setTableHeaderView(viewHeader_);
}
