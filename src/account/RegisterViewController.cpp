/*
 * Holds the behaviour of the four-mode registration form. viewDidLoad clamps the mode, titles the
 * screen, builds the controls and the code countdown, and retitles the submit button. yzmClick
 * asks for an SMS code. regClick runs checksPass, then sends either recovery (mode 3) or
 * registration (the other modes). Each reply comes back through a callback that holds the screen
 * by QPointer, since the screen may close before the service answers.
 */
#include "account/RegisterViewController.h"

#include "account/AccountForms.h"
#include "outside/Clients.h"
#include "outside/InstantMessagingClient.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/UserDefaults.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenArtwork.h"
#include "shell/ScreenLinks.h"
#include "util/GlobalMethod.h"

#include <QLineEdit>
#include <QPointer>

namespace {

std::string fieldText(const QLineEdit* field) { return field->text().toStdString(); }

}  // namespace

RegisterViewController::RegisterViewController() { loadScreenArtwork(); }
RegisterViewController::~RegisterViewController() = default;

void RegisterViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // The clamp must come before the titles lookup, which indexes a four-entry array by regtype_. A
  // mode of 7, for example, becomes 0.
  if (regtype_ < 0 || regtype_ > 3) regtype_ = 0;
  static const char* const titles[] = {"新用户注册", "绑定手机号码", "绑定手机号码", "找回密码"};
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(titles[regtype_])));
  addViewClickHidKeyBorad();
  buildControls();
  // The countdown is created after buildControls because it drives yzmBtn_, which is null until
  // then.
  countdown_ = std::make_unique<CodeCountdown>(yzmBtn_, this);
  countdown_->reset();
  // These titles replace the registration title given in buildControls, so they must come after
  // it.
  if (regtype_ == 1 || regtype_ == 2) nextBtn_->setTitle(QStringLiteral("确认绑定"));
  if (regtype_ == 3) nextBtn_->setTitle(QStringLiteral("完成"));
  // The row is hidden in the other modes, but checksPass still reads agreeBtn_ in every mode.
  downView_->setVisible(regtype_ == 0);
}

void RegisterViewController::yzmClick() {
  if (isMobileNumber(fieldText(userNameTF_))) return platform::showTipAlert(kBadMobile);
  // While the countdown is still running, a tap sends nothing, so no second code is asked for
  // until it ends.
  if (!countdown_->ready()) return;
  Json request;
  request["businessType"] = "1013";
  // The code type is "2" for password recovery and "1" for registration and binding.
  request["type"] = regtype_ == 3 ? "2" : "1";
  request["mobileNo"] = fieldText(userNameTF_);
  showHudInView(view(), QString());
  QPointer<RegisterViewController> self = this;
  // The HUD is hidden whatever the bool reports.
  countdown_->requestCode(request, [self](bool) {
    if (self) self->hideHud();
  });
}

bool RegisterViewController::checksPass() const {
  const qsizetype length = passWordTF_->text().size();
  // The first failing check wins, and only its tip is shown. For example, a filled-in code with a
  // 5-unit password yields kPasswordLength. Length counts UTF-16 units and must be 6 to 18
  // inclusive.
  const char* failure = isMobileNumber(fieldText(userNameTF_)) ? kBadMobile
                        : yzmTF_->text().isEmpty()              ? kCodeMissing
                        : passWordTF_->text().isEmpty()         ? kPasswordMissing
                        : length < 6 || length > 18             ? kPasswordLength
                        // The tick box counts as agreed while it is NOT selected.
                        : agreeBtn_->isSelected() ? kNotAgreed
                                                  : nullptr;
  if (failure) platform::showTipAlert(failure);
  return failure == nullptr;
}

void RegisterViewController::regClick() {
  if (!checksPass()) return;
  // When checksPass fails, it has already shown the tip.
  if (regtype_ == 3) sendRecovery();
  else sendRegistration();
}

void RegisterViewController::sendRecovery() {
  Json request;
  request["businessType"] = "1003";
  request["mobileNo"] = fieldText(userNameTF_);
  request["password"] = fieldText(passWordTF_);
  request["checkCode"] = fieldText(yzmTF_);
  QPointer<RegisterViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json&) {
        // Recovery shows no HUD. On success it pops one screen, back to whatever pushed this form.
        platform::showTipAlert(kRecovered);
        if (self)
          if (platform::NavigationController* nav = self->navigationController()) nav->popViewController(true);
      },
      nullptr);
}

void RegisterViewController::sendRegistration() {
  // The array is indexed by regtype_, which can only be 0 to 2 here, because mode 3 goes to
  // sendRecovery. Mode 0 sends "0", mode 1 (QQ) sends "2", and mode 2 (WeChat) sends "1".
  static const char* const regeditTypes[] = {"0", "2", "1"};
  Json request;
  request["businessType"] = "1001";
  request["type"] = "1";
  request["mobileNo"] = fieldText(userNameTF_);
  request["password"] = fieldText(passWordTF_);
  request["checkCode"] = fieldText(yzmTF_);
  request["regeditType"] = regeditTypes[regtype_];
  // Only the mode's own network gets the open id; the other key is sent as an empty string.
  request["openId_wx"] = regtype_ == 2 ? openUID_ : std::string();
  request["openId_qq"] = regtype_ == 1 ? openUID_ : std::string();
  // A missing push token is sent as an empty string.
  request["token"] = platform::UserDefaults::standard().stringForKey("PushToken").value_or("");
  showHudInView(view(), QString());
  QPointer<RegisterViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json& record) {
        if (!record.is_object()) {
          // A success that carries no member record signs nobody in.
          qCWarning(lcApp) << "registration reply carries no member record";
          if (self) self->hideHud();
          return platform::showTipAlert("注册失败,请稍后重试");
        }
        // The record is stored first. Then a chat account is registered and logged in with the
        // hx_userId and hx_userPwd that the record carries.
        NetWork::getNetWork().storeLoginRecord(record);
        outside::InstantMessagingClient& im = outside::Clients::im();
        const std::string user = json::stringValue(record, "hx_userId");
        const std::string password = json::stringValue(record, "hx_userPwd");
        im.registerUser(user, password);
        im.login(user, password);
        // If the screen is gone, the sign-in still goes through; only the notice, the navigation
        // and hiding the HUD are skipped.
        if (!self) return;
        self->testBtnClick();
        if (platform::NavigationController* nav = self->navigationController()) nav->popToRootViewController(true);
        self->hideHud();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void RegisterViewController::showPassWordClick() {
  account::togglePasswordShown(passWordTF_, showPasswordButton_);
}

// Flips the selection. Under the rule in checksPass, a selected box means not agreed.
void RegisterViewController::agreeBtnCLick() { agreeBtn_->setSelected(!agreeBtn_->isSelected()); }

void RegisterViewController::xieyiBtnClick() {
  // Pushes the service page named regeditHelp onto this screen's stack.
  push(links::servicePage(QStringLiteral("regeditHelp")));
}

void RegisterViewController::testBtnClick() { links::showNewMemberNotice(); }
