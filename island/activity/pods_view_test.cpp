// The earbuds face: the picture by name, which parts show a ring, and the ring's colour.
#include "island/activity/pods_view.h"

#include "island/blocks/view_fixture.h"
#include "island/core/theme.h"
#include "island/kit/symbols.h"

using namespace ostrel;
using namespace kit;

namespace {

// Checks the earbuds face in two ways: podsPicture directly, by name, and the whole view drawn on
// a stage. The PodsTest cases hand a record to showPods, which stores it in the model and shows
// the view, then read the result back through tags, texts, symbols or a single pixel. A record
// must be shown before anything is probed.
TEST(PodsPicture, FirstMatchingRuleWins) {
    const std::pair<const char*, const char*> cases[] = {
        {"Mara's AirPods Max", "airpodsmax"},
        {"AirPods Pro", "airpodspro"},
        {"Beats Studio Pro", "airpodspro"},
        {"AIRPODS", "airpods"},
        {"Beats Flex", "beats.headphones"},
        {"Sony WH-1000", "headphones"},
        {"", "headphones"},
    };
    for (const auto& [name, picture] : cases) {
        EXPECT_EQ(podsPicture(name), picture) << name;
        EXPECT_TRUE(symbolGlyph(picture)) << picture << " draws nothing";
    }
}

class PodsTest : public ViewTest {
protected:
    void showPods(std::optional<PodsInfo> pods) {
        m->pods = pods;
        show([this] { return View(PodsView{*m}); }, QSizeF(440, 100));
    }
    // Just right of twelve o'clock on the line of a level's ring, the 18-point square at its start.
    QColor ringTop(const QString& tag) {
        // The ring is 18 points wide, so 9 reaches its centre line and 1.5 more steps into the
        // start of the arc, about 10 degrees clockwise. A level of 20 covers 72 degrees, so the
        // point lies on the coloured part and not on the faint track.
        const QRectF level = frameOf(tag);
        return pixel(stage->image(4), QPointF(level.left() + 9 + 1.5, level.top() + 0.5), 4);
    }
};

TEST_F(PodsTest, ShowsARingPerReportingPart) {
    struct Case {
        const char* name;
        PodsInfo pods;
        QStringList shown;  // tag: text
    };
    // PodsInfo{} leaves every level unreported. 120 shows that the text is not capped at 100.
    const Case cases[] = {
        {"case only", PodsInfo{.case_ = 40}, {"pods.case:Case 40%", "pods.connected:Connected"}},
        {"nothing", PodsInfo{}, {"pods.connected:Connected"}},
        {"one battery", PodsInfo{.single = 55}, {"pods.single:55%"}},
        {"buds and case",
         PodsInfo{.left = 80, .right = 120, .case_ = 5},
         {"pods.left:L 80%", "pods.right:R 120%", "pods.case:Case 5%"}},
    };
    const QStringList all{"pods.single", "pods.left", "pods.right", "pods.case", "pods.connected"};
    for (const Case& c : cases) {
        showPods(c.pods);
        QStringList seen;
        // Tags are gathered in the order of the list above, so each expected list has to follow
        // that order too.
        for (const QString& tag : all)
            if (present(tag)) seen << tag + ":" + probe(tag).text;
        EXPECT_EQ(seen, c.shown) << c.name;
    }
}

TEST_F(PodsTest, LowLevelsAreBad) {
    // The two values sit on either side of the colour threshold.
    showPods(PodsInfo{.name = "AirPods Pro", .left = 20, .right = 21});
    EXPECT_EQ(probe("pods.picture").symbols, QStringList({"airpodspro"}));
    EXPECT_EQ(probe("pods.name").text, "AirPods Pro");
    EXPECT_EQ(ringTop("pods.left").rgb(), bad.rgb());
    EXPECT_EQ(ringTop("pods.right").rgb(), good.rgb());
}

TEST_F(PodsTest, NoRecordDrawsAnEmptyName) {
    // The name keeps its place in the layout even when there is nothing to write in it.
    showPods(std::nullopt);
    EXPECT_EQ(probe("pods.name").text, "");
    EXPECT_EQ(probe("pods.picture").symbols, QStringList({"headphones"}));
    EXPECT_TRUE(present("pods.connected"));
}

}  // namespace
