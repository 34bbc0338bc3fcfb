/*
 * Shows the membership notice as a window overlay: a fixed 310×372 card on a dark backdrop, with
 * its benefits listed, a buy button, an acknowledge button and a close mark. showOnWindow creates
 * the view and hands it to the current window. Each button, and Escape, ends in removeSelf, which
 * closes the notice. Before that, buy may open the membership page, and acknowledge may store a
 * flag and finish the opener's form.
 */
#include "money/MemberInfoView.h"

#include "money/MoneyArtwork.h"
#include "shell/ScreenArtwork.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ModalLayer.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/MainViewController.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLinks.h"
#include "shell/ScreenLook.h"
#include "shipping/WriteKuaiViewController.h"

#include <QLabel>

namespace {

constexpr int kCardWidth = 310;
constexpr int kCardHeight = 372;
const char* const kBenefits[] = {"Velko快件全场8.5折，省了又省", "会员专属标识，VIP身份尊享",
                                 "邀请好友寄件，返现直接到钱包"};

// The flag is written as "1" and synchronized at once, so it is stored immediately.
void storeFlag(const char* key) {
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString(key, "1");
  defaults.synchronize();
}

}  // namespace

MemberInfoView::MemberInfoView(QWidget* parent) : QWidget(parent) {
  using platform::style::font;
  loadMoneyArtwork();
  loadScreenArtwork();
  setAttribute(Qt::WA_StyledBackground, true);
  // The style sheet's background paints only because WA_StyledBackground is set on this plain
  // QWidget.
  setStyleSheet(QStringLiteral("MemberInfoView { background: rgba(0, 0, 0, 140); }"));

  card_ = cardView(this, 16);
  card_->resize(kCardWidth, kCardHeight);
  auto* badge = new platform::ImageView(QStringLiteral("icon_sy_grzx_vlhy_kt"), card_);
  badge->setGeometry((kCardWidth - 56) / 2, 24, 56, 56);
  styledLabel(QStringLiteral("Velko会员须知"), font(19, QFont::Bold), platform::style::textPrimary(), card_, Qt::AlignCenter)
      ->setGeometry(16, 90, kCardWidth - 32, 28);
  auto* lead = styledLabel(QStringLiteral("您还不是Velko会员，开通会员后寄件可享："), font(13),
                           platform::style::textSecondary(), card_, Qt::AlignCenter);
  lead->setGeometry(16, 124, kCardWidth - 32, 20);
  // The benefits go 28 apart, at y 154, 182 and 210, above the buy button at 254.
  int y = 154;
  for (const char* benefit : kBenefits) {
    styledLabel(QStringLiteral("·  ") + QString::fromUtf8(benefit), font(14), platform::style::textPrimary(), card_)
        ->setGeometry(36, y, kCardWidth - 60, 22);
    y += 28;
  }

  buy_ = filledButton(QStringLiteral("开通会员"), card_);
  buy_->setGeometry(30, 254, kCardWidth - 60, 42);
  buy_->addTarget([this] { goumaiClick(); });
  acknowledge_ = new platform::Button(card_);
  acknowledge_->setTitle(QStringLiteral("我知道了"));
  acknowledge_->setTitleColor(platform::style::brandBlue());
  acknowledge_->setTitleFont(font(15));
  acknowledge_->setGeometry(30, 306, kCardWidth - 60, 40);
  acknowledge_->addTarget([this] { liaoJieClick(); });

  close_ = new platform::Button(card_);
  close_->setTitle(QStringLiteral("×"));
  close_->setTitleColor(QColor(170, 170, 170));
  close_->setTitleFont(font(24));
  close_->setGeometry(kCardWidth - 44, 6, 36, 36);
  close_->addTarget([this] { closeSelfClick(); });
  platform::makeModal(this, {.escape = [this] { closeSelfClick(); }});
}

MemberInfoView* MemberInfoView::showOnWindow(platform::ViewController* write, const QString& isTag) {
  platform::Window* window = platform::Window::current();
  // With no current window nothing is created, and the caller gets null.
  if (!window) return nullptr;
  auto* notice = new MemberInfoView();
  notice->setWrite(write);
  notice->setIsTag(isTag);
  notice->setGeometry(platform::mainScreenBounds());
  window->addOverlay(notice);
  notice->show();
  return notice;
}

void MemberInfoView::goumaiClick() {
  const Json* record = NetWork::getNetWork().userInfoDic();
  MainViewController* container = MainViewController::current();
  // The membership page opens only for a signed-in member, a non-empty memberId, with the main
  // navigation in place. The notice closes either way.
  if (record && !json::stringValue(*record, "memberId").empty() && container && container->mainNav())
    container->mainNav()->pushViewController(links::membershipStatus(), true);
  removeSelf();
}

void MemberInfoView::liaoJieClick() {
  // With isTag "1" only the acknowledged flag is stored. Any other opener stores the shown flag
  // and, if it is the shipping form, lets it finish with clickDone. With no opener the notice just
  // closes.
  if (write_ && isTag_ == QLatin1String("1")) {
    storeFlag(kAcknowledgedKey);
  } else if (write_) {
    storeFlag(kShownKey);
    if (auto* form = qobject_cast<WriteKuaiViewController*>(write_.data())) form->clickDone();
  }
  removeSelf();
}

void MemberInfoView::closeSelfClick() { removeSelf(); }

void MemberInfoView::removeSelf() {
  hide();
  deleteLater();
}

void MemberInfoView::resizeEvent(QResizeEvent*) {
  // The card keeps its fixed size and is only re-centred when the overlay resizes.
  card_->move((width() - kCardWidth) / 2, (height() - kCardHeight) / 2);
}
