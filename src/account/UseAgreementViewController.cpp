/*
 * Opens the user manual's three help pages of the service, each pushed as a service page through
 * one helper, after the title is set and the rows are built.
 */
#include "account/UseAgreementViewController.h"

#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenLinks.h"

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

// page names a service help page; converting it as Latin-1 suits only plain ASCII names like the
// three passed above.
void UseAgreementViewController::openHelp(const char* page) {
  push(links::servicePage(QString::fromLatin1(page)));
}
