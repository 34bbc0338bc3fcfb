/*
 * A fixed message page for a submitted withdrawal, whose one button pops back to the root through
 * buttonClick.
 */
#include "money/WithdrawResultViewController.h"

WithdrawResultViewController::WithdrawResultViewController()
    : MessagePageViewController(QString::fromUtf8(kTitle), QStringLiteral("提现申请已提交"),
                                QStringLiteral("预计1-3个工作日内到账"), QStringLiteral("完成")) {}

void WithdrawResultViewController::willDoneBtnClick() { popToRoot(); }
