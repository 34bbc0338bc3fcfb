// Opening the customer-service chat on a conversation of 100 against 10,000
// messages. The screen loads a page of the newest messages and the list has
// cells only for the rows in sight, so opening should cost the same for both
// sizes; the messages themselves live in the client's store either way.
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

void BM_ChatOpen(benchmark::State& state) {
  outside::ScopedFakeClients clients;
  std::vector<outside::ImMessage> history;
  const long long start = 1765713600000;
  for (int i = 0; i < state.range(0); ++i) {
    outside::ImMessage m;
    m.messageId = "m" + std::to_string(i);
    m.conversationId = "kefu";
    m.direction = i % 2 ? outside::ImMessageDirection::Receive : outside::ImMessageDirection::Send;
    m.text = "第" + std::to_string(i) + "条消息：您好，请问我的快递到哪了？";
    m.timestamp = start + i * 30000LL;
    history.push_back(std::move(m));
  }
  clients.im.importMessages(history);
  platform::Window window;
  window.resize(375, 667);
  auto* nav = new platform::NavigationController(new BaseViewController());
  window.setRootViewController(nav);
  window.show();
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

BENCHMARK(BM_ChatOpen)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLoggingCategory::setFilterRules(QStringLiteral("velko.*=false"));
  return bench::runWithFloors(argc, argv,
                              {{"BM_ChatOpen/10000", "BM_ChatOpen/100", "(the floor: 100 messages; goal: about 1)"}});
}
