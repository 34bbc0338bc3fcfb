#pragma once
// The strip of index letters at a table's right edge. A press on a letter,
// and every letter the finger then slides over, is reported once; the strip
// keeps the touch, so the table under it does not scroll.
#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace platform {

class TableIndexBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 16;

  explicit TableIndexBar(QWidget* parent = nullptr);

  void setTitles(const QStringList& titles);
  QStringList titles() const { return titles_; }
  void setTextColor(const QColor& color);
  void setBackgroundColor(const QColor& color);
  void setOnTouch(std::function<void(int)> onTouch) { onTouch_ = std::move(onTouch); }

  // The letter at y (in the strip), -1 when none; the rectangle of a letter.
  int indexAt(double y) const;
  QRectF titleRect(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void touch(double y);
  double lineHeight() const;

  QStringList titles_;
  QColor text_;
  QColor background_{Qt::transparent};
  std::function<void(int)> onTouch_;
  int last_ = -1;
};

}  // namespace platform
