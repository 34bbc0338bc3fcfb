/*
 * Drives the payment of one shipment order. viewDidLoad builds the controls, selects Alipay, loads
 * the wallet balance (1034) and listens for "success". clickPay refuses an empty amount and goes
 * through money::tapToPay, whose callback runs checkAmount. When 1060 succeeds, strTag_ sends the
 * payment on to the wallet pop-up, WeChat Pay or Alipay. Every path that holds a payment token
 * either hands it out or stops it in PendingPayment, even after the screen is gone. confirmation()
 * supplies the order-detail check and the close action used for returns and for taps.
 */
#include "money/PayOnlineViewController.h"

#include "money/AlipayOrder.h"
#include "money/OutsidePayment.h"
#include "money/PendingPayment.h"
#include "platform/AlertPresenter.h"
#include "platform/Config.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shipping/OrderDetailRequest.h"
#include "shipping/OrderDetailRecord.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

using money::PendingPayment;

PayOnlineViewController::PayOnlineViewController() = default;

PayOnlineViewController::~PayOnlineViewController() {
  // The observer was registered with this as its key and captures a raw this, so it must be
  // removed before the object dies.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void PayOnlineViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  buildControls();
  // Alipay's mark starts selected to match strTag_ "3", which is set further down.
  setIconStateSelect(icon3_);

  // The overlay stays up until the balance request answers, whether it succeeds or fails.
  showHudInView(view(), QString());
  QPointer<PayOnlineViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1034"}, {"memberId", NetWork::getNetWork().memberId()}},
      [self](const Json& payload) {
        if (!self) return;
        self->labYue_->setText(QStringLiteral("账户余额¥") +
                               QString::fromStdString(json::stringValue(payload, "balanceTotal")));
        self->hideHud();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });

  // Alipay is the default method and must agree with icon3_ being the selected mark.
  strTag_ = QStringLiteral("3");
  platform::NotificationCenter::defaultCenter().addObserver(
      this, "success", [this](const platform::Notification&) { getMessage(); });
  layoutControls();
}

void PayOnlineViewController::viewDidLayoutSubviews() {
  // Layout can be requested before buildControls has created the widgets; fldPrice_ is still null
  // then, and layout is skipped.
  if (fldPrice_) layoutControls();
}

// The text is returned as typed, with no trimming or numeric check.
std::string PayOnlineViewController::amount() const { return fldPrice_->text().toStdString(); }

void PayOnlineViewController::setIconStateSelect(platform::ImageView* icon) {
  icon->setImageNamed(QString::fromUtf8(kSelectedImage));
}

void PayOnlineViewController::setIconStateNormal(platform::ImageView* icon) {
  icon->setImageNamed(QString::fromUtf8(kNormalImage));
}

void PayOnlineViewController::choose(const char* tag, platform::ImageView* chosen) {
  strTag_ = QString::fromLatin1(tag);
  // Exactly one of the three marks ends up selected, the one that matches the tag.
  for (platform::ImageView* icon : {icon1_, icon2_, icon3_}) {
    if (icon == chosen) setIconStateSelect(icon);
    else setIconStateNormal(icon);
  }
}

void PayOnlineViewController::clickMyWallet() { choose("1", icon1_); }
void PayOnlineViewController::clickWechat() { choose("2", icon2_); }
void PayOnlineViewController::clickAlipay() { choose("3", icon3_); }

// Hiding the panel uncovers the WeChat Pay and wallet rows; nothing on this screen shows it again.
void PayOnlineViewController::clickMore() { viewMore_->hide(); }

void PayOnlineViewController::clickPay() {
  // Only an empty field is refused here. Any other text goes to the service unchanged.
  if (fldPrice_->text().isEmpty()) {
    platform::showTipAlert("请输入价格");
    return;
  }
  // The window keeps taking taps while a payment page is open beside it.
  QPointer<PayOnlineViewController> self = this;
  money::tapToPay(this, confirmation(), [self](PendingPayment::Token payment) {
    if (self) self->checkAmount(payment);
    else PendingPayment::shared().stop(payment);
  });
}

void PayOnlineViewController::checkAmount(PendingPayment::Token payment) {
  Json request;
  request["businessType"] = "1060";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["amount"] = amount();
  // A record without providerId goes as an empty company; the service answers.
  request["providerType"] = json::stringValue(dicData_, "providerId");
  showHudInView(view(), QString());
  QPointer<PayOnlineViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, payment](const Json&) {
        // The screen closed during the 1060 request, so the payment is ended instead of being
        // handed out.
        if (!self) return PendingPayment::shared().stop(payment);
        self->hideHud();
        // strTag_ is read when the reply arrives, not at the tap, so a method picked while the
        // request is running decides where the payment goes.
        if (self->strTag_ == QStringLiteral("1")) {
          // The wallet's pop-up covers the screen; the wallet needs no return.
          PendingPayment::shared().stop(payment);
          WalletPayDetail::showOver(self->view(), self.data(), QString::fromStdString(self->amount()) + QStringLiteral("元"));
        } else if (self->strTag_ == QStringLiteral("2")) {
          self->bizPay(payment);
        } else if (self->strTag_ == QStringLiteral("3")) {
          self->alipay(payment);
        } else {
          // An unknown tag stops the payment, so the next tap can start a new one.
          PendingPayment::shared().stop(payment);
        }
      },
      [self, payment](const Json&) {
        // A failed check always ends the payment, even when the screen is already gone.
        PendingPayment::shared().stop(payment);
        if (self) self->hideHud();
      });
}

void PayOnlineViewController::smsCallBack(const QString& code) { WalletPay(code); }

void PayOnlineViewController::WalletPay(const QString& code) {
  Json request;
  request["businessType"] = "1054";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["amount"] = amount();
  request["orderId"] = orderId_.toStdString();
  request["cheakCode"] = code.toStdString();
  // The request, which includes the check code, is logged only in redacted form.
  qCInfo(lcApp).noquote() << QString::fromStdString(json::dump(platform::redacted(request)));
  showHudInView(view(), QString());
  QPointer<PayOnlineViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json& payload) {
        if (!self) return;
        // The reply replaces the record. Later 1060 checks take providerId from it.
        self->dicData_ = payload;
        if (platform::NavigationController* nav = self->navigationController()) nav->removeViewController(self.data(), true);
        self->hideHud();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void PayOnlineViewController::bizPay(PendingPayment::Token payment) {
  // Purpose ShipmentOrder ties this payment to the confirmation this screen supplies.
  money::payByWeChat(payment, PendingPayment::Purpose::ShipmentOrder, amount(), orderId_.toStdString());
}

void PayOnlineViewController::alipay(PendingPayment::Token payment) {
  // The order is built from the current configuration with this screen's order id and typed
  // amount.
  const Order order = alipayOrder(platform::Config::current(), orderId_.toStdString(), amount(), "VLKPAY");
  // The client's own result is only logged. Whether the order is paid is settled through
  // confirmReturn and the service's record.
  money::payByAlipay(payment, PendingPayment::Purpose::ShipmentOrder, order, [](const Json& result) {
    // A payment counts when its return arrives and the service confirms it.
    qCInfo(lcApp).noquote() << "reslut =" << QString::fromStdString(json::dump(platform::redacted(result)));
  });
}

void PayOnlineViewController::getMessage() {
  // Any web page can open the return address: the order counts as paid when
  // the service's record of it says so.
  PendingPayment::shared().confirmReturn(this, confirmation());
}

PendingPayment::Confirmation PayOnlineViewController::confirmation() {
  QPointer<PayOnlineViewController> self = this;
  // The check loads the order detail for pending.orderId, the order recorded with the token, not
  // the current orderId_. Paid maps to Paid, unpaid to NotPaid and a failed request to NoAnswer.
  return {PendingPayment::Purpose::ShipmentOrder,
          [](const PendingPayment::Entry& pending, const PendingPayment::Answer& answer) {
            requestOrderDetail(
                pending.orderId,
                [answer](const Json& order) {
                  answer(OrderDetailRecord(order).paid() ? PendingPayment::Verdict::Paid
                                                         : PendingPayment::Verdict::NotPaid);
                },
                [answer] { answer(PendingPayment::Verdict::NoAnswer); });
          },
          [self](const PendingPayment::Entry&) {
            if (self) self->paymentConfirmed();
          }};
}

void PayOnlineViewController::paymentConfirmed() {
  // "payState" is posted first; then only this screen is removed from the stack.
  platform::NotificationCenter::defaultCenter().post("payState");
  // A screen may have opened over this one meanwhile (a push notification's): it stays.
  if (platform::NavigationController* nav = navigationController()) nav->removeViewController(this, true);
}
