#pragma once
// What the account screens (sign-in, registration, profile, the two change
// forms, settings, feedback, about) share: their form fields, the rows of
// their lists, and the limit that keeps a field from taking text past a weight.
#include <QString>
#include <QValidator>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace platform {
class Button;
}

namespace account {

// A frameless field with a grey placeholder, laid on a card.
QLineEdit* formField(const QString& placeholder, QWidget* parent);

// The eye button beside a password field: hidden (the default) or shown.
platform::Button* passwordToggle(QWidget* parent, std::function<void()> action);
// Shows field's text when it was hidden and hides it when shown; the button
// shows which.
void togglePasswordShown(QLineEdit* field, platform::Button* toggle);

// The weight of a nickname: 2 for each UTF-16 unit from U+4E01 to U+9FFE, 1
// for any other.
int nameWeight(const QString& text);
// The plain length in UTF-16 units.
int unitCount(const QString& text);

// Refuses a typed or pasted text when the field's text with it appended would
// weigh more than the limit, wherever it was put and whatever it replaces; a
// deletion always passes.
class TypingLimit final : public QValidator {
 public:
  // seen, when given, is told the field's text with each new text appended,
  // whether or not it fits.
  TypingLimit(QLineEdit* field, std::function<int(const QString&)> weight, int limit,
              std::function<void(const QString& combined)> seen = {});
  State validate(QString& input, int& pos) const override;
  // The text a change put in place of before's characters from start to end
  // (the selection it replaced, or the cursor when start == end) to give
  // after. A change that is not such a replacement (a deletion before the
  // cursor, an undo) is read by comparing before and after.
  static QString inserted(const QString& before, const QString& after, qsizetype start, qsizetype end);

 private:
  void rememberRange();

  QLineEdit* field_;
  std::function<int(const QString&)> weight_;
  int limit_;
  std::function<void(const QString&)> seen_;
  // The field's text and its selection (or cursor) before the change: while
  // it is being validated, the field already holds the changed text. Typing
  // over a selection replaces it, and the typed text may match the text's own
  // first or last characters, so only the selection tells what was typed.
  QString accepted_;
  qsizetype start_ = 0;
  qsizetype end_ = 0;
};

// A row of a list: a caption on the left, a value and an arrow on the right;
// the whole row is the tap target.
class RowButton final : public QWidget {
  Q_OBJECT
 public:
  RowButton(const QString& caption, QWidget* parent, bool arrow = true);
  void setValue(const QString& value);
  QString value() const;
  QLabel* valueLabel() const { return value_; }
  // The disclosure arrow of a row that leads on; null without one.
  QWidget* arrow() const { return arrow_; }
  // A picture in place of the value (the avatar), drawn round.
  QWidget* accessory() const { return accessory_; }
  void setAccessory(QWidget* accessory, int side);
  void click();

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void layoutContent();
  QLabel* caption_;
  QLabel* value_;
  QWidget* arrow_ = nullptr;
  QWidget* accessory_ = nullptr;
  int accessorySide_ = 0;
};

// An on/off switch drawn as the phone draws one, at a scale of its size.
class SwitchView final : public QWidget {
  Q_OBJECT
 public:
  explicit SwitchView(QWidget* parent);
  bool isOn() const { return on_; }
  void setOn(bool on);
  void setScale(double scale);
  QSize sizeHint() const override;

 signals:
  void toggled(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool on_ = true;
  double scale_ = 1.0;
};

}  // namespace account
