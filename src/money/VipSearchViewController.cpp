#include "money/VipSearchViewController.h"

#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"

#include <QLabel>

namespace {

QString textOf(const Json& record, const char* key) {
  return QString::fromStdString(json::readString(record, key).value_or(""));
}

}  // namespace

void VipSearchViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  buildViews();
  label1_->setText(textOf(dataDic_, "buyDate"));
  label2_->setText(QStringLiteral("%1元").arg(textOf(dataDic_, "price")));
  label3_->setText(textOf(dataDic_, "expires"));
  label4_->setText(QStringLiteral("提示:您当前还有%1天使用期限").arg(textOf(dataDic_, "surplusDays")));
}

void VipSearchViewController::viewDidLayoutSubviews() {
  if (card_) layoutViews();
}
