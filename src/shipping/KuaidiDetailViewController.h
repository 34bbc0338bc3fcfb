#pragma once
// The trace of one waybill looked up on the lookup screen: the company's logo
// and name, the waybill number, the parcel's steps (the current one first,
// highlighted) and a button that calls the company. Opened by a search with
// its reply in hand, or from a row of the lookup history, when the page
// repeats the lookup itself (1017, no device token). No sign-in needed.
#include "platform/Json.h"
#include "platform/TableView.h"
#include "shell/BaseViewController.h"
#include "shipping/OrderDetailRecord.h"

#include <QString>

#include <vector>

class QLabel;

namespace platform {
class Button;
class ImageView;
}  // namespace platform

class KuaidiDetailViewController : public BaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "快件详情";

  KuaidiDetailViewController();
  ~KuaidiDetailViewController() override;

  // Set by the opener before the push.
  void setDicData(const Json& trace) { dicData_ = trace; }
  void setStrTel(const QString& tel) { strTel_ = tel; }
  void setStrImage(const QString& image) { strImage_ = image; }
  void setStrName(const QString& name) { strName_ = name; }
  void setDicParam(const Json& row) { dicParam_ = row; }
  void setStrTag(const QString& tag) { strTag_ = tag; }
  const Json& dicData() const { return dicData_; }
  const Json& dicParam() const { return dicParam_; }
  QString strTel() const { return strTel_; }
  QString strTag() const { return strTag_; }

  const std::vector<TraceStep>& arrData() const { return arrData_; }

  QWidget* viewHeader() const { return viewHeader_; }
  platform::TableView* tableView() const { return tableView_; }
  platform::ImageView* image() const { return image_; }
  QLabel* labName() const { return labName_; }
  QLabel* labOrder() const { return labOrder_; }
  QLabel* labTip() const { return labTip_; }
  platform::Button* telButton() const { return telButton_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The telephone button: asks the system to call strTel.
  void call();

  int numberOfRowsInSection(platform::TableView&, int) override { return static_cast<int>(arrData_.size()); }
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

 private:
  void buildControls();
  void layoutControls();
  void requestTrace();
  void showTrace(const Json& payload);

  Json dicData_ = Json::object();
  QString strTel_, strImage_, strName_;
  Json dicParam_ = Json::object();
  QString strTag_;
  std::vector<TraceStep> arrData_;

  QWidget* viewHeader_ = nullptr;
  platform::TableView* tableView_ = nullptr;
  platform::ImageView* image_ = nullptr;
  QLabel* labName_ = nullptr;
  QLabel* labOrder_ = nullptr;
  QLabel* labTip_ = nullptr;
  platform::Button* telButton_ = nullptr;
};
