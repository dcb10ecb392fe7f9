// Frame cost of the kit at scale 2: layout and paint of a notes list, keyed list updates, and the island's
// costly cases (shadowed body with a pressed button or a pulse, blurs, long scrollers) painted as the
// host paints them: only the dirty part, into a kept backing image.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <cmath>

#include "island/core/main_queue.h"
#include "island/core/time_source.h"
#include "island/kit/stage.h"

namespace {

using namespace kit;

constexpr double kScale = 2;

// One note row: avatar, title, two body lines, an unread dot, on a rounded card (about 16 views).
View row(int i) {
    const double hue = (i * 37 % 360) / 360.0;
    return HStack(
               {Fill(Shape::circle(),
                     Gradient::linear({Color::hsb(hue, 0.45, 0.95), Color::hsb(hue, 0.65, 0.7)},
                                      UnitPoint::topLeading, UnitPoint::bottomTrailing))
                    .frame(32, 32),
                VStack(
                    {Text(QStringLiteral("Sender %1 · Messages").arg(i))
                         .font(Font::system(13, Font::semibold))
                         .lineLimit(1),
                     Text(QStringLiteral("A message body long enough to wrap onto a second line and be cut "
                                         "there, number %1 of the list")
                              .arg(i))
                         .font(Font::system(12))
                         .foreground(Color::white(1, 0.7))
                         .lineLimit(2)},
                    2, HAlign::leading),
                Spacer(0), Fill(Shape::capsule(), Color::rgb(0.2, 0.5, 1)).frame(8, 8)},
               10)
        .padding(10)
        .background(Fill(Shape::roundedRectangle(14, CornerStyle::continuous), Color::white(1, 0.08)))
        .padding(horizontal, 8)
        .id(AnyValue(i));
}

View rows(int count, double height) {
    std::vector<View> list;
    for (int i = 0; i < count; ++i) list.push_back(row(i));
    return ScrollView(VStack(std::move(list), 6)).frame(760, height).background(Color::black());
}

View notesList() {
    return rows(20, 500);
}

// Paints what the stage marks dirty into the backing image, as the hosting widget does.
void paintDirty(Stage& stage, QImage& backing) {
    const QRectF dirty = stage.takeDirty();
    if (dirty.isEmpty()) return;
    const QRect area = QRectF(dirty.topLeft() * kScale, dirty.size() * kScale).toAlignedRect().intersected(backing.rect());
    QPainter p(&backing);
    p.setClipRect(area);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(area, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    stage.paint(p, kScale);
}

QImage backingFor(Stage& stage) {
    const QSizeF s = stage.size();
    QImage img(static_cast<int>(std::ceil(s.width() * kScale)), static_cast<int>(std::ceil(s.height() * kScale)),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    paintDirty(stage, img);
    return img;
}

// Each iteration one frame-clock tick and the paint of what it moved.
void runFrames(benchmark::State& state, ostrel::VirtualTime& time, Stage& stage) {
    QImage backing = backingFor(stage);
    for (auto _ : state) {
        time.advance(1.0 / 120);
        paintDirty(stage, backing);
    }
}

void BM_LayoutAndPaint(benchmark::State& state) {
    Stage stage(notesList, QSizeF(760, 500));
    QImage image(1520, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        stage.setSize(QSizeF(760, 500));  // a full layout pass
        image.fill(Qt::transparent);
        QPainter p(&image);
        stage.paint(p, kScale);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_LayoutAndPaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RebuildLayoutAndPaint(benchmark::State& state) {
    Stage stage(notesList, QSizeF(760, 500));
    QImage image(1520, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        stage.update();  // a model change: new view values, matched, laid out
        image.fill(Qt::transparent);
        QPainter p(&image);
        stage.paint(p, kScale);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RebuildLayoutAndPaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 1600 keyed rows reversed on every update: matching, layout and hooks, no paint.
void BM_ReverseKeyedRows(benchmark::State& state) {
    bool reversed = false;
    Stage stage(
        [&] {
            std::vector<int> ids(1600);
            for (int i = 0; i < 1600; ++i) ids[static_cast<size_t>(i)] = reversed ? 1599 - i : i;
            return ScrollView(VStack({ForEach(
                                         ids, [](int i) { return i; },
                                         [](int i) { return View(Color::white()).frame(200, 20).id(AnyValue(i)); })},
                                     0))
                .frame(200, 400);
        },
        QSizeF(200, 400));
    for (auto _ : state) {
        reversed = !reversed;
        stage.update();
        benchmark::DoNotOptimize(stage.size());
    }
}
BENCHMARK(BM_ReverseKeyedRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The island's expanded body: 700 × 300, black, rounded, shadowed, with a header, texts and buttons.
View islandBody(const View& extra, bool& pressedSeen) {
    auto pill = [&](const QString& title) {
        return Button(
            Text(title).font(Font::system(13, Font::semibold)).padding(Insets{8, 14, 8, 14}),
            [] {},
            [&](const View& label, bool pressed) {
                pressedSeen = pressedSeen || pressed;
                return label.background(Fill(Shape::capsule(), Color::white(1, pressed ? 0.3 : 0.15)))
                    .scaleEffect(pressed ? 0.95 : 1);
            });
    };
    return VStack({HStack({Fill(Shape::circle(), Color::rgb(0.3, 0.8, 0.4)).frame(44, 44),
                           VStack({Text("Incoming call").font(Font::system(15, Font::semibold)),
                                   Text("Jordan Appleseed · mobile").font(Font::system(13)).foreground(Color::white(1, 0.6))},
                                  2, HAlign::leading),
                           Spacer(), extra},
                          12),
                   Text("A longer line of detail text that wraps onto a second line inside the island body to "
                        "give the paint some text to draw")
                       .font(Font::system(13))
                       .foreground(Color::white(1, 0.7)),
                   Spacer(),
                   HStack({pill("Decline").tag("button"), pill("Message"), Spacer(), pill("Accept")}, 10)},
                  12, HAlign::leading)
        .padding(20)
        .frame(700, 300)
        .background(Fill(Shape::roundedRectangle(38, CornerStyle::continuous), Color::black()))
        .shadow(Color::black().opacity(0.6), 24, 0, 8)
        .padding(40);
}

// Each iteration is one frame: a press or a release of a button inside the shadowed body.
void BM_ShadowedBodyPressedButton(benchmark::State& state) {
    ostrel::ScopedVirtualTime time;
    bool seen = false;
    Stage stage([&] { return islandBody(View(), seen); });
    QImage backing = backingFor(stage);
    const QPointF at = stage.query("button")->global.center();
    bool down = false;
    for (auto _ : state) {
        down = !down;
        if (down)
            stage.pointerDown(at);
        else
            stage.pointerUp(at);
        ostrel::drainMainQueue();
        paintDirty(stage, backing);
    }
    if (!seen) state.SkipWithError("the button was never drawn pressed");
}
BENCHMARK(BM_ShadowedBodyPressedButton)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A dot pulsing on every frame inside the shadowed body: one frame-clock tick and its paint.
void BM_ShadowedBodyPulse(benchmark::State& state) {
    ostrel::ScopedVirtualTime time;
    bool seen = false;
    Stage stage([&] {
        return islandBody(TimelineView(Schedule::everyFrame(),
                                       [](double date) {
                                           const double s = 0.8 + 0.2 * std::sin(date * 6);
                                           return Fill(Shape::circle(), Color::rgb(1, 0.3, 0.2))
                                               .frame(10, 10)
                                               .scaleEffect(s)
                                               .frame(14, 14);
                                       }),
                          seen);
    });
    runFrames(state, time, stage);
}
BENCHMARK(BM_ShadowedBodyPulse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The music wash: coloured blobs drifting under a 24-point blur, one frame each.
void BM_MusicWash(benchmark::State& state) {
    ostrel::ScopedVirtualTime time;
    Stage stage([] {
        return TimelineView(Schedule::everyFrame(), [](double date) {
                   std::vector<View> blobs;
                   for (int i = 0; i < 4; ++i) {
                       const double a = date * 0.7 + i * 1.7;
                       blobs.push_back(Fill(Shape::circle(), Color::hsb(i * 0.21, 0.7, 0.9))
                                           .frame(260, 260)
                                           .offset(std::cos(a) * 180, std::sin(a) * 60));
                   }
                   return ZStack(blobs).frame(700, 300).blur(24).clipShape(
                       Shape::roundedRectangle(38, CornerStyle::continuous));
               })
            .padding(40);
    });
    runFrames(state, time, stage);
}
BENCHMARK(BM_MusicWash)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The content transition's blur: the whole body under a blur of about 6 points that changes every frame.
void BM_SixPointBlurOverTheBody(benchmark::State& state) {
    ostrel::ScopedVirtualTime time;
    bool seen = false;
    Stage stage([&] {
        return TimelineView(Schedule::everyFrame(),
                            [&](double date) { return islandBody(View(), seen).blur(6 + 0.5 * std::sin(date * 9)); });
    });
    runFrames(state, time, stage);
}
BENCHMARK(BM_SixPointBlurOverTheBody)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A 440-point scroller of N rows: one wheel step and its paint.
void BM_ScrollerWheel(benchmark::State& state) {
    ostrel::ScopedVirtualTime time;
    const int count = static_cast<int>(state.range(0));
    Stage stage([count] { return rows(count, 440); });
    QImage backing = backingFor(stage);
    double direction = -1;
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 40 == 0) direction = -direction;  // up and down over the first rows
        stage.wheel(QPointF(380, 220), direction * 30);
        paintDirty(stage, backing);
    }
}
BENCHMARK(BM_ScrollerWheel)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
