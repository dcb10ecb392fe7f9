// The route simulator on the virtual clock: a story given a wrong expectation fails alone, and the run
// says so in its summary and status.
#include "island/demo/pods_sim.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "island/core/time_source.h"
#include "island/services/bt.h"

using namespace ostrel;

namespace {

TEST(PodsSim, AWrongExpectationFailsItsStoryAndTheRun) {
    ScopedVirtualTime time;
    std::vector<BTSim::Scenario> list = BTSim::scenarios();
    list[2].expected = 2;
    QStringList lines;
    std::optional<int> status;
    BTSim::play(list, [&](const QString& line) { lines << line; }, [&](int s) { status = s; });
    time.advance(18.7);
    EXPECT_FALSE(status) << "939 simulated seconds take 18.78 s";
    time.advance(0.1);
    ASSERT_EQ(status, 1);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[2], "FAIL they move to the Mac and stay: 1 card (Joss's AirPods Pro)");
    EXPECT_EQ(lines[8], "1 FAILED");
    for (int i : {0, 1, 3, 4, 5, 6, 7}) EXPECT_TRUE(lines[i].startsWith("ok   ")) << lines[i].toStdString();
    EXPECT_EQ(BT::scale, 1) << "the settle delay is its own again";
}

}  // namespace
