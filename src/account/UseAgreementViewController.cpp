#include "account/UseAgreementViewController.h"

#include "platform/Config.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"
#include "shell/VLWebViewController.h"

UseAgreementViewController::UseAgreementViewController() = default;
UseAgreementViewController::~UseAgreementViewController() = default;

void UseAgreementViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("操作手册")));
  buildControls();
}

void UseAgreementViewController::clickUser() { openHelp("userOrderHelp"); }
void UseAgreementViewController::clickShunfeng() { openHelp("expressSfHelp"); }
void UseAgreementViewController::clickDebang() { openHelp("expressDBHelp"); }

void UseAgreementViewController::openHelp(const char* page) {
  auto* web = new VLWebViewController();
  web->setWebViewURLString(QString::fromStdString(platform::Config::current().serviceBase()) +
                           QStringLiteral("/Frontweb/") + QString::fromLatin1(page));
  if (platform::NavigationController* nav = navigationController()) nav->pushViewController(web, true);
  else delete web;
}
