// The table view with 100 rows against 10,000 rows: reloading, and scrolling
// one step at a time through the whole list. Rows get cells only while in
// sight, so the cells, the widgets and the memory a table holds should be
// the same for both sizes; only the table's row geometry (one number a row)
// grows with the rows.
//
// Counters: cells = row cells the table holds (in sight and pooled);
// widgets = all widgets inside the table; rss_kb = growth of the resident set
// since the table was made; peak_kb = the process's peak resident set.
// BM_OneWidgetPerRow shows, for scale, what making every row a widget costs.
#include "platform/TableView.h"

#include "ProcessMemory.h"

#include "Floors.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLabel>

#include <memory>

namespace {

using bench::statusKb;

// Rows like the shipping lists': a title, a caption and a picture place.
class Row : public platform::TableViewCell {
 public:
  Row() : platform::TableViewCell(QStringLiteral("row")) {
    caption = new QLabel(contentView());
    picture = new QWidget(contentView());
    textLabel();
  }
  QLabel* caption;
  QWidget* picture;

 protected:
  void layoutSubviews() override {
    platform::TableViewCell::layoutSubviews();
    picture->setGeometry(15, 15, 50, 50);
    caption->setGeometry(80, 44, 200, 20);
  }
};

class Rows : public platform::TableViewDataSource {
 public:
  explicit Rows(int n) : count(n) {}
  int numberOfRowsInSection(platform::TableView&, int) override { return count; }
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& t, platform::IndexPath ip) override {
    auto* cell = static_cast<Row*>(t.dequeueReusableCell(QStringLiteral("row")));
    if (!cell) cell = new Row();
    cell->textLabel()->setText(QStringLiteral("顺丰速运 %1").arg(ip.row));
    cell->caption->setText(QStringLiteral("95338"));
    return cell;
  }
  int count;
};

struct Fixture {
  explicit Fixture(int rows) : data(rows), baseKb(statusKb("VmRSS:")) {
    table.resize(375, 603);
    table.setRowHeight(80);
    table.setDataSource(&data);
    table.reloadData();
  }
  void report(benchmark::State& state) {
    // A table without cells drew nothing: whatever was timed was not the list.
    if (table.cellWidgetCount() == 0) state.SkipWithError("the table holds no cells");
    state.counters["cells"] = table.cellWidgetCount();
    state.counters["widgets"] = static_cast<double>(table.findChildren<QWidget*>().size());
    state.counters["rss_kb"] = static_cast<double>(statusKb("VmRSS:") - baseKb);
    state.counters["peak_kb"] = static_cast<double>(statusKb("VmHWM:"));
  }
  Rows data;
  long baseKb;
  platform::TableView table;
};

void BM_Reload(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) f.table.reloadData();
  f.report(state);
}

// One scroll step (a third of a screen) per iteration, back to the top at the end.
void BM_ScrollStep(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const double step = f.table.height() / 3.0;
  const double end = f.table.maximumContentOffset().y();
  double y = 0;
  for (auto _ : state) {
    y = y + step > end ? 0 : y + step;
    f.table.setContentOffset(QPointF(0, y));
  }
  f.report(state);
}

// A whole pass from the top to the bottom per iteration.
void BM_ScrollThrough(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const double step = f.table.height() / 3.0;
  const double end = f.table.maximumContentOffset().y();
  for (auto _ : state) {
    for (double y = 0; y <= end; y += step) f.table.setContentOffset(QPointF(0, y));
    f.table.setContentOffset(QPointF(0, 0));
  }
  state.SetItemsProcessed(state.iterations() * f.data.count);
  f.report(state);
}

// For scale: what one widget per row would cost (a row widget made and
// filled for every row at once, as a plain layout of widgets would do).
void BM_OneWidgetPerRow(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const long baseKb = statusKb("VmRSS:");
  long grownKb = 0;
  for (auto _ : state) {
    QWidget page;
    for (int r = 0; r < rows; ++r) {
      auto* row = new Row();
      row->setParent(&page);
      row->setGeometry(0, r * 80, 375, 80);
      row->textLabel()->setText(QStringLiteral("顺丰速运 %1").arg(r));
    }
    grownKb = std::max(grownKb, statusKb("VmRSS:") - baseKb);
    state.counters["widgets"] = static_cast<double>(page.findChildren<QWidget*>().size());
    if (page.findChildren<Row*>().size() != static_cast<qsizetype>(rows)) state.SkipWithError("not every row got its widget");
  }
  state.counters["rss_kb"] = static_cast<double>(grownKb);
}

BENCHMARK(BM_Reload)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollStep)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollThrough)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneWidgetPerRow)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Each figure at 10,000 rows against the same at 100 (per row where the
  // work grows with the rows: a pass through the list).
  return bench::runWithFloors(
      argc, argv,
      {{"BM_Reload/10000", "BM_Reload/100", "(goal: about 1)"},
       {"BM_ScrollStep/10000", "BM_ScrollStep/100", "(goal: about 1)"},
       {"BM_ScrollThrough/10000", "BM_ScrollThrough/100", "(per row; goal: about 1)", 100},
       {"BM_OneWidgetPerRow/10000", "BM_OneWidgetPerRow/100", "(per row, for scale)", 100}});
}
