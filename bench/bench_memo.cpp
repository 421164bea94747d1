// The path view with the text of a track of a million points: one line of some 38 MB.
//
// setText_and_first_page: taking the text and painting the first page of the 153 x 251 memo,
// against building the same text as a string (the baseline, measured in turn with it); the
// ratio should stay within 2. scroll_page_and_paint and jump_and_paint: one page down, or a
// jump to a place never shown before, and painting that page; each should stay within a
// display frame (16 ms). type_in_the_middle_and_paint shows what one keystroke costs there.

#include "toolkit/app/Form.h"
#include "toolkit/app/Registration.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/styles/StyleBook.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

using namespace tk;

namespace {

constexpr int kPoints = 1'000'000;

const char* const kMemoStyle = R"(object _1: TLayout
  object TLayout
    StyleName = 'memostyle'
    object TRectangle
      StyleName = 'background'
      Align = alContents
      HitTest = False
      Fill.Color = xFF333333
      Stroke.Kind = bkNone
      object TLayout
        StyleName = 'content'
        Align = alClient
      end
      object TScrollBar
        StyleName = 'vscrollbar'
        Align = alRight
        Width = 16
        Orientation = orVertical
      end
    end
    object TBrushObject
      StyleName = 'foreground'
      Brush.Color = xFFEAEAEA
    end
    object TBrushObject
      StyleName = 'selection'
      Brush.Color = x70F69E2D
    end
  end
end
)";

// The track shape's path read back as text: "M x,y " then "L x,y " per further point.
QString pathText(int points)
{
    QString s;
    s.reserve(qsizetype(points) * 40);
    for (int i = 0; i < points; ++i) {
        s += i == 0 ? QLatin1String("M ") : QLatin1String("L ");
        s += QString::number(41.3775100708008 + (i % 9973) * 1.0e-6, 'g', 15);
        s += u',';
        s += QString::number(0.982505977153778 + (i % 7919) * 1.0e-7, 'g', 15);
        s += u' ';
    }
    return s;
}

// The memo of the main window, alone on a window of its own size, painted into a picture.
struct MemoWindow {
    TForm form;
    TMemo* memo = nullptr;
    QImage picture{153, 251, QImage::Format_ARGB32_Premultiplied};

    MemoWindow()
    {
        registerToolkitClasses();
        auto* book = new TStyleBook(&form);
        book->setStyleText(QString::fromUtf8(kMemoStyle));
        form.setStyleBook(book);
        form.setClientSize(153, 251);
        memo = new TMemo(&form);
        memo->setParent(&form);
        memo->setBounds(0, 0, 153, 251);
        memo->setWordWrap(true);
        memo->needStyle();
    }
    void paint()
    {
        QPainter painter(&picture);
        form.paintClient(painter, QRect(0, 0, 153, 251));
    }
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> times)
{
    if (times.empty())
        return 0.0;
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

void BM_BuildPathText(benchmark::State& state)
{
    for (auto _ : state) {
        QString text = pathText(kPoints);
        benchmark::DoNotOptimize(text.constData());
    }
}

void BM_SetTextAndFirstPage(benchmark::State& state)
{
    MemoWindow w;
    std::vector<double> takes, baselines;
    for (auto _ : state) {
        state.PauseTiming();
        auto start = std::chrono::steady_clock::now();
        const QString text = pathText(kPoints);
        baselines.push_back(secondsSince(start));
        w.memo->clear();
        state.ResumeTiming();
        start = std::chrono::steady_clock::now();
        w.memo->setText(text);
        w.paint();
        takes.push_back(secondsSince(start));
    }
    const double take = median(takes), baseline = median(baselines);
    state.counters["take_and_paint_ms"] = take * 1e3;
    state.counters["baseline_ms"] = baseline * 1e3;
    state.counters["ratio_vs_baseline"] = baseline > 0 ? take / baseline : 0.0;
}

void BM_ScrollPageAndPaint(benchmark::State& state)
{
    MemoWindow w;
    w.memo->setText(pathText(kPoints));
    w.paint();
    const int page = w.memo->visibleRowCount();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w.memo->scrollBy(page);
        w.paint();
        frames.push_back(secondsSince(start));
    }
    state.counters["frame_ms"] = median(frames) * 1e3;
    state.counters["frame_budget_ms"] = 16.0;
}

// A jump to rows never laid out before (dragging the scroll bar's thumb) and painting there.
void BM_JumpAndPaint(benchmark::State& state)
{
    MemoWindow w;
    w.memo->setText(pathText(kPoints));
    w.paint();
    std::mt19937 random(1);
    std::uniform_int_distribution<std::int64_t> row(0, w.memo->rowCount() - 1);
    std::vector<double> frames;
    for (auto _ : state) {
        const std::int64_t target = row(random);
        const auto start = std::chrono::steady_clock::now();
        w.memo->scrollToRow(target);
        w.paint();
        frames.push_back(secondsSince(start));
    }
    state.counters["frame_ms"] = median(frames) * 1e3;
    state.counters["frame_budget_ms"] = 16.0;
}

// A character typed in the middle of the line and the page painted: the text is one string,
// so this moves half of it; reported to watch, not held to a budget.
void BM_TypeInTheMiddleAndPaint(benchmark::State& state)
{
    MemoWindow w;
    w.memo->setText(pathText(kPoints));
    w.form.setFocusedControl(w.memo);
    w.memo->setCaretPosition(w.memo->text().size() / 2);
    w.paint();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w.form.keyPressed(Qt::Key_X, QStringLiteral("x"), {});
        w.paint();
        frames.push_back(secondsSince(start));
    }
    state.counters["frame_ms"] = median(frames) * 1e3;
}

} // namespace

BENCHMARK(BM_BuildPathText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SetTextAndFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScrollPageAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeInTheMiddleAndPaint)->Unit(benchmark::kMillisecond);
