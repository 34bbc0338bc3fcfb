/*
 * Builds each money screen in one place. Every function news the controller, hands it the opener's
 * values through its setters and returns it unpushed, so the caller decides how to show it.
 * Nothing here loads data or checks the values handed over.
 */
#include "money/MoneyLinks.h"

#include <QWidget>  // before the screen headers, which use it inline

#include "money/BillDetailViewController.h"
#include "money/BindAliViewController.h"
#include "money/BindBankCardViewController.h"
#include "money/BundleWechatViewController.h"
#include "money/ChooseZhifumaViewController.h"
#include "money/CreatBankCardInfoViewController.h"
#include "money/MyBillViewController.h"
#include "money/PayOnlineViewController.h"
#include "money/WeiChatMoneyViewController.h"

namespace links {

// The order id and record go in as given; an empty id is not refused here.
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

platform::ViewController* bills() { return new MyBillViewController(); }

platform::ViewController* billDetail(const Json& bill) {
  auto* detail = new BillDetailViewController();
  detail->setBaseDic(bill);
  return detail;
}

platform::ViewController* bindWeChat(const QString& moneyString) {
  auto* bind = new BundleWechatViewController();
  bind->setMoneyString(moneyString);
  return bind;
}

// Every argument is passed straight through, a null center included.
platform::ViewController* withdrawal(const QString& maxString, const QString& limitTimes,
                                     platform::ViewController* center, const QString& nickNameString,
                                     const QString& totalAmount) {
  // Each value is set once, in the order of the parameters.
  auto* withdraw = new WeiChatMoneyViewController();
  withdraw->setMaxString(maxString);
  withdraw->setLimitTimes(limitTimes);
  withdraw->setCenter(center);
  withdraw->setNickNameString(nickNameString);
  withdraw->setTotalAmount(totalAmount);
  return withdraw;
}

// These three take nothing from the opener and are returned as built.
platform::ViewController* bankCardForm() { return new CreatBankCardInfoViewController(); }
platform::ViewController* bindBankCard() { return new BindBankCardViewController(); }
platform::ViewController* bindAlipay() { return new BindAliViewController(); }

}  // namespace links
