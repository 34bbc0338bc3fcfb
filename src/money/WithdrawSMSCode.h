#pragma once
// The six-box code entry of the withdrawal to a bank card, laid on the
// window above everything with the window dimmed behind it. Each box takes
// one entry (a key, or several characters pasted in any way, all kept in that
// box) and hands the keyboard to the next; the sixth completes the code and
// tells the withdrawal screen once. A deletion in any box clears all six and
// starts again at the first.
#include <QPointer>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class WithdrawViewController;

namespace platform {
class Button;
}

class WithdrawSMSCode : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kBoxes = 6;
  static constexpr int kFirstTag = 100;
  static constexpr int kBoxSize = 40;
  static constexpr int kEditingTop = 100;

  explicit WithdrawSMSCode(QWidget* parent = nullptr);

  // Lays a new entry over the whole window, the first box focused.
  static WithdrawSMSCode* showOverWindow(WithdrawViewController* withdrawVC);

  void setWithdrawVC(WithdrawViewController* vc);
  // The box tagged 100 + i.
  QLineEdit* box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
  QWidget* codeView() const { return codeView_; }
  int topLayout() const { return topLayout_; }
  QLabel* moneyLabel() const { return moneyLabel_; }
  QLabel* telLabel() const { return telLabel_; }
  platform::Button* resendBtn() const { return resendBtn_; }

  // The delegate's answer to an edit of the box tagged `tag`: the change
  // itself is refused (false) and made here.
  bool shouldChangeCharacters(int tag, const QString& replacement);
  bool textFieldShouldBeginEditing();
  void selfDismissBtnClick();
  void resendBtnClick() {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutViews();

  QPointer<QObject> withdrawVC_;
  int topLayout_ = 160;
  bool done_ = false;
  QWidget* dim_ = nullptr;
  QWidget* panel_ = nullptr;
  QWidget* codeView_ = nullptr;
  std::array<QLineEdit*, kBoxes> boxes_{};
  QLabel* moneyLabel_ = nullptr;
  QLabel* telLabel_ = nullptr;
  platform::Button* resendBtn_ = nullptr;
  platform::Button* closeBtn_ = nullptr;
};
