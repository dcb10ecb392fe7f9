// The root view in mode intro: the upgrade moment while an upgrade runs, else the tile above the line.
#include "island/blocks/view_fixture.h"
#include "island/panel/root_view.h"

using namespace ostrel;

namespace {

// Shows the root view once per case, with a new island each time, and checks the pill's width,
// which parts are present and their text. The view is left to settle before anything is measured.
class IntroModeTest : public ViewTest {};

TEST_F(IntroModeTest, TheMomentWhileAnUpgradeRunsElseTheTileAndLine) {
    struct Case {
        const char* name;
        QString line;
        std::optional<QString> from;
        bool moment;
    };
    // A set upgradeFrom is what selects the moment; an empty line without it still gives the tile.
    const Case cases[] = {
        {"greeting", QStringLiteral("Hello from your phone"), std::nullopt, false},
        {"empty line", QString(), std::nullopt, false},
        {"upgrade", QStringLiteral("Pelloran"), QStringLiteral("Tormaly"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m = std::make_unique<Island>();
        m->useEffects(&fx);
        m->intro = c.line;
        m->upgradeFrom = c.from;
        m->hasNotch = false;
        show([this] { return IslandView(*m, {760, 840}).body(); }, QSizeF(760, 840));
        settle();
        ASSERT_EQ(m->mode(), Mode::intro);
        EXPECT_EQ(frameOf("island.pill").width(), c.moment ? 540 : 460);
        EXPECT_EQ(present("upgrade.name"), c.moment);
        EXPECT_EQ(present("intro.tile"), !c.moment);
        if (c.moment) {
            EXPECT_EQ(probe("upgrade.subline").text, "Tormaly is now Pelloran. Everything came with you.");
        } else {
            EXPECT_EQ(probe("intro.line").text, c.line);
            EXPECT_EQ(probe("intro.tile").scale, 1);
        }
        // The view's closure reads the island through m, which the next pass replaces, so the
        // stage has to go first.
        stage.reset();
    }
}

}  // namespace
