/*
 * Fills the reward pop-up from a bill row and handles its two buttons. Close hides the pop-up and
 * defers its deletion; share hides the card and, when links::rewardSharePanel returns a panel,
 * lays that panel over the pop-up.
 */
#include "community/RewardInfoView.h"

#include "community/CommunityLinks.h"
#include "platform/ModalLayer.h"

#include <QLabel>

RewardInfoView::RewardInfoView(QWidget* parent) : QWidget(parent) {
  build();
  platform::makeModal(this, {.escape = [this] { closeSelfBtnClick(); }});
}

void RewardInfoView::loadDataWithDic(const Json& row) {
  dicData_ = row;
  label1_->setText(QString::fromStdString(json::stringValue(row, "expensesName")));
  // The amount string is followed by 元, so an amount of "5" shows 5元.
  label2_->setText(QStringLiteral("%1元").arg(QString::fromStdString(json::stringValue(row, "amount"))));
}

void RewardInfoView::closeSelfBtnClick() {
  hide();
  deleteLater();
}

void RewardInfoView::gotoShareViewClick() {
  // A second share while the panel exists does nothing.
  if (panel_) return;
  bigView_->hide();
  // The panel draws no dimming of its own: the pop-up's stays; closing it
  // closes the pop-up.
  panel_ = links::rewardSharePanel(dicData_, strTag_ == QLatin1String("1") ? strTag_ : QString(), this);
  if (!panel_) return;
  panel_->setGeometry(rect());
  panel_->show();
  panel_->raise();
}
