/*
 * Builds a message page. viewDidLoad sets the title header, greys the screen and makes the card,
 * and adds a coloured button wired to the virtual buttonClick only when the button title is not
 * null; layout then places both across the view's width.
 */
#include "money/MessagePageViewController.h"

#include "money/MoneyForms.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenLook.h"

MessagePageViewController::MessagePageViewController(QString title, QString heading, QString detail,
                                                     QString buttonTitle)
    : title_(std::move(title)),
      heading_(std::move(heading)),
      detail_(std::move(detail)),
      buttonTitle_(std::move(buttonTitle)) {}

void MessagePageViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(title_));
  fillScreenGrey(view());
  card_ = moneyforms::messageCard(heading_, detail_, view());
  // An empty but non-null title still gives a button; only a default-constructed QString gives
  // none.
  if (!buttonTitle_.isNull()) button_ = moneyforms::colourButton(buttonTitle_, view(), [this] { buttonClick(); });
  // Called directly so the card and button have frames at once, without waiting for a layout pass.
  viewDidLayoutSubviews();
}

void MessagePageViewController::viewDidLayoutSubviews() {
  if (card_) moneyforms::layoutMessage(card_, button_, view()->width());
}

void MessagePageViewController::popToRoot() {
  if (platform::NavigationController* nav = navigationController()) nav->popToRootViewController(true);
}
