#pragma once
// One step of a parcel's trace: the step's text and time beside a time line.
// The screen that fills it marks the current step with setSelectColor.
#include "platform/TableViewCell.h"

class QLabel;

class KuaidiDetalTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr int kHeight = 88;
  static constexpr const char* kIdentifier = "cell";

  KuaidiDetalTableViewCell();

  QLabel* labState() const { return labState_; }
  QLabel* labTime() const { return labTime_; }
  // The marker and the accent of the current step; hidden on other steps.
  QWidget* imageDone() const { return imageDone_; }
  QWidget* viewHidden() const { return viewHidden_; }

  // Both labels in the step colour.
  void setSelectColor(const QColor& colour);
  // Whether the time line continues below this step.
  void setLast(bool last);

 protected:
  void layoutSubviews() override;

 private:
  QLabel* labState_ = nullptr;
  QLabel* labTime_ = nullptr;
  QWidget* imageDone_ = nullptr;
  QWidget* viewHidden_ = nullptr;
  QWidget* line_ = nullptr;
  bool last_ = false;
};
