// The bar of the customer-service chat: its title and its own back button.
#include "community/ChatViewController.h"

#include "platform/Button.h"
#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenArtwork.h"

void ChatViewController::_setupBarButtonItem() {
  loadScreenArtwork();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("客服")));
  backButton_ = platform::Button::withImage(QStringLiteral("icon_db_fanhui"), [this] { backAction(); });
  backButton_->setFixedSize(44, 44);
  navigationItem().setLeftBarButtonItem(std::make_unique<platform::BarButtonItem>(backButton_));
}
