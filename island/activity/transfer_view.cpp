// The transfer face.
#include "island/activity/transfer_view.h"

#include "island/blocks/icons.h"
#include "island/blocks/ring.h"
#include "island/blocks/view_parts.h"
#include "island/core/format.h"
#include "island/core/theme.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

// Draws a transfer as two wings around the notch gap: what moves and which way on the left, the
// percentage and a ring on the right. With no transfer in the model, a default TransferInfo is
// drawn. The fraction goes to the ring as it is and through transferPercent to the text, where the
// conversion saturates instead of overflowing.
qint64 transferPercent(double p) {
    return saturatingInt(p * 100);
}

TransferCompact::operator View() const {
    const TransferInfo t = m.transfer ? *m.transfer : TransferInfo{};
    const Color tint = Color::from(accent);
    const View left = HStack(
        {Symbol(kindIcon(t.kind)).font(Font::system(11, Font::bold)).foreground(tint).tag("transfer.icon"),
         Text(t.toFold ? QStringLiteral("To phone") : QStringLiteral("From phone"))
             .font(Font::system(12, Font::semibold))
             .foreground(Color::white(1, 0.85))
             .tag("transfer.way")},
        7, VAlign::center);
    // This whole number is also the key of the text's animation: going from 0.421 to 0.424 stays
    // at 42 and moves only the ring.
    const qint64 shown = transferPercent(t.p);
    const View right = HStack(
        {Text(percent(shown))
             .font(Font::system(12, Font::semibold).monoDigits())
             .foreground(Color::white(1, 0.75))
             .contentTransition(ContentTransition::numeric)
             .animation(Animation::spring(0.3, 0.825), shown)
             .tag("transfer.percent"),
         View(Ring{t.p, 2.6, Color::white(1, 0.18), tint, Animation::spring(0.35, 0.9)}).frame(18, 18)},
        6, VAlign::center);
    return Wings{m.wingGap(), left, right};
}

}  // namespace ostrel
