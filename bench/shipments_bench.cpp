// The shipments screen with four tabs of 100 against four tabs of 10,000
// orders: scrolling each tab's list from top to bottom. Rows get cells only
// while in sight, so the cells and widgets the screen holds should be the
// same for both sizes; what grows with the orders is their records (the
// service's rows, kept for the life of the screen) and each list's row
// geometry.
//
// Each list is filled from a scripted reply to the screen's own request; a
// run whose lists hold no rows or no cells fails instead of measuring an
// empty screen. The floor of each figure is the same screen with 100 orders a
// tab, per order.
//
// Counters: rows = orders the four lists hold; cells = row cells the four
// lists hold (in sight and pooled);
// widgets = all widgets of the screen; rss_kb = growth of the resident set
// since before the screen was made; peak_kb = the process's peak resident set.
#include "platform/Config.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/BaseViewController.h"
#include "shipping/TrackViewController.h"
#include "support/devservice/DevService.h"
#include "support/devservice/ScriptedTransport.h"

#include "Floors.h"
#include "ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLoggingCategory>

namespace {

using bench::statusKb;

Json orders(int tab, int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i)
    list.push_back(Json{{"orderId", "VL" + std::to_string(tab * 100000 + i)}, {"postmunicipal", "深圳市"},
                        {"postname", "张小明"}, {"acceptancemunicipal", "上海市"}, {"acceptancename", "李华"},
                        {"expressNum", i % 3 ? "SF1402837465512" : ""}, {"providerName", "顺丰速运"},
                        {"providerColor", "#1A1A1A"}});
  return Json{{"pageIndex", 1}, {"pageTotal", 1}, {"list", list}};
}

struct Fixture {
  explicit Fixture(int perTab) : perTab(perTab), baseKb(statusKb("VmRSS:")) {
    platform::Config::setCurrent(devservice::developmentConfig());
    NetWork::resetForTesting();
    NetWork::getNetWork().setUserInfoDic(Json{{"memberId", "10086"}});
    window.setRootViewController(nav);
    window.show();
    shipments = new TrackViewController();
    nav->pushViewController(shipments, false);
    for (int tab = 0; tab < TrackViewController::kTabs; ++tab) {
      if (tab > 0) shipments->ZNPuisement()->selectTheSegument(tab);
      answerWhenAsked(orders(tab, perTab));
    }
  }
  ~Fixture() { NetWork::resetForTesting(); }

  // A request goes out once the envelope's cryptography is loaded, which
  // waits for the first frame: the reply answers it when it has been sent.
  void answerWhenAsked(const Json& page) {
    const QDeadlineTimer deadline(10000);
    while (service.pendingCount("1031") == 0 && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (service.pendingCount("1031") > 0) service.answer("1031", devservice::Reply::success(page));
    QCoreApplication::processEvents();
  }

  // What is wrong with the screen's lists; empty when every tab holds its
  // orders and its list has cells.
  std::string unfilled() const {
    for (int tab = 0; tab < TrackViewController::kTabs; ++tab) {
      if (shipments->rows(tab).size() != static_cast<std::size_t>(perTab))
        return "tab " + std::to_string(tab) + " holds " + std::to_string(shipments->rows(tab).size()) + " of " +
               std::to_string(perTab) + " orders";
      if (shipments->table(tab)->cellWidgetCount() == 0) return "tab " + std::to_string(tab) + " shows no cells";
    }
    return {};
  }

  void report(benchmark::State& state) {
    int cells = 0;
    std::size_t rows = 0;
    for (int tab = 0; tab < TrackViewController::kTabs; ++tab) {
      cells += shipments->table(tab)->cellWidgetCount();
      rows += shipments->rows(tab).size();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["cells"] = cells;
    state.counters["widgets"] = static_cast<double>(shipments->view()->findChildren<QWidget*>().size());
    state.counters["rss_kb"] = static_cast<double>(statusKb("VmRSS:") - baseKb);
    state.counters["peak_kb"] = static_cast<double>(statusKb("VmHWM:"));
  }
  int perTab;
  long baseKb;
  devservice::ScriptedTransport service;
  platform::Window window;
  platform::NavigationController* nav = new platform::NavigationController(new BaseViewController());
  TrackViewController* shipments = nullptr;
};

// A pass through all four lists, top to bottom a third of a screen at a time.
void BM_ShipmentsScrollThrough(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  if (const std::string wrong = f.unfilled(); !wrong.empty()) return state.SkipWithError(wrong.c_str());
  int offsets = 0;
  for (auto _ : state) {
    for (int tab = 0; tab < TrackViewController::kTabs; ++tab) {
      PullToRefreshTableView* table = f.shipments->table(tab);
      const double step = table->height() / 3.0;
      const double end = table->maximumContentOffset().y();
      for (double y = 0; y <= end; y += step, ++offsets) table->setContentOffset(QPointF(0, y));
      table->setContentOffset(QPointF(0, 0));
    }
  }
  // A list that cannot move was not scrolled.
  if (offsets < state.iterations() * TrackViewController::kTabs * 2) state.SkipWithError("the lists did not scroll");
  state.SetItemsProcessed(state.iterations() * TrackViewController::kTabs * state.range(0));
  f.report(state);
}

// Filling the four tabs (the replies read and the lists reloaded).
void BM_ShipmentsFill(benchmark::State& state) {
  for (auto _ : state) {
    Fixture f(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(f.shipments->rows(3).size());
    state.PauseTiming();
    f.report(state);
    const std::string wrong = f.unfilled();
    state.ResumeTiming();
    if (!wrong.empty()) return state.SkipWithError(wrong.c_str());
  }
}

BENCHMARK(BM_ShipmentsScrollThrough)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShipmentsFill)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The service client logs every reply whole: megabytes per fill.
  QLoggingCategory::setFilterRules(QStringLiteral("velko.*=false"));
  return bench::runWithFloors(
      argc, argv,
      {{"BM_ShipmentsScrollThrough/10000", "BM_ShipmentsScrollThrough/100", "(per order; goal: at most 1.5)", 100},
       {"BM_ShipmentsFill/10000/iterations:3", "BM_ShipmentsFill/100/iterations:3", "(per order)", 100}});
}
