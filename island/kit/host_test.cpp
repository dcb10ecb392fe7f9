// The hosting widget: painting, input conversion, and repainting only what moved.
#include "island/kit/host.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "island/kit/kit_fixture.h"

namespace kit {
namespace {

// Drives a widget with Qt events, and once a bare stage with test time, then checks the pixels,
// handler calls and dirty area that come out. sendEvent delivers at once, so an expectation can
// follow it directly. The bodies capture locals by reference, so those locals are declared before
// the widget or stage that reads them.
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
    // A new QImage has undefined pixels, and the alpha check below needs a known transparent
    // start.
    shot.fill(Qt::transparent);
    w.render(&shot);
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(100, 50).alpha(), 0) << "the rest stays transparent";

    // Press and release both fall at (20, 20), inside the 40 by 40 square and with no travel
    // between them, so the tap cannot fail for distance.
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
        // Announced before the write, in the same order as Box::set, and inside the animation so
        // that the fall from 1 to 0 is spread over a second.
        noteChange();
        opacity = 0;
    });
    ostrel::drainMainQueue();  // the turn ends: the update itself is painted
    // Throws away the area of the update itself, so that the next reading holds what the animation
    // frames marked.
    stage.takeDirty();
    advance(0.1);
    const QRectF dirty = stage.takeDirty();
    EXPECT_FALSE(dirty.isEmpty());
    EXPECT_TRUE(dirty.contains(QRectF(0, 0, 20, 20)));
    // A twentieth of the stage is 24000 square pixels and the square needs 400: room for margins,
    // but not for a full repaint.
    EXPECT_LT(dirty.width() * dirty.height(), 800 * 600 / 20);
}

// Drag data made on demand, counting how often it was asked for the files.
class CountingFiles : public QMimeData {
public:
    mutable int reads = 0;
    // hasUrls looks at the formats alone, so the drag is recognised without retrieveData being
    // called.
    QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override {
        if (mimeType != QLatin1String("text/uri-list")) return {};
        ++reads;
        return QByteArray("file:///tmp/a.png\r\n");
    }
};

TEST_F(HostTest, DraggedFilesAreReadOnlyWhenTheyAreDroppedOnATarget) {
    QList<QUrl> got;
    HostWidget w([&] {
        return HStack({View(Color::white()).frame(50, 50),
                       View(Color::white()).frame(50, 50).onDrop([&](const QList<QUrl>& urls, QPointF) {
                           got = urls;
                           return true;
                       })},
                      0)
            .frame(Frame{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
    });
    // With no spacing, the plain square covers x from 0 to 50 and the target from 50 to 100, so
    // the points at 20 and 70 fall on either side.
    w.resize(100, 50);
    w.show();
    CountingFiles files;
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    // The enter at x 10 is off the target and still accepted, because Qt sends no moves after a
    // refused enter.
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent off(QPoint(20, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &off);
    EXPECT_FALSE(off.isAccepted()) << "no target under the pointer";
    QDragMoveEvent on(QPoint(70, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &on);
    EXPECT_TRUE(on.isAccepted());
    EXPECT_EQ(files.reads, 0);

    QDropEvent drop(QPointF(70, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(got, QList<QUrl>{QUrl::fromLocalFile("/tmp/a.png")});
}

}  // namespace
}  // namespace kit
