// The views of the chat kit's message screen: the message list above the
// input bar, which grows by the panel it opens.
#include "outside/ChatToolbar.h"
#include "outside/MessageViewController.h"
#include "platform/Label.h"

#include <QLabel>

namespace outside {

namespace {
constexpr int kConnectionBarHeight = 32;
}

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
  connectionBar_ = new platform::Label(root);
  connectionBar_->setAlignment(Qt::AlignCenter);
  connectionBar_->setWordWrap(true);
  connectionBar_->setStyleSheet(QStringLiteral("background:#fdecea;color:#c62828;font-size:13px;padding:0 10px;"));
  connectionBar_->hide();
  layoutViews();
}

void MessageViewController::layoutViews() {
  if (!tableView_ || !chatToolbar_) return;
  const QRect area = view()->rect();
  const int barHeight = chatToolbar_->preferredHeight();
  chatToolbar_->setGeometry(0, area.height() - barHeight, area.width(), barHeight);
  // The list starts under the connection bar, so that no message hides behind it.
  const int top = connectionBar_ && !connectionBar_->isHidden() ? kConnectionBarHeight : 0;
  if (connectionBar_) connectionBar_->setGeometry(0, 0, area.width(), kConnectionBarHeight);
  tableView_->setGeometry(0, top, area.width(), area.height() - barHeight - top);
  // The screen takes its final size after it opened: its newest message stays in sight.
  keepNewestInSight();
}

}  // namespace outside
