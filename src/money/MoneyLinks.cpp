#include "money/MoneyLinks.h"

#include <QWidget>  // before the screen headers, which use it inline

#include "money/ChooseZhifumaViewController.h"
#include "money/PayOnlineViewController.h"
#include "shell/PlaceholderViewController.h"

namespace links {

namespace {

platform::ViewController* notBuiltYet(const char* screen, const QString& title, Json handoff = Json::object()) {
  return new PlaceholderViewController(QString::fromLatin1(screen), title, std::move(handoff));
}

}  // namespace

platform::ViewController* payOnline(const QString& orderId, const Json& dicData) {
  auto* pay = new PayOnlineViewController();
  pay->setOrderId(orderId);
  pay->setDicData(dicData);
  return pay;
}

platform::ViewController* paymentCodeList(const QString& isWitch) {
  auto* list = new ChooseZhifumaViewController();
  list->setIsWitch(isWitch);
  return list;
}

platform::ViewController* bills() {
  return notBuiltYet("MyBillViewController", QStringLiteral("我的账单"), Json{{"isPushTo", false}});
}

platform::ViewController* bankCardForm() {
  return notBuiltYet("CreatBankCardInfoViewController", QStringLiteral("绑定银行卡"));
}

platform::ViewController* wechatBinding(const QString& moneyString) {
  return notBuiltYet("BundleWechatViewController", QStringLiteral("绑定微信"),
                     Json{{"moneyString", moneyString.toStdString()}});
}

platform::ViewController* withdrawal(const QString& maxString, const QString& limitTimes, PersonalCenterViewController*,
                                     const QString& nickNameString, const QString& totalAmount) {
  return notBuiltYet("WeiChatMoneyViewController", QStringLiteral("微信提现"),
                     Json{{"maxString", maxString.toStdString()},
                          {"limitTimes", limitTimes.toStdString()},
                          {"nickNameString", nickNameString.toStdString()},
                          {"totalAmount", totalAmount.toStdString()}});
}

platform::ViewController* bindBankCard() { return notBuiltYet("BindBankCardViewController", QStringLiteral("银行卡")); }

platform::ViewController* bindAlipay() { return notBuiltYet("BindAliViewController", QStringLiteral("支付宝")); }

}  // namespace links
