// Tests of the model's defaults, publication, the mode ladder and the size rules.
#include <cmath>
#include <functional>

#include "island/model/model_fixture.h"

using namespace ostrel;

using M = Island::Mode;

// Checks two results computed from the model's fields: mode(), which walks an ordered list of
// rules, and size(mode), which combines a mode with the notch, pulls, lifts and measured heights.
// The tests write fields directly and read the result back, so no test here moves the clock. The
// size tests name the mode they ask about, and the model need not be in that mode. Two tests look
// at published fields instead, where the assignment itself raises a change that listeners and the
// updater see.
TEST_F(ModelTest, FreshModelIsIdleWithDefaults) {
    EXPECT_EQ(m->mode(), M::idle);
    EXPECT_TRUE(m->bubbleKinds().isEmpty());
    EXPECT_FALSE(m->satellite());
    EXPECT_TRUE(m->sound);
    EXPECT_TRUE(m->showPill);
    EXPECT_EQ(m->display, "auto");
    EXPECT_EQ(m->notchW, 186);
    EXPECT_EQ(m->notchH, 32);
    EXPECT_EQ(m->size(M::idle), QSizeF(186, 32));
    EXPECT_EQ(m->satX, -40);
    EXPECT_FALSE(m->satLinger);
    EXPECT_EQ(m->askTitle.get(), "Send this screenshot to your phone?");
    EXPECT_EQ(m->fold->model, "Phone");
    EXPECT_EQ(m->macBattery, -1);
    EXPECT_TRUE(fx.calls.isEmpty());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(ModelTest, PublishedWritesRedrawAndPlainOnesDoNot) {
    // Flushes whatever construction left pending, so the first check below sees just the two plain
    // writes.
    forget();
    m->notchW = 100;
    m->hiddenKeys.insert("k");
    EXPECT_FALSE(kit::changesPending());
    m->hover = false;  // an equal value still counts
    EXPECT_TRUE(kit::changesPending());
    kit::flushChanges();
    // One flush hands the updater one transaction, here for the single write to hover.
    ASSERT_EQ(updates.size(), 1);
}

TEST_F(ModelTest, PublishedWritesTellTheViewsWhetherTheyChangeAnything) {
    QList<bool> changes;
    // The listener notes its flag once per published write, so the eleven writes below give eleven
    // entries in the same order.
    const int listener = kit::addListener({[&](const kit::Transaction&, bool c) { changes << c; }, [] {}});
    m->satX = m->satX.get();
    // satX starts at -40, so this is the first write that changes a value.
    m->satX = 0.0;
    m->satX = -0.0;  // 0 and -0 draw differently as text
    m->hover = false;
    m->query = QString();
    m->liveFlash = std::nullopt;
    m->liveFlash = QStringLiteral("ride");
    m->liveFlash = QStringLiteral("ride");
    // Records compare only part of what they hold (a note's colour), so every store of one changes.
    const NoteInfo n = noteOf("Signal", "k1");
    m->note = n;
    m->note = n;
    m->np = std::nullopt;
    // The listener holds a reference to the local list, so it has to go before the test returns;
    // the teardown could otherwise write into a dead object.
    kit::removeListener(listener);
    EXPECT_EQ(changes, QList<bool>({false, true, true, false, false, false, true, false, true, true, false}));
}

// Most rows set the fields of two or more rules and expect the higher one to win, which pins the
// order of the ladder. Rows with a single field show that the rule also holds alone. When a rule
// is added or moved, a row that pairs it with its neighbour is what catches a wrong place.
TEST_F(ModelTest, LadderTakesTheFirstRuleThatHolds) {
    struct Case {
        const char* name;
        std::function<void(Island&)> set;
        M expected;
    };
    SetupInfo access;
    access.step = "access";
    const QList<Case> cases{
        {"intro over setup and search",
         [](Island& m) {
             // Three rules hold at once here; intro has to be tested before both of the others.
             m.intro = QString("Hi");
             m.setup = SetupInfo{};
             m.searchOpen = true;
         },
         M::intro},
        {"setup", [](Island& m) { m.setup = SetupInfo{}; }, M::setup},
        {"access, trusted, HUD shows the HUD",
         [&](Island& m) {
             // A HUD gets past setup when the step is "access" and the permission is there. The
             // next two rows take away the HUD and then the trust, and each falls back to setup.
             m.setup = access;
             m.setupTrusted = true;
             m.hud = HudInfo{"volume", 0.5};
         },
         M::hud},
        {"access, trusted, no HUD",
         [&](Island& m) {
             m.setup = access;
             m.setupTrusted = true;
         },
         M::setup},
        {"access, not trusted, HUD",
         [&](Island& m) {
             m.setup = access;
             m.hud = HudInfo{"volume", 0.5};
         },
         M::setup},
        {"search over notes",
         [](Island& m) {
             m.searchOpen = true;
             m.notesOpen = true;
         },
         M::search},
        {"notes", [](Island& m) { m.notesOpen = true; }, M::notes},
        {"drag", [](Island& m) { m.dragOver = true; }, M::drop},
        {"ringing over a note",
         [](Island& m) {
             m.call = callIn("ringing");
             m.note = noteOf("A", "k");
         },
         M::ringing},
        {"note over a pull",
         [](Island& m) {
             m.note = noteOf("A", "k");
             // 50 is far past the pulling threshold, so the note wins by its place in the ladder.
             // The threshold itself is strict: 2 stays idle and 2.01 pulls.
             m.pull = 50;
         },
         M::note},
        {"pull of exactly 2", [](Island& m) { m.pull = 2; }, M::idle},
        {"pull of 2.01", [](Island& m) { m.pull = 2.01; }, M::pulling},
        {"prompt over earbuds",
         [](Island& m) {
             m.shotAsk = QUrl("file:///tmp/a.png");
             m.pods = PodsInfo{"Buds"};
         },
         M::shot},
        {"earbuds over toast",
         [](Island& m) {
             m.pods = PodsInfo{"Buds"};
             m.toast = ToastInfo{"i", "t", "s"};
         },
         M::pods},
        {"toast over HUD",
         [](Island& m) {
             m.toast = ToastInfo{"i", "t", "s"};
             m.hud = HudInfo{"volume", 0.5};
         },
         M::toast},
        {"HUD over charging",
         [](Island& m) {
             m.hud = HudInfo{"volume", 0.5};
             m.charging = 50;
         },
         M::hud},
        {"charging over a call",
         [](Island& m) {
             m.charging = 50;
             m.call = callIn("active");
         },
         M::charge},
        {"call", [](Island& m) { m.call = callIn("dialing"); }, M::callCompact},
        {"call with hover",
         [](Island& m) {
             m.call = callIn("active");
             m.hover = true;
         },
         M::callOpen},
        {"flash with lives",
         [](Island& m) {
             m.lives = QList<LiveInfo>{liveOf("a")};
             // The flash needs an entry in lives to show; the row after this one sets the flash
             // alone and stays idle.
             m.liveFlash = QString("a");
         },
         M::liveOpen},
        {"flash without lives", [](Island& m) { m.liveFlash = QString("a"); }, M::idle},
        {"call leads over the flash",
         [](Island& m) {
             // The same live entry and flash gave liveOpen two rows up. With a call present and no
             // hover the compact call wins.
             m.call = callIn("active");
             m.lives = QList<LiveInfo>{liveOf("a")};
             m.liveFlash = QString("a");
         },
         M::callCompact},
        {"transfer", [](Island& m) { m.transfer = TransferInfo{}; }, M::transfer},
        {"hover with a shelf item",
         [](Island& m) {
             // Hover alone gives glance; the shelf item is what turns it into shelf.
             m.hover = true;
             m.shelf = QList<QUrl>{QUrl("file:///tmp/a")};
         },
         M::shelf},
        {"transfer over the shelf",
         [](Island& m) {
             m.hover = true;
             m.shelf = QList<QUrl>{QUrl("file:///tmp/a")};
             m.transfer = TransferInfo{};
         },
         M::transfer},
        {"hover with nothing", [](Island& m) { m.hover = true; }, M::glance},
        {"music", [](Island& m) { m.np = itemOf("fold", "Song", true); }, M::music},
        {"music with hover",
         [](Island& m) {
             m.np = itemOf("fold", "Song", true);
             m.hover = true;
         },
         M::np},
        {"live activity", [](Island& m) { m.lives = QList<LiveInfo>{liveOf("a")}; }, M::live},
        {"live activity with hover",
         [](Island& m) {
             m.lives = QList<LiveInfo>{liveOf("a")};
             m.hover = true;
         },
         M::liveOpen},
    };
    for (const Case& c : cases) {
        // A new Island per row keeps fields set by one case from deciding the next.
        Island fresh;
        c.set(fresh);
        EXPECT_EQ(fresh.mode(), c.expected) << c.name;
    }
}

// Panels keep their width and swap b for b: np is 150 + 32 = 182 with the notch and 150 + 39.5 =
// 189.5 without. Compact modes are exactly b high and change their width instead: music is 186 +
// 110 = 296 around the notch, but 170 as a pill.
TEST_F(ModelTest, BaseSizesPerMode) {
    struct Case {
        M mode;
        QSizeF notched;
        QSizeF pill;
    };
    // b is 32 with the notch, 39.5 without; w is 186.
    const QList<Case> cases{
        {M::notes, {460, 232}, {460, 239.5}},     {M::np, {480, 182}, {480, 189.5}},
        {M::note, {440, 112}, {440, 119.5}},      {M::shot, {420, 128}, {420, 135.5}},
        {M::toast, {400, 100}, {400, 107.5}},     {M::ringing, {450, 120}, {450, 127.5}},
        {M::callCompact, {376, 32}, {236, 39.5}}, {M::callOpen, {470, 114}, {470, 121.5}},
        {M::transfer, {386, 32}, {236, 39.5}},    {M::intro, {460, 182}, {460, 189.5}},
        {M::setup, {520, 252}, {520, 259.5}},     {M::music, {296, 32}, {170, 39.5}},
        {M::hud, {426, 32}, {236, 39.5}},         {M::charge, {396, 32}, {246, 39.5}},
        {M::pods, {440, 140}, {440, 147.5}},      {M::glance, {440, 116}, {440, 123.5}},
        {M::shelf, {540, 164}, {540, 171.5}},     {M::drop, {560, 160}, {560, 167.5}},
        {M::live, {386, 32}, {256, 39.5}},        {M::liveOpen, {470, 162}, {470, 169.5}},
        {M::idle, {186, 32}, {109, 39.5}},
    };
    for (const Case& c : cases) {
        // Both shapes are set explicitly for each row, since the previous row leaves hasNotch
        // false.
        m->hasNotch = true;
        EXPECT_EQ(m->size(c.mode), c.notched) << int(c.mode);
        m->hasNotch = false;
        EXPECT_EQ(m->size(c.mode), c.pill) << int(c.mode);
    }
}

// State stays set from step to step, so the order of these writes is part of the test. A note with
// a reply is 156 high against 112 without, so replying adds 44.
TEST_F(ModelTest, SizesThatDependOnState) {
    m->note = noteOf("A", "k", true);
    EXPECT_EQ(m->size(M::note), QSizeF(440, 156));
    m->upgradeFrom = QString("free");
    EXPECT_EQ(m->size(M::intro), QSizeF(540, 204));
    m->setupAsked = true;  // waiting for the permission
    EXPECT_EQ(m->size(M::setup).width(), 400);
    m->setupSwell = true;
    // The swell adds 70 to the width and 12 to the height: 186 + 70 and 32 + 12 here, 109 + 70 and
    // 39.5 + 12 without the notch.
    EXPECT_EQ(m->size(M::idle), QSizeF(256, 44));
    m->hasNotch = false;
    EXPECT_EQ(m->size(M::idle), QSizeF(179, 51.5));
    m->setupSwell = false;
    // A hidden pill loses its height but keeps its width of 109. The swell is switched off first,
    // as it would change both numbers.
    m->showPill = false;
    EXPECT_EQ(m->size(M::idle), QSizeF(109, 0));
}

TEST_F(ModelTest, PullGrowsAndStepsWithItsSoftKnee) {
    m->pull = 12;
    // The width grows linearly and gains its full 100 at a pull of 108, so 12 gives about 197.1.
    EXPECT_NEAR(m->size(M::pulling).width(), 186 + 12.0 / 108 * 100, 1e-9);
    // At this small pull half of the height gain is in: 12 / 27 * 11 + 28 is about 32.9, half of
    // it 16.4, so the height is about 48.4.
    EXPECT_NEAR(m->size(M::pulling).height(), 32 + 0.5 * (12.0 / 27 * 11 + 28), 1e-9);
    m->pull = 27 * 12;
    // One unit is 27 points of pull. 324 / 27 = 12 lies 2 past the knee at 10, and the excess is
    // damped to 0.6 * ln(1 + 2), giving about 10.66 instead of 12.
    EXPECT_NEAR(m->pullK(), 10 + 0.6 * std::log(3.0), 1e-12);
    // 10 * 11 + 28 = 138, now added in full.
    EXPECT_EQ(m->size(M::pulling), QSizeF(286, 32 + 138));  // the height still uses at most 10

    struct Step {
        double pull;
        bool armed;
        int step;
    };
    // Step 1 starts at 108 whether or not search is armed. Step 2 needs both 270 and the arming;
    // either one alone stays at 1.
    for (const Step& s : {Step{107, false, 0}, Step{108, false, 1}, Step{270, false, 1}, Step{270, true, 2},
                          Step{269, true, 1}}) {
        m->pull = s.pull;
        m->searchArmed = s.armed;
        EXPECT_EQ(m->pullStep(), s.step) << s.pull << " armed " << s.armed;
    }
}

// A measured height replaces the base height in fitted modes, with a floor: 50 for toast becomes
// 72, while 150 for pods passes unchanged. Other modes ignore an entry, and a mode without one
// keeps its base height.
TEST_F(ModelTest, MeasuredHeightsOfFittedModes) {
    m->measured.edit([](QHash<M, double>& h) {
        h[M::toast] = 50;  // below the floor
        h[M::pods] = 150;  // above it
        h[M::hud] = 300;   // not a fitted mode
        h[M::notes] = 200;
        h[M::search] = 200;
    });
    EXPECT_EQ(m->size(M::toast).height(), 72);
    EXPECT_EQ(m->size(M::pods).height(), 150);
    EXPECT_EQ(m->size(M::hud).height(), 32);
    EXPECT_EQ(m->size(M::glance).height(), 116);  // nothing measured yet

    m->notesPull = 100;
    // A pull of 100 stretches the list by 40.
    EXPECT_NEAR(m->size(M::notes).height(), 240, 1e-9);
    m->notesPull = 200;
    // Twice the pull gives 68 + 14 * ln 2, about 77.7 rather than 80, because the stretch is
    // damped once it passes 68.
    EXPECT_NEAR(m->size(M::notes).height(), 200 + 68 + 14 * std::log(2.0), 1e-9);
    m->searchPull = 400;  // stretch capped at 60
    m->query = "zzzz";
    EXPECT_NEAR(m->size(M::search).height(), 260, 1e-9);
}

TEST_F(ModelTest, NoteHeightHoldsStretchesAndLifts) {
    m->note = noteOf("A", "k");
    m->measured.edit([](QHash<M, double>& h) { h[M::note] = 150; });
    m->noteOpen = true;
    m->notePull = 80;
    // The stretch of an open note is 42 + 22 * ln 1.5, about 50.9, on top of the measured 150.
    EXPECT_NEAR(m->size(M::note).height(), 150 + 42 + 22 * std::log(1.5), 1e-9);
    m->noteClosedH = 400;  // an opened note is never shorter than it was closed
    EXPECT_EQ(m->size(M::note).height(), 400);

    // A hold is taken as it is, but an upward pull on the closed note still lifts it.
    m->noteOpen = false;
    // The hold of 300 replaces the measured 150, which is still stored.
    m->noteHold = 300;
    m->notePull = 0;
    EXPECT_EQ(m->size(M::note), QSizeF(440, 300));
    m->notePull = -10;  // lift 8
    // The share of the height above the notch that is left after the lift, about 0.97. The width
    // follows it with the power 1.35, so it shrinks a little faster: 0.97 becomes 0.96 and the
    // width about 429.8.
    const double r = (292.0 - 32) / (300 - 32);
    EXPECT_NEAR(m->size(M::note).height(), 292, 1e-9);
    EXPECT_NEAR(m->size(M::note).width(), 186 + std::pow(r, 1.35) * (440 - 186), 1e-9);
}

TEST_F(ModelTest, LiftsShrinkTowardTheNotch) {
    m->hideLift = 1;
    EXPECT_EQ(m->size(M::music), QSizeF(186, 32));  // compact at rest height collapses at once
    EXPECT_EQ(m->size(M::idle), QSizeF(186, 32));   // idle is never lifted
    m->hasNotch = false;
    // Without the notch the target is the size of the idle pill.
    EXPECT_EQ(m->size(M::music), QSizeF(109, 39.5));
    m->hasNotch = true;
    // Cleared so that searchLift is the one lift acting on the search sizes below.
    m->hideLift = 0;

    m->query = "zzzz";  // search of 94 without rows or answer
    EXPECT_EQ(m->size(M::search).height(), 94);
    m->searchLift = 100;  // lift 50
    EXPECT_EQ(m->size(M::search).height(), 44);
    // 94 - 69 = 25 would be less than the notch, so the height stops at 32.
    m->searchLift = 120;  // lift 69: down to the rest height and the notch width
    EXPECT_EQ(m->size(M::search), QSizeF(186, 32));
}

TEST_F(ModelTest, SearchHeightFollowsRowsAndAnswer) {
    m->query = "zzzz";
    EXPECT_EQ(m->searchHeight(), 94);
    m->hasNotch = false;
    // Search gets lower without the notch, 94 to 80.5, while the base sizes of the other panels
    // grow by 7.5.
    EXPECT_EQ(m->searchHeight(), 80.5);
    m->hasNotch = true;
    m->query = "";  // six rows
    // 364 in all. The 30 comes with the rows; the answer case below has no rows and leaves it out.
    EXPECT_EQ(m->searchHeight(), 78 + 6 * 40 + 30 + 16);
    m->query = "battery";  // answer card, no rows
    EXPECT_EQ(m->answerHeight(), 118);
    EXPECT_EQ(m->searchHeight(), 78 + 118 + 16);
}
