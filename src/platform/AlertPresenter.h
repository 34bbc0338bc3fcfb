#pragma once
// Alerts are shown through one presenter: the window draws them in place (never a
// blocking dialog); tests install a RecordingAlertPresenter and tap its buttons.
#include "platform/ScopedInstance.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AlertRequest {
  std::string title;
  std::string message;
  // Button titles in display order; with a cancel button it is index 0.
  std::vector<std::string> buttons;
  int tag = 0;
  // Called with the index of the tapped button; may be empty.
  std::function<void(int)> onButton;
  // A field for the member to type an answer in (a web page's prompt),
  // holding this text at first; none when absent. An alert with a field
  // stands for its caller alone: it is never one shown for several.
  std::optional<std::string> field = std::nullopt;
  // With a field, called in place of onButton: the tapped button's index
  // and what the field then holds.
  std::function<void(int, const std::string&)> onAnswer = nullptr;
};

class AlertPresenter {
 public:
  virtual ~AlertPresenter() = default;
  virtual void present(AlertRequest request) = 0;
  // Takes away the alerts of that tag still showing, as if their cancel
  // button were tapped (a newer alert stands in for them); by default nothing.
  virtual void dismiss(int tag) {}

  static AlertPresenter& instance();
  // Installs p (not owned); nullptr restores the default, which logs alerts
  // until the window installs its own.
  static void setInstance(AlertPresenter* p);
};

// "提示" / message / "确定": the alert used for every service and network error.
void showTipAlert(const std::string& message);

class RecordingAlertPresenter final : public AlertPresenter {
 public:
  void present(AlertRequest request) override { shown.push_back(std::move(request)); }
  void dismiss(int tag) override { dismissedTags.push_back(tag); }
  // Taps button index of the alert at position (default: the last one); an
  // alert's field holds what it held at first.
  void tap(int button, int alertIndex = -1);
  // Types `text` in the field of the alert at position (when it has one),
  // then taps button index.
  void answer(int button, const std::string& text, int alertIndex = -1);
  // The messages of the alerts shown, in order.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& a : shown) out.push_back(a.message);
    return out;
  }
  std::vector<AlertRequest> shown;
  std::vector<int> dismissedTags;

 private:
  // The alert at position (the last one when negative), or null.
  AlertRequest* at(int alertIndex);
};

using ScopedAlertPresenter = ScopedInstance<AlertPresenter>;

}  // namespace platform
