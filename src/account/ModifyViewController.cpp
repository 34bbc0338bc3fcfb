/*
 * Runs the nickname screen. viewDidLoad builds a one-field form, limits typing by name weight and
 * trims the text after changes. The send button posts a 1005 request. On success the callback
 * updates the stored member name, posts "userloginApp", tells the profile screen given through
 * setInfo, and leaves.
 */
#include "account/ModifyViewController.h"

#include "account/AccountForms.h"
#include "account/UserInfoViewController.h"
#include "platform/AlertPresenter.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"

#include <QLineEdit>
#include <QPointer>

ModifyViewController::ModifyViewController() = default;
ModifyViewController::~ModifyViewController() = default;

void ModifyViewController::setInfo(UserInfoViewController* info) { info_ = info; }

void ModifyViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("昵称修改")));
  addViewClickHidKeyBorad();
  buildModifyForm(QStringLiteral("请输入新昵称"));
  // The lambda writes the string that the limit hands it to the app log.
  nickNameTF_->setValidator(new account::TypingLimit(nickNameTF_, account::nameWeight, kMaxWeight,
                                                     [](const QString& combined) { qCInfo(lcApp).noquote() << combined; }));
  connect(nickNameTF_, &QLineEdit::textChanged, this, [this] { textFieldValueChange(); });
  // editingFinished runs the same trim again when Return is pressed or the field loses focus.
  connect(nickNameTF_, &QLineEdit::editingFinished, this, [this] { textFieldValueChange(); });
}

void ModifyViewController::textFieldValueChange() {
  QString text = nickNameTF_->text();
  // The early return matters: setText below emits textChanged, which re-enters here and stops at
  // this check.
  if (account::nameWeight(text) <= kMaxWeight) return;
  while (account::nameWeight(text) > kMaxWeight) text.chop(1);
  // Characters are chopped from the end one UTF-16 unit at a time. For example, 11 Han characters
  // weigh 22, and one chop leaves 10 at 20.
  nickNameTF_->setText(text);
}

void ModifyViewController::sendBtnClick() {
  const QString name = nickNameTF_->text();
  // A weight of exactly 3 is refused too, while two Han characters, weighing 4, pass.
  if (account::nameWeight(name) <= 3) return platform::showTipAlert(kTooShort);
  Json request;
  request["businessType"] = "1005";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["memberName"] = name.toStdString();
  QPointer<ModifyViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, name](const Json&) {
        platform::showTipAlert(kChanged);
        NetWork::getNetWork().userInfoValueChange("memberName", name.toStdString());
        platform::NotificationCenter::defaultCenter().post("userloginApp");
        // The stored name and the notification are updated even when the screen is gone; only the
        // work on the screen is skipped.
        if (!self) return;
        if (self->info_) self->info_->nickNameChange(name);
        if (platform::NavigationController* nav = self->navigationController()) nav->popViewController(true);
      },
      nullptr);
}
