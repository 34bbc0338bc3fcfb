#include "account/PushStateViewController.h"

#include "account/AccountForms.h"
#include "platform/AppStyle.h"
#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPainter>

PushStateViewController::PushStateViewController() = default;
PushStateViewController::~PushStateViewController() = default;

void PushStateViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("消息通知")));
  fillScreenGrey(view());
  row_ = new PaintedView([](QPainter& p, const QRect& r) { p.fillRect(r, Qt::white); }, view());
  styledLabel(QStringLiteral("接收新消息通知"), platform::style::font(16), platform::style::textPrimary(), row_)
      ->setGeometry(16, 0, 200, 52);
  switchBtn_ = new account::SwitchView(row_);
  switchBtn_->setScale(0.8);
  viewDidLayoutSubviews();
}

void PushStateViewController::viewDidLayoutSubviews() {
  if (!row_) return;
  const int w = view()->width();
  row_->setGeometry(0, 12, w, 52);
  const QSize s = switchBtn_->sizeHint();
  switchBtn_->setGeometry(w - 16 - s.width(), (52 - s.height()) / 2, s.width(), s.height());
}
