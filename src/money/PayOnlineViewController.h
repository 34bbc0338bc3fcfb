#pragma once
// Paying one shipment order: the member types the amount, picks the wallet,
// WeChat Pay or Alipay (Alipay until another is picked) and pays. Every
// payment first sends the amount and the order's company (1060); only its
// success lets the method go on: the wallet through the check-code pop-up
// and 1054, WeChat Pay through the service's prepay fields, Alipay through an
// order string signed here. A wallet payment closes the screen when the
// service settles it; an outside payment closes it when its successful
// return ("success") arrives, if the payment was this screen's own and the
// service's record of the order says it is paid. While an outside payment
// is out, a tap on pay first asks the service whether it went through.
#include "money/PendingPayment.h"
#include "money/WalletPayDetail.h"
#include "platform/Json.h"
#include "shell/BaseViewController.h"

#include <QString>

class QLabel;
class QLineEdit;

namespace platform {
class Button;
class ImageView;
}  // namespace platform

class PayOnlineViewController : public BaseViewController, public WalletPayOwner {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "支付费用";
  static constexpr const char* kSelectedImage = "icon_sy_grzx_VLhy_hy_gmhy_xz";
  static constexpr const char* kNormalImage = "icon_sy_grzx_VLhy_hy_gmhy_wxz";

  PayOnlineViewController();
  ~PayOnlineViewController() override;

  // Set by the opener before the push.
  QString orderId() const { return orderId_; }
  void setOrderId(const QString& id) { orderId_ = id; }
  // The order record as the opener had it; replaced by the 1054 reply.
  const Json& dicData() const { return dicData_; }
  void setDicData(const Json& record) { dicData_ = record; }
  // "1" wallet, "2" WeChat Pay, "3" Alipay.
  QString strTag() const { return strTag_; }

  QLineEdit* fldPrice() const { return fldPrice_; }
  QLabel* labYue() const { return labYue_; }
  platform::ImageView* icon1() const { return icon1_; }
  platform::ImageView* icon2() const { return icon2_; }
  platform::ImageView* icon3() const { return icon3_; }
  QWidget* viewMore() const { return viewMore_; }
  platform::Button* btnMore() const { return btnMore_; }
  platform::Button* btnPay() const { return btnPay_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Actions.
  void clickMyWallet();
  void clickWechat();
  void clickAlipay();
  void clickPay();
  void clickMore();

  // The check-code pop-up's answer: settles the payment from the wallet.
  void smsCallBack(const QString& code) override;
  // "success": an outside payment returned paid; it counts once the service
  // holds this screen's order paid.
  void getMessage();

  void WalletPay(const QString& code);
  void bizPay(money::PendingPayment::Token payment);
  void alipay(money::PendingPayment::Token payment);
  void setIconStateSelect(platform::ImageView* icon);
  void setIconStateNormal(platform::ImageView* icon);

 private:
  void buildControls();
  void layoutControls();
  void choose(const char* tag, platform::ImageView* chosen);
  // The amount check (1060) before the chosen method goes on with `payment`.
  void checkAmount(money::PendingPayment::Token payment);
  // How a return or a tap learns whether the order went through: the
  // service's record of it (1030).
  money::PendingPayment::Confirmation confirmation();
  // The service holds the order paid: "payState", then the screen closes.
  void paymentConfirmed();
  // The typed amount, as typed.
  std::string amount() const;

  QString orderId_;
  Json dicData_ = Json::object();
  QString strTag_;

  QWidget* amountCard_ = nullptr;
  QLineEdit* fldPrice_ = nullptr;
  QLabel* labYue_ = nullptr;
  QWidget* methodCard_ = nullptr;
  platform::Button* rowWallet_ = nullptr;
  platform::Button* rowWechat_ = nullptr;
  platform::Button* rowAlipay_ = nullptr;
  platform::ImageView* icon1_ = nullptr;
  platform::ImageView* icon2_ = nullptr;
  platform::ImageView* icon3_ = nullptr;
  QWidget* viewMore_ = nullptr;
  platform::Button* btnMore_ = nullptr;
  platform::Button* btnPay_ = nullptr;
};
