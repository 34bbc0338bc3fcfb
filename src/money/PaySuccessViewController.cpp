/*
 * Shows the order that a payment code paid for. viewDidLoad picks the title from strTag_, builds
 * the views, hides the tip in coupon mode, then loads the order detail for dicData_'s orderId and
 * fills the labels through showOrder. A failed load only removes the overlay and leaves the labels
 * empty. Back posts "paysuccess", then pops to the first DetailOrderViewController in the stack,
 * or by one screen if there is none.
 */
#include "money/PaySuccessViewController.h"

#include "money/RecordText.h"
#include "platform/Code128Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "shell/NavHeadView.h"
#include "shipping/OrderDetailRequest.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

void PaySuccessViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  const bool coupon = strTag_ == QLatin1String("1");
  navigationItem().setTitleView(new NavHeadView(coupon ? QStringLiteral("优惠券") : QString::fromUtf8(kTitle)));
  // tipHeigh_ must be set before buildViews, because the layout inside it reads the value.
  if (coupon) tipHeigh_ = 10;
  buildViews();
  labTip_->setHidden(coupon);

  showHudInView(view(), QString());
  QPointer<PaySuccessViewController> self = this;
  requestOrderDetail(
      json::stringValue(dicData_, "orderId"),
      [self](const Json& order) {
        if (!self) return;
        self->showOrder(order);
        self->hideHud();
      },
      [self] {
        if (self) self->hideHud();
      });
}

void PaySuccessViewController::viewDidLayoutSubviews() {
  // Layout can come before buildViews has run; card_ is still null then.
  if (card_) layoutViews();
}

void PaySuccessViewController::showOrder(const Json& order) {
  heavy_->setText(QStringLiteral("%1 %2").arg(recordText(order, "goodType"), recordText(order, "goodWeight")));
  // isVL must pass json::isText and equal "1" to show VelkoAPP; any other value, or none, shows
  // 其它方式.
  labway_->setText(json::isText(order, "isVL") && json::stringValue(order, "isVL") == "1" ? QStringLiteral("VelkoAPP")
                                                                                          : QStringLiteral("其它方式"));
  // A missing waybill number reads like an empty one: not yet known.
  const QString expressNum = recordText(order, "expressNum");
  orderNumber_->setText(expressNum.isEmpty() ? QStringLiteral("暂无") : expressNum);
  price_->setText(QStringLiteral("%1元").arg(recordText(order, "amount")));
  time_->setText(recordText(order, "createDate"));
  const QString payCode = recordText(order, "payCode");
  labTiaoMa_->setText(payCode);
  // An empty or unencodable pay code gives a null image, and an empty pixmap is then shown instead
  // of the earlier picture.
  const QImage bars = platform::code128Image(payCode.toStdString(), QSize(kBarcodeWidth, kBarcodeHeight));
  imageTiaotiao_->setImage(bars.isNull() ? QPixmap() : QPixmap::fromImage(bars));
}

void PaySuccessViewController::itemBackClick() {
  platform::NotificationCenter::defaultCenter().post("paysuccess");
  platform::NavigationController* nav = navigationController();
  if (!nav) return;
  // The stack is searched from its bottom by class name, and the first match wins.
  for (platform::ViewController* screen : nav->viewControllers()) {
    if (QString::fromLatin1(screen->metaObject()->className()) == QLatin1String("DetailOrderViewController")) {
      nav->popToViewController(screen, true);
      return;
    }
  }
  nav->popViewController(true);
}
