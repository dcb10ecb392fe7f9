// The find-my-phone answer: where the phone is, and a button that makes it ring.
#include <QJsonObject>
#include <cmath>

#include "island/blocks/view_parts.h"
#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/search/answer_cards.h"

namespace ostrel {

using namespace kit;

namespace {

// Three rings grow from 0.35 to 1.55 times the frame and fade out in 1.5 s, a third of that apart.
View rings() {
    // The colour is worked out once and copied into the closure, which runs again for each frame
    // after this function has returned.
    const Color a = Color::from(accent).opacity(0.7);
    return TimelineView(Schedule::everyFrame(), [a](double wall) {
        const double t = wall - referenceDate;
        StrokeStyle line;
        line.width = 1.5;
        std::vector<View> layers;
        for (int k = 0; k < 3; ++k) {
            double p = t / 1.5 + k / 3.0;
            // Keeps the fraction only, so p runs from 0 up to 1 and starts again. At t = 2 the
            // three rings stand at 0.33, 0.67 and 0; the first is then drawn at 0.35 + 1.2 × 0.33
            // = 0.75 scale and 0.67 opacity. A ring has faded to nothing when it jumps back to its
            // small size, so the jump does not show.
            p -= std::floor(p);
            layers.push_back(Stroke(Shape::circle(), a, line).scaleEffect(0.35 + 1.2 * p).opacity(1 - p));
        }
        return ZStack(std::move(layers));
    });
}

// In this frame of 56 the rings grow from about 20 to about 87 across, around a phone outline of
// 13 by 21.
View phoneIcon() {
    StrokeStyle line;
    line.width = 1.6;
    return ZStack(
               {rings(), Stroke(Shape::roundedRectangle(3.5, CornerStyle::continuous), Color::white(), line)
                             .frame(13, 21)})
        .frame(56, 56);
}

// Home wins over the network name, which is shown only when the phone is away and the name is
// known.
QString whereTitle(const FoldInfo& fold) {
    if (fold.home) return QStringLiteral("At home, on your Wi-Fi");
    if (!fold.net.isEmpty()) return QStringLiteral("Away · ") + fold.net;
    return QStringLiteral("Away");
}

// A negative battery value means unknown, while 0 is a real reading and shows as "0%". An empty
// seen drops its separator too, so the line never ends in a bare dot.
QString details(const FoldInfo& fold) {
    const QString battery =
        fold.battery >= 0 ? QString::number(fold.battery) + '%' : QStringLiteral("battery unknown");
    const QString seen = fold.seen.isEmpty() ? QString() : QStringLiteral(" · seen ") + fold.seen;
    return fold.model + QStringLiteral(" · ") + battery + seen;
}

View ringButton(Island& m) {
    const View label =
        HStack({Symbol(QStringLiteral("bell.and.waves.left.and.right.fill")), Text(QStringLiteral("Ring"))},
               6)
            .font(Font::system(12.5, Font::semibold))
            .padding(horizontal, 14)
            .frame(unset, 30)
            .background(Fill(Shape::capsule(CornerStyle::continuous), Color::white(1, 0.14)));
    // The press comes after this function has returned, so the handler keeps a pointer to the
    // model, which has to outlive the button.
    Island* model = &m;
    return Button(
               label,
               [model] {
                   // The phone rings once the panel is out of the way.
                   model->closeSearch();
                   Wire::send(QJsonObject{{"e", "action"}, {"id", "ring"}});
               },
               Pressy())
        .tag(QStringLiteral("find.ring"));
}

}  // namespace

View findCard(Island& m) {
    const FoldInfo& fold = m.fold;
    return HStack(
        {phoneIcon(),
         VStack(
             {Text(whereTitle(fold)).font(Font::system(14, Font::semibold)).tag(QStringLiteral("find.title")),
              Text(details(fold))
                  .font(Font::system(12))
                  .foreground(Color::white(1, 0.55))
                  .tag(QStringLiteral("find.details"))},
             3, HAlign::leading),
         Spacer(), ringButton(m)},
        14);
}

}  // namespace ostrel
