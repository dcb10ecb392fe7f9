// The scene frames: outlines drawn behind and clipped around a view, and the mock backdrops.
#include "island/demo/scene_frames.h"

#include <optional>

#include "island/blocks/island_shape.h"
#include "island/demo/scene_views.h"
#include "island/model/island.h"
#include "island/model/process.h"

namespace ostrel {

using namespace kit;

namespace scene {

namespace {

Frame widthOnly(double w, Alignment alignment = Alignment::center) {
    Frame f;
    f.width = w;
    f.alignment = alignment;
    return f;
}

Frame heightOnly(double h, Alignment alignment = Alignment::center) {
    Frame f;
    f.height = h;
    f.alignment = alignment;
    return f;
}

// The island's black outline, 8 points left of the view so its left shoulder hangs outside.
View outlineBehind(double r, double w, double h = unset) {
    return Fill(NotchShape(r, std::nullopt), Color::black()).offset(-8, 0).frame(w, h);
}

// The outline as a clip of a fixed size from the view's top left, moved 8 points left.
Shape outlineCut(double r, double w, double h) {
    return Shape::custom([r, w, h](const QRectF& at, const std::vector<double>&) {
        return notchPath(QRectF(at.left() - 8, at.top(), w, h), r, std::nullopt);
    });
}

}  // namespace

View np(const View& opened) {
    return opened.padding(topEdge, 44)
        .padding(bottomEdge, 18)
        .background(outlineBehind(30, 496))
        .clipShape(outlineCut(30, 496, 400));
}

View panel(const View& list, double clipHeight) {
    return list.padding(topEdge, 38)
        .padding(bottomEdge, 18)
        .background(outlineBehind(30, 476))
        .clipShape(outlineCut(30, 476, clipHeight));
}

View pill(Island& m, double h, double w) {
    const View desktop =
        VStack({View(Color::white(0.93)).frame(heightOnly(m.notchH)), Color::white(0.78)}, 0);
    return island(m).frame(PW, h, Alignment::top).frame(w, h).clipped().background(desktop);
}

View upgradeFrame(Island& m, int phase) {
    return ZStack({Fill(NotchShape(40, std::nullopt), Color::black()),
                   upgradeMoment(m, phase).padding(topEdge, 40)},
                  Alignment::top)
        .frame(540, 212)
        .frame(600, 230)
        .background(Color::white(0.82));
}

View inset(const View& view, double points) {
    return view.padding(vertical, points);
}

View compactFace(const View& face) {
    return face.frame(heightOnly(32));
}

View onGrey(Island& m) {
    return island(m).frame(heightOnly(320, Alignment::top)).background(Color::white(0.55));
}

View pulled(Island& m) {
    const QSizeF size = m.size(Mode::pulling);
    return pullRail(m)
        .frame(size.width(), size.height(), Alignment::top)
        .background(outlineBehind(24, size.width() + 16, size.height()))
        .frame(widthOnly(320, Alignment::top))
        .padding(bottomEdge, 10)
        .background(Color::white(0.35));
}

}  // namespace scene

}  // namespace ostrel
