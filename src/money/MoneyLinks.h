#pragma once
// The money screens that other folders open, and the screens the money
// screens open that are built elsewhere, each made in one place. Where the
// finished screen does not exist yet, its maker answers a
// PlaceholderViewController that names it and keeps what the opener hands
// over; building the screen means changing its maker here.
#include "platform/Json.h"

#include <QString>

namespace platform {
class ViewController;
}

class PersonalCenterViewController;

namespace links {

// PayOnlineViewController for one order, with the order record as the opener had it.
platform::ViewController* payOnline(const QString& orderId, const Json& dicData);
// ChooseZhifumaViewController: the member's payment codes; `isWitch` "1"
// lists them only, anything else lets the member pay with one.
platform::ViewController* paymentCodeList(const QString& isWitch = {});
// MyBillViewController: the bills, `isPushTo` left false.
platform::ViewController* bills();
// CreatBankCardInfoViewController: the bank-card binding form.
platform::ViewController* bankCardForm();
// BundleWechatViewController: binds the WeChat account withdrawals go to;
// `moneyString` is the balance it hands on to the withdrawal.
platform::ViewController* wechatBinding(const QString& moneyString);
// WeiChatMoneyViewController: withdrawal to WeChat, at most `maxString` a
// time and `limitTimes` more times; `center` (the wallet) reloads after it.
platform::ViewController* withdrawal(const QString& maxString, const QString& limitTimes,
                                     PersonalCenterViewController* center, const QString& nickNameString,
                                     const QString& totalAmount);
// BindBankCardViewController and BindAliViewController: the two binding forms.
platform::ViewController* bindBankCard();
platform::ViewController* bindAlipay();

}  // namespace links
