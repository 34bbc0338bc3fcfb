#pragma once
// What alerts and action sheets share: a panel of choices drawn inside the
// window over a dimmed layer (never a blocking dialog), a tag, and the tap of
// a choice reported by index to a callback and to the subclass's delegate.
// While it shows it owns the keyboard (platform/ModalLayer.h): Escape and
// Return make the choices a dialog's keys would.
//
// Ownership: after show() the popup belongs to its window and deletes itself
// on a later turn once dismissed; a popup never shown belongs to its creator.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace platform {

class Button;

// A white rounded card with hairlines between its rows.
class PopupCard final : public QWidget {
 public:
  using QWidget::QWidget;
  std::vector<QRect> lines;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class ModalPopup : public QObject {
  Q_OBJECT
 public:
  ~ModalPopup() override;

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  QString title() const { return title_; }

  // Called with the index of the tapped choice, after the delegate.
  void setOnButton(std::function<void(int)> onButton) { onButton_ = std::move(onButton); }
  const std::function<void(int)>& onButton() const { return onButton_; }

  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
  QString buttonTitleAtIndex(int index) const;
  // -1 when there is none.
  int cancelButtonIndex() const { return cancelIndex_; }

  // As a user's tap: the delegate and the callback hear of it, then the popup
  // goes. An index out of range, or a popup not showing, does nothing.
  void tapButton(int index);
  // Closes without telling the delegate or the callback.
  void dismissWithClickedButtonIndex(int index, bool animated);
  bool isVisible() const { return showing_; }
  // The dimmed layer laid over the window while showing.
  QWidget* widget() const { return dim_; }
  // The widget of choice `index` (for looking at it; tapButton taps it).
  Button* buttonWidget(int index) const;

 protected:
  ModalPopup(const QString& title, QStringList buttons, int cancelIndex);

  // Shows the popup in the window of `anchor` (or the key window).
  void present(QWidget* anchor);
  // Creates the panel inside `dim` and the choice buttons through makeChoice.
  virtual void buildPanel(QWidget* dim) = 0;
  virtual void layoutPanel(QWidget* dim) = 0;
  virtual void notifyDelegate(int index) = 0;
  // A tap on the dimmed area outside the panel.
  virtual void dimTapped() {}
  // The choice that Escape and Return make, as a dialog's keys would; -1 for none.
  virtual int escapeButtonIndex() const { return cancelIndex_; }
  virtual int returnButtonIndex() const { return -1; }
  Button* makeChoice(QWidget* parent, int index);

  template <typename T>
  static std::vector<T*> shownOf() {
    std::vector<T*> out;
    for (const auto& p : shown())
      if (auto* t = qobject_cast<T*>(p.data()); t && t->showing_) out.push_back(t);
    return out;
  }

  QString title_;
  QStringList buttons_;
  int cancelIndex_ = -1;

 private:
  static std::vector<QPointer<ModalPopup>>& shown();
  void close(bool animated);

  int tag_ = 0;
  bool showing_ = false;
  bool fadingIn_ = false;
  std::function<void(int)> onButton_;
  QPointer<QWidget> dim_;
  std::vector<QPointer<Button>> choiceWidgets_;
};

}  // namespace platform
