#pragma once
// The customer-service chat on a navigation stack in a window, with the
// scriptable messaging client, instant animations and a recorder of alerts.
#include "community/ChatViewController.h"
#include "outside/ChatToolbar.h"
#include "outside/FakeClients.h"
#include "outside/InstantMessagingClient.h"
#include "outside/MessageCell.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/MenuController.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "platform/Scheduler.h"
#include "platform/Window.h"
#include "shell/BaseViewController.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace chattest {

// A fixed moment for the messages of a test; time labels need only the gaps.
inline constexpr long long kNoon = 1765713600000;

inline outside::ImMessage fromKefu(std::string id, std::string text, long long at, Json ext = Json::object()) {
  outside::ImMessage m;
  m.messageId = std::move(id);
  m.conversationId = "kefu";
  m.from = "kefu";
  m.direction = outside::ImMessageDirection::Receive;
  m.text = std::move(text);
  m.ext = std::move(ext);
  m.timestamp = at;
  m.status = outside::ImMessageStatus::Succeed;
  return m;
}

class ChatTest : public ::testing::Test {
 protected:
  ChatTest() { testsupport::resetHome(); }
  ~ChatTest() override { closeScreens(); }
  // Closes the stack and the chat now. A chat screen tells the messaging
  // client when it goes, so a test that installs a client of its own closes
  // the screens while that client is still there.
  void closeScreens() {
    platform::MenuController::sharedMenuController().setMenuVisible(false);
    if (chat && !chat->parent()) delete chat;
    delete stack;
    stack = nullptr;
    settle();
  }
  // Opens the chat as its callers do; sliding in (under real timings) as the application pushes it.
  void open(bool sliding = false) {
    chat = new ChatViewController("kefu", outside::ConversationType::Chat);
    window.resize(375, 667);
    window.setRootViewController(stack);
    window.show();
    stack->pushViewController(chat, sliding);
    settle();
  }
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The texts of the hints showing on the window.
  QStringList hints() const {
    QStringList texts;
    for (QWidget* w : window.overlays())
      if (auto* hud = qobject_cast<platform::ProgressHud*>(w); hud && hud->isShowing()) texts << hud->labelText();
    return texts;
  }
  // The open chat as someone without a chat account has it: no one's
  // messages, a bar saying that signing in comes first, and a line sent says
  // the same (the line "有人吗").
  void expectVisitorsChat() {
    EXPECT_EQ(rowCount(), 0);
    ASSERT_TRUE(chat->connectionBar()->isVisibleTo(chat->view()));
    EXPECT_EQ(chat->connectionBar()->text(), QStringLiteral("请先登录，登录后才能聊天"));
    toolbar().inputTextView()->setText(QStringLiteral("有人吗"));
    toolbar().sendTypedText();
    EXPECT_TRUE(hints().contains(QStringLiteral("请先登录，登录后才能聊天"))) << hints().join(' ').toStdString();
  }
  outside::ChatToolbar& toolbar() const { return *chat->chatToolbar(); }
  int rowCount() const { return static_cast<int>(chat->dataArray.size()); }
  bool isLabel(int row) const { return std::holds_alternative<QString>(chat->dataArray.at(row)); }
  // The row of the n-th message shown (0: the oldest).
  int messageRow(int n) const {
    for (int row = 0; row < rowCount(); ++row)
      if (!isLabel(row) && n-- == 0) return row;
    return -1;
  }

  platform::ScopedInstantAnimations instant;
  platform::ManualScheduler clock;
  platform::ScopedScheduler scopedClock{clock};
  outside::ScopedFakeClients clients;
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  platform::Window window;
  platform::NavigationController* stack = new platform::NavigationController(new BaseViewController());
  QPointer<ChatViewController> chat;
};

}  // namespace chattest
