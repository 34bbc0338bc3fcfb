#pragma once
// One step of a parcel's trace: the step's text and time beside a time line.
// The screen that fills it marks the current step with setSelectColor.
#include "platform/TableViewCell.h"
#include "shipping/OrderDetailRecord.h"

#include <vector>

class QLabel;

namespace platform {
class TableView;
}

class KuaidiDetalTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr int kHeight = 88;
  static constexpr const char* kIdentifier = "cell";

  KuaidiDetalTableViewCell();

  // The cell of step `row` of a trace, reused from table when one is free:
  // the first step is the current one (green, its marker shown, and its
  // accent running down to the next step when there is one); the others keep
  // the grey texts.
  static KuaidiDetalTableViewCell* stepCell(platform::TableView& table, const std::vector<TraceStep>& steps, int row);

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
