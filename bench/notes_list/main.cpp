// Frame cost of the open notifications list at scale 2: a model change rebuilds, lays out and paints
// the list at its width, with about 3.3 notes per group, one group fanned out and some texts open.
// The counter "shown" is the number of cards the list holds; the frame's cost should follow it.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <cmath>

#include "island/core/time_source.h"
#include "island/kit/stage.h"
#include "island/model/island.h"
#include "island/notes/notes_view.h"

namespace {

using namespace ostrel;

constexpr double kScale = 2;
constexpr double kWidth = 460;

// count notes in count × 0.3 groups, newest first; every third group answerable, every fifth text long.
QList<NoteInfo> sampleNotes(int count, double now) {
    const int groups = std::max(1, int(std::lround(count * 0.3)));
    QList<NoteInfo> notes;
    for (int i = 0; i < count; ++i) {
        const int g = i % groups;
        NoteInfo n;
        n.key = QStringLiteral("n%1").arg(i);
        n.app = QStringLiteral("App %1").arg(g);
        n.title = QStringLiteral("Sender %1").arg(g);
        n.reply = g % 3 == 0;
        n.text = i % 5 == 0 ? QStringLiteral("A longer message that runs well past the single line of a card, so "
                                             "that it is cut and offers the rest, number %1")
                                  .arg(i)
                            : QStringLiteral("Short message %1").arg(i);
        n.color = QColor::fromHsv((g * 37) % 360, 160, 220);
        n.at = now - 60.0 * i;
        notes << n;
    }
    return notes;
}

int shownCards(const Island& m) {
    int shown = 0;
    for (const Island::NoteGroup& g : m.noteGroups()) shown += m.fanApp.get() == g.app ? int(g.items.size()) : 1;
    return shown;
}

// The open list of count notes on a stage of the list's width, with an image to paint it into.
struct OpenList {
    explicit OpenList(int count) {
        m.notes = sampleNotes(count, time.wallTime());
        groups = m.noteGroups();
        m.fanApp = groups.at(1).app;  // a group of several notes
        QSet<QString> open;
        for (int i = 0; i < m.notes->size(); i += 7) open.insert(m.notes->at(i).key);
        m.openKeys = open;
        m.notesOpen = true;
        const QSizeF size = stage.size();
        image = QImage(int(std::ceil(size.width() * kScale)), int(std::ceil(size.height() * kScale)),
                       QImage::Format_ARGB32_Premultiplied);
    }
    void paint() {
        image.fill(Qt::transparent);
        QPainter p(&image);
        stage.paint(p, kScale);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }

    ScopedVirtualTime time;
    Island m;
    QList<Island::NoteGroup> groups;
    kit::Stage stage{[this] { return kit::View(NotesView(m)).background(kit::Color::black()); },
                     QSizeF(kWidth, kit::unset)};
    QImage image;
};

// Each iteration one animation frame: a full layout pass at the list's width and the paint of the
// whole list.
void BM_NotesListLayoutAndPaint(benchmark::State& state) {
    OpenList list(int(state.range(0)));
    for (auto _ : state) {
        list.stage.setSize(QSizeF(kWidth, kit::unset));
        list.paint();
    }
    state.counters["shown"] = shownCards(list.m);
}

// Each iteration one change that the list draws, with the rebuild and layout it causes and the
// paint: the pointer moving from one card to another. Its hover animation is finished untimed.
void BM_NotesListHoverChange(benchmark::State& state) {
    OpenList list(int(state.range(0)));
    const QPointF a = list.stage.query("card:" + list.groups.at(0).items.first().key)->global.center();
    const QPointF b = list.stage.query("card:" + list.groups.at(2).items.first().key)->global.center();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        list.stage.hover(flip ? a : b);
        list.paint();
        state.PauseTiming();
        list.stage.settle();
        state.ResumeTiming();
    }
    state.counters["shown"] = shownCards(list.m);
}

// Each iteration one model change: the reply field moving from one note to another, with the
// writes that follow it (the typed text and the typing flag), the rebuilds and the paint.
void BM_NotesListReplyMoves(benchmark::State& state) {
    OpenList list(int(state.range(0)));
    const QString a = list.groups.at(0).items.first().key, b = list.groups.at(3).items.first().key;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        kit::withoutAnimation([&] { list.m.replyKey = flip ? a : b; });
        list.paint();
    }
    state.counters["shown"] = shownCards(list.m);
}

void notesCounts(benchmark::internal::Benchmark* b) {
    b->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_NotesListLayoutAndPaint)->Apply(notesCounts);
BENCHMARK(BM_NotesListHoverChange)->Apply(notesCounts);
BENCHMARK(BM_NotesListReplyMoves)->Apply(notesCounts);

}  // namespace
