#include "money/MoneyLinks.h"

#include <QWidget>  // before the screen headers, which use it inline

#include "money/PayOnlineViewController.h"
#include "shell/PlaceholderViewController.h"

namespace links {

platform::ViewController* payOnline(const QString& orderId, const Json& dicData) {
  auto* pay = new PayOnlineViewController();
  pay->setOrderId(orderId);
  pay->setDicData(dicData);
  return pay;
}

platform::ViewController* paymentCodeList() {
  return new PlaceholderViewController(QStringLiteral("ChooseZhifumaViewController"), QStringLiteral("支付码"));
}

}  // namespace links
