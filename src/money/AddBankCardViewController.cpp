/*
 * A message page saying the bank card details were submitted. Its button pushes a new
 * BankCardListViewController and does nothing when there is no navigation controller.
 */
#include "money/AddBankCardViewController.h"

#include "money/BankCardListViewController.h"
#include "platform/NavigationController.h"

AddBankCardViewController::AddBankCardViewController()
    : MessagePageViewController(QString::fromUtf8(kTitle), QStringLiteral("银行卡信息已提交"),
                                QStringLiteral("绑定完成后即可查看和管理您的银行卡"), QStringLiteral("查看银行卡")) {}

void AddBankCardViewController::gotoNextBtnClick() {
  if (platform::NavigationController* nav = navigationController())
    nav->pushViewController(new BankCardListViewController(), true);
}
