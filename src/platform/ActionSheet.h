#pragma once
// The phone's action sheet: a list of choices rising from the bottom of the
// window. Indexes: the destructive button first (when there is one), then the
// other buttons, then the cancel button last. A tap on the dimmed area
// outside the sheet counts as the cancel button.
#include "platform/ModalPopup.h"
#include "platform/WeakDelegate.h"

#include <vector>

namespace platform {

class ActionSheet;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void clickedButtonAtIndex(ActionSheet& actionSheet, int buttonIndex) = 0;
};

class ActionSheet : public ModalPopup {
  Q_OBJECT
 public:
  ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
              const QString& destructiveButtonTitle, const QStringList& otherButtonTitles = {});

  int destructiveButtonIndex() const { return destructiveIndex_; }
  ActionSheetDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(ActionSheetDelegate* delegate) { delegate_ = delegate; }

  // In the window of `view` (the key window when it has none).
  void showInView(QWidget* view);

  static std::vector<ActionSheet*> visibleSheets();

 protected:
  void buildPanel(QWidget* dim) override;
  void layoutPanel(QWidget* dim) override;
  void notifyDelegate(int index) override;
  void dimTapped() override;

 private:
  int destructiveIndex_ = -1;
  WeakDelegate<ActionSheetDelegate> delegate_;
  QWidget* group_ = nullptr;
  QWidget* cancelCard_ = nullptr;
  QWidget* titleLabel_ = nullptr;
};

}  // namespace platform
