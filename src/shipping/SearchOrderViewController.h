#pragma once
// The waybill lookup, open to everybody without sign-in: the visitor types a
// waybill number or scans it from the parcel's barcode; the service guesses
// the company from the number (1055) or the visitor picks it from the list
// of all companies; the search (1017) opens the waybill's tracking page.
// Under the form, the lookups made earlier on this device (1015, by the
// preference "DeviceID") each open their tracking page again.
#include "platform/BarcodeReaderController.h"
#include "platform/Json.h"
#include "platform/TableView.h"
#include "shell/BaseViewController.h"
#include "shipping/WaybillRecords.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class QLineEdit;
class PullToRefreshTableView;

namespace platform {
class Button;
class ImageView;
struct Notification;
}  // namespace platform

class SearchOrderViewController : public BaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public platform::BarcodeReaderDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "快件查询";

  SearchOrderViewController();
  ~SearchOrderViewController() override;

  // The chosen or detected company.
  QString expressName() const { return expressName_; }
  QString expressType() const { return expressType_; }
  QString expressTel() const { return expressTel_; }
  QString expressImage() const { return expressImage_; }
  const std::vector<LookupHistoryRow>& arrData() const { return arrData_; }
  // The barcode reader while it is presented.
  platform::BarcodeReaderController* readd() const { return readd_; }

  QLineEdit* fldExpressNum() const { return fldExpressNum_; }
  QLineEdit* fldExpressName() const { return fldExpressName_; }
  platform::Button* btnSearch() const { return btnSearch_; }
  platform::Button* btnScan() const { return btnScan_; }
  platform::Button* btnChoose() const { return btnChoose_; }
  platform::TableView* tableView() const;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Actions.
  void clickSaoyisao();
  void dismissBtnClick();
  void clickChoose();
  void clickSearch();
  bool textFieldShouldReturn(QLineEdit* field) override;
  void getMessage(const platform::Notification& notification);
  void imagePickerController(platform::BarcodeReaderController& reader,
                             const std::vector<platform::BarcodeSymbol>& results) override;

  // Table.
  int numberOfRowsInSection(platform::TableView&, int) override { return static_cast<int>(arrData_.size()); }
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
  void didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;

 private:
  void buildControls();
  void layoutControls();
  void layOverlayOn(platform::BarcodeReaderController* reader);
  void startScanLine();
  void requestHistory();
  // 1055 for number (without expressNum when there is none).
  void detectCompany(const std::optional<QString>& number);
  void takeCompany(const Json& provider);

  QString expressName_, expressType_, expressTel_, expressImage_;
  std::vector<LookupHistoryRow> arrData_;
  QPointer<platform::BarcodeReaderController> readd_;
  QPointer<QWidget> scanLine_;
  // Each detection and each choice from the list counts up; a detection's
  // reply fills the company only while nothing newer was asked or chosen.
  std::uint64_t companyTurn_ = 0;
  std::uint64_t searchTurn_ = 0;

  QWidget* box1_ = nullptr;
  QWidget* box2_ = nullptr;
  QLineEdit* fldExpressNum_ = nullptr;
  QLineEdit* fldExpressName_ = nullptr;
  platform::Button* btnScan_ = nullptr;
  platform::Button* btnChoose_ = nullptr;
  platform::Button* btnSearch_ = nullptr;
  QWidget* historyTitle_ = nullptr;
  PullToRefreshTableView* tableView_ = nullptr;
};
