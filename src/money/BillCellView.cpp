/*
 * Lays out a white caption/value row with a one-point separator along its bottom and an optional
 * avatar just inside the right margin. Both loadDataWithStr forms set the texts and the avatar
 * width, 0 or 30, and then relayout. A resize relayouts as well. A tap on the transparent button
 * over the avatar calls back through the weak bill pointer.
 */
#include "money/BillCellView.h"

#include <QLabel>
#include <QPainter>

#include "money/BillDetailViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"

BillCellView::BillCellView(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  label1_ = styledLabel(QString(), platform::style::font(14), QColor(150, 150, 150), this);
  label2_ =
      styledLabel(QString(), platform::style::font(14), QColor(51, 51, 51), this, Qt::AlignRight | Qt::AlignVCenter);
  // Shows the default face picture and stays hidden until the avatar form of loadDataWithStr runs.
  faceIV_ = new platform::ImageView(QStringLiteral("icon_sy_grzx_mrtx"), this);
  faceIV_->hide();
  faceBtn_ = new platform::Button(this);
  faceBtn_->addTarget([this] { faceBtnClick(); });
  faceBtn_->hide();
  // The separator has no member, so layoutViews finds it by this object name.
  auto* line = new PaintedView([](QPainter& p, const QRect& r) { p.fillRect(r, platform::style::separator()); }, this);
  line->setObjectName(QStringLiteral("rowLine"));
}

void BillCellView::setBill(BillDetailViewController* bill) { bill_ = bill; }

// Both forms set every part of the row, so a row loaded again with the
// other form shows nothing of its former load.
void BillCellView::loadDataWithStr(const QString& caption, const QString& value) {
  label1_->setText(caption);
  label2_->setText(value);
  imageWidth_ = 0;
  faceIV_->hide();
  faceBtn_->hide();
  layoutViews();
}

void BillCellView::loadDataWithStr(const QString& caption, const QString& value, const QString& faceUrl) {
  label1_->setText(caption);
  label2_->setText(value);
  imageWidth_ = kAvatarWidth;
  platform::setImageWithURL(faceIV_, faceUrl, QStringLiteral("icon_sy_grzx_mrtx"));
  faceIV_->setCornerRadius(7);
  faceIV_->show();
  faceBtn_->show();
  layoutViews();
}

void BillCellView::faceBtnClick() {
  // If the detail screen is gone, or is not a bill detail, the tap does nothing.
  if (auto* bill = qobject_cast<BillDetailViewController*>(bill_.data())) bill->faceCallBack();
}

void BillCellView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutViews();
}

// Example with width 375 and height 42, with an avatar: the avatar spans 329 to 359 at y 6, and
// the value spans 110 to 321 (329 - 8 - 110 = 211 wide). Without an avatar the value is 249 wide
// and ends at 359.
void BillCellView::layoutViews() {
  const int w = width(), h = height();
  label1_->setGeometry(16, 0, 90, h);
  const int valueRight = w - 16;
  const int faceX = valueRight - imageWidth_;
  faceIV_->setGeometry(faceX, (h - kAvatarWidth) / 2, imageWidth_, kAvatarWidth);
  // The button takes the avatar's exact frame, so it shrinks to nothing along with the avatar.
  faceBtn_->setGeometry(faceIV_->geometry());
  const int valueWidth = faceX - (imageWidth_ ? 8 : 0) - 110;
  label2_->setGeometry(110, 0, valueWidth, h);
  if (QWidget* line = findChild<QWidget*>(QStringLiteral("rowLine"))) line->setGeometry(16, h - 1, w - 16, 1);
}
