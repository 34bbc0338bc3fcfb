#pragma once
// Buying or renewing the membership, "购买会员": the price and term of the
// status record handed in, the wallet balance (1034), an inviter's code for
// a first membership, and the method (Alipay until another is chosen; the
// wallet only when the balance covers the price). Paying creates a
// membership order (1035), then pays it from the wallet with the check code
// (1054), by WeChat Pay or by Alipay. When the purchase completes the status
// screen reloads, the member record becomes a member's ("isVL" "2"),
// "userloginApp" is posted and share-to-earn opens.
//
// An outside payment's return counts here only when the payment pending is
// this screen's membership payment: an order paid elsewhere never completes
// a purchase. Even then it is only a hint (any web page can open the
// application's return address): the purchase completes when the service's
// membership state (1050) says the member is one. While an outside payment
// is out, a tap on pay first asks the service whether it went through, so
// it creates no second order for a membership already paid.
#include "money/PendingPayment.h"
#include "money/WalletPayDetail.h"
#include "platform/Json.h"
#include "shell/BaseViewController.h"

#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class VIPStatusViewController;

namespace platform {
class Button;
}

class BuyVipViewController : public BaseViewController, public WalletPayOwner {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "购买会员";
  static constexpr int kShareCodeLength = 8;

  BuyVipViewController();
  ~BuyVipViewController() override;

  // Set by the opener before the push: the status record and the status screen.
  void setCommodityDic(const Json& record) { commodityDic_ = record; }
  void setVip(VIPStatusViewController* vip);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Actions.
  void qianbaoClick();
  void weichatClick();
  void aliClick();
  void gotoPayClick();
  void clickMore();

  void textFieldValueChange();
  void loadQianBaoWithString();
  void gotoPayVIP(money::PendingPayment::Token payment);
  // The check-code pop-up's answer: pays the membership order from the wallet.
  void smsCallBack(const QString& code) override;
  // The purchase completed, as the service has said (the wallet's 1054).
  void aliCallBack();

  const Json& vipDic() const { return vipDic_; }
  const Json& commodityDic() const { return commodityDic_; }
  const QString& balanceTotal() const { return balanceTotal_; }

  platform::Button* qianbaobtn() const { return qianbaobtn_; }
  platform::Button* weichatbtn() const { return weichatbtn_; }
  platform::Button* alibtn() const { return alibtn_; }
  QWidget* wirteBackView() const { return wirteBackView_; }
  QLabel* label2() const { return label2_; }
  QLabel* label3() const { return label3_; }
  QLabel* yueLabel() const { return yueLabel_; }
  QLineEdit* shareCodeTF() const { return shareCodeTF_; }
  QWidget* shareCodeView() const { return shareCodeView_; }
  QWidget* viewMore() const { return viewMore_; }
  platform::Button* btnPay() const { return btnPay_; }

 private:
  void buildViews();
  void layoutViews();
  void choose(platform::Button* chosen);
  // Each method row's mark shows whether it is selected.
  void refreshMarks();
  // The membership order (1035) that `payment` pays.
  void createOrder(money::PendingPayment::Token payment);
  void payByAlipay(money::PendingPayment::Token payment);
  // "alicallback": an outside payment returned paid; the purchase completes
  // when the service's membership state says the member is one.
  void outsidePaymentReturned();
  // How a return or a tap learns whether the purchase went through: the
  // service's membership state (1050).
  money::PendingPayment::Confirmation confirmation();
  // What a completed purchase changes: the member record, the side menu, share-to-earn.
  void completePurchase();

  Json vipDic_ = Json::object();
  Json commodityDic_ = Json::object();
  QPointer<VIPStatusViewController> vip_;
  QString balanceTotal_;

  QWidget* priceCard_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QWidget* shareCodeView_ = nullptr;
  QLabel* shareCodeLabel_ = nullptr;
  QLineEdit* shareCodeTF_ = nullptr;
  QWidget* methodCard_ = nullptr;
  platform::Button* qianbaobtn_ = nullptr;
  platform::Button* weichatbtn_ = nullptr;
  platform::Button* alibtn_ = nullptr;
  QWidget* wirteBackView_ = nullptr;
  QLabel* yueLabel_ = nullptr;
  QWidget* viewMore_ = nullptr;
  platform::Button* btnMore_ = nullptr;
  platform::Button* btnPay_ = nullptr;
};
