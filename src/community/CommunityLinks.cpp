#include "community/CommunityLinks.h"

#include "community/OrderMessageListViewController.h"
#include "community/PaymentOfMessageViewController.h"
#include "community/RewardInfoView.h"
#include "community/SharePanelPlaceholderView.h"
#include "community/SysMessageListViewController.h"
#include "shell/PlaceholderViewController.h"
#include "shell/VLWebViewController.h"
#include "platform/Button.h"
#include "shipping/DetailOrderViewController.h"

namespace links {

platform::ViewController* orderMessages() { return new OrderMessageListViewController(); }

platform::ViewController* systemMessages() { return new SysMessageListViewController(); }

platform::ViewController* billMessages() { return new PaymentOfMessageViewController(); }

platform::ViewController* orderDetailOfMessage(const QString& orderId) {
  auto* detail = new DetailOrderViewController();
  detail->setOrderId(orderId);
  detail->setIsList(QStringLiteral("1"));
  return detail;
}

platform::ViewController* webPage(const QString& title, const QString& url) {
  auto* page = new VLWebViewController();
  if (!title.isEmpty()) page->setTitleString(title);
  page->setWebViewURLString(url);
  return page;
}

platform::ViewController* billDetailFromMessage(const Json& baseDic) {
  return new PlaceholderViewController(QStringLiteral("BillDetailViewController"), QStringLiteral("账单详情"),
                                       Json{{"baseDic", baseDic}});
}

QWidget* rewardSharePanel(const Json& dataDic, const QString& strTag, QWidget* owner, std::function<void()> closed) {
  return new SharePanelPlaceholderView(dataDic, strTag, std::move(closed), owner);
}

}  // namespace links
