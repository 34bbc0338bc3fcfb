#pragma once
// The bank-card list's delete confirmation over the list, the list dimmed
// behind it. Both of its buttons only close it: no card is removed.
#include <QWidget>

namespace platform {
class Button;
}

class DeleteMessageView : public QWidget {
  Q_OBJECT
 public:
  explicit DeleteMessageView(QWidget* parent = nullptr);

  void disMissMySelf();
  void confirmBtnClick();

  platform::Button* cancelButton() const { return cancel_; }
  platform::Button* confirmButton() const { return confirm_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void removeSelf();

  QWidget* dim_ = nullptr;
  QWidget* box_ = nullptr;
  platform::Button* cancel_ = nullptr;
  platform::Button* confirm_ = nullptr;
};
