// The views of the chat kit's message screen: the message list above the
// input bar, which grows by the panel it opens.
#include "outside/ChatToolbar.h"
#include "outside/MessageViewController.h"

namespace outside {

void MessageViewController::buildViews() {
  QWidget* root = view();
  QPalette p = root->palette();
  p.setColor(QPalette::Window, QColor(0xeb, 0xeb, 0xeb));
  root->setPalette(p);
  root->setAutoFillBackground(true);
  tableView_ = new platform::TableView(root);
  tableView_->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
  tableView_->setBackgroundColor(QColor(0xeb, 0xeb, 0xeb));
  tableView_->setAllowsSelection(false);
  tableView_->setAlwaysBounceVertical(true);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  chatToolbar_ = new ChatToolbar(conversation_ ? conversation_->type() : ConversationType::Chat, root);
  layoutViews();
}

void MessageViewController::layoutViews() {
  if (!tableView_ || !chatToolbar_) return;
  const QRect area = view()->rect();
  const int barHeight = chatToolbar_->preferredHeight();
  chatToolbar_->setGeometry(0, area.height() - barHeight, area.width(), barHeight);
  tableView_->setGeometry(0, 0, area.width(), area.height() - barHeight);
}

}  // namespace outside
