// The toast face: the last toast stays while the face leaves, a new one replaces it, the fallback.
#include "island/activity/toast_view.h"

#include "island/blocks/view_fixture.h"
#include "island/core/theme.h"
#include "island/model/island.h"

using namespace ostrel;
using namespace kit;

namespace {

// Checks the toast face by drawing it on a stage with a real model and reading back its tagged
// parts. The tests put toasts into the model or let its timer run out, settle the animations, then
// compare the symbol and both texts.
class ToastTest : public ViewTest {
protected:
    void showToast() {
        show([this] { return View(ToastView{*m}); }, QSizeF(400, 60));
    }
    QStringList shown() {
        // The symbols come as a list, so a missing icon shortens the result and the comparison
        // fails.
        return probe("toast.icon").symbols + QStringList{probe("toast.title").text, probe("toast.sub").text};
    }
};

TEST_F(ToastTest, TheLastToastStaysWhileItLeavesAndANewOneReplacesIt) {
    m->showToast("paperplane.fill", "Sent", "to Mara", 1.8);
    showToast();
    EXPECT_EQ(shown(), (QStringList{"paperplane.fill", "Sent", "to Mara"}));

    // 1.9 seconds is just past the 1.8 the toast was given.
    advance(1.9);  // the model's timer clears it; the island animates the face away
    settle();
    ASSERT_FALSE(m->toast);
    EXPECT_EQ(shown(), (QStringList{"paperplane.fill", "Sent", "to Mara"}));

    m->showToast("checkmark", "On your phone", "Trip plan.pdf", 2.4);
    settle();
    EXPECT_EQ(shown(), (QStringList{"checkmark", "On your phone", "Trip plan.pdf"}));
    m->showToast("tray", "Parked", "", 2.4);
    settle();
    EXPECT_EQ(shown(), (QStringList{"tray", "Parked", ""}));
}

TEST_F(ToastTest, WithNothingSeenItShowsACheckmarkOnTheAccent) {
    showToast();
    EXPECT_EQ(shown(), (QStringList{"checkmark", "", ""}));
    // Three points in from the disc's left edge at half its height of 40: inside the circle but
    // clear of the 18-point symbol, so the pixel shows the bare accent.
    const QPointF rim = frameOf("toast.disc").topLeft() + QPointF(3, 20);
    EXPECT_EQ(pixel(stage->image(2), rim, 2).rgb(), accent.rgb());

    const QColor before = accent;
    ASSERT_TRUE(setAccent("#2e8b57"));
    m->themeTick = m->themeTick + 1;
    settle();
    EXPECT_EQ(pixel(stage->image(2), rim, 2).rgb(), accent.rgb());
    EXPECT_NE(accent.rgb(), before.rgb());
    // The accent is not part of the fixture and would carry over into later tests, so the former
    // colour is put back.
    setAccent(before.name());
}

TEST_F(ToastTest, AnUnknownSymbolLeavesTheRestOfTheToast) {
    m->showToast("no.such.symbol", "Done", "quietly", 2);
    showToast();
    EXPECT_EQ(shown(), (QStringList{"no.such.symbol", "Done", "quietly"}));
    EXPECT_GT(frameOf("toast.title").width(), 20);
    EXPECT_EQ(frameOf("toast.disc").size(), QSizeF(40, 40));
}

}  // namespace
