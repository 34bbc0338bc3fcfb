#pragma once
// The phone's custom-type button: an image and/or a title per state, a
// background image or colour, optional rounded corners and border, and
// actions run on touch-up-inside.
#include <QAbstractButton>
#include <QColor>
#include <QMap>
#include <QPixmap>

#include <functional>

namespace platform {

class Button : public QAbstractButton {
  Q_OBJECT
 public:
  enum class State { Normal, Highlighted, Selected, Disabled };

  explicit Button(QWidget* parent = nullptr);

  // The two bar-button shapes: 30 by 30 with an image, 80 by 30 with a
  // right-aligned 14-point title.
  static Button* withImage(const QString& imageName, std::function<void()> action, QWidget* parent = nullptr);
  static Button* withTitle(const QString& title, std::function<void()> action, QWidget* parent = nullptr);

  // Runs on touch-up-inside, after the actions added before it.
  void addTarget(std::function<void()> action);

  void setImage(const QString& imageName, State state = State::Normal);
  void setImage(const QPixmap& image, State state = State::Normal);
  QPixmap image(State state = State::Normal) const { return images_.value(state); }
  void setBackgroundImage(const QString& imageName, State state = State::Normal);
  void setTitle(const QString& title, State state = State::Normal);
  QString title(State state = State::Normal) const;
  void setTitleColor(const QColor& color, State state = State::Normal);
  void setTitleFont(const QFont& font);
  // Where the image and title sit as a group (default: centred).
  void setContentAlignment(Qt::Alignment alignment);

  void setBackgroundColor(const QColor& color);
  QColor backgroundColor() const { return background_; }
  void setCornerRadius(double radius);
  void setBorder(double width, const QColor& color);

  // The phone's "selected" state (independent of Qt's checkable state).
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  State currentState() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  template <typename T>
  T forState(const QMap<State, T>& values) const;

  QMap<State, QPixmap> images_;
  QMap<State, QPixmap> backgrounds_;
  QMap<State, QString> titles_;
  QMap<State, QColor> titleColors_;
  Qt::Alignment alignment_ = Qt::AlignCenter;
  QColor background_;
  double cornerRadius_ = 0;
  double borderWidth_ = 0;
  QColor borderColor_;
  bool selected_ = false;
};

}  // namespace platform
