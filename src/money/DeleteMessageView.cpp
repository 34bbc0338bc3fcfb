/*
 * Asks whether to delete a bank card, in a box over a dimmed backdrop. Cancel, delete and Escape
 * all lead to removeSelf, which closes the view. The box and its children are placed in
 * resizeEvent, so the view needs a size before it shows correctly.
 */
#include "money/DeleteMessageView.h"

#include <QLabel>

#include "money/MoneyForms.h"
#include "money/MoneyLook.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ModalLayer.h"
#include "shell/PaintedView.h"

DeleteMessageView::DeleteMessageView(QWidget* parent) : QWidget(parent) {
  dim_ = moneylook::backdrop(0.45, this);
  box_ = moneylook::panel(this, 8);
  QLabel* text = styledLabel(QStringLiteral("确定要删除这张银行卡吗？"), platform::style::font(16),
                             platform::style::textPrimary(), box_, Qt::AlignCenter);
  // The name lets resizeEvent find the label, which has no member of its own.
  text->setObjectName(QStringLiteral("question"));
  cancel_ = new platform::Button(box_);
  cancel_->setTitle(QStringLiteral("取消"));
  cancel_->setTitleColor(platform::style::textSecondary());
  cancel_->setTitleFont(platform::style::font(16));
  cancel_->addTarget([this] { disMissMySelf(); });
  confirm_ = moneyforms::colourButton(QStringLiteral("删除"), box_, [this] { confirmBtnClick(); });
  // Return deletes nothing: only a tap on the button does.
  platform::makeModal(this, {.escape = [this] { disMissMySelf(); }});
}

void DeleteMessageView::disMissMySelf() { removeSelf(); }
void DeleteMessageView::confirmBtnClick() { removeSelf(); }

void DeleteMessageView::removeSelf() {
  hide();
  // deleteLater waits until the button's click handler has returned before the view is destroyed.
  deleteLater();
}

void DeleteMessageView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  dim_->setGeometry(rect());
  const int bw = 280, bh = 150;
  // The 280×150 box is centred and lifted 40. On a 375×667 view it sits at x 47, y 218.
  box_->setGeometry((width() - bw) / 2, (height() - bh) / 2 - 40, bw, bh);
  box_->findChild<QLabel*>(QStringLiteral("question"))->setGeometry(0, 24, bw, 40);
  cancel_->setGeometry(20, 90, 110, 40);
  confirm_->setGeometry(150, 90, 110, 40);
}
