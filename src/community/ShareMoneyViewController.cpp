/*
 * viewDidLoad builds the teaser's views, shows a progress overlay and asks for businessType 1063,
 * whose reply fills the three labels. layoutViews then takes frames from framesFor when the screen
 * matches a known size, and uses its own frames otherwise.
 */
#include "community/ShareMoneyViewController.h"

#include "community/ShareRecord.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenLinks.h"

#include <QLabel>
#include <QPointer>

ShareMoneyViewController::ShareMoneyViewController() = default;
ShareMoneyViewController::~ShareMoneyViewController() = default;

std::optional<ShareMoneyViewController::Frames> ShareMoneyViewController::framesFor(int boundsHeight, QSize mode) {
  // The caller passes twice the bounds: 375 by 667 becomes 750 by 1334 and picks the middle set. A
  // bounds height of 480 picks the smallest set whatever the mode. A size matching none, such as
  // 828 by 1472, gives nullopt.
  if (boundsHeight == 480 || mode == QSize(640, 1136))
    return Frames{QRect(65, 175, 195, 70), QRect(65, 263, 195, 70), QRect(65, 353, 195, 70)};
  if (mode == QSize(750, 1334))
    return Frames{QRect(75, 204, 225, 80), QRect(75, 309, 225, 80), QRect(75, 414, 225, 80)};
  if (mode == QSize(1125, 2001) || mode == QSize(1242, 2208))
    return Frames{QRect(83, 225, 250, 90), QRect(83, 342, 250, 90), QRect(83, 457, 250, 90)};
  return std::nullopt;
}

void ShareMoneyViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  buildViews();
  showHudInView(view(), QString());
  QPointer<ShareMoneyViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1063"}},
      [self](const Json& payload) {
        // The reply can arrive after the screen is gone; the QPointer then reads null and the
        // reply is dropped.
        if (!self) return;
        self->hideHud();
        const char* keys[3] = {"ShareMoneyOne", "ShareMoneyTwo", "ShareMoneyThree"};
        for (int i = 0; i < 3; ++i) self->labels_[i]->setText(community::text(payload, keys[i]));
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
  layoutViews();
}

void ShareMoneyViewController::viewDidLayoutSubviews() {
  // layoutViews needs the views that buildViews makes; before that there is nothing to place.
  if (background_) layoutViews();
}

void ShareMoneyViewController::makeMoneyClick() {
  if (platform::NavigationController* nav = navigationController()) nav->pushViewController(links::membershipStatus(), true);
}
