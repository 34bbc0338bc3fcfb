#include "account/LoginViewController.h"

#include "account/AccountForms.h"
#include "outside/Clients.h"
#include "outside/ImTypes.h"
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

#include <QLineEdit>
#include <QPointer>

namespace {

using outside::SharePlatform;

// The 1002 request; every value a string, in the service's order.
Json signInRequest(const std::string& mobileNo, const std::string& password, const char* landType,
                   const std::string& openid) {
  Json request;
  request["businessType"] = "1002";
  request["mobileNo"] = mobileNo;
  request["password"] = password;
  request["landType"] = landType;
  request["openid"] = openid;
  request["token"] = platform::UserDefaults::standard().stringForKey("PushToken").value_or("");
  return request;
}

// A member signed in by password also signs in to instant messaging. An
// account that service does not know yet (204) is created with the same name
// and password, then signed in; any other refusal is left as it is.
void logIntoInstantMessaging(const Json& record) {
  outside::InstantMessagingClient& im = outside::Clients::im();
  const std::string user = json::stringValue(record, "hx_userId");
  const std::string password = json::stringValue(record, "hx_userPwd");
  const std::optional<outside::Error> refused = im.login(user, password);
  if (!refused || refused->code != outside::ImErrorCode::kUserNotFound) return;
  if (!im.registerUser(user, password)) im.login(user, password);
}

// Only a dictionary is a member record: a success without one is told as a
// failure rather than stored as a sign-in.
bool isMemberRecord(const Json& payload) {
  if (payload.is_object()) return true;
  qCWarning(lcApp) << "sign-in reply carries no member record";
  platform::showTipAlert(LoginViewController::kNoMemberRecord);
  return false;
}

}  // namespace

LoginViewController::LoginViewController() { loadScreenArtwork(); }
LoginViewController::~LoginViewController() = default;

void LoginViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("登录")));
  addViewClickHidKeyBorad();
  buildControls();
}

void LoginViewController::loginClick() {
  const QString account = userNameTF_->text();
  const QString password = passWordTF_->text();
  if (account.isEmpty()) return platform::showTipAlert(kAccountMissing);
  if (password.isEmpty()) return platform::showTipAlert(kPasswordMissing);

  showHudInView(view(), QString());
  QPointer<LoginViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      signInRequest(account.toStdString(), password.toStdString(), "0", ""),
      [self](const Json& record) {
        if (self) self->hideHud();
        if (!isMemberRecord(record)) return;
        // The sign-in stands even when the member has already left this screen.
        NetWork::getNetWork().storeLoginRecord(record);
        logIntoInstantMessaging(record);
        if (self) self->popSelf();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void LoginViewController::showPassWordClick() {
  account::togglePasswordShown(passWordTF_, showPasswordButton_);
}

void LoginViewController::registerClick() { push(links::registration(0)); }

void LoginViewController::forgetPassWordClick() { push(links::registration(3)); }

void LoginViewController::weixinLoginClick() { thirdPartySignIn(SharePlatform::WeChat); }

void LoginViewController::qqloginClick() { thirdPartySignIn(SharePlatform::QQ); }

void LoginViewController::thirdPartySignIn(SharePlatform platform) {
  QPointer<LoginViewController> self = this;
  outside::Clients::sharing().getUserInfo(
      platform, [self, platform](outside::ResponseState state, const outside::SocialUser& user,
                                 const std::optional<outside::Error>& error) {
        if (!self) return;
        if (state != outside::ResponseState::Success) {
          self->hideHud();
          // The member cancelled nothing when the platform cannot be reached here.
          const bool unavailable = error && error->code == outside::kSharingNotAvailable;
          platform::showTipAlert(unavailable ? kPlatformUnavailable : kCancelled);
          return;
        }
        if (platform == SharePlatform::WeChat)
          qCInfo(lcApp).noquote() << "openid ===" << platform::masked(user.uid)
                                  << "openid2 ==" << platform::masked(user.credential.uid);
        self->sendThirdPartySignIn(platform, user.uid);
      });
}

void LoginViewController::sendThirdPartySignIn(SharePlatform platform, const std::string& uid) {
  const bool wechat = platform == SharePlatform::WeChat;
  showHudInView(view(), QString());
  QPointer<LoginViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      signInRequest("", "", wechat ? "1" : "2", uid),
      [self, wechat, uid](const Json& record) {
        if (self) self->hideHud();
        if (!isMemberRecord(record)) return;
        if (json::intValue(record, "IsBinding") == 1) {
          NetWork::getNetWork().storeLoginRecord(record);
          if (self) self->popSelf();
          return;
        }
        // Not bound to a mobile number yet: registration binds one.
        if (self) self->push(links::registration(wechat ? 2 : 1, record, uid));
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void LoginViewController::popSelf() {
  if (platform::NavigationController* nav = navigationController()) nav->popViewController(true);
}
