/*
 * A message page confirming the withdrawal application; its button pops back to the navigation
 * root.
 */
#include "money/ApplySuccessViewController.h"

ApplySuccessViewController::ApplySuccessViewController()
    : MessagePageViewController(QString::fromUtf8(kTitle), QStringLiteral("申请已提交"),
                                QStringLiteral("我们将尽快处理您的提现申请"), QStringLiteral("确定")) {}

void ApplySuccessViewController::fixedClick() { popToRoot(); }
