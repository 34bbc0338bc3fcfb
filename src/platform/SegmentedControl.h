#pragma once
// The phone's segmented control: a row of equally wide segments, one of
// them selected. The selected segment is filled with the tint colour and
// shows its title in the background colour; the others the other way round.
// A touch on another segment selects it and reports the change.
#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace platform {

class SegmentedControl : public QWidget {
  Q_OBJECT
 public:
  explicit SegmentedControl(const QStringList& items, QWidget* parent = nullptr);

  int numberOfSegments() const { return static_cast<int>(items_.size()); }
  QString titleForSegmentAtIndex(int index) const { return items_.value(index); }
  // -1 when none; an index out of range selects none. Does not report.
  int selectedSegmentIndex() const { return selected_; }
  void setSelectedSegmentIndex(int index);

  void setTintColor(const QColor& color);
  void setBackgroundColor(const QColor& color);
  // Draws the outline in the tint colour (the default) or leaves it out.
  void setBorderVisible(bool visible);
  // Runs after a touch changed the selection (value changed).
  void setOnValueChanged(std::function<void(int)> onChange) { onChange_ = std::move(onChange); }

  // As a touch on segment index would (nothing when it is selected already
  // or the control takes no interaction).
  void touchSegment(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QStringList items_;
  int selected_ = -1;
  QColor tint_{Qt::white};
  QColor background_{Qt::transparent};
  bool border_ = true;
  std::function<void(int)> onChange_;
};

}  // namespace platform
