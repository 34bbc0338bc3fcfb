/*
 * Drives the order detail screen. It builds the header and trace table, attaches four hidden
 * overlay children that cover the view, and refetches the order on each appearance. displayOrder
 * maps one reply onto labels, the waybill and remark fields, the trace rows and the payment-code
 * card. It also picks the bar button and pay controls by status code. The "paysuccess" and
 * "payState" notifications adjust buttons and the back route. The back button pops, pushes a
 * shipment list or pops to root according to isList.
 */
#include "shipping/DetailOrderViewController.h"

#include "money/MoneyLinks.h"
#include "money/SuccessQuanViewController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "shell/NavHeadView.h"
#include "shell/ListArtwork.h"
#include "shell/ScreenLinks.h"
#include "shipping/KuaidiDetalTableViewCell.h"
#include "shipping/OrderDetailRequest.h"
#include "shipping/ShipmentCards.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr const char* kCancelTitle = "取消订单";

}  // namespace

DetailOrderViewController::DetailOrderViewController() { loadListArtwork(); }

DetailOrderViewController::~DetailOrderViewController() {
  // Observers registered in viewDidLoad capture this; removing them here keeps a later post from
  // reaching a destroyed screen.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void DetailOrderViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  buildControls();
  tableView_->setTableHeaderView(header_);

  // The first right button depends only on how the screen was opened; displayOrder may replace it
  // once the status is known.
  if (isPay_ == QStringLiteral("1")) {
    btnRight_ = makeCancelButton();
    putRightInBar();
    viewNumber_->hide();
  } else {
    btnRight_ = makeCouponButton();
    putRightInBar();
    viewNumber_->show();
  }
  createChildren();

  auto& center = platform::NotificationCenter::defaultCenter();
  center.addObserver(this, "paysuccess", [this](const platform::Notification&) { getMessage(); });
  center.addObserver(this, "payState", [this](const platform::Notification&) { getState(); });
  layoutControls();
}

void DetailOrderViewController::createChildren() {
  tipPay_ = new TipPayViewController();
  quanSuccess_ = new SuccessQuanViewController();
  payView_ = new PayListViewController();
  cancelView_ = new CancelOrderViewController();
  cancelView_->setDelegate(this);
  tipPay_->setDelegate(this);
  payView_->setDelegate(this);
  // Each child is attached, parented to this view, sized to cover it and hidden until an action
  // shows and raises it.
  for (platform::ViewController* child : children()) {
    addChildViewController(child);
    child->view()->setParent(view());
    child->view()->setGeometry(view()->rect());
    child->view()->hide();
  }
}

std::vector<platform::ViewController*> DetailOrderViewController::children() const {
  return {tipPay_, quanSuccess_, payView_, cancelView_};
}

platform::Button* DetailOrderViewController::makeCancelButton() {
  return buttonWithTitle(QString::fromUtf8(kCancelTitle), [this] { cancleOder(); });
}

void DetailOrderViewController::putRightInBar() {
  if (!btnRight_) return;
  platform::BarButtonItem* current = navigationItem().rightBarButtonItem();
  // Leaves the item alone when the bar already shows this button, so repeated calls do not rebuild
  // it.
  if (current && current->customView() == btnRight_) return;
  // A loosely held button is released without deleting it, since the bar item is about to show it.
  if (looseRight_.get() == btnRight_) (void)looseRight_.release();
  navigationItem().setRightBarButtonItem(std::make_unique<platform::BarButtonItem>(btnRight_.data()));
}

void DetailOrderViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // Refetching on every appearance makes changes made on pushed screens show on return.
  loadData();
}

void DetailOrderViewController::viewDidDisappear(bool animated) {
  BaseViewController::viewDidDisappear(animated);
  if (payView_) payView_->view()->hide();
}

void DetailOrderViewController::viewDidLayoutSubviews() {
  if (tableView_) layoutControls();
  for (platform::ViewController* child : children())
    if (child) child->view()->setGeometry(view()->rect());
}

void DetailOrderViewController::loadData() {
  showHudInView(view(), QString());
  QPointer<DetailOrderViewController> self = this;
  // Example: loads 1 and 2 overlap; the reply to 1 arrives after load 2 began, finds serial 1 not
  // equal to 2, and only hides the HUD.
  const quint64 serial = ++loadSerial_;
  requestOrderDetail(
      OrderId_.toStdString(),
      [self, serial](const Json& payload) {
        // self is a QPointer, so a reply arriving after the screen has closed is dropped.
        if (!self) return;
        if (serial == self->loadSerial_) self->displayOrder(payload);
        else self->hideHud();
      },
      [self] {
        if (self) self->hideHud();
      });
}

void DetailOrderViewController::displayOrder(const Json& payload) {
  const OrderDetailRecord record(payload);
  labName_->setText(record.providerNameText());
  labPostName_->setText(record.postNameText());
  labPostAddress_->setText(record.postAddressText());
  labNamePerson_->setText(QString::fromStdString(record.value("acceptancename")));
  labTel_->setText(QString::fromStdString(record.value("acceptancemobileNo")));
  labAddress_->setText(record.acceptanceAddressText());
  orderID_ = QString::fromStdString(record.value("orderId"));
  labOrder_->setText(record.orderText());
  labHeavy_->setText(record.goodsText());
  labFrom_->setText(record.channelText());
  const std::optional<OrderStatus> known = record.status();
  // A status the record does not recognise leaves the state label empty.
  stateLabel_->setText(known ? orderStatusCaption(*known) : QString());

  const std::string status = record.statusCode();
  // Status "0" shows the pay controls, the cancel button and the first guide. "3" only hides the
  // right button. Any other code gets the coupon button, the number view and the done guide.
  if (status == "0") {
    btnPay_->show();
    imageIcon_->show();
    btnRight_ = makeCancelButton();
    putRightInBar();
    setGuideView();
  } else if (status == "3") {
    if (btnRight_) btnRight_->hide();
  } else {
    setGuideViewDone();
    btnRight_ = makeCouponButton();
    putRightInBar();
    viewNumber_->show();
    btnPay_->hide();
    imageIcon_->hide();
  }

  fldBackup_->setText(QString::fromStdString(record.value("remarks")));
  const OrderDetailRecord::WaybillField waybill = record.waybillField();
  fldNumber_->setText(waybill.text);
  fldNumber_->setPlaceholderText(waybill.placeholder);
  // Only status "1" leaves the waybill field editable; any other status disables it and hides its
  // icon.
  if (status == "1") {
    fldNumber_->setEnabled(true);
  } else {
    iconNumber_->hide();
    fldNumber_->setEnabled(false);
  }

  labTime_->setText(record.timeText());
  arrData_ = record.steps();
  // The whole record is kept because clickPayOnline hands its dictionary to the payment screen.
  dicSuccess_ = record;
  layoutControls();
  tableView_->reloadData();

  // The payment-code card; a state other than paid or refunded keeps the
  // card's background as it was.
  quanSuccess_->labMoney()->setText(QString::fromStdString(record.value("amount")));
  quanSuccess_->labZhifuma()->setText(QString::fromStdString(record.value("checkCode")));
  quanSuccess_->labQuanhao()->setText(QString::fromStdString(record.value("payCode")));
  // Both checks run, so a record marked both paid and refunded ends with the refunded picture.
  if (record.paid()) quanSuccess_->setBackgroundNamed(QStringLiteral("yhq_yzf"));
  if (record.refunded()) quanSuccess_->setBackgroundNamed(QStringLiteral("yhq_ytk"));
  hideHud();
}

platform::TableViewCell* DetailOrderViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                          platform::IndexPath ip) {
  return KuaidiDetalTableViewCell::stepCell(table, arrData_, ip.row);
}

double DetailOrderViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return KuaidiDetalTableViewCell::kHeight;
}

// Shows the tip sheet and brings it above the other children.
void DetailOrderViewController::clickPay() { tipPay_->view()->show(), tipPay_->view()->raise(); }

void DetailOrderViewController::clickYes() { clickPayOnline(); }

// Uses the order id read from the last reply, not the id the opener set.
void DetailOrderViewController::clickPayOnline() { push(links::payOnline(orderID_, dicSuccess_.dic())); }

void DetailOrderViewController::clickZhifuma() { push(links::paymentCodeList()); }

// The card grows in from the top right corner to its place.
void DetailOrderViewController::gotoSuccess() {
  quanSuccess_->view()->show();
  quanSuccess_->view()->raise();
  // With a 375-wide view, the card starts at x 375 and y -kCardHeight with zero size, then
  // animates over 0.5 s to x 0, y kCardTop at full size.
  quanSuccess_->setViewX(view()->width());
  quanSuccess_->setViewY(-SuccessQuanViewController::kCardHeight);
  quanSuccess_->setViewWidth(0);
  quanSuccess_->setViewHeigh(0);
  quanSuccess_->layoutCard();
  platform::Animator::animate(0.5, [this] {
    quanSuccess_->setViewX(0);
    quanSuccess_->setViewY(SuccessQuanViewController::kCardTop);
    quanSuccess_->setViewWidth(SuccessQuanViewController::kCardWidth);
    quanSuccess_->setViewHeigh(SuccessQuanViewController::kCardHeight);
    quanSuccess_->layoutCard();
  });
}

// Only shows the sheet; its confirm button calls clickCancel here, since this screen is its
// delegate.
void DetailOrderViewController::cancleOder() {
  cancelView_->view()->show();
  cancelView_->view()->raise();
}

void DetailOrderViewController::getState() {
  quanSuccess_->view()->show();
  quanSuccess_->view()->raise();
  quanSuccess_->layoutCard();
  putRightInBar();
  // With route "1", a state change is remembered so going back posts "transport"; any other route
  // becomes "3", whose back button pushes shipments(1).
  if (isList_ == QStringLiteral("1")) isChangeState_ = QStringLiteral("1");
  else isList_ = QStringLiteral("3");
}

void DetailOrderViewController::getMessage() {
  btnPay_->hide();
  imageIcon_->hide();
  viewNumber_->show();
  // Not put in the bar: the next showing reloads and sets the bar by state.
  looseRight_.reset(makeCouponButton());
  btnRight_ = looseRight_.get();
  layoutControls();
}

void DetailOrderViewController::itemBackClick() {
  platform::NavigationController* nav = navigationController();
  // Route "1" may post "transport", then goes back normally. "2" and "3" push the shipment list
  // with 0 or 1. Anything else pops to the root when a navigation controller exists.
  if (isList_ == QStringLiteral("1")) {
    if (isChangeState_ == QStringLiteral("1")) platform::NotificationCenter::defaultCenter().post("transport");
    BaseViewController::itemBackClick();
  } else if (isList_ == QStringLiteral("2")) {
    push(links::shipments(0));
  } else if (isList_ == QStringLiteral("3")) {
    push(links::shipments(1));
  } else if (nav) {
    nav->popToRootViewController(true);
  }
}
