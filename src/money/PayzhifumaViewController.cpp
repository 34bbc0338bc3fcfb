/*
 * Builds a centred panel over a dimmed backdrop and lays it out by hand: a title, a coloured name
 * badge, the amount, the code text, and cancel and pay buttons. Cancel and Escape hide the view.
 * The pay button and Enter pass the tap on to a weakly held delegate. The value labels start empty
 * and are filled through their getters.
 */
#include "money/PayzhifumaViewController.h"

#include "money/MoneyArtwork.h"
#include "money/MoneyLook.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ModalLayer.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>

namespace {
using platform::style::font;
constexpr int kCodePanelWidth = 290;
constexpr int kCodePanelHeight = 250;
}  // namespace

void PayzhifumaViewController::loadView() {
  loadMoneyArtwork();
  setView(moneylook::backdrop(0.6));
  panel_ = moneylook::panel(view());
  styledLabel(QStringLiteral("使用支付码支付"), font(18, QFont::DemiBold), platform::style::textPrimary(), panel_,
              Qt::AlignCenter)
      ->setObjectName(QStringLiteral("title"));
  colorOfName_ = styledLabel(QString(), font(14), Qt::white, panel_, Qt::AlignCenter);
  colorOfName_->setAutoFillBackground(true);
  labMoney_ = styledLabel(QString(), font(28, QFont::DemiBold), moneylook::moneyOrange(), panel_, Qt::AlignCenter);
  labZhifuma_ = styledLabel(QString(), font(14), platform::style::textSecondary(), panel_, Qt::AlignCenter);

  cancelButton_ = moneylook::outlinedButton(QStringLiteral("取消"), panel_);
  cancelButton_->addTarget([this] { clickHide(); });
  payButton_ = filledButton(QStringLiteral("确认支付"), panel_, 16, 20);
  payButton_->addTarget([this] { clickzhifuma(); });
  // The modal layer's key handlers check this guarded pointer first, so a key that arrives after
  // the controller is gone calls nothing.
  QPointer<PayzhifumaViewController> self = this;
  platform::makeModal(view(), {.escape = [self] { if (self) self->clickHide(); },
                               .enter = [self] { if (self) self->clickzhifuma(); }});
}

void PayzhifumaViewController::viewDidLayoutSubviews() {
  // Layout before loadView has built the panel is skipped.
  if (!panel_) return;
  const QRect r = view()->rect();
  // The width is capped at 290 but shrinks to keep 20 px on each side. A window 300 wide gives w =
  // 260 at x = 20.
  const int w = std::min(kCodePanelWidth, r.width() - 40);
  // The panel is centred vertically, lifted by 30, and kept at least 20 from the top. A height of
  // 600 gives (600 - 250) / 2 - 30 = 145.
  panel_->setGeometry((r.width() - w) / 2, std::max(20, (r.height() - kCodePanelHeight) / 2 - 30), w, kCodePanelHeight);
  panel_->findChild<QLabel*>(QStringLiteral("title"))->setGeometry(0, 18, w, 28);
  colorOfName_->setGeometry((w - 140) / 2, 56, 140, 26);
  labMoney_->setGeometry(0, 92, w, 44);
  labZhifuma_->setGeometry(10, 138, w - 20, 22);
  // Two equal buttons fill the width between 20 px margins with a 14 px gap. For w = 290, bw =
  // 118: cancel spans 20 to 138 and pay spans 152 to 270.
  const int bw = (w - 20 * 2 - 14) / 2;
  cancelButton_->setGeometry(20, kCodePanelHeight - 62, bw, 40);
  payButton_->setGeometry(20 + bw + 14, kCodePanelHeight - 62, bw, 40);
}

// The view is only hidden, not destroyed, so the same pop-up can be shown again.
void PayzhifumaViewController::clickHide() { view()->hide(); }

void PayzhifumaViewController::clickzhifuma() {
  // With no delegate set, or none left, confirming does nothing.
  if (zhifumaListDelegate* d = delegate_.get()) d->clickzhifuma();
}
