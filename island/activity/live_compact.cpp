// The compact live face.
#include "island/activity/live_compact.h"

#include "island/activity/live_glyph.h"
#include "island/blocks/view_parts.h"
#include "island/core/theme.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

namespace {

// Another activity replaces the face whole: the old one blurs and shrinks away as the new one grows in.
Transition blurReplace() {
    return Transition::blur(8).combined(Transition::scale(0.8)).combined(Transition::opacity());
}

}  // namespace

View LiveCompact(Island& m) {
    const LiveInfo a = m.focusedLive().value_or(LiveInfo());
    const Color tint = Color::from(a.done ? good : blend(a.color, Qt::white, 0.35));
    const View text = LiveValue(a, [a, tint](const QString& v) {
        const View t = Text(v)
                           .font(Font::system(12.5, Font::semibold, FontDesign::rounded).monoDigits())
                           .foreground(tint)
                           .lineLimit(1)
                           .tag(QStringLiteral("live.value"));
        return rolling(a, t, v);
    });
    return View(Wings{m.wingGap(), View(LiveGlyph{a, 20}).tag(QStringLiteral("live.glyph")), text})
        .transition(blurReplace())
        .id(a.key);
}

}  // namespace ostrel
