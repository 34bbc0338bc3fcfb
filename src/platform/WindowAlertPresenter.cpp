#include "platform/WindowAlertPresenter.h"

#include "platform/AlertView.h"

namespace platform {

void WindowAlertPresenter::present(AlertRequest request) {
  QString cancel;
  QStringList others;
  for (std::size_t i = 0; i < request.buttons.size(); ++i) {
    const QString title = QString::fromStdString(request.buttons[i]);
    if (i == 0) cancel = title;
    else others << title;
  }
  auto* alert = new AlertView(QString::fromStdString(request.title), QString::fromStdString(request.message),
                              nullptr, cancel, others);
  alert->setTag(request.tag);
  if (request.onButton) alert->setOnButton(std::move(request.onButton));
  alert->show();
}

void WindowAlertPresenter::dismiss(int tag) {
  for (AlertView* alert : AlertView::visibleAlerts())
    if (alert->tag() == tag) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
}

}  // namespace platform
