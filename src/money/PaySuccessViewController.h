#pragma once
// The page after paying with a payment code, "支付成功": the paid order
// (1030) with its waybill number, goods, ordering channel, time and amount,
// and its pay code as text and as a Code 128 barcode. Back posts
// "paysuccess" and returns to the order detail below (or one screen).
#include "platform/Json.h"
#include "shell/BaseViewController.h"

class QLabel;

namespace platform {
class ImageView;
}

class PaySuccessViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "支付成功";
  // The barcode's picture, in points.
  static constexpr int kBarcodeWidth = 300;
  static constexpr int kBarcodeHeight = 80;

  // The 1033 payload; its orderId is loaded.
  void setDicData(const Json& payload) { dicData_ = payload; }
  // "1": the coupon view (title "优惠券", no tip); no opener sets it.
  void setStrTag(const QString& tag) { strTag_ = tag; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void itemBackClick() override;

  QLabel* orderNumber() const { return orderNumber_; }
  QLabel* heavy() const { return heavy_; }
  QLabel* labway() const { return labway_; }
  QLabel* time() const { return time_; }
  QLabel* price() const { return price_; }
  QLabel* labTiaoMa() const { return labTiaoMa_; }
  QLabel* labTip() const { return labTip_; }
  platform::ImageView* imageTiaotiao() const { return imageTiaotiao_; }

 private:
  void buildViews();
  void layoutViews();
  void showOrder(const Json& order);

  Json dicData_ = Json::object();
  QString strTag_;
  int tipHeigh_ = 36;

  QWidget* card_ = nullptr;
  QWidget* codeCard_ = nullptr;
  QLabel* orderNumber_ = nullptr;
  QLabel* heavy_ = nullptr;
  QLabel* labway_ = nullptr;
  QLabel* time_ = nullptr;
  QLabel* price_ = nullptr;
  QLabel* labTiaoMa_ = nullptr;
  QLabel* labTip_ = nullptr;
  platform::ImageView* imageTiaotiao_ = nullptr;
};
