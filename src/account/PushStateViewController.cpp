/*
 * Shows the notification screen: viewDidLoad sets the title and builds the single switch row.
 */
#include "account/PushStateViewController.h"

#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"

PushStateViewController::PushStateViewController() = default;
PushStateViewController::~PushStateViewController() = default;

void PushStateViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("消息通知")));
  buildControls();
}
