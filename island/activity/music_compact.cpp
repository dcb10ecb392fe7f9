// The compact music face.
#include "island/activity/music_compact.h"

#include "island/activity/cover_colors.h"
#include "island/blocks/icons.h"
#include "island/blocks/view_parts.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

MusicCompact::operator View() const {
    // The bars take the artwork's main colour, the accent only when the artwork gives none.
    const std::optional<CoverPair> pair = CoverColors::of(m.cover());
    const std::optional<NowPlayingInfo> shown = m.playing();
    const View art = ArtView(m, 20, 5)
                         .tag(QStringLiteral("music.art"))
                         .shadow(pair ? pair->main.opacity(0.8) : Color::clear(), 6);
    const View bars = View(Bars{shown && shown->playing, pair ? pair->main : Color::from(accent), 5})
                          .frame(unset, 14)
                          .tag(QStringLiteral("music.bars"));
    return Wings{m.wingGap(), art, bars};
}

}  // namespace ostrel
