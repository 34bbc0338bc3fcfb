/*
 * Builds a scrolling withdrawal form: a painted background with an amount row and a mobile number
 * row, and an apply button that pushes the success page. The controller filters both fields' focus
 * events. It scrolls the form up on short screens while a field is edited, and back to the top
 * when focus leaves.
 */
#include "money/ApplyForViewController.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

#include "money/ApplySuccessViewController.h"
#include "money/MoneyForms.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "shell/NavHeadView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

namespace {
constexpr int kFormHeight = 260;
}

ApplyForViewController::ApplyForViewController() = default;

void ApplyForViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  fillScreenGrey(view());
  addViewClickHidKeyBorad();
  const int w = view()->width();
  scrollView_ = new platform::ScrollView(view());
  // One white block 97 high from y 15, with a separator at y 63 between the rows placed at y 15
  // and y 64.
  backView_ = new PaintedView([](QPainter& p, const QRect& r) {
    p.fillRect(r, screenGrey());
    p.fillRect(QRect(0, 15, r.width(), 97), Qt::white);
    p.fillRect(QRect(16, 15 + 48, r.width() - 16, 1), platform::style::separator());
  });
  backView_->resize(w, kFormHeight);
  moneyCountTF_ = moneyforms::formRow(QStringLiteral("提现金额"), QStringLiteral("请输入提现金额"), backView_, 15, w);
  telNumberTF_ = moneyforms::formRow(QStringLiteral("手机号"), QStringLiteral("请输入手机号"), backView_, 15 + 49, w);
  // Focus events of both fields reach eventFilter, which turns them into the begin and end editing
  // calls.
  for (QLineEdit* f : {moneyCountTF_, telNumberTF_}) f->installEventFilter(this);
  apply_ = moneyforms::colourButton(QStringLiteral("立即申请"), backView_, [this] { applyForNowClick(); });
  // Below the white block: 15 + 97 + 32 = 144 from the top, inset 24 on each side.
  apply_->setGeometry(24, 15 + 97 + 32, w - 48, 44);
  scrollView_->addSubview(backView_);
  // The scrollable content is exactly the form, kFormHeight high.
  scrollView_->setContentSize(QSizeF(backView_->width(), backView_->height()));
  viewDidLayoutSubviews();
}

void ApplyForViewController::viewDidLayoutSubviews() {
  if (scrollView_) scrollView_->setGeometry(view()->rect());
}

bool ApplyForViewController::eventFilter(QObject* watched, QEvent* event) {
  if (auto* field = qobject_cast<QLineEdit*>(watched)) {
    if (event->type() == QEvent::FocusIn)
      textFieldShouldBeginEditing(field);
    else if (event->type() == QEvent::FocusOut)
      textFieldShouldEndEditing();
  }
  // The base filter's answer is returned, so the focus events still reach the fields.
  return BaseViewController::eventFilter(watched, event);
}

bool ApplyForViewController::textFieldShouldBeginEditing(QLineEdit* field) {
  const int screenHeight = platform::mainScreenBounds().height();
  // A screen 480 high scrolls up 100 for either field; one 568 high scrolls 20 only for the phone
  // field; other heights do not scroll.
  if (screenHeight == 480)
    scrollView_->setContentOffset(QPointF(0, 100), true);
  else if (screenHeight == 568 && field == telNumberTF_)
    scrollView_->setContentOffset(QPointF(0, 20), true);
  return true;
}

bool ApplyForViewController::textFieldShouldEndEditing() {
  scrollView_->setContentOffset(QPointF(0, 0), true);
  return true;
}

void ApplyForViewController::applyForNowClick() {
  if (platform::NavigationController* nav = navigationController())
    nav->pushViewController(new ApplySuccessViewController(), true);
}
