/*
 * Finds and returns to the wallet screen in a navigation stack. Any controller that also derives
 * from WalletCenter counts, and the first one in viewControllers() order wins.
 */
#include "money/WalletCenter.h"

#include <QWidget>  // before the platform headers, which use it inline

#include "platform/NavigationController.h"

namespace money {

platform::ViewController* firstWalletIn(platform::NavigationController* nav) {
  if (!nav) return nullptr;
  for (platform::ViewController* vc : nav->viewControllers())
    if (dynamic_cast<WalletCenter*>(vc)) return vc;
  return nullptr;
}

bool popToWallet(platform::NavigationController* nav, bool animated) {
  platform::ViewController* wallet = firstWalletIn(nav);
  if (!wallet) return false;
  nav->popToViewController(wallet, animated);
  return true;
}

}  // namespace money
