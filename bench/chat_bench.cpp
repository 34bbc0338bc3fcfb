// Opening the customer-service chat on a conversation of 100 against 10,000
// messages. The screen loads a page of the newest messages and the list has
// cells only for the rows in sight, so opening should cost the same for both
// sizes; the messages themselves live in the client's store either way.
//
// A message arriving in an open chat showing 100 against 10,000 rows (a
// conversation read back to its start, or a flood): the new row is measured
// and shown and the list stays at its end, which should cost the same for
// both sizes. Each run delivers a fixed 200 messages, so the floor's chat
// grows from 100 to 300 rows while it is measured.
//
// Counters: rows = rows the screen shows; cells = message cells the list
// holds; widgets = all widgets of the screen; rss_kb = growth of the resident
// set while the screen opened.
#include "community/ChatViewController.h"
#include "outside/FakeClients.h"
#include "outside/InstantMessagingClient.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "shell/BaseViewController.h"

#include "ProcessMemory.h"

#include "Floors.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLoggingCategory>

namespace {

constexpr long long kStart = 1765713600000;
constexpr long long kApart = 30000;  // within a minute: no time label between messages

outside::ImMessage message(int i) {
  outside::ImMessage m;
  m.messageId = "m" + std::to_string(i);
  m.conversationId = "kefu";
  m.direction = i % 2 ? outside::ImMessageDirection::Receive : outside::ImMessageDirection::Send;
  m.text = "第" + std::to_string(i) + "条消息：您好，请问我的快递到哪了？";
  m.timestamp = kStart + i * kApart;
  return m;
}

std::vector<outside::ImMessage> conversation(int count) {
  std::vector<outside::ImMessage> history;
  for (int i = 0; i < count; ++i) history.push_back(message(i));
  return history;
}

// A conversation of `count` messages in the client's store, and a window
// with a navigation stack to open the chat on.
struct Scene {
  explicit Scene(int count) : history(conversation(count)) {
    clients.im.importMessages(history);
    window.resize(375, 667);
    window.setRootViewController(nav);
    window.show();
  }
  outside::ScopedFakeClients clients;
  std::vector<outside::ImMessage> history;
  platform::Window window;
  platform::NavigationController* nav = new platform::NavigationController(new BaseViewController());
};

void BM_ChatOpen(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  platform::NavigationController* nav = scene.nav;
  long rssKb = 0;
  std::size_t rows = 0;
  int cells = 0;
  ChatViewController* chat = nullptr;
  for (auto _ : state) {
    const long before = bench::statusKb("VmRSS:");
    chat = new ChatViewController("kefu", outside::ConversationType::Chat);
    nav->pushViewController(chat, false);
    QCoreApplication::processEvents();
    rssKb = bench::statusKb("VmRSS:") - before;
    state.PauseTiming();
    rows = chat->dataArray.size();
    cells = chat->tableView()->cellWidgetCount();
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["cells"] = cells;
    state.counters["widgets"] = static_cast<double>(chat->view()->findChildren<QWidget*>().size());
    nav->popViewController(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["rss_kb"] = static_cast<double>(rssKb);
  // An open that showed no messages measured an empty screen.
  if (rows == 0 || cells == 0) state.SkipWithError("the chat opened without rows or cells");
}

// One message arriving while the chat is open and in sight, read to its end.
void BM_ChatMessageArrives(benchmark::State& state) {
  const int shown = static_cast<int>(state.range(0));
  Scene scene(shown);
  const std::vector<outside::ImMessage>& history = scene.history;
  auto* chat = new ChatViewController("kefu", outside::ConversationType::Chat);
  scene.nav->pushViewController(chat, false);
  QCoreApplication::processEvents();
  // The whole conversation on screen, as after reading it back to its start.
  chat->messsagesSource = history;
  chat->messageTimeIntervalTag = -1;
  chat->dataArray = chat->formatMessages(history);
  platform::TableView* table = chat->tableView();
  table->reloadData();
  table->setContentOffset(table->maximumContentOffset());
  QCoreApplication::processEvents();
  const std::size_t rowsBefore = chat->dataArray.size();
  int next = shown;
  for (auto _ : state) {
    const outside::ImMessage arriving = message(next++);
    scene.clients.im.importMessages({arriving});
    scene.clients.im.forEachChatManagerDelegate(
        [&](outside::ImChatManagerDelegate& d) { d.messagesDidReceive({arriving}); });
    QCoreApplication::processEvents();
  }
  // Every message got its row, the table knows of it, the list stayed at its
  // end and shows the newest message.
  const std::size_t added = chat->dataArray.size() - rowsBefore;
  const int last = static_cast<int>(chat->dataArray.size()) - 1;
  const auto newest = chat->modelAt(last);
  state.counters["rows"] = static_cast<double>(chat->dataArray.size());
  state.counters["cells"] = table->cellWidgetCount();
  if (added != static_cast<std::size_t>(state.iterations()))
    state.SkipWithError("not every message that arrived got its row");
  else if (table->numberOfRowsInSection(0) != last + 1)
    state.SkipWithError("the table does not hold the rows that arrived");
  else if (table->contentOffset().y() < table->maximumContentOffset().y() - 1)
    state.SkipWithError("the chat left its end");
  else if (!newest || newest->message.messageId != "m" + std::to_string(next - 1) || !table->cellForRowAtIndexPath({0, last}))
    state.SkipWithError("the newest message is not in sight");
}

BENCHMARK(BM_ChatOpen)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatMessageArrives)->Arg(100)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLoggingCategory::setFilterRules(QStringLiteral("velko.*=false"));
  return bench::runWithFloors(argc, argv,
                              {{"BM_ChatOpen/10000", "BM_ChatOpen/100", "(the floor: 100 messages; goal: about 1)"},
                               {"BM_ChatMessageArrives/10000/iterations:200", "BM_ChatMessageArrives/100/iterations:200",
                                "(per message; the floor: 100 rows; goal: at most 1.5)"}});
}
