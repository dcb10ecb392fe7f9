// The burst self-test: its sample notes, their timing through the dispatcher, its log lines and verdict.
#include "island/demo/burst.h"

#include <gtest/gtest.h>

#include "island/core/log_fixture.h"
#include "island/core/main_queue.h"
#include "island/core/time_source.h"
#include "island/model/island.h"
#include "island/model/process.h"

using namespace ostrel;

namespace {

// Checks notes and verdicts as plain values, then plays whole bursts on virtual time. The fixture
// moves the clock, drains the main queue and reads the burst's lines back from the log. The model
// outlives a single test, so one run waits for it to settle at the end and the other compares
// shownCount with a value taken beforehand.
TEST(BurstNotes, FirstAppSharesOneKeyAndTheLastTwoAreSignal) {
    EXPECT_EQ(burstNote(2, 10), (QJsonObject{{"t", "note"},
                                             {"key", "w"},
                                             {"app", "WhatsApp"},
                                             {"title", "Family"},
                                             {"text", "Burst message 3 of 10"},
                                             {"reply", true},
                                             {"color", "#25d366"}}));
    EXPECT_EQ(burstNote(11, 10), (QJsonObject{{"t", "note"},
                                              {"key", "s11"},
                                              {"app", "Signal"},
                                              {"title", "Suvi"},
                                              {"text", "Signal message 2"},
                                              {"reply", false},
                                              {"color", "#4f8cff"}}));
    EXPECT_EQ(burstNote(10, 10).value("text").toString(), "Signal message 1");
}

TEST(BurstVerdict, SecondsInTheirShortestFormWithAPoint) {
    EXPECT_EQ(burstVerdict(12, 3.5), R"({"sent":12,"shown":12,"ok":true,"seconds":3.5})");
    // A whole number of seconds must keep its ".0", and 11 of 12 shown is already a failure.
    EXPECT_EQ(burstVerdict(11, 12), R"({"sent":12,"shown":11,"ok":false,"seconds":12.0})");
    EXPECT_EQ(burstVerdict(0, 40.5), R"({"sent":12,"shown":0,"ok":false,"seconds":40.5})");
}

class BurstRun : public ::testing::Test {
protected:
    // The queue is drained after the clock has moved, so work that due timers posted to it has run
    // before the caller looks.
    void advance(double seconds) {
        time.advance(seconds);
        drainMainQueue();
    }
    QStringList lines() {
        QStringList out;
        // Drops the first three space-separated fields of a log line and keeps the rest, spaces
        // included.
        for (const QString& line : log.lines()) out << line.section(' ', 3);  // without the date
        return out;
    }
    // Members are destroyed in reverse order, so the virtual time ends before the log folder goes.
    LogFolder log;
    ScopedVirtualTime time;
};

TEST_F(BurstRun, CountsAreClampedAndNotesArrive012SecondsApart) {
    // 80 is cut to 50, so i runs from 0 to 51 and 52 lines are due.
    burstTest(80);
    advance(0);
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lines()[0], "burst 1: showing Burst message 1 of 50 \u00b7 stack 1 \u00b7 waiting []");
    // Step 50 is due at 6.00 s and step 51 at 6.12 s: 6.11 s gives 51 lines, and 0.02 s more
    // brings the last.
    advance(6.11);
    EXPECT_EQ(lines().size(), 51);
    advance(0.02);
    ASSERT_EQ(lines().size(), 52);
    EXPECT_TRUE(lines()[51].startsWith("burst 52: showing ")) << lines()[51].toStdString();
    advance(120);  // the model settles before the next test
    EXPECT_FALSE(model().note);
}

TEST_F(BurstRun, ACountBelowTwoGivesOneNoteAndTheTwoOthers) {
    int before = model().shownCount;
    // A negative count becomes c = 1, so i takes 0, 1 and 2: one note of the first app and two of
    // the second.
    burstTest(-5);
    advance(10);
    EXPECT_EQ(lines().size(), 3);
    EXPECT_EQ(model().shownCount - before, 3);
}

}  // namespace
