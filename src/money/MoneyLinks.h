#pragma once
// The money screens that other folders open, and the screens the money
// screens open that are built elsewhere, each made in one place from what the
// opener hands over.
#include "platform/Json.h"

#include <QString>

namespace platform {
class ViewController;
}

namespace links {

// PayOnlineViewController for one order, with the order record as the opener had it.
platform::ViewController* payOnline(const QString& orderId, const Json& dicData);
// ChooseZhifumaViewController: the member's payment codes; `isWitch` "1"
// lists them only, anything else lets the member pay with one.
platform::ViewController* paymentCodeList(const QString& isWitch = {});
// MyBillViewController: the member's bills ("我的账单"), all kinds.
platform::ViewController* bills();
// BillDetailViewController for a bill record of the list ({tradeType, orderId, amount...}).
platform::ViewController* billDetail(const Json& bill);
// BundleWechatViewController: binding WeChat for withdrawal, handed the wallet balance text.
platform::ViewController* bindWeChat(const QString& moneyString);
// WeiChatMoneyViewController: withdrawal to WeChat, with the 1057 allowance
// (TakeAmount, TakeNum, nickName), the wallet balance text and the opener
// (the wallet or the binding screen), which decides the way back.
platform::ViewController* withdrawal(const QString& maxString, const QString& limitTimes,
                                     platform::ViewController* center, const QString& nickNameString,
                                     const QString& totalAmount);
// CreatBankCardInfoViewController: binding a bank card with an SMS code.
platform::ViewController* bankCardForm();
// BindBankCardViewController and BindAliViewController: the forms that send nothing.
platform::ViewController* bindBankCard();
platform::ViewController* bindAlipay();

}  // namespace links
