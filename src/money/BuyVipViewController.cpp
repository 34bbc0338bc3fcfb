#include "money/BuyVipViewController.h"

#include "money/AlipayOrder.h"
#include "money/OutsidePayment.h"
#include "money/PendingPayment.h"
#include "money/VIPStatusViewController.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Config.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenLinks.h"

#include <QLabel>
#include <QLineEdit>

using money::PendingPayment;

BuyVipViewController::BuyVipViewController() = default;

BuyVipViewController::~BuyVipViewController() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

void BuyVipViewController::setVip(VIPStatusViewController* vip) { vip_ = vip; }

void BuyVipViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // The destructor removes this observer, so a late "alicallback" never reaches a destroyed
  // screen.
  platform::NotificationCenter::defaultCenter().addObserver(
      this, "alicallback", [this](const platform::Notification&) { outsidePaymentReturned(); });
  buildViews();
  QObject::connect(shareCodeTF_, &QLineEdit::textEdited, this, [this] { textFieldValueChange(); });
  // memberState 3 hides both the field and its card, and layoutViews then leaves out the code
  // row's height.
  if (json::intValue(commodityDic_, "memberState") == 3) {
    shareCodeTF_->hide();
    shareCodeView_->hide();
  }
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  addViewClickHidKeyBorad();
  // Alipay is selected before any balance is known; choose also refreshes the row marks.
  choose(alibtn_);
  label2_->setText(QStringLiteral("价格:") + QString::fromStdString(json::stringValue(commodityDic_, "price")));
  label3_->setText(QStringLiteral("使用期限:") + QString::fromStdString(json::stringValue(commodityDic_, "expires")));

  balanceTotal_ = QStringLiteral("0");
  loadQianBaoWithString();
  showHudInView(view(), QString());
  QPointer<BuyVipViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1034"}, {"memberId", NetWork::getNetWork().memberId()}},
      [self](const Json& payload) {
        if (!self) return;
        self->balanceTotal_ = QString::fromStdString(json::stringValue(payload, "balanceTotal"));
        self->loadQianBaoWithString();
        self->hideHud();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
  // Layout runs after the code row may have been hidden, so its height is skipped.
  layoutViews();
}

void BuyVipViewController::viewDidLayoutSubviews() {
  // btnPay_ is the last view buildViews creates, so its presence means every view layoutViews
  // touches exists.
  if (btnPay_) layoutViews();
}

void BuyVipViewController::loadQianBaoWithString() {
  yueLabel_->setText(QStringLiteral("账户余额:￥") + balanceTotal_);
  // Compared as the service's decimal texts read as 32-bit floats; a text
  // that is no number counts as 0.
  const auto asFloat = [](const std::string& text) { return static_cast<float>(json::leadingDecimal(text).value_or(0)); };
  const float balance = asFloat(balanceTotal_.toStdString());
  const float price = asFloat(json::stringValue(commodityDic_, "price"));
  const bool tooSmall = balance < price;
  wirteBackView_->setVisible(tooSmall);
  qianbaobtn_->setVisible(!tooSmall);
}

void BuyVipViewController::textFieldValueChange() {
  QString text = shareCodeTF_->text();
  // Cuts the text to 8 characters and upper-cases it, so "abcd12345" becomes "ABCD1234". setText
  // runs only when the text changed. Since textEdited is not emitted for setText, this does not
  // re-enter.
  if (text.size() > kShareCodeLength) text = text.left(kShareCodeLength);
  text = text.toUpper();
  if (text != shareCodeTF_->text()) shareCodeTF_->setText(text);
}

void BuyVipViewController::choose(platform::Button* chosen) {
  // Exactly one of the three rows ends up selected. A button that is none of them deselects all
  // three.
  for (platform::Button* b : {qianbaobtn_, weichatbtn_, alibtn_}) b->setSelected(b == chosen);
  refreshMarks();
}

void BuyVipViewController::qianbaoClick() { choose(qianbaobtn_); }
void BuyVipViewController::weichatClick() { choose(weichatbtn_); }
void BuyVipViewController::aliClick() { choose(alibtn_); }
// Hiding the panel uncovers the WeChat and wallet rows underneath it.
void BuyVipViewController::clickMore() { viewMore_->hide(); }

void BuyVipViewController::gotoPayClick() {
  // Only memberState 1 requires an invitation code; members in any other state may pay without
  // one.
  if (json::intValue(commodityDic_, "memberState") == 1 && shareCodeTF_->text().isEmpty()) {
    platform::showTipAlert("请输入邀请码");
    return;
  }
  // The window keeps taking taps while a payment page is open beside it: a
  // second tap would create and pay a second membership order.
  QPointer<BuyVipViewController> self = this;
  // If the screen is gone when tapToPay hands over the payment token, the token is stopped so that
  // no payment stays pending for it.
  money::tapToPay(this, confirmation(), [self](PendingPayment::Token payment) {
    if (self) self->createOrder(payment);
    else PendingPayment::shared().stop(payment);
  });
}

void BuyVipViewController::createOrder(PendingPayment::Token payment) {
  showHudInView(view(), QString());
  QPointer<BuyVipViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1035"},
           {"memberId", NetWork::getNetWork().memberId()},
           {"shareCode", shareCodeTF_->text().toStdString()}},
      [self, payment](const Json& payload) {
        // The token is stopped on every path that will not pay: here when the screen is gone, and
        // below on any failure.
        if (!self) return PendingPayment::shared().stop(payment);
        self->hideHud();
        // A non-object answer is replaced with an empty object before the fields are read from it.
        self->vipDic_ = payload.is_object() ? payload : Json::object();
        self->gotoPayVIP(payment);
      },
      [self, payment](const Json&) {
        PendingPayment::shared().stop(payment);
        if (self) self->hideHud();
      });
}

void BuyVipViewController::gotoPayVIP(PendingPayment::Token payment) {
  const std::string price = json::stringValue(vipDic_, "price");
  const std::string orderId = json::stringValue(vipDic_, "orderId");
  // The checks run wallet, WeChat, Alipay. With no row selected, the token is stopped.
  if (qianbaobtn_->isSelected()) {
    // The wallet's pop-up covers the screen; the wallet needs no return.
    PendingPayment::shared().stop(payment);
    // The pop-up's check code comes back through smsCallBack, which this class overrides as a
    // WalletPayOwner.
    WalletPayDetail::showOver(view(), this, QString::fromStdString(price));
  } else if (weichatbtn_->isSelected()) {
    money::payByWeChat(payment, PendingPayment::Purpose::Membership, price, orderId);
  } else if (alibtn_->isSelected()) {
    payByAlipay(payment);
  } else {
    PendingPayment::shared().stop(payment);
  }
}

void BuyVipViewController::payByAlipay(PendingPayment::Token payment) {
  // The order id, price and title come from the 1035 answer in vipDic_, not from commodityDic_.
  const Order order = alipayOrder(platform::Config::current(), json::stringValue(vipDic_, "orderId"),
                                  json::stringValue(vipDic_, "price"), json::stringValue(vipDic_, "payTitle"));
  QPointer<BuyVipViewController> self = this;
  // Only a resultStatus of "9000" leads to the service check; any other status does nothing here.
  money::payByAlipay(payment, PendingPayment::Purpose::Membership, order, [self](const Json& result) {
    // Paid without leaving the application: checked with the service, as a return is.
    if (self && json::stringValue(result, "resultStatus") == "9000") self->outsidePaymentReturned();
  });
}

void BuyVipViewController::outsidePaymentReturned() {
  // Any web page can open the return address: the member becomes one only
  // when the service says so.
  PendingPayment::shared().confirmReturn(this, confirmation());
}

PendingPayment::Confirmation BuyVipViewController::confirmation() {
  // The status screen below, when still there, reloads with the same answer.
  QPointer<BuyVipViewController> self = this;
  return {PendingPayment::Purpose::Membership,
          [self](const PendingPayment::Entry&, const PendingPayment::Answer& answer) {
            auto counted = [answer](const Json& status) {
              // A membership state of 2 counts as paid and any other value as not paid. A failed
              // request gives no answer.
              answer(json::intValue(status, "memberState") == 2 ? PendingPayment::Verdict::Paid
                                                                : PendingPayment::Verdict::NotPaid);
            };
            auto failed = [answer] { answer(PendingPayment::Verdict::NoAnswer); };
            // Going through the live status screen makes it reload with the same answer; once it
            // is gone, the static request is used instead.
            if (self && self->vip_) self->vip_->startRequest(counted, failed);
            else VIPStatusViewController::requestMembershipStatus(counted, failed);
          },
          [self](const PendingPayment::Entry&) {
            if (self) self->completePurchase();
          }};
}

void BuyVipViewController::smsCallBack(const QString& code) {
  Json request;
  request["businessType"] = "1054";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["amount"] = json::stringValue(vipDic_, "price");
  request["orderId"] = json::stringValue(vipDic_, "orderId");
  request["cheakCode"] = code.toStdString();
  // The request is logged only after passing through platform::redacted.
  qCInfo(lcApp).noquote() << QString::fromStdString(json::dump(platform::redacted(request)));
  showHudInView(view(), QString());
  QPointer<BuyVipViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json&) {
        if (!self) return;
        self->hideHud();
        // A successful wallet payment needs no outside check, so it completes at once through
        // aliCallBack.
        self->aliCallBack();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void BuyVipViewController::aliCallBack() {
  // vip_ is a QPointer, so the status screen reloads only while it still exists.
  if (vip_) vip_->startRequest();
  completePurchase();
}

void BuyVipViewController::completePurchase() {
  // The cached member record is changed before "userloginApp" is posted.
  NetWork::getNetWork().userInfoValueChange("isVL", "2");
  platform::NotificationCenter::defaultCenter().post("userloginApp");
  if (platform::NavigationController* nav = navigationController())
    nav->pushViewController(links::shareToEarn(true), true);
}
