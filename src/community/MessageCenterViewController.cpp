/*
 * Runs the message centre. The entries are built once, at load. On each appearance the screen asks
 * the service for the unread counts (1018), and showCounts sets the three badges from the reply.
 * After that it lays the badges out again, because their width follows their text. Each entry
 * pushes the screen that links makes for it.
 */
#include "community/MessageCenterViewController.h"

#include "community/CommunityLinks.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenLinks.h"

#include <QLabel>
#include <QPointer>

MessageCenterViewController::MessageCenterViewController() = default;

void MessageCenterViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  buildEntries();
}

void MessageCenterViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  QPointer<MessageCenterViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1018"}, {"memberId", NetWork::getNetWork().memberId()}},
      [self](const Json& counts) {
        if (self) self->showCounts(counts);
      },
      nullptr);
}

void MessageCenterViewController::showCounts(const Json& counts) {
  // Each key of the reply is paired with the badge of its entry, so one loop serves all three.
  const std::pair<const char*, QLabel*> badges[] = {
      {"orderMsgtotal", orderNumLabel_}, {"systemMsgtotal", sysNumLabel_}, {"transctionMsgtotal", paymentNum_}};
  for (const auto& [key, badge] : badges) {
    // Only a count above zero shows the badge; zero, or a missing key read as zero, hides it.
    if (json::intValue(counts, key) > 0) {
      // The count as the service sent it.
      badge->setText(QString::fromStdString(json::stringValue(counts, key)));
      badge->show();
    } else {
      badge->hide();
    }
  }
  // Badge widths follow their new text, so the layout is redone.
  viewDidLayoutSubviews();
}

void MessageCenterViewController::kuaijianClick() { push(links::orderMessages()); }

void MessageCenterViewController::xitongClick() { push(links::systemMessages()); }

void MessageCenterViewController::paymentClick() { push(links::billMessages()); }

void MessageCenterViewController::kefuClick() { push(links::customerServiceChat()); }

