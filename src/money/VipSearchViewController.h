#pragma once
// The dates of the current membership, "购买时间": when it was bought, what
// it cost, when it ends and how many days are left, from the status record.
#include "platform/Json.h"
#include "shell/BaseViewController.h"

class QLabel;

class VipSearchViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "购买时间";

  void setDataDic(const Json& record) { dataDic_ = record; }
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  QLabel* label1() const { return label1_; }
  QLabel* label2() const { return label2_; }
  QLabel* label3() const { return label3_; }
  QLabel* label4() const { return label4_; }

 private:
  void buildViews();
  void layoutViews();

  Json dataDic_ = Json::object();
  QWidget* card_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label4_ = nullptr;
};
