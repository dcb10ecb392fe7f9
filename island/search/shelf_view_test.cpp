// The shelf: its count line, sending all files, clearing, the item menus, the drag-out and the
// Mac-only edition.
#include "island/search/shelf_view.h"

#include <unistd.h>

#include <QMimeData>
#include <csignal>

#include "island/core/format.h"
#include "island/search/shelf_fixture.h"

namespace ostrel {
namespace {

using namespace kit;

// Standard output as a pipe that nobody reads, while it lives: every write to it fails.
class UnreadOutput {
public:
    UnreadOutput() {
        // By default, writing to a pipe without a reader ends the process; with the signal ignored
        // the write returns an error instead, which is what the test needs.
        std::signal(SIGPIPE, SIG_IGN);
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        // Without its only reading end, each write to the pipe fails.
        close(fds[0]);
        // Text still in the buffer has to go out before the switch, or it would be written to the
        // broken pipe and lost.
        fflush(stdout);
        // Keeps the real output reachable, so the destructor can put it back.
        saved_ = dup(STDOUT_FILENO);
        dup2(fds[1], STDOUT_FILENO);
        // Standard output now refers to the same end of the pipe, so this descriptor is no longer
        // needed.
        close(fds[1]);
    }
    ~UnreadOutput() {
        // Pointing standard output back at the saved descriptor also closes the last writing end
        // of the pipe.
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }

private:
    int saved_ = -1;
};

class ShelfTest : public FilesViewTest {
protected:
    // Three parked files and the pointer on the island: the shelf mode.
    void showShelf(const QStringList& paths = {"/tmp/a.txt", "/tmp/b c.pdf", "/tmp/d"}) {
        // List and hover are both set before the view is shown, as the mode depends on them.
        m->shelf = urls(paths);
        m->hover = true;
        show([this] { return View(ShelfView{*m}); }, QSizeF(540, unset));
        // Leaves only what the test itself causes in the records.
        forget();
    }
};

TEST_F(ShelfTest, TheCountLineNamesTheFilesAndTheGesture) {
    const std::pair<int, const char*> cases[] = {
        {1, "1 file · drag one out"}, {2, "2 files · drag one out"}, {3, "3 files · drag one out"}};
    for (const auto& [count, line] : cases) EXPECT_EQ(ShelfView::countLine(count), line);
}

TEST_F(ShelfTest, SendAllWritesThePlainPathsPlaysAndLeavesTheShelfMode) {
    showShelf();
    // Confirms the starting mode, without which the last check would pass even if sending changed
    // nothing.
    ASSERT_EQ(m->mode(), Mode::shelf);
    tap("shelf.sendAll");
    EXPECT_EQ(sent, QList<QJsonObject>{sendOf({"/tmp/a.txt", "/tmp/b c.pdf", "/tmp/d"})});
    EXPECT_EQ(fx.sounds(), QStringList{"sound file_sent 0.6 1"});
    EXPECT_TRUE(m->shelf->isEmpty());
    EXPECT_NE(m->mode(), Mode::shelf);
}

TEST_F(ShelfTest, SendAllKeepsTheFilesWhenTheHostCouldNotBeTold) {
    showShelf();
    // Ends the capture of events, so the send goes to standard output, which the block below makes
    // fail.
    Wire::redirect({});
    {
        // Lives only for the tap, so that messages from the checks after the block reach the real
        // output.
        UnreadOutput unread;
        tap("shelf.sendAll");
    }
    EXPECT_TRUE(fx.sounds().isEmpty());
    EXPECT_EQ(m->shelf->size(), 3);
}

TEST_F(ShelfTest, ClearEmptiesTheShelfSilently) {
    showShelf();
    tap("shelf.clear");
    EXPECT_TRUE(m->shelf->isEmpty());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(fx.sounds().isEmpty());
}

TEST_F(ShelfTest, AnItemsMenuSendsItAloneOrRemovesItAndNothingElse) {
    showShelf();
    std::vector<MenuItem> menu = menuOf("shelf.item.b c.pdf");
    ASSERT_EQ(titles(menu), (QStringList{"Send to phone", "Remove"}));
    // The entries' actions are called directly. Sending leaves the list as it was, so the same
    // menu can remove the file afterwards.
    menu[0].action();
    settle();
    EXPECT_EQ(sent, QList<QJsonObject>{sendOf({"/tmp/b c.pdf"})});
    EXPECT_EQ(m->shelf->size(), 3);
    menu[1].action();
    settle();
    // The remaining files keep their order.
    EXPECT_EQ(m->shelf.get(), urls({"/tmp/a.txt", "/tmp/d"}));
    EXPECT_FALSE(present("shelf.item.b c.pdf"));
    EXPECT_TRUE(fx.sounds().isEmpty());
}

TEST_F(ShelfTest, TheMacOnlyEditionHasNoSendControls) {
    // Set before the view is built, since the header and the item menus are chosen at that point.
    macOnly = true;
    showShelf();
    EXPECT_FALSE(present("shelf.sendAll"));
    EXPECT_TRUE(present("shelf.clear"));
    EXPECT_EQ(titles(menuOf("shelf.item.a.txt")), QStringList{"Remove"});
}

TEST_F(ShelfTest, DraggingAnItemOutOffersItsFileAndKeepsItParked) {
    showShelf();
    QList<QUrl> offered;
    stage->startDrag = [&](QMimeData* data, QPointF) {
        offered = data->urls();
        delete data;
    };
    const QPointF at = frameOf("shelf.item.d").center();
    stage->pointerDown(at);
    // Moving 20 points with the button held turns the press into a drag rather than a tap.
    stage->pointerMove(at + QPointF(0, 20));
    stage->pointerUp(at + QPointF(0, 20));
    settle();
    EXPECT_EQ(offered, urls({"/tmp/d"}));
    EXPECT_EQ(m->shelf->size(), 3);
}

TEST_F(ShelfTest, ALongNameIsCutWithinItsColumn) {
    showShelf({"/tmp/short.txt", "/tmp/A holiday report with a very long name.pdf"});
    const Probe shortName = probe("shelf.item.short.txt");
    const Probe longName = probe("shelf.item.A holiday report with a very long name.pdf");
    EXPECT_FALSE(shortName.truncated);
    EXPECT_TRUE(longName.truncated);
    // The name's column is 74 points wide; the rest allows for rounding.
    EXPECT_LE(longName.global.width(), 74.01);
}

}  // namespace
}  // namespace ostrel
