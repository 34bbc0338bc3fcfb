/*
 * Shows a two-row form for an Alipay account and a real name, with a submit button that sends
 * nothing and pops the navigation stack to its root. All geometry is set in viewDidLayoutSubviews,
 * which viewDidLoad calls once the views exist.
 */
#include "money/BindAliViewController.h"

#include <QLineEdit>

#include "money/MoneyForms.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenLook.h"

BindAliViewController::BindAliViewController() = default;

void BindAliViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  fillScreenGrey(view());
  addViewClickHidKeyBorad();
  card_ = moneyforms::formCard(2, view());
  const int w = view()->width();
  accountTF_ = moneyforms::formRow(QStringLiteral("支付宝账号"), QStringLiteral("请输入支付宝账号"), card_, 0, w, 96);
  nameTF_ = moneyforms::formRow(QStringLiteral("真实姓名"), QStringLiteral("请输入真实姓名"), card_, 49, w, 96);
  submit_ = moneyforms::colourButton(QStringLiteral("提交绑定"), view(), [this] { tijiaobangding(); });
  // Places the card and button now, because no geometry is set when the views are created.
  viewDidLayoutSubviews();
}

void BindAliViewController::viewDidLayoutSubviews() {
  // Layout can run before viewDidLoad has built the views, and a null card marks that case.
  if (!card_) return;
  const int w = view()->width();
  card_->setGeometry(0, 15, w, 97);
  // The button sits 32 below the card's bottom: 15 + 97 + 32 = 144.
  submit_->setGeometry(24, 15 + 97 + 32, w - 48, 44);
}

void BindAliViewController::tijiaobangding() {
  if (platform::NavigationController* nav = navigationController()) nav->popToRootViewController(true);
}
