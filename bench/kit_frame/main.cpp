// Frame cost of the kit: layout plus paint of a notes-list-sized tree into a 760-point image at scale 2.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

#include "island/kit/stage.h"

namespace {

using namespace kit;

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

View notesList() {
    std::vector<View> rows;
    for (int i = 0; i < 20; ++i) rows.push_back(row(i));
    return ScrollView(VStack(std::move(rows), 6)).frame(760, 500).background(Color::black());
}

void BM_LayoutAndPaint(benchmark::State& state) {
    Stage stage(notesList, QSizeF(760, 500));
    QImage image(1520, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        stage.setSize(QSizeF(760, 500));  // a full layout pass
        image.fill(Qt::transparent);
        QPainter p(&image);
        stage.paint(p, 2);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_LayoutAndPaint)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_RebuildLayoutAndPaint(benchmark::State& state) {
    Stage stage(notesList, QSizeF(760, 500));
    QImage image(1520, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        stage.update();  // a model change: new view values, matched, laid out
        image.fill(Qt::transparent);
        QPainter p(&image);
        stage.paint(p, 2);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RebuildLayoutAndPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
