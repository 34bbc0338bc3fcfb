#pragma once
// Stands in for a screen that is not built yet: the screen's title in the
// bar and a plain notice that the function is coming, with a way back. It
// keeps what its opener handed over, so that the finished screen can take the
// same values and tests can see them.
#include "platform/Json.h"
#include "shell/BaseViewController.h"

#include <QString>

class QLabel;

namespace platform {
class Button;
}

class PlaceholderViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kNoticeText = "此功能即将上线";

  // screenName: the class of the screen it stands for ("WriteKuaiViewController");
  // title: what the member knows the screen by ("寄快递").
  PlaceholderViewController(QString screenName, QString title, Json handoff = Json::object());

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  // Pops; a placeholder presented over the window (no stack) dismisses itself.
  void itemBackClick() override;

  const QString& screenName() const { return screenName_; }
  const QString& screenTitle() const { return title_; }
  const Json& handoff() const { return handoff_; }
  platform::Button* backButton() const { return backButton_; }

 private:
  QString screenName_;
  QString title_;
  Json handoff_;
  QWidget* card_ = nullptr;
  platform::Button* backButton_ = nullptr;
};
