// The point table's appends against the bare number conversion they are built on, and the
// grid fill that follows a long load.
#include "tools/harness/PointTable.h"
#include "toolkit/app/Registration.h"
#include "toolkit/data/BindDBGridLink.h"
#include "toolkit/data/BindScopeDB.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/DataSource.h"
#include "toolkit/data/FloatField.h"
#include "toolkit/data/StringField.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/rtl/NumberParsing.h"
#include "toolkit/rtl/ScopedDecimalSeparator.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kPoints = 1'000'000;

// Texts as GPX files write them, varied so no branch predictor learns one text.
struct PointTexts {
    std::vector<QString> lat, lon, ele, time;
    PointTexts()
    {
        for (int i = 0; i < 1000; ++i) {
            lat.push_back(QStringLiteral("41.%1").arg(377510 + i * 37));
            lon.push_back(QStringLiteral("-3.%1").arg(703800 + i * 53));
            ele.push_back(QStringLiteral("%1.%2").arg(600 + i % 97).arg(i % 10));
            time.push_back(QStringLiteral("2012-05-01T10:%1:%2Z").arg(i / 60 % 60, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0')));
        }
    }
};

const PointTexts& texts()
{
    static const PointTexts t;
    return t;
}

struct Table : PointTable {
    void load(int points)
    {
        const PointTexts& t = texts();
        tk::ScopedDecimalSeparator dot(u'.');
        table.createDataSet();
        for (int i = 0; i < points; ++i) {
            const std::size_t k = static_cast<std::size_t>(i % 1000);
            table.append();
            lat->setAsString(t.lat[k]);
            lon->setAsString(t.lon[k]);
            ele->setAsString(t.ele[k]);
            time->setAsString(t.time[k]);
            table.post();
        }
    }
};

// Baseline: the three number conversions alone, into a vector of doubles.
void BM_ParseBaseline(benchmark::State& state)
{
    const PointTexts& t = texts();
    for (auto _ : state) {
        std::vector<double> out;
        for (int i = 0; i < kPoints; ++i) {
            const std::size_t k = static_cast<std::size_t>(i % 1000);
            out.push_back(tk::parseDouble(t.lat[k], u'.').value_or(0));
            out.push_back(tk::parseDouble(t.lon[k], u'.').value_or(0));
            out.push_back(tk::parseDouble(t.ele[k], u'.').value_or(0));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ParseBaseline)->Unit(benchmark::kMillisecond);

// A million appends with four field assignments each, as the GPX load does them.
void BM_TableAppends(benchmark::State& state)
{
    for (auto _ : state) {
        Table t;
        t.load(kPoints);
        benchmark::DoNotOptimize(t.table.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_TableAppends)->Unit(benchmark::kMillisecond);

// The catch-up after a million-point load: field columns and the first 200 rows.
void BM_GridFillAfterLongLoad(benchmark::State& state)
{
    tk::registerToolkitClasses();
    tk::TComponent window;
    auto* t = new Table;
    t->load(kPoints);
    auto* source = new tk::TDataSource(&window);
    source->setDataSet(&t->table);
    auto* scope = new tk::TBindScopeDB(&window);
    scope->setDataSource(source);
    auto* grid = new tk::TStringGrid(&window);
    grid->setSize(672, 577);
    auto* link = new tk::TBindDBGridLink(&window);
    link->setGridControl(grid);
    link->setDataSource(scope);
    for (auto _ : state) {
        t->table.disableControls();
        t->table.enableControls();
        benchmark::DoNotOptimize(grid->rowCount());
    }
    state.counters["rows"] = grid->rowCount();
    delete link;
    delete t;
}
BENCHMARK(BM_GridFillAfterLongLoad)->Unit(benchmark::kMicrosecond);

} // namespace
