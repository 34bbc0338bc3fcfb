#pragma once
// Small drawing helpers for the shell's own screens: a plain view drawn by a
// callable, and a label with a given font and colour.
#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>

class QLabel;
class QPainter;

class PaintedView : public QWidget {
 public:
  using Paint = std::function<void(QPainter&, const QRect&)>;
  explicit PaintedView(Paint paint, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Paint paint_;
};

QLabel* styledLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
