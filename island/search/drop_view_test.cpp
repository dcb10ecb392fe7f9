// The drop targets: the highlight under the drag, a drop on each card, the Mac-only edition and the
// demo render's dragged-file preview.
#include "island/search/drop_view.h"

#include "island/core/format.h"
#include "island/model/process.h"
#include "island/search/shelf_fixture.h"

namespace ostrel {
namespace {

using namespace kit;

// Each test starts with the drag already over the island, draws the cards on a 560 by 122 stage
// and plays the drag with the stage's enter, move, leave and drop calls. A drop's own work is
// queued, so the tests call settle() before they look at its results. Those are read from the
// recorded messages and sounds and from the model's toast, shelf, dragOver and dropTarget.
class DropTest : public FilesViewTest {
protected:
    void SetUp() override {
        FilesViewTest::SetUp();
        m->dragOver = true;
    }
    void TearDown() override {
        // The demo test turns this on; clearing it here keeps it from staying on after that test,
        // even when a check in it fails.
        shooting = false;
        FilesViewTest::TearDown();
    }
    void showDrop() {
        show([this] { return View(DropView{*m}); }, QSizeF(560, 122));
        forget();
    }
    // Drags the files onto the card and lets them go there; the drop's own work follows on the queue.
    void dropOn(const QString& card, const QList<QUrl>& files) {
        const QPointF at = frameOf(card).center();
        stage->dragEnter(at);
        // The model holds the target without the tag's prefix: "drop.fold" is compared as "fold".
        EXPECT_EQ(m->dropTarget.get(), card.section('.', 1));
        EXPECT_TRUE(stage->drop(at, files));
    }
};

TEST_F(DropTest, FilesDroppedOnTheSendCardGoToThePhoneWithASoundAndAToast) {
    const QUrl a = file("a.txt"), b = file("b c.pdf");
    const struct {
        QList<QUrl> dropped;
        QStringList paths;
        QString title;
    } cases[] = {
        {{a}, {a.toLocalFile()}, "Sending a.txt"},
        {{a, QUrl("https://example.com/page"), b}, {a.toLocalFile(), b.toLocalFile()}, "Sending 2 files"},
    };
    for (const auto& c : cases) {
        // The drop of the case before has set this to false, so each round has to begin the drag
        // again.
        m->dragOver = true;
        showDrop();
        dropOn("drop.fold", c.dropped);
        settle();
        // The whole list is compared, so one message per file or a repeated message would fail. In
        // the second case the web address is filtered out, which leaves two paths and the title
        // "Sending 2 files" for three dropped URLs.
        EXPECT_EQ(sent, QList<QJsonObject>{sendOf(c.paths)}) << c.title.toStdString();
        EXPECT_EQ(fx.sounds(), QStringList{"sound file_sent 0.7 1"});
        ASSERT_TRUE(m->toast);
        EXPECT_EQ(m->toast->icon, "arrow.up.forward");
        EXPECT_EQ(m->toast->title, c.title);
        EXPECT_EQ(m->toast->sub, "To your phone");
        EXPECT_FALSE(m->dragOver);
        EXPECT_EQ(m->dropTarget.get(), "");
        EXPECT_TRUE(m->shelf->isEmpty());
        // The two steps bracket the toast's life: it is still up after 2.3 s and gone after 2.5 s.
        advance(2.3);
        EXPECT_TRUE(m->toast);
        advance(0.2);
        EXPECT_FALSE(m->toast);
    }
}

TEST_F(DropTest, TheShelfCardParksOnlyNewFilesEachOnce) {
    const QUrl a = file("a.txt"), b = file("b.txt"), c = file("c.txt");
    m->shelf = QList<QUrl>{a};
    showDrop();
    dropOn("drop.shelf", {b, a, c, b});
    settle();
    // The shelf keeps its order and new files follow in the order of the drop: a is already there,
    // b and c are added, and the second b is skipped.
    EXPECT_EQ(m->shelf.get(), (QList<QUrl>{a, b, c}));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(fx.sounds(), QStringList{"sound drop 0 1"});
    EXPECT_FALSE(m->dragOver);
}

// The cards accept such a drop, as dropOn checks, but droppedFiles leaves nothing of it: the first
// URL is not local, and %FF decodes to a byte that is not UTF-8. With an empty list there is no
// message, sound or toast, yet the highlight and the drag state still have to be cleared.
TEST_F(DropTest, ADropWithoutUsableFilesOnlyEndsTheDropMode) {
    showDrop();
    // A web address, and a file whose name is not UTF-8.
    dropOn("drop.fold", {QUrl("https://example.com/a.png"), QUrl::fromEncoded("file:///tmp/bad%FF.txt")});
    settle();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(fx.sounds().isEmpty());
    EXPECT_FALSE(m->toast);
    EXPECT_FALSE(m->dragOver);
    EXPECT_EQ(m->dropTarget.get(), "");
}

TEST_F(DropTest, LeavingACardClearsOnlyItsOwnHighlight) {
    showDrop();
    stage->dragEnter(frameOf("drop.fold").center());
    EXPECT_EQ(m->dropTarget.get(), "fold");
    EXPECT_TRUE(stage->dragMove(frameOf("drop.shelf").center()));
    EXPECT_EQ(m->dropTarget.get(), "shelf");
    EXPECT_TRUE(stage->dragMove(frameOf("drop.fold").center()));
    m->dropTarget = QStringLiteral("shelf");  // the other card reported its entry first
    // The pointer is over the fold card, so this leave is that card's. It has to compare the
    // model's target with its own name first; clearing without a look would remove the highlight
    // the other card has just set.
    stage->dragLeave();
    EXPECT_EQ(m->dropTarget.get(), "shelf");
}

TEST_F(DropTest, TwoDropsBeforeTheFirstIsHandledAreTwoBatches) {
    const QUrl a = file("a.txt"), b = file("b.txt");
    showDrop();
    dropOn("drop.fold", {a});
    // There is no settle() between the drops, so the first one's work is still queued. Each drop
    // has to carry its own list of files, or the second would replace the first or be merged with
    // it.
    dropOn("drop.fold", {b});
    settle();
    EXPECT_EQ(sent, (QList<QJsonObject>{sendOf({a.toLocalFile()}), sendOf({b.toLocalFile()})}));
}

TEST_F(DropTest, TheMacOnlyEditionHasOnlyTheShelfCardAcrossTheRow) {
    macOnly = true;
    showDrop();
    EXPECT_FALSE(present("drop.fold"));
    // 560 less 16 at either side gives 528: the row keeps no room for the absent card.
    EXPECT_NEAR(frameOf("drop.shelf").width(), 560 - 2 * 16, 0.01);
}

TEST_F(DropTest, ADemoRenderShowsTheDraggedFileOverTheHighlightedCard) {
    shooting = true;
    m->shelf = urls({"/tmp/Trip plan.pdf", "/tmp/Harbour at dusk.png"});
    const struct {
        const char* target;
        bool macOnly;
        std::optional<double> x;
    } cases[] = {
        {"fold", false, 196}, {"shelf", false, 470}, {"shelf", true, 420}, {"", false, std::nullopt}};
    for (const auto& c : cases) {
        macOnly = c.macOnly;
        m->dropTarget = QString(c.target);
        showDrop();
        EXPECT_EQ(present("drop.preview"), c.x.has_value()) << c.target;
        // Without a highlighted card there is no preview, and so no frame to measure.
        if (!c.x) continue;
        const QPointF at = frameOf("drop.preview").topLeft();
        EXPECT_NEAR(at.x(), *c.x, 0.01) << c.target;
        EXPECT_NEAR(at.y(), 44, 0.01) << c.target;
        EXPECT_TRUE(present("dragged.badge"));
        // The preview lies over the card, so it must not take the pointer from it.
        EXPECT_FALSE(probe("drop.preview").hitTestable);
    }
}

}  // namespace
}  // namespace ostrel
