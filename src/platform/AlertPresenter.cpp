/*
 * Holds the process's one presenter; until one is installed, alerts only go to the log.
 * RecordingAlertPresenter keeps each request and replays taps through its callbacks.
 */
#include "platform/AlertPresenter.h"

#include "platform/Log.h"

namespace platform {

namespace {
class LoggingAlertPresenter final : public AlertPresenter {
 public:
  void present(AlertRequest r) override {
    qCInfo(lcPlatform).noquote() << "alert:" << QString::fromStdString(r.title) << "/"
                                 << QString::fromStdString(r.message);
  }
};
AlertPresenter* g_presenter = nullptr;
}  // namespace

AlertPresenter& AlertPresenter::instance() {
  if (g_presenter) return *g_presenter;
  // The fallback is used whenever no presenter is installed, including after setInstance(nullptr).
  static LoggingAlertPresenter fallback;
  return fallback;
}

void AlertPresenter::setInstance(AlertPresenter* p) { g_presenter = p; }

void showTipAlert(const std::string& message) {
  AlertPresenter::instance().present(AlertRequest{"提示", message, {"确定"}, 0, nullptr});
}

AlertRequest* RecordingAlertPresenter::at(int alertIndex) {
  if (shown.empty()) return nullptr;
  // A negative index means the last alert. An index past the end gives null, as does an empty
  // list.
  const std::size_t i = alertIndex < 0 ? shown.size() - 1 : static_cast<std::size_t>(alertIndex);
  return i < shown.size() ? &shown[i] : nullptr;
}

void RecordingAlertPresenter::tap(int button, int alertIndex) {
  const AlertRequest* alert = at(alertIndex);
  if (!alert) return;
  // An alert with a field is answered with its text unchanged, so onAnswer receives what the field
  // held at first.
  if (alert->field) return answer(button, *alert->field, alertIndex);
  if (auto cb = alert->onButton) cb(button);
}

void RecordingAlertPresenter::answer(int button, const std::string& text, int alertIndex) {
  const AlertRequest* alert = at(alertIndex);
  if (!alert) return;
  // When onAnswer is set, it takes the place of onButton, so only one callback runs.
  if (auto cb = alert->onAnswer) return cb(button, text);
  // No field to type in: only the tap.
  if (auto cb = alert->onButton) cb(button);
}

}  // namespace platform
