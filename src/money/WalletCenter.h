#pragma once
// The wallet screen as the bills and withdrawal screens know it: somewhere
// below them in the navigation stack, a screen to go back to and to reload
// after a withdrawal. The wallet screen (PersonalCenterViewController)
// derives from WalletCenter.
namespace platform {
class NavigationController;
class ViewController;
}  // namespace platform

class WalletCenter {
 public:
  virtual ~WalletCenter() = default;
  // Loads the wallet's summary again.
  virtual void startRequest() = 0;
};

namespace money {

// The first wallet in nav's stack, bottom up; null when there is none.
platform::ViewController* firstWalletIn(platform::NavigationController* nav);
// Pops to that wallet; false (and nothing popped) when the stack holds none.
bool popToWallet(platform::NavigationController* nav, bool animated = true);

}  // namespace money
