// The pull-down gesture on the model: distances while dragging, decisions and sounds at release.
#include "island/panel/pull_gesture.h"

#include "island/core/log.h"
#include "island/core/log_fixture.h"
#include "island/model/model_fixture.h"

using namespace ostrel;

namespace {

class PullTest : public ModelTest {
protected:
    // One drag: every point is a translation; the mode is read once, as the attaching render saw it.
    void drag(std::initializer_list<QPointF> points, QPointF predicted = {}, double holdAtEnd = 0) {
        const Mode mode = m->mode();
        for (QPointF p : points) pullChanged(*m, mode, p);
        if (holdAtEnd > 0) advance(holdAtEnd);
        pullEnded(*m, predicted.isNull() ? *std::prev(points.end()) : predicted);
    }
    void moveTo(QPointF p) { pullChanged(*m, m->mode(), p); }
    int soundCount(const QString& line) const { return int(fx.sounds().count(line)); }
};

TEST_F(PullTest, ClickWithoutMovementOnlyDisarms) {
    m->searchArmed = true;
    drag({{0, 0}});
    EXPECT_FALSE(m->searchArmed);
    EXPECT_EQ(m->pull, 0);
    EXPECT_EQ(m->mode(), Mode::idle);
    EXPECT_TRUE(fx.sounds().isEmpty());
}

TEST_F(PullTest, DeadZoneAndDirection) {
    struct Case {
        QPointF at;
        double pull;
    };
    const Case cases[] = {
        {{0, 10}, 0},     // within the dead zone
        {{0, 60}, 50},    // the first 10 points are dead
        {{50, 60}, 0},    // 1.4·|dx| = 70 is not below 60: mostly sideways
        {{-20, 60}, 50},  // 28 < 60: counts as down
        {{0, -60}, 0},    // up on an idle island pulls nothing
    };
    for (const Case& c : cases) {
        m->pull = 0;
        moveTo(c.at);
        EXPECT_EQ(m->pull, c.pull) << c.at.x() << "," << c.at.y();
    }
    // Once started, the pull keeps following dy whatever dx does.
    m->pull = 0;
    moveTo({0, 40});
    moveTo({200, 80});
    EXPECT_EQ(m->pull, 70);
}

TEST_F(PullTest, IdleReleaseOpensNotesOrSearch) {
    drag({{0, 60}, {0, 160}});
    EXPECT_TRUE(m->notesOpen);
    EXPECT_EQ(m->pull, 0);
    EXPECT_EQ(soundCount("sound tap 0 1"), 1) << fx.calls.join('\n').toStdString();
    m->closeNotes();

    // Past the search threshold but released before the hold: still the notes list.
    forget();
    drag({{0, 100}, {0, 290}, {0, 310}});
    EXPECT_TRUE(m->notesOpen);
    EXPECT_FALSE(m->searchOpen);
    m->closeNotes();

    // Held there for the arming delay: search.
    forget();
    drag({{0, 100}, {0, 310}}, {}, Island::hold + 0.01);
    EXPECT_TRUE(m->searchOpen);
    EXPECT_FALSE(m->notesOpen);
    EXPECT_FALSE(m->searchArmed);
    EXPECT_EQ(m->pull, 0);
}

TEST_F(PullTest, FallingBackBelowSearchThresholdDisarms) {
    moveTo({0, 300});
    advance(Island::hold + 0.01);
    EXPECT_TRUE(m->searchArmed);
    moveTo({0, 200});
    EXPECT_FALSE(m->searchArmed);
}

TEST_F(PullTest, ShortPullSpringsBack) {
    forget();
    drag({{0, 50}});
    EXPECT_EQ(m->pull, 0);
    EXPECT_FALSE(m->notesOpen);
    ASSERT_FALSE(updates.isEmpty());
    EXPECT_FALSE(updates.last().animation.isNone());  // the snap-back is animated
}

TEST_F(PullTest, NotesListPullOpensSearchOnlyWhenArmed) {
    m->openNotes();
    drag({{0, 60}, {0, 210}});
    EXPECT_TRUE(m->notesOpen);
    EXPECT_EQ(m->notesPull, 0);

    drag({{0, 60}, {0, 210}}, {}, Island::hold + 0.01);
    EXPECT_TRUE(m->searchOpen);
    EXPECT_EQ(m->notesPull, 0);
}

TEST_F(PullTest, TypingInNotesDisablesThePull) {
    m->openNotes();
    m->typing = true;
    moveTo({0, 100});
    EXPECT_EQ(m->notesPull, 0);
}

TEST_F(PullTest, SearchGoesBackToNotesOrCloses) {
    struct Case {
        double dy;
        QPointF predicted;
        bool notes, search;
        int taps, closes;
    };
    const Case cases[] = {
        {130, {}, true, false, 1, 0},          // pull down 120
        {-160, {}, true, false, 1, 0},         // push up 150
        {-60, {}, false, true, 0, 0},          // push up 50: springs back
        {-240, {}, false, false, 2, 1},        // push up 230: closes
        {-60, {0, -400}, false, false, 0, 1},  // fast flick up
    };
    for (const Case& c : cases) {
        m->closeNotes();
        m->openSearch();
        forget();
        drag({{0, c.dy > 0 ? 20.0 : -20.0}, {0, c.dy}},
             c.predicted.isNull() ? QPointF(0, c.dy) : c.predicted);
        EXPECT_EQ(m->notesOpen, c.notes) << c.dy;
        EXPECT_EQ(m->searchOpen, c.search) << c.dy;
        EXPECT_EQ(soundCount("sound tap 0 1"), c.taps) << c.dy;
        EXPECT_EQ(soundCount("sound close 0 0.6"), c.closes) << c.dy;
        EXPECT_EQ(m->searchLift, 0);
        EXPECT_EQ(m->searchPull, 0);
    }
}

TEST_F(PullTest, SearchLiftBackToZeroTurnsIntoPull) {
    m->openSearch();
    moveTo({0, -40});
    EXPECT_EQ(m->searchLift, 30);
    moveTo({0, -5});
    EXPECT_EQ(m->searchLift, 0);
    moveTo({0, 40});
    EXPECT_EQ(m->searchPull, 30);
}

TEST_F(PullTest, TypingInSearchIgnoresSmallDownwardMoves) {
    m->openSearch();
    moveTo({0, 60});
    ASSERT_EQ(m->searchPull, 50);
    m->typing = true;
    moveTo({0, 8});
    EXPECT_EQ(m->searchPull, 50);
    moveTo({0, 30});
    EXPECT_EQ(m->searchPull, 20);
}

TEST_F(PullTest, PushUpOnOpenPanelHides) {
    m->hover = true;  // the glance panel
    ASSERT_EQ(m->mode(), Mode::glance);
    drag({{0, -20}, {0, -40}});
    EXPECT_EQ(m->hideLift, 0);
    EXPECT_TRUE(m->hover);
    EXPECT_TRUE(fx.sounds().isEmpty());

    drag({{0, -20}, {0, -55}});
    EXPECT_FALSE(m->hover);
    EXPECT_EQ(m->hideLift, 0);
    EXPECT_EQ(soundCount("sound close 0 0.6"), 1);

    m->hover = true;
    forget();
    drag({{0, -20}, {0, -30}}, {0, -200});  // a flick
    EXPECT_FALSE(m->hover);
    EXPECT_EQ(soundCount("sound close 0 0.6"), 1);
}

TEST_F(PullTest, ModesWithoutPull) {
    auto check = [&](const char* what, bool pushes) {
        SCOPED_TRACE(what);
        moveTo({0, 100});
        EXPECT_EQ(m->pull, 0);
        moveTo({0, -100});
        EXPECT_EQ(m->hideLift > 0, pushes);
        m->hideLift = 0;
    };
    m->dragOver = true;
    ASSERT_EQ(m->mode(), Mode::drop);
    check("drop", true);
    m->dragOver = false;

    // The banner's own drag takes upward moves.
    m->showNote(noteOf("chat", "k1"));
    ASSERT_EQ(m->mode(), Mode::note);
    check("note", false);
    m->note = std::nullopt;

    CallInfo ringing;
    ringing.state = "ringing";
    m->call = ringing;
    ASSERT_EQ(m->mode(), Mode::ringing);
    check("ringing", false);
}

TEST_F(PullTest, TracesDragsInThePullModes) {
    LogFolder log;
    tracing = true;
    moveTo({3, 60.5});
    m->openNotes();
    moveTo({0, 80});  // the notes list is not a pull mode
    tracing = false;
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(" drag idle dy=60.5")) << lines[0].toStdString();
}

}  // namespace
