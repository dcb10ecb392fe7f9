// The setup card inside the island: it sits under the bar at its card's width and takes taps.
#include "island/blocks/view_fixture.h"
#include "island/panel/root_view.h"
#include "island/setup/setup_card.h"
#include "island/setup/setup_view.h"

using namespace ostrel;

namespace {

class SetupModeTest : public ViewTest {
protected:
    // Answers the model's question about the card's width with the real view's measure, so the
    // island is sized for the card it actually shows.
    class Widths : public RecordingEffects {
    public:
        double setupCardWidth(const std::optional<SetupInfo>& info, bool waiting) override {
            return SetupView::width(info, waiting);
        }
    };
    void SetUp() override {
        ViewTest::SetUp();
        // Must follow the base SetUp, which prepares m. From here on sounds are recorded in
        // widths, not in the fixture's own effects.
        m->useEffects(&widths);
    }
    Widths widths;
};

TEST_F(SetupModeTest, TheCardFillsTheIslandAndItsButtonsWork) {
    m->hasNotch = false;
    SetupInfo info;
    info.step = "done";
    info.noteTitle = "Suvi";
    info.noteReply = true;
    m->setup = info;
    show([this] { return IslandView(*m, {760, 840}).body(); }, QSizeF(760, 840));
    settle();
    const QRectF card = frameOf("setup.card");
    EXPECT_EQ(card.width(), 440);
    // The 440-point card is centred in the 760-point panel, so it starts at 160.
    EXPECT_EQ(card.left(), (760 - 440) / 2.0);
    const QRectF reply = frameOf(Card::tagOf("Reply"));
    stage->pointerDown(reply.center());
    stage->pointerUp(reply.center());
    settle();
    // The tap on Reply went through the island to the card, which answers by showing its text
    // field.
    EXPECT_TRUE(present("setup.field:3"));
    EXPECT_EQ(widths.sounds(), QStringList{"sound tap 0 1"});
}

}  // namespace
