#pragma once
// A row of equally wide title buttons with a 2-point underline that slides
// under the selected one; the delegate hears which index became selected.
#include "platform/WeakDelegate.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace platform {
class Button;
}

class ZNPUISegmentedControlDelegate {
 public:
  virtual ~ZNPUISegmentedControlDelegate() = default;
  virtual void uisegumentSelectionChange(qint64 index) {}
};

class ZNPUISegmentedControl : public QWidget, public ZNPUISegmentedControlDelegate {
  Q_OBJECT
 public:
  static constexpr int kHeight = 40;
  static constexpr int kUnderlineHeight = 2;
  static constexpr double kSlideSeconds = 0.2;

  // At the frame's origin and width, always 40 high.
  explicit ZNPUISegmentedControl(const QRect& frame, QWidget* parent = nullptr);

  // Builds one button per title; call once. The first becomes selected
  // without telling the delegate.
  void AddSegumentArray(const QStringList& titles);
  // Selects index k: nothing when it is already selected; otherwise the
  // underline slides there and the delegate is told.
  void selectTheSegument(qint64 index);
  // The buttons' action.
  void changeTheSegument(platform::Button* button);

  ZNPUISegmentedControlDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(ZNPUISegmentedControlDelegate* delegate) { delegate_ = delegate; }
  const std::vector<platform::Button*>& ButtonArray() const { return buttonArray_; }
  QColor ZNPBackGroundColor() const { return backgroundColor_; }
  void setZNPBackGroundColor(const QColor& color) { backgroundColor_ = color; }
  QColor titleColor() const { return titleColor_; }
  void setTitleColor(const QColor& color) { titleColor_ = color; }
  QColor selectColor() const { return selectColor_; }
  void setSelectColor(const QColor& color) { selectColor_ = color; }
  QFont titleFont() const { return titleFont_; }
  void setTitleFont(const QFont& font) { titleFont_ = font; }
  double widthFloat() const { return widthFloat_; }
  qint64 selectSeugment() const { return selectSeugment_; }
  QWidget* buttonDown() const { return buttonDown_; }

 private:
  platform::WeakDelegate<ZNPUISegmentedControlDelegate> delegate_;
  std::vector<platform::Button*> buttonArray_;
  QColor backgroundColor_{Qt::white};
  QColor titleColor_;
  QColor selectColor_{92, 208, 124};
  QFont titleFont_;
  double widthFloat_ = 0;
  qint64 selectSeugment_ = 0;
  QWidget* buttonDown_ = nullptr;
};
