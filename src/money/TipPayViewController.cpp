#include "money/TipPayViewController.h"

#include "money/MoneyArtwork.h"
#include "money/MoneyLook.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ModalLayer.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPainter>

namespace {
using platform::style::font;
constexpr int kTipPanelWidth = 290;
constexpr int kTipPanelHeight = 262;
}  // namespace

TipPayViewController::TipPayViewController() = default;

void TipPayViewController::loadView() { setView(moneylook::backdrop(0.5)); }

void TipPayViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  loadMoneyArtwork();
  panel_ = moneylook::panel(view());
  picture_ = new platform::ImageView(QStringLiteral("pay_tip"), panel_);
  titleLabel_ = styledLabel(QStringLiteral("支付运费"), font(18, QFont::DemiBold), platform::style::textPrimary(),
                            panel_, Qt::AlignCenter);
  messageLabel_ = styledLabel(QStringLiteral("请确认快递员已上门取件并核定运费，\n确认后进入在线支付。"), font(14),
                              platform::style::textSecondary(), panel_, Qt::AlignCenter);
  messageLabel_->setWordWrap(true);

  cancelButton_ = moneylook::outlinedButton(QStringLiteral("取消"), panel_);
  cancelButton_->addTarget([this] { clickCancel(); });
  yesButton_ = filledButton(QStringLiteral("确认支付"), panel_, 16, 20);
  yesButton_->addTarget([this] { clickYes(); });
  QPointer<TipPayViewController> self = this;
  platform::makeModal(view(), {.escape = [self] { if (self) self->clickCancel(); },
                               .enter = [self] { if (self) self->clickYes(); }});
  viewDidLayoutSubviews();
}

void TipPayViewController::viewDidLayoutSubviews() {
  if (!panel_) return;
  const QRect r = view()->rect();
  const int w = std::min(kTipPanelWidth, r.width() - 40);
  panel_->setGeometry((r.width() - w) / 2, std::max(20, (r.height() - kTipPanelHeight) / 2 - 30), w, kTipPanelHeight);
  picture_->setGeometry((w - 56) / 2, 22, 56, 56);
  titleLabel_->setGeometry(0, 90, w, 28);
  messageLabel_->setGeometry(20, 122, w - 40, 54);
  const int bw = (w - 20 * 2 - 14) / 2;
  cancelButton_->setGeometry(20, kTipPanelHeight - 62, bw, 40);
  yesButton_->setGeometry(20 + bw + 14, kTipPanelHeight - 62, bw, 40);
}

void TipPayViewController::clickCancel() { view()->hide(); }

void TipPayViewController::clickYes() {
  view()->hide();
  if (TipPayDelegate* d = delegate_.get()) d->clickYes();
}
