#pragma once
// The page after the service accepted a new shipment: it confirms the order
// and offers three ways on, the order's detail, the same detail as the end of
// the writing flow, or another shipment. Every way on, back included, pushes
// a new screen; the page itself stays on the stack.
#include "shell/BaseViewController.h"

#include <QString>

class QLabel;

namespace platform {
class Button;
}

class SuccessViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "下单成功";

  SuccessViewController();

  QString strOrderId() const { return strOrderId_; }
  void setStrOrderId(const QString& orderId) { strOrderId_ = orderId; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The order's detail; its back then returns to the root screen.
  void btnDetail();
  // The order's detail as the end of writing; its back opens the shipments.
  void clickDone();
  // The company list, where a company starts a fresh shipment.
  void clickContinue();
  // The shipments awaiting pick-up.
  void itemBackClick() override;

  platform::Button* detailButton() const { return detailButton_; }
  platform::Button* doneButton() const { return doneButton_; }
  platform::Button* continueButton() const { return continueButton_; }
  QLabel* orderLabel() const { return orderLabel_; }

 private:
  QString strOrderId_;
  QWidget* card_ = nullptr;
  QWidget* mark_ = nullptr;
  QLabel* headline_ = nullptr;
  QLabel* caption_ = nullptr;
  QLabel* orderLabel_ = nullptr;
  platform::Button* detailButton_ = nullptr;
  platform::Button* doneButton_ = nullptr;
  platform::Button* continueButton_ = nullptr;
};
