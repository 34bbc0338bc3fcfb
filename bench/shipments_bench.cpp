// The shipments screen with four tabs of 100 against four tabs of 10,000
// orders: scrolling each tab's list from top to bottom. Rows get cells only
// while in sight, so the cells and widgets the screen holds should be the
// same for both sizes; what grows with the orders is their records (the
// service's rows, kept for the life of the screen) and each list's row
// geometry.
//
// Counters: cells = row cells the four lists hold (in sight and pooled);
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

#include "ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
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
  explicit Fixture(int perTab) : baseKb(statusKb("VmRSS:")) {
    platform::Config::setCurrent(devservice::developmentConfig());
    NetWork::resetForTesting();
    NetWork::getNetWork().setUserInfoDic(Json{{"memberId", "10086"}});
    window.setRootViewController(nav);
    window.show();
    shipments = new TrackViewController();
    nav->pushViewController(shipments, false);
    for (int tab = 0; tab < TrackViewController::kTabs; ++tab) {
      if (tab > 0) shipments->ZNPuisement()->selectTheSegument(tab);
      const Json page = orders(tab, perTab);
      while (service.pendingCount("1031") > 0) service.answer("1031", devservice::Reply::success(page));
    }
  }
  ~Fixture() { NetWork::resetForTesting(); }
  void report(benchmark::State& state) {
    int cells = 0;
    for (int tab = 0; tab < TrackViewController::kTabs; ++tab) cells += shipments->table(tab)->cellWidgetCount();
    state.counters["cells"] = cells;
    state.counters["widgets"] = static_cast<double>(shipments->view()->findChildren<QWidget*>().size());
    state.counters["rss_kb"] = static_cast<double>(statusKb("VmRSS:") - baseKb);
    state.counters["peak_kb"] = static_cast<double>(statusKb("VmHWM:"));
  }
  long baseKb;
  devservice::ScriptedTransport service;
  platform::Window window;
  platform::NavigationController* nav = new platform::NavigationController(new BaseViewController());
  TrackViewController* shipments = nullptr;
};

// A pass through all four lists, top to bottom a third of a screen at a time.
void BM_ShipmentsScrollThrough(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int tab = 0; tab < TrackViewController::kTabs; ++tab) {
      PullToRefreshTableView* table = f.shipments->table(tab);
      const double step = table->height() / 3.0;
      const double end = table->maximumContentOffset().y();
      for (double y = 0; y <= end; y += step) table->setContentOffset(QPointF(0, y));
      table->setContentOffset(QPointF(0, 0));
    }
  }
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
    state.ResumeTiming();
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
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
