// Clamped texts report their cut at the width they get; full texts scroll only above their cap.
#include "island/notes/clamped_text.h"

#include <QClipboard>

#include "island/blocks/view_fixture.h"

namespace ostrel {
namespace {

using namespace kit;

// Each test shows a text in a frame of known width and checks either what was reported through
// onCut or the height that resulted. The fixture adds nothing to ViewTest but a name for the
// group. Clamped texts are tried over a table of widths and limits and then with a width that
// changes while shown. Full texts are measured around their cap and finally selected with the
// pointer and copied.
class ClampedTextTest : public ViewTest {};

const QString threeWords = QStringLiteral("Dinner at ours on Sunday? Bring the kids and the dog too");

TEST_F(ClampedTextTest, ReportsWhetherTheLineLimitCutTheText) {
    struct Case {
        const char* name;
        QString text;
        int lines;
        double width;
        bool cut;
    };
    const Case cases[] = {
        {"fits on one line", QStringLiteral("Hi"), 1, 300, false},
        {"empty", QString(), 2, 300, false},
        {"three lines in two", threeWords, 2, 110, true},
        {"the same text wider", threeWords, 2, 2000, false},
        {"a line break past the limit", QStringLiteral("one\ntwo"), 1, 300, true},
    };
    for (const Case& c : cases) {
        QList<bool> reports;
        // The frame sets the width that decides the cut: the same text is cut at 110 and whole at
        // 2000.
        show([&] {
            return View(ClampedText{c.text, Font::system(13), Color::white(), c.lines,
                                    [&reports](bool cut) { reports << cut; }})
                .frame(c.width, unset, Alignment::topLeading);
        });
        // A text that fits, even an empty one, must still report, or a caller could not tell "not
        // cut" from "not laid out yet".
        ASSERT_FALSE(reports.isEmpty()) << c.name;
        EXPECT_EQ(reports.last(), c.cut) << c.name;
    }
}

TEST_F(ClampedTextTest, WideningTheTextReportsTheChange) {
    QList<bool> reports;
    auto box = std::make_shared<Box<double>>(110);
    show([&, box] {
        return View(ClampedText{threeWords, Font::system(13), Color::white(), 2,
                                [&reports](bool cut) { reports << cut; }})
            .frame(box->v(), unset, Alignment::topLeading);
    });
    // The view reads the box while it is built, so the new width lays the text out again.
    // Comparing the whole list also proves that there is one report for each state and no repeats.
    box->set(2000);
    settle();
    EXPECT_EQ(reports, (QList<bool>{true, false}));
}

TEST_F(ClampedTextTest, FullTextScrollsOnlyWhenTallerThanItsCap) {
    const QString text = threeWords + QStringLiteral(" ") + threeWords + QStringLiteral(" ") + threeWords;
    // Each call shows a new view and measures it under the same tag, so the heights differ by the
    // cap alone.
    auto heightWith = [&](double cap) {
        show([&] { return View(FullText{text, 13, cap}).tag(QStringLiteral("full")).frame(200, unset); });
        return frameOf(QStringLiteral("full")).height();
    };
    // A cap far above the text keeps the scroller away and yields the natural height the other two
    // checks are built on.
    const double natural = heightWith(10000);
    // This makes sure that the text really wraps at a width of 200, so that a cap one point lower
    // is a meaningful test.
    ASSERT_GT(natural, 40);
    EXPECT_DOUBLE_EQ(heightWith(natural), natural);  // exactly the cap: no scroller
    // One point less brings in the scroller, which is exactly as high as its cap.
    EXPECT_DOUBLE_EQ(heightWith(natural - 1), natural - 1);
}

TEST_F(ClampedTextTest, FullTextCanBeSelectedAndCopied) {
    show([] { return View(FullText{QStringLiteral("Table for 4"), 13, 400}).frame(300, unset); });
    // The drag runs along the first line from its left edge to 150, which has to lie past the last
    // letter, since the whole text is expected on the clipboard.
    stage->pointerDown(QPointF(0.5, 5));
    stage->pointerMove(QPointF(150, 5));
    stage->pointerUp(QPointF(150, 5));
    ASSERT_TRUE(stage->key(Qt::Key_C, Qt::ControlModifier));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Table for 4"));
}

}  // namespace
}  // namespace ostrel
