// The battery answer: a gauge and the level of the phone (of this computer in its own edition) and, when
// it has a battery, this computer's level beside it.
#include "island/core/format.h"
#include "island/core/power_state.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/search/answer_cards.h"

namespace ostrel {

using namespace kit;

namespace {

// Draws the battery answer as a row: a ring gauge, the level above its status line and, at the
// trailing end, this computer's level. The levels are read from shared boxes that onAppear fills
// under a spring, so ring and figures sweep up together. The status text, the bolt and the
// presence of the computer's column are instead worked out afresh at each build.
View gauge(double level, bool charging) {
    const Color a = Color::from(accent);
    StrokeStyle track;
    track.width = 6;
    StrokeStyle arc = track;
    arc.cap = Qt::RoundCap;
    // The trim takes a fraction, so a level of 75 draws the arc from 0 to 0.75; the rotation moves
    // its start back by a quarter turn.
    std::vector<View> layers{Stroke(Shape::circle(), Color::white(1, 0.12), track),
                             Stroke(Shape::circle().trim(0, level / 100), a, arc).rotationEffect(-90)};
    if (charging)
        layers.push_back(
            Symbol(QStringLiteral("bolt.fill")).font(Font::system(14, Font::bold)).foreground(a));
    return ZStack(std::move(layers)).frame(60, 60).tag(QStringLiteral("battery.gauge"));
}

View percent(double level, double size) {
    // The cast drops the fraction, so in mid-sweep a level of 54.9 still reads 54%.
    return Text(QString::number(qint64(level)) + '%')
        .font(Font::system(size, Font::semibold, FontDesign::rounded).monoDigits())
        .contentTransition(ContentTransition::numeric);
}

View secondary(const QString& text) {
    return Text(text).font(Font::system(12)).foreground(Color::white(1, 0.55));
}

}  // namespace

View batteryCard(Island& m, const DrawnLevels& drawn) {
    const FoldInfo& fold = m.fold;
    // An unreported level is below 0 and is drawn as 0. The check for the second column reads
    // m.macBattery itself, because the clamped value can't tell a missing battery from an empty
    // one.
    const double phone = std::max<double>(double(fold.battery), 0);
    const double mac = std::max<double>(double(m.macBattery), 0);
    // A still picture shows where the sweep ends.
    const double phoneShown = shooting ? phone : drawn.phone->v();
    const double macShown = shooting ? mac : drawn.mac->v();
    const double level = macOnly ? macShown : phoneShown;
    const bool charging = macOnly ? power::lastAC : fold.charging;
    const QString state = charging ? QStringLiteral("charging") : QStringLiteral("on battery");
    const QString status =
        (macOnly ? QStringLiteral("This Mac") : fold.model) + QStringLiteral(" · ") + state;

    std::vector<View> row{gauge(level, charging),
                          VStack({percent(level, 34).tag(QStringLiteral("battery.level")),
                                  secondary(status).tag(QStringLiteral("battery.status"))},
                                 3, HAlign::leading),
                          Spacer()};
    if (!macOnly && m.macBattery >= 0)
        row.push_back(VStack(
            {percent(macShown, 22).tag(QStringLiteral("battery.mac")), secondary(QStringLiteral("This Mac"))},
            3, HAlign::trailing));
    // The closure shares ownership of the boxes and copies both levels, as it may run after this
    // function has returned and the reference to drawn has ended.
    const std::shared_ptr<Box<double>> phoneBox = drawn.phone, macBox = drawn.mac;
    return HStack(std::move(row), 14).onAppear([phoneBox, macBox, phone, mac] {
        const Animation sweep = Animation::spring(1.1, 0.9);
        withAnimation(sweep, [&] { phoneBox->set(phone); });
        withAnimation(sweep.delay(0.12), [&] { macBox->set(mac); });
    });
}

}  // namespace ostrel
