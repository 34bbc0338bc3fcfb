#include "platform/WindowAlertPresenter.h"

#include "platform/AlertView.h"

#include <QPointer>

namespace platform {

namespace {

// The same words and buttons under the same tag; an alert with a field
// takes one caller's answer, never another's.
bool sameAlert(const AlertView& shown, const AlertRequest& request, const QString& cancel, const QStringList& others) {
  if (request.field || shown.alertViewStyle() != AlertView::Style::Default) return false;
  if (shown.tag() != request.tag || shown.title() != QString::fromStdString(request.title) ||
      shown.message() != QString::fromStdString(request.message))
    return false;
  QStringList buttons;
  if (!cancel.isEmpty()) buttons << cancel;
  buttons << others;
  if (shown.numberOfButtons() != buttons.size()) return false;
  for (int i = 0; i < buttons.size(); ++i)
    if (shown.buttonTitleAtIndex(i) != buttons[i]) return false;
  return true;
}

}  // namespace

void WindowAlertPresenter::present(AlertRequest request) {
  QString cancel;
  QStringList others;
  for (std::size_t i = 0; i < request.buttons.size(); ++i) {
    const QString title = QString::fromStdString(request.buttons[i]);
    if (i == 0) cancel = title;
    else others << title;
  }
  // Every request that failed the same way would otherwise stack one more
  // copy for the member to close: the one showing answers for all of them,
  // and its tap reaches each caller.
  for (AlertView* shown : AlertView::visibleAlerts()) {
    if (!sameAlert(*shown, request, cancel, others)) continue;
    if (request.onButton) {
      shown->setOnButton([first = shown->onButton(), next = std::move(request.onButton)](int index) {
        if (first) first(index);
        next(index);
      });
    }
    return;
  }
  auto* alert = new AlertView(QString::fromStdString(request.title), QString::fromStdString(request.message),
                              nullptr, cancel, others);
  alert->setTag(request.tag);
  if (request.field) {
    alert->setAlertViewStyle(AlertView::Style::PlainTextInput);
    QLineEdit* field = alert->textFieldAtIndex(0);
    field->setText(QString::fromStdString(*request.field));
    alert->setOnButton([field = QPointer<QLineEdit>(field), onAnswer = std::move(request.onAnswer)](int index) {
      if (onAnswer) onAnswer(index, field ? field->text().toStdString() : std::string());
    });
  } else if (request.onButton) {
    alert->setOnButton(std::move(request.onButton));
  }
  alert->show();
}

void WindowAlertPresenter::dismiss(int tag) {
  for (AlertView* alert : AlertView::visibleAlerts())
    if (alert->tag() == tag) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
}

}  // namespace platform
