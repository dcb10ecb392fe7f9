// The dragged file's picture: a badge only for several files, never narrower than its circle, and a
// name chip that keeps its whole line.
#include "island/search/dragged_file.h"

#include "island/blocks/view_fixture.h"

namespace ostrel {
namespace {

using namespace kit;

class DraggedFileTest : public ViewTest {};

TEST_F(DraggedFileTest, TheBadgeCountsSeveralFiles) {
    const QUrl url = QUrl::fromLocalFile("/tmp/A rather long file name for a chip.pdf");
    for (const int count : {0, 1, 2, 12, 1200}) {
        show([&] { return View(DraggedFile{url, count}); });
        EXPECT_EQ(present("dragged.badge"), count >= 2) << count;
        if (count >= 2) {
            EXPECT_GE(frameOf("dragged.badge").width(), 20) << count;
        }
        EXPECT_FALSE(probe("dragged.chip").truncated) << count;
    }
}

}  // namespace
}  // namespace ostrel
