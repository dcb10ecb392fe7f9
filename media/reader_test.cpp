// The reader over a fake source: commands reach the source, refreshes follow, lines come out.
#include "media/reader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <vector>

namespace {

class FakeSource : public NowPlayingSource {
public:
    void read(std::function<void(const NowPlayingItem&)> done) override {
        ++reads;
        done(item);
    }
    void send(Transport command) override { sent.push_back(command); }
    void setElapsed(double seconds) override { elapsed.push_back(seconds); }

    NowPlayingItem item;
    int reads = 0;
    std::vector<Transport> sent;
    std::vector<double> elapsed;
};

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "media_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

bool runUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) app().processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace

TEST(MediaReader, SendsEachCommandAndRefreshesAfterEveryLine) {
    app();
    FakeSource source;
    std::vector<QByteArray> out;
    MediaReader reader(source, [&](const QByteArray& line) { out.push_back(line); });

    for (const char* line :
         {"play", "pause", "toggle", "next", "prev", "seek 75.5", "seek", "seek x", "stop"})
        reader.command(line);
    EXPECT_EQ(source.sent, (std::vector<Transport>{Transport::Play, Transport::Pause, Transport::Toggle,
                                                   Transport::Next, Transport::Previous}));
    EXPECT_EQ(source.elapsed, (std::vector<double>{75.5, 0}));
    EXPECT_EQ(source.reads, 0);  // the refreshes come later
    EXPECT_TRUE(runUntil([&] { return source.reads == 9; }));
    EXPECT_EQ(out, (std::vector<QByteArray>{R"({"e":"np"})"}));
}

TEST(MediaReader, RefreshCommandWritesTheUnchangedLineAgain) {
    app();
    FakeSource source;
    std::vector<QByteArray> out;
    MediaReader reader(source, [&](const QByteArray& line) { out.push_back(line); });
    reader.start();
    ASSERT_EQ(out.size(), 1u);  // the first refresh runs at once
    source.onChange();
    EXPECT_EQ(out.size(), 1u);
    reader.command("refresh");
    EXPECT_TRUE(runUntil([&] { return source.reads == 3; }));
    EXPECT_EQ(out, (std::vector<QByteArray>{R"({"e":"np"})", R"({"e":"np"})"}));
}
