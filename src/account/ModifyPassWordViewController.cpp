/*
 * Runs the password-change screen. viewDidLoad builds the form and limits typing in both fields.
 * The send button checks the fields and posts a 1007 request with the member id and both
 * passwords. On success it shows a tip and leaves the screen; a failed request has no handler
 * here.
 */
#include "account/ModifyPassWordViewController.h"

#include "account/AccountForms.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"

#include <QLineEdit>
#include <QPointer>

ModifyPassWordViewController::ModifyPassWordViewController() = default;
ModifyPassWordViewController::~ModifyPassWordViewController() = default;

void ModifyPassWordViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("密码修改")));
  addViewClickHidKeyBorad();
  // The form must be built before the validators below, since oldTF_ and xinTF_ stay null until
  // then.
  buildPasswordForm();
  for (QLineEdit* field : {oldTF_, xinTF_})
    field->setValidator(new account::TypingLimit(field, account::unitCount, kMaxLength));
}

void ModifyPassWordViewController::showPassWordClick() {
  account::togglePasswordShown(xinTF_, showPasswordButton_);
}

void ModifyPassWordViewController::sendBtnClick() {
  if (oldTF_->text().isEmpty()) return platform::showTipAlert(kOldMissing);
  // size() counts UTF-16 units, so five characters are refused and six pass.
  if (xinTF_->text().size() < 6) return platform::showTipAlert(kTooShort);
  Json request;
  request["businessType"] = "1007";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["oldPaw"] = oldTF_->text().toStdString();
  request["newPaw"] = xinTF_->text().toStdString();
  // The reply can arrive after the screen is gone. The QPointer is null then, so only the tip is
  // shown and nothing is popped.
  QPointer<ModifyPassWordViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json&) {
        platform::showTipAlert(kChanged);
        if (self)
          if (platform::NavigationController* nav = self->navigationController()) nav->popViewController(true);
      },
      nullptr);
}
