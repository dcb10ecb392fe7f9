// The charging face.
#include "island/activity/charge_view.h"

#include "island/blocks/view_parts.h"
#include "island/core/format.h"
#include "island/core/theme.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

namespace {

// A 25 × 12 outline with a fill of level × 21 / 100 points 2 points in; levels stay within 0…100.
View battery(qint64 level) {
    StrokeStyle outline;
    outline.width = 1.2;
    // Level 100 gives 21 points, which with 2 points free at each end fills the 25-point outline;
    // level 50 gives 10.5 and level 0 no width at all. The height of 8 leaves 2 points above and
    // below within the 12.
    const View fill = Fill(Shape::roundedRectangle(2, CornerStyle::continuous), Color::from(good))
                          .frame(double(level) * 21 / 100, 8)
                          .tag("charge.fill")
                          .padding(leadingEdge, 2);
    // Leading alignment starts both layers at the left edge, so the fill grows rightwards from its
    // 2-point inset; centred, a low level would float in the middle.
    return ZStack(
               {Stroke(Shape::roundedRectangle(3.5, CornerStyle::continuous), Color::white(1, 0.45), outline)
                    .frame(25, 12),
                fill},
               Alignment::leading)
        .tag("charge.battery");
}

}  // namespace

ChargeView::operator View() const {
    // With no charging level set, the face still draws, with level 0 and an empty battery.
    const qint64 level = m.charging ? *m.charging : 0;
    const Color green = Color::from(good);
    const View left =
        HStack({Symbol(QStringLiteral("bolt.fill")).font(Font::system(11, Font::bold)).foreground(green),
                Text(QStringLiteral("Charging")).font(Font::system(12, Font::semibold)).foreground(green)},
               6, VAlign::center);
    const View right = HStack({Text(percent(level))
                                   .font(Font::system(12, Font::semibold).monoDigits())
                                   .foreground(Color::white(1, 0.85))
                                   .tag("charge.level"),
                               battery(level)},
                              6, VAlign::center);
    return Wings{m.wingGap(), left, right};
}

}  // namespace ostrel
