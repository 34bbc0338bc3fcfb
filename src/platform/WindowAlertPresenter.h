#pragma once
// Shows the alerts of AlertPresenter as AlertViews in the key window. The
// first button of a request is the cancel button (index 0), as on the phone.
// A request identical to an alert still showing (title, message, buttons and
// tag) is not stacked on it: the showing alert stands for both. A request
// with a field shows an alert in the text-input style.
#include "platform/AlertPresenter.h"

namespace platform {

class WindowAlertPresenter final : public AlertPresenter {
 public:
  void present(AlertRequest request) override;
  void dismiss(int tag) override;
};

}  // namespace platform
