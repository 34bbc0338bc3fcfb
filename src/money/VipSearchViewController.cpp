/*
 * Fills the purchase-dates screen: after the base load it sets the title and builds the card, then
 * writes the record's buyDate, price, expires and surplusDays into the four labels.
 */
#include "money/VipSearchViewController.h"

#include "money/RecordText.h"
#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"

#include <QLabel>

void VipSearchViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  buildViews();
  label1_->setText(recordText(dataDic_, "buyDate"));
  label2_->setText(QStringLiteral("%1元").arg(recordText(dataDic_, "price")));
  label3_->setText(recordText(dataDic_, "expires"));
  label4_->setText(QStringLiteral("提示:您当前还有%1天使用期限").arg(recordText(dataDic_, "surplusDays")));
}

void VipSearchViewController::viewDidLayoutSubviews() {
  // card_ stays null until viewDidLoad builds the views, so any layout pass before that is
  // skipped.
  if (card_) layoutViews();
}
