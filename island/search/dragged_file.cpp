// The dragged file's picture.
#include "island/search/dragged_file.h"

#include "island/blocks/icons.h"
#include "island/search/file_names.h"

namespace ostrel {

using namespace kit;

// Composes a still picture of a drag: the file's icon above its name chip, with a count badge at
// the top trailing corner when several files travel together. The layers are stacked first and
// then tilted and faded as one.
DraggedFile::operator View() const {
    // One line at its own fixed width lets a long name widen the chip instead of being cut.
    const View chip =
        Text(fileNameOf(url))
            .font(Font::system(10.5, Font::medium))
            .foreground(Color::white())
            .lineLimit(1)
            .fixedSize(true, false)
            .padding(horizontal, 6)
            .padding(vertical, 2)
            .background(Fill(Shape::capsule(CornerStyle::continuous), Color::rgb(0.2, 0.45, 0.95)))
            .tag(QStringLiteral("dragged.chip"));
    std::vector<View> layers{VStack(
        {View(FileIcon{url.toLocalFile(), 52}).shadow(Color::black().opacity(0.5), 8, 0, 5), chip}, 3)};
    if (count >= 2) {
        // Only minimums are set, so a single digit gets 20 by 20 points while a count such as 1200
        // can grow wider.
        Frame badge;
        badge.minWidth = 20;
        badge.minHeight = 20;
        layers.push_back(Text(QString::number(count))
                             .font(Font::system(11, Font::bold))
                             .foreground(Color::white())
                             .frame(badge)
                             .background(Fill(Shape::circle(), Color::rgb(1, 0.27, 0.23)))
                             .tag(QStringLiteral("dragged.badge"))
                             .offset(8, -6));
    }
    return ZStack(std::move(layers), Alignment::topTrailing).rotationEffect(-6).opacity(0.95);
}

}  // namespace ostrel
