#pragma once
// A row of the waybill lookup history: the company, "运单号:" and the number,
// the time of the lookup, and two city labels the screen leaves as they are.
#include "platform/TableViewCell.h"

class QLabel;

class SearchTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "cell";
  static constexpr int kHeight = 70;

  SearchTableViewCell();

  QLabel* labName() const { return labName_; }
  QLabel* labNumber() const { return labNumber_; }
  QLabel* labTime() const { return labTime_; }
  QLabel* labCityStart() const { return labCityStart_; }
  QLabel* labCityEnd() const { return labCityEnd_; }

 protected:
  void layoutSubviews() override;

 private:
  QLabel* labName_ = nullptr;
  QLabel* labNumber_ = nullptr;
  QLabel* labTime_ = nullptr;
  QLabel* labCityStart_ = nullptr;
  QLabel* labCityEnd_ = nullptr;
};
