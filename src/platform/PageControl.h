#pragma once
// A row of dots, one per page, the current one highlighted. A tap right or
// left of the current dot moves one page that way and reports it.
#include <QColor>
#include <QWidget>

#include <functional>

namespace platform {

class PageControl : public QWidget {
  Q_OBJECT
 public:
  explicit PageControl(QWidget* parent = nullptr);

  int numberOfPages() const { return pages_; }
  void setNumberOfPages(int pages);
  int currentPage() const { return current_; }
  // Clamped to the pages there are.
  void setCurrentPage(int page);
  void setHidesForSinglePage(bool hides);
  void setPageIndicatorTintColor(const QColor& color);
  void setCurrentPageIndicatorTintColor(const QColor& color);
  // Runs after a tap changed the page (not after setCurrentPage).
  void setOnValueChanged(std::function<void(int)> onChange) { onChange_ = std::move(onChange); }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int pages_ = 0;
  int current_ = 0;
  bool hidesForSinglePage_ = false;
  QColor tint_{255, 255, 255, 110};
  QColor currentTint_{Qt::white};
  std::function<void(int)> onChange_;
};

}  // namespace platform
