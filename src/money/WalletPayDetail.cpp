/*
 * Runs the check-code pop-up. showOver lays it over the owner's view and watches that view's
 * resizes. The constructor wires the code field's typing, return key, focus and escape. The
 * actions request a code, hand the typed code to the owner and close. issend_ records that a code
 * request succeeded: confirming passes the code on only then, but closes either way. Closing stops
 * the countdown, drops the filter on the parent and deletes the pop-up later.
 */
#include "money/WalletPayDetail.h"

#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/ModalLayer.h"
#include "platform/ViewProperties.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/CodeCountdown.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

WalletPayDetail* WalletPayDetail::showOver(QWidget* ownerView, WalletPayOwner* owner, const QString& price) {
  // The amount field underneath would keep taking keys meant for the code,
  // and the owner reads the amount again when it pays.
  platform::endEditing(ownerView);
  auto* popup = new WalletPayDetail(ownerView);
  popup->setGeometry(0, 0, ownerView->width(), ownerView->height());
  popup->setPayonline(owner);
  popup->setPrice(price);
  // The filter lets eventFilter resize the pop-up whenever the owner's view resizes;
  // closeSlefClick removes it again.
  ownerView->installEventFilter(popup);
  popup->show();
  popup->raise();
  return popup;
}

WalletPayDetail::WalletPayDetail(QWidget* parent) : QWidget(parent) {
  buildViews();
  connect(textField_, &QLineEdit::textChanged, this, [this] { textFieldValueChange(); });
  connect(textField_, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(); });
  // Focus changes on the field go through eventFilter, which lifts and lowers the box.
  textField_->installEventFilter(this);
  platform::makeModal(this, {.escape = [this] { closeSlefClick(); }});
}

WalletPayDetail::~WalletPayDetail() = default;

qint64 WalletPayDetail::time() const { return countdown_->time(); }

void WalletPayDetail::setPrice(const QString& price) {
  // The amount comes from the service or the member's amount field: shown as
  // the characters it is.
  priceNumberLabel_->setTextFormat(Qt::PlainText);
  priceNumberLabel_->setText(price);
}

void WalletPayDetail::setTopString() {
  topLabel_->setText(QStringLiteral("微信提现"));
  bigBtn_->setTitle(QStringLiteral("确认提现"));
  isWeiChat_ = true;
}

void WalletPayDetail::textFieldValueChange() {
  // Example: pasting "123456" (6 >= 5 + 1) cuts the text to "12345". The setText fires textChanged
  // again, but 5 characters fail the test, so it does not loop.
  if (textField_->text().size() >= kCodeLength + 1) textField_->setText(textField_->text().left(kCodeLength));
}

void WalletPayDetail::sendSMS() {
  Json request;
  request["businessType"] = "1013";
  const Json* member = NetWork::getNetWork().userInfoDic();
  request["mobileNo"] = member ? json::stringValue(*member, "mobileNo") : std::string();
  // Code type "4" in withdrawal mode, "3" otherwise.
  request["type"] = isWeiChat_ ? "4" : "3";
  // The reply can arrive after the pop-up has been closed and deleted; the guarded pointer is then
  // null and the callback does nothing.
  QPointer<WalletPayDetail> self = this;
  // A refused request leaves the code button usable; the service client has told the member.
  countdown_->requestCode(request, [self](bool sent) {
    if (self && sent) self->issend_ = true;
  });
}

void WalletPayDetail::gotoNextBtnClick() {
  const QString code = textField_->text();
  if (code.isEmpty()) {
    platform::showTipAlert("请输入验证码");
    return;
  }
  // The owner's smsCallBack may itself delete this pop-up. The guard then skips closing an object
  // that is already gone.
  QPointer<WalletPayDetail> self = this;
  // Until a code request has succeeded, confirming closes the pop-up without telling the owner.
  if (issend_) {
    if (WalletPayOwner* owner = payonline_.get()) owner->smsCallBack(code);
  }
  if (self) closeSlefClick();
}

void WalletPayDetail::closeSlefClick() {
  countdown_->stop();
  hide();
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  // Detaching now takes the pop-up out of the owner view's children at once; deletion itself waits
  // for the event loop.
  setParent(nullptr);
  deleteLater();
}

void WalletPayDetail::hidBtnClick() { textField_->clearFocus(); }

bool WalletPayDetail::textFieldShouldReturn() {
  textField_->clearFocus();
  return true;
}

bool WalletPayDetail::textFieldShouldBeginEditing() {
  // kLiftWhileEditing moves the box 110 pixels up while the field has focus.
  centerViewY_ = kLiftWhileEditing;
  layoutViews();
  return true;
}

bool WalletPayDetail::textFieldShouldEndEditing() {
  centerViewY_ = 0;
  layoutViews();
  return true;
}

bool WalletPayDetail::eventFilter(QObject* watched, QEvent* event) {
  if (watched == textField_) {
    if (event->type() == QEvent::FocusIn) textFieldShouldBeginEditing();
    else if (event->type() == QEvent::FocusOut) textFieldShouldEndEditing();
  } else if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
  }
  // The base result is returned, so the watched events still reach the field and the owner view.
  return QWidget::eventFilter(watched, event);
}

void WalletPayDetail::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutViews();
}
