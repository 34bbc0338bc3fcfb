#pragma once
// One order of the signed-in member: company, sender and recipient, order
// number, goods, channel and time, waybill number, remark and the parcel's
// trace, with a pay button, a cancel button or the payment-code card by the
// order's state. The order is fetched again (1030) every time the screen is
// shown, so a payment or a cancellation made elsewhere shows on return. The
// back button follows the route its opener chose (isList), changed by a
// payment that returned here ("payState"). The member cancels an order
// awaiting pick-up through the cancel sheet (1029), corrects the waybill
// number of an order in transit (1064), saves a remark (1032) and calls the
// company; two first-use guides cover the window on the first three loads of
// an order in their states.
#include "money/PayListViewController.h"
#include "money/TipPayViewController.h"
#include "platform/Json.h"
#include "platform/TableView.h"
#include "shell/BaseViewController.h"
#include "shipping/CancelOrderViewController.h"
#include "shipping/OrderDetailRecord.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class SuccessQuanViewController;

namespace platform {
class Button;
struct Notification;
}  // namespace platform

class DetailOrderViewController : public BaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public TipPayDelegate,
                                  public PayListDelegate,
                                  public CancelListDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "快件详情";
  // Preferences counting the showings of the two guides.
  static constexpr const char* kGuideCountKey = "GuideShowCount";
  static constexpr const char* kDoneGuideCountKey = "DoneGuideShowCount";

  DetailOrderViewController();
  ~DetailOrderViewController() override;

  // Set by the opener before the push; a null text is absent.
  QString orderId() const { return OrderId_; }
  void setOrderId(const QString& id) { OrderId_ = id; }
  // "1" a list, a message or a push; "2" the order-placed page's done button;
  // "3" after a payment returned; anything else: the order-placed page's detail.
  QString isList() const { return isList_; }
  void setIsList(const QString& mark) { isList_ = mark; }
  // "1" when opened from the awaiting-pick-up tab.
  QString isPay() const { return isPay_; }
  void setIsPay(const QString& mark) { isPay_ = mark; }
  QString isChangeState() const { return isChangeState_; }
  void setIsChangeState(const QString& mark) { isChangeState_ = mark; }

  // The last 1030 payload, whole, and what was read from it.
  const Json& dicSuccess() const { return dicSuccess_.dic(); }
  const std::vector<TraceStep>& arrData() const { return arrData_; }
  QString orderID() const { return orderID_; }

  // Controls.
  platform::Button* btnRight() const { return btnRight_; }
  platform::Button* btnPay() const { return btnPay_; }
  QWidget* imageIcon() const { return imageIcon_; }
  QWidget* viewNumber() const { return viewNumber_; }
  QWidget* iconNumber() const { return iconNumber_; }
  QLineEdit* fldNumber() const { return fldNumber_; }
  QLineEdit* fldBackup() const { return fldBackup_; }
  QLabel* labName() const { return labName_; }
  QLabel* labPostName() const { return labPostName_; }
  QLabel* labPostAddress() const { return labPostAddress_; }
  QLabel* labNamePerson() const { return labNamePerson_; }
  QLabel* labTel() const { return labTel_; }
  QLabel* labAddress() const { return labAddress_; }
  QLabel* labOrder() const { return labOrder_; }
  QLabel* labHeavy() const { return labHeavy_; }
  QLabel* labFrom() const { return labFrom_; }
  QLabel* labTime() const { return labTime_; }
  platform::TableView* tableView() const { return tableView_; }

  // Child overlays.
  TipPayViewController* tipPay() const { return tipPay_; }
  SuccessQuanViewController* quanSuccess() const { return quanSuccess_; }
  PayListViewController* payView() const { return payView_; }
  CancelOrderViewController* cancelView() const { return cancelView_; }
  // The telephone button, and the guide overlay while one is on the window.
  platform::Button* telButton() const { return telButton_; }
  QWidget* GuideView() const { return GuideView_; }
  QWidget* imageFirst() const { return imageFirst_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Loads the order (1030) and displays it.
  void loadData();
  // Shows an order record as the screen does with a 1030 reply.
  void displayOrder(const Json& payload);

  // Actions.
  void clickPay();
  void clickYes() override;
  void clickPayOnline() override;
  void clickZhifuma() override;
  void gotoSuccess();
  void cancleOder();
  void getState();
  void getMessage();
  void itemBackClick() override;

  // Actions on the order.
  void clickCancel() override;
  // Warns before the waybill number is edited; editing begins in every case.
  bool textFieldShouldBeginEditing(QLineEdit* field);
  // Saves the waybill number (1064) or the remark (1032).
  bool textFieldShouldReturn(QLineEdit* field) override;
  void clickTel();
  // The first-use guides over the window, each on at most three loads.
  void setGuideView();
  void setGuideViewDone();
  void clickGuide();
  void clickGuideDone();
  void setPay();

  // Table.
  int numberOfRowsInSection(platform::TableView&, int) override { return static_cast<int>(arrData_.size()); }
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

 private:
  void buildControls();
  void layoutControls();
  void createChildren();
  std::vector<platform::ViewController*> children() const;
  platform::Button* makeCancelButton();
  platform::Button* makeCouponButton();
  // Makes the right bar button item with btnRight (unless it already is).
  void putRightInBar();
  void showGuide(const char* countKey, const QString& picture, const QRect& pictureFrame, int buttonY);
  void closeGuide();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QString OrderId_;
  QString isList_;
  QString isPay_;
  QString isChangeState_;
  OrderDetailRecord dicSuccess_;
  std::vector<TraceStep> arrData_;
  QString orderID_;

  QPointer<platform::Button> btnRight_;
  // A btnRight not (yet) in the bar belongs here.
  std::unique_ptr<platform::Button> looseRight_;

  TipPayViewController* tipPay_ = nullptr;
  SuccessQuanViewController* quanSuccess_ = nullptr;
  PayListViewController* payView_ = nullptr;
  CancelOrderViewController* cancelView_ = nullptr;
  // Only the reply to the latest 1030 is displayed: an older one that comes
  // late would show a state the order has left.
  quint64 loadSerial_ = 0;
  QPointer<QWidget> GuideView_;
  QWidget* imageFirst_ = nullptr;
  platform::Button* telButton_ = nullptr;

  platform::TableView* tableView_ = nullptr;
  QWidget* header_ = nullptr;
  QWidget* companyCard_ = nullptr;
  QWidget* addressCard_ = nullptr;
  QWidget* infoCard_ = nullptr;
  QLabel* traceTitle_ = nullptr;
  QLabel* labName_ = nullptr;
  QLabel* labPostName_ = nullptr;
  QLabel* labPostAddress_ = nullptr;
  QLabel* labNamePerson_ = nullptr;
  QLabel* labTel_ = nullptr;
  QLabel* labAddress_ = nullptr;
  QLabel* labOrder_ = nullptr;
  QLabel* labHeavy_ = nullptr;
  QLabel* labFrom_ = nullptr;
  QLabel* labTime_ = nullptr;
  QLineEdit* fldBackup_ = nullptr;
  QLineEdit* fldNumber_ = nullptr;
  QWidget* viewNumber_ = nullptr;
  QWidget* iconNumber_ = nullptr;
  QWidget* payBar_ = nullptr;
  platform::Button* btnPay_ = nullptr;
  QWidget* imageIcon_ = nullptr;
  QLabel* stateLabel_ = nullptr;
};
