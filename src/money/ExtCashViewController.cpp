/*
 * Shows the withdrawal-record page with its title and empty-state texts only.
 */
#include "money/ExtCashViewController.h"

ExtCashViewController::ExtCashViewController()
    : MessagePageViewController(QString::fromUtf8(kTitle), QStringLiteral("暂无提现记录"),
                                QStringLiteral("提现记录将显示在这里")) {}
