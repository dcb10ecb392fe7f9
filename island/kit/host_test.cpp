// The hosting widget: painting, input conversion, and repainting only what moved.
#include "island/kit/host.h"

#include <QMouseEvent>
#include <QPainter>

#include "island/kit/kit_fixture.h"

namespace kit {
namespace {

class HostTest : public testing::KitTest {};

TEST_F(HostTest, PaintsTheTreeAndTurnsMouseEventsIntoTaps) {
    int taps = 0;
    HostWidget w([&] {
        return ZStack({View(Color::rgb(1, 0, 0)).frame(40, 40).onTapGesture([&] { ++taps; })},
                      Alignment::topLeading)
            .frame(Frame{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
    });
    w.resize(200, 100);
    w.show();
    QImage shot(200, 100, QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    w.render(&shot);
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(100, 50).alpha(), 0) << "the rest stays transparent";

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), w.mapToGlobal(QPointF(20, 20)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), w.mapToGlobal(QPointF(20, 20)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    QApplication::sendEvent(&w, &release);
    EXPECT_EQ(taps, 1);
}

TEST_F(HostTest, AnimationFramesRepaintOnlyTheMovingPart) {
    double opacity = 1;
    Stage stage(
        [&] {
            return ZStack({View(Color::white()).frame(20, 20).opacity(opacity)}, Alignment::topLeading)
                .frame(
                    Frame{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
        },
        QSizeF(800, 600));
    withAnimation(Animation::linear(1), [&] {
        noteChange();
        opacity = 0;
    });
    ostrel::drainMainQueue();  // the turn ends: the update itself is painted
    stage.takeDirty();
    advance(0.1);
    const QRectF dirty = stage.takeDirty();
    EXPECT_FALSE(dirty.isEmpty());
    EXPECT_TRUE(dirty.contains(QRectF(0, 0, 20, 20)));
    EXPECT_LT(dirty.width() * dirty.height(), 800 * 600 / 20);
}

}  // namespace
}  // namespace kit
