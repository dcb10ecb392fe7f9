// The intro layout: the tile with its entrance, the cross-fading line, and the switch to the upgrade moment.
#include "island/setup/intro_view.h"

#include <QTransform>

#include "island/core/theme.h"
#include "island/model/island.h"
#include "island/setup/upgrade_moment.h"

namespace ostrel {

using namespace kit;

namespace {

// Two portrait cards, the front one turned, drawn as outlines in a 32 × 30 box: the picture of a phone
// screen on the computer's. One shape for every redraw, so that the tile's shadow keeps its layer.
const Shape& cardsSymbol() {
    static const Shape shape = Shape::custom([](const QRectF& r, const std::vector<double>&) {
        constexpr double stroke = 2.3;  // the line of a 26-point semibold symbol
        QPainterPath back, front;
        back.addRoundedRect(QRectF(3, 4, 14.5, 21), 2.8, 2.8);
        front.addRoundedRect(QRectF(-7.25, -10.5, 14.5, 21), 2.8, 2.8);
        front = QTransform().translate(21, 15).rotate(15).map(front);
        QPainterPathStroker pen;
        pen.setWidth(stroke);
        pen.setJoinStyle(Qt::RoundJoin);
        // The back card hides behind the front one, with a small gap along its edge.
        QPainterPathStroker gap;
        gap.setWidth(stroke * 2.4);
        const QPainterPath hidden = front.united(gap.createStroke(front));
        const QPainterPath cards = pen.createStroke(back).subtracted(hidden).united(pen.createStroke(front));
        return QTransform()
            .translate(r.left(), r.top())
            .scale(r.width() / 32, r.height() / 30)
            .map(cards.simplified());
    });
    return shape;
}

View tile(bool arrived) {
    const Color a = Color::from(accent);
    return ZStack({Fill(Shape::roundedRectangle(18, CornerStyle::continuous),
                        Gradient::linear({a, Color::from(accentDeep)}, UnitPoint::topLeading,
                                         UnitPoint::bottomTrailing)),
                   Fill(cardsSymbol(), Color::from(onAccent)).frame(32, 30)})
        .frame(64, 64)
        .tag(QStringLiteral("intro.tile"))
        .shadow(a.opacity(0.5), 20, 0, 8)
        .scaleEffect(arrived ? 1 : 0.5)
        .opacity(arrived ? 1 : 0)
        .blur(arrived ? 0 : 8);
}

View introBody(Island& m, const std::shared_ptr<Box<bool>>& arrived) {
    const QString line = m.intro.get().value_or(QString());
    Frame wide;
    wide.maxWidth = infinity;
    return VStack({tile(arrived->v()), Text(line)
                                           .font(Font::system(16, Font::semibold))
                                           .tag(QStringLiteral("intro.line"))
                                           .contentTransition(ContentTransition::opacity)
                                           .animation(Animation::spring(0.4, 0.9), line)},
                  12)
        .frame(wide)
        .onAppear([arrived] {
            withAnimation(Animation::spring(0.7, 0.7).delay(0.1), [&] { arrived->set(true); });
        });
}

}  // namespace

View IntroView(Island& m) {
    return Stateful([&m](StateCells& cells) {
        // The tile's arrival belongs to the view: an upgrade moment in between does not bring the entrance
        // back.
        const std::shared_ptr<Box<bool>> arrived = cells.box(false);
        if (m.upgradeFrom) return UpgradeMomentView(m, 0).id(QStringLiteral("upgrade"));
        return introBody(m, arrived).id(QStringLiteral("intro"));
    });
}

}  // namespace ostrel
