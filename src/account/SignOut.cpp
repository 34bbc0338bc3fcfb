/*
 * Sends the sign-out request for a given screen and runs the clean-up from its success callback in
 * a fixed order. The screen is held by QPointer, since it may close before the service answers.
 */
#include "account/SignOut.h"

#include "outside/Clients.h"
#include "outside/InstantMessagingClient.h"
#include "platform/AlertPresenter.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "service/NetWork.h"
#include "shell/BaseViewController.h"

#include <QPointer>
#include <QWidget>

namespace account {

void signOut(BaseViewController* screen) {
  Json request;
  request["businessType"] = "1009";
  const std::string memberId = NetWork::getNetWork().memberId();
  // When no member is signed in, the key is left out instead of being sent empty.
  if (!memberId.empty()) request["memberId"] = memberId;
  screen->showHudInView(screen->view(), QString());
  QPointer<BaseViewController> self = screen;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json&) {
        // The overlay goes first, so it is hidden even when clearing the storage fails below.
        if (self) self->hideHud();
        // Returning here also skips the chat logout, the notification and the navigation.
        if (!NetWork::getNetWork().loginOutCleanData()) return platform::showTipAlert(kSignOutNotStored);
        if (const std::optional<outside::Error> refused = outside::Clients::im().logout(true))
          qCInfo(lcApp).noquote() << "instant messaging: logout refused:" << QString::fromStdString(refused->description);
        platform::NotificationCenter::defaultCenter().post("userlogoutApp");
        if (self)
          if (platform::NavigationController* nav = self->navigationController()) nav->popToRootViewController(true);
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

}  // namespace account
