// The level HUD face.
#include "island/activity/hud_view.h"

#include <algorithm>

#include "island/blocks/view_parts.h"
#include "island/core/theme.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

namespace {

// Shared by the track and the fill, so a full level covers the track exactly.
constexpr double barWidth = 96;

// bar asks this for every kind it draws. hudIcon asks it after the two light kinds and "fixed"
// have returned, so those symbols ignore muted.
bool off(const HudInfo& hud) {
    return hud.muted || hud.value <= 0.001;
}

// A kind not named here takes the accent, in step with hudIcon, which gives it the volume symbols.
Color barColor(const QString& kind) {
    if (kind == QLatin1String("brightness")) return Color::rgb(1, 0.85, 0.45);
    if (kind == QLatin1String("keyboard")) return Color::rgb(0.78, 0.86, 1);
    return Color::from(accent);
}

View bar(const HudInfo& hud) {
    // The drawn fill stays on its track whatever level arrives; the value itself is left as it came.
    const double width = barWidth * std::clamp(hud.value, 0.0, 1.0) * (hud.muted ? 0 : 1);
    // A level of 0.5 gives 48 points, 1.7 gives 96, and muted gives 0. At 0.001 a sliver of 0.096
    // points would remain, which the opacity hides. Changes of level and of muting each have their
    // own spring, the second with the higher last parameter.
    const View fill = Fill(Shape::capsule(CornerStyle::continuous), barColor(hud.kind))
                          .frame(width, 6)
                          .tag("hud.fill")
                          .opacity(off(hud) ? 0 : 1)
                          .animation(Animation::spring(0.28, 0.78), hud.value)
                          .animation(Animation::spring(0.28, 0.9), hud.muted);
    // The track comes first and so lies beneath the fill. The leading alignment holds the fill's
    // left edge still, so it grows to the right rather than from the middle.
    return ZStack({Fill(Shape::capsule(CornerStyle::continuous), Color::white(1, 0.18)), fill},
                  Alignment::leading)
        .frame(barWidth, 6)
        .tag("hud.bar");
}

}  // namespace

QString hudIcon(const HudInfo& hud) {
    const double v = hud.value;
    if (hud.kind == QLatin1String("brightness")) {
        if (v <= 0.001) return QStringLiteral("sun.min");
        return v < 0.3 ? QStringLiteral("sun.min.fill") : QStringLiteral("sun.max.fill");
    }
    if (hud.kind == QLatin1String("keyboard"))
        return v <= 0.001 ? QStringLiteral("light.min") : QStringLiteral("light.max");
    // Tested before off(), so a fixed output keeps this symbol even at level 0 or muted.
    if (hud.kind == QLatin1String("fixed")) return QStringLiteral("speaker.badge.exclamationmark.fill");
    if (off(hud)) return QStringLiteral("speaker.slash.fill");
    // Limits belong to the upper step: 0.3399 has one wave, 0.34 has two and 0.67 has three.
    if (v < 0.34) return QStringLiteral("speaker.wave.1.fill");
    return v < 0.67 ? QStringLiteral("speaker.wave.2.fill") : QStringLiteral("speaker.wave.3.fill");
}

HudView::operator View() const {
    // Without a HUD the face falls back to a volume with the record's default level, which draws
    // as silent, instead of reading an empty optional.
    const HudInfo hud = m.hud ? *m.hud : HudInfo{QStringLiteral("volume")};
    const View icon = Symbol(hudIcon(hud))
                          .font(Font::system(13, Font::semibold))
                          .foreground(Color::white())
                          .contentTransition(ContentTransition::replace)
                          .tag("hud.icon");
    // A fixed output has no level to show, so a notice takes the bar's place. fixedSize keeps the
    // text at its natural width where the wing is narrower.
    const View right = hud.kind == QLatin1String("fixed") ? Text(QStringLiteral("Fixed on this output"))
                                                                .font(Font::system(11.5, Font::medium))
                                                                .foreground(Color::white(1, 0.7))
                                                                .fixedSize()
                                                                .tag("hud.notice")
                                                          : bar(hud);
    return Wings{m.wingGap(), icon, right};
}

}  // namespace ostrel
