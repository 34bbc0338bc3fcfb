// What the member does with an order on its detail: cancel it, correct its
// waybill number, save a remark, call the company; and the two first-use
// guides laid over the window.
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/ScreenOverlay.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/ApplicationDelegate.h"
#include "shipping/DetailOrderViewController.h"
#include "util/Telephone.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

constexpr int kGuideButtonWidth = 163;
constexpr int kGuideButtonHeight = 40;
constexpr long long kGuideShowings = 3;

void tell(const QString& message) { platform::showTipAlert(message.toStdString()); }

}  // namespace

void DetailOrderViewController::clickCancel() {
  if (btnRight_) btnRight_->hide();
  cancelView_->view()->hide();
  btnPay_->hide();
  imageIcon_->hide();
  layoutControls();

  Json request;
  request["businessType"] = "1029";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["orderId"] = OrderId_.toStdString();
  showHudInView(view(), QString());
  QPointer<DetailOrderViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json&) {
        if (!self) return;
        // The reload runs without a visible overlay.
        self->loadData();
        self->hideHud();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

bool DetailOrderViewController::textFieldShouldBeginEditing(QLineEdit* field) {
  if (field == fldNumber_) tell(QStringLiteral("为确保正常补贴返现，请准确填写运单号"));
  return true;
}

bool DetailOrderViewController::textFieldShouldReturn(QLineEdit* field) {
  if (!field) return true;
  QPointer<DetailOrderViewController> self = this;
  const auto hide = [self](const Json&) {
    if (self) self->hideHud();
  };
  Json request;
  if (field == fldNumber_) {
    if (field->text().isEmpty()) {
      tell(QStringLiteral("运单号不能为空！"));
      return true;
    }
    request["businessType"] = "1064";
    request["orderId"] = OrderId_.toStdString();
    request["expressNum"] = field->text().toStdString();
    showHudInView(view(), QString());
    field->clearFocus();
    NetWork::getNetWork().startRequestWithParam(
        request,
        [self](const Json&) {
          if (!self) return;
          tell(QStringLiteral("运单号更改成功！"));
          self->hideHud();
        },
        hide);
    return true;
  }
  request["businessType"] = "1032";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["orderId"] = OrderId_.toStdString();
  request["remark"] = field->text().toStdString();
  showHudInView(view(), QString());
  field->clearFocus();
  QPointer<QLineEdit> remark = field;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, remark](const Json& payload) {
        if (!self) return;
        if (remark) remark->setText(QString::fromStdString(json::stringValue(payload, "remark")));
        self->hideHud();
      },
      hide);
  return true;
}

void DetailOrderViewController::clickTel() {
  util::dialTelephone(QString::fromStdString(dicSuccess_.value("providerTel")));
}

void DetailOrderViewController::setGuideView() {
  const int w = platform::mainScreenBounds().width();
  showGuide(kGuideCountKey, QStringLiteral("图层-7"), QRect(w - 310, 252, 290, 205), 497);
}

void DetailOrderViewController::setGuideViewDone() {
  const int w = platform::mainScreenBounds().width();
  showGuide(kDoneGuideCountKey, QStringLiteral("iconfont-youhuiquan-拷贝"), QRect(w - 246, 28, 231, 139), 207);
}

void DetailOrderViewController::showGuide(const char* countKey, const QString& picture, const QRect& pictureFrame,
                                          int buttonY) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  const long long shown = defaults.integerForKey(countKey);
  if (shown >= kGuideShowings) return;
  // One guide at a time: a reload while a guide still covers the window
  // neither stacks a second one nor counts as a showing.
  if (GuideView_) return;
  platform::Window* window = ApplicationDelegate::overlayWindow();
  if (!window) return;
  const QRect screen = platform::mainScreenBounds();

  auto* overlay = new QWidget();
  overlay->setObjectName(QString::fromUtf8(countKey));
  overlay->setGeometry(0, 0, screen.width(), screen.height());
  overlay->setAttribute(Qt::WA_StyledBackground, true);
  overlay->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 153);"));
  GuideView_ = overlay;

  auto* image = new platform::ImageView(picture, overlay);
  image->setStyleSheet(QStringLiteral("background: transparent;"));
  image->setGeometry(pictureFrame);
  imageFirst_ = image;

  auto* close = new platform::Button(overlay);
  close->setImage(QStringLiteral("button-拷贝"));
  close->setGeometry((screen.width() - kGuideButtonWidth) / 2, buttonY, kGuideButtonWidth, kGuideButtonHeight);
  const bool pending = QByteArray(countKey) == kGuideCountKey;
  QPointer<DetailOrderViewController> self = this;
  auto closeIt = [self, pending] {
    if (self) pending ? self->clickGuide() : self->clickGuideDone();
  };
  close->addTarget(closeIt);

  // Its one button answers Escape and Return too. It shows only over this
  // screen and under its pop-ups (the payment-code card after a payment),
  // and counts as a showing when the member first sees it.
  platform::layOverScreen(window, this, overlay, {.escape = closeIt, .enter = closeIt}, [key = std::string(countKey)] {
    auto& counts = platform::UserDefaults::standard();
    counts.setInteger(key, counts.integerForKey(key) + 1);
  });
}

void DetailOrderViewController::clickGuide() { closeGuide(); }

void DetailOrderViewController::clickGuideDone() { closeGuide(); }

void DetailOrderViewController::closeGuide() {
  if (!GuideView_) return;
  GuideView_->hide();
  GuideView_->deleteLater();
  GuideView_ = nullptr;
  imageFirst_ = nullptr;
}

void DetailOrderViewController::setPay() {
  const bool pay = isPay_ == QStringLiteral("1");
  btnPay_->setVisible(pay);
  imageIcon_->setVisible(pay);
  layoutControls();
}

// Editing begins when the waybill number field takes the focus, by a tap or
// by Tab, once however often it is tapped; coming back to the window gives
// back a focus it had and begins nothing.
bool DetailOrderViewController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fldNumber_ && event->type() == QEvent::FocusIn && fldNumber_->isEnabled()) {
    const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
    if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) textFieldShouldBeginEditing(fldNumber_);
  }
  return BaseViewController::eventFilter(watched, event);
}
