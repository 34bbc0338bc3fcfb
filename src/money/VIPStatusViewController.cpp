#include "money/VIPStatusViewController.h"

#include "money/BuyVipViewController.h"
#include "money/VipSearchViewController.h"
#include "money/RecordText.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenLinks.h"

#include <QLabel>
#include <QPointer>

#include <memory>

namespace {

const char* const kFixedFeatures[] = {"功能所有权使用", "Velko快件全场8.5折省了又省", "购买Velko会员，VIP身份尊享"};

}  // namespace

VIPStatusViewController::VIPStatusViewController() = default;

void VIPStatusViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto* help = buttonWithImage(QString::fromUtf8(kHelpImage), [this] { rightBtnClick(); });
  navigationItem().setRightBarButtonItem(std::make_unique<platform::BarButtonItem>(help));
  buildViews();
  showHudInView(view(), QString());
  startRequest();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
}

void VIPStatusViewController::viewDidLayoutSubviews() {
  if (topLabel_) layoutViews();
}

void VIPStatusViewController::requestMembershipStatus(std::function<void(const Json& status)> finished,
                                                      std::function<void()> failed) {
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1050"}, {"memberId", NetWork::getNetWork().memberId()}},
      [finished = std::move(finished)](const Json& payload) {
        if (finished) finished(payload);
      },
      [failed = std::move(failed)](const Json&) {
        if (failed) failed();
      });
}

void VIPStatusViewController::startRequest(std::function<void(const Json& status)> then, std::function<void()> failed) {
  QPointer<VIPStatusViewController> self = this;
  requestMembershipStatus(
      [self, then = std::move(then)](const Json& payload) {
        if (!self) return;
        self->hideHud();
        self->memberState_ = json::intValue(payload, "memberState");
        self->dataDic_ = payload.is_object() ? payload : Json::object();
        self->loadViewWithMemberState();
        if (then) then(payload);
      },
      [self, failed = std::move(failed)] {
        if (self) self->hideHud();
        if (failed) failed();
      });
}

void VIPStatusViewController::loadViewWithMemberState() {
  if (memberState_ == 0) return;
  if (memberState_ == 1) {
    downBtn_->setTitle(QStringLiteral("购买会员"));
    // The price large, the yuan sign and the term small, all white.
    topLabel_->setTextFormat(Qt::RichText);
    topLabel_->setText(QStringLiteral("<span style=\"font-size:10px\">￥</span><span style=\"font-size:20px\">%1</span>"
                                      "<span style=\"font-size:10px\">/%2</span>")
                           .arg(recordText(dataDic_, "price").toHtmlEscaped(), recordText(dataDic_, "expires").toHtmlEscaped()));
  } else if (memberState_ == 2) {
    topLabel_->setTextFormat(Qt::PlainText);
    topLabel_->setText(QStringLiteral("剩余%1天").arg(recordText(dataDic_, "surplusDays")));
    downBtn_->setTitle(QStringLiteral("查看购买时间"));
  } else if (memberState_ == 3) {
    topLabel_->setTextFormat(Qt::PlainText);
    topLabel_->setText(QStringLiteral("已过期"));
    downBtn_->setTitle(QStringLiteral("续费会员"));
  }
  const Json* list = json::find(dataDic_, "list");
  QLabel* const labels[] = {label1_, label2_, label3_};
  for (int i = 0; i < 3; ++i) {
    if (!list || !list->is_array() || list->size() < 3)
      labels[i]->setText(QString::fromUtf8(kFixedFeatures[i]));
    else
      labels[i]->setText(recordText((*list)[i], "content"));
  }
}

void VIPStatusViewController::nextbtnClick() {
  platform::NavigationController* nav = navigationController();
  if (!nav) return;
  if (memberState_ == 1 || memberState_ == 3) {
    auto* buy = new BuyVipViewController();
    buy->setCommodityDic(dataDic_);
    buy->setVip(this);
    nav->pushViewController(buy, true);
  } else if (memberState_ == 2) {
    auto* dates = new VipSearchViewController();
    dates->setDataDic(dataDic_);
    nav->pushViewController(dates, true);
  }
}

void VIPStatusViewController::openPage(const char* page) {
  push(links::servicePage(QString::fromLatin1(page)));
}

void VIPStatusViewController::rightBtnClick() { openPage("seviceInfo"); }

void VIPStatusViewController::xieyiClick() { openPage("memberBuyHelp"); }
