// The program's work: lines reach the centre in order, and every remote call prints its word.
#include "nowplaying/publisher.h"

#include <gtest/gtest.h>

#include "nowplaying/mpris_centre.h"

namespace {

// Records what reaches the centre, one entry per call.
class RecordingCentre : public NowPlayingCentre {
public:
    // One list for all kinds of call, so that a comparison also checks the order between items and
    // states.
    std::vector<std::string> calls;

    // Title, artist, album, duration and position are joined with bars, with a dash for an unknown
    // duration. std::to_string prints six decimals, so 180 appears as "180.000000".
    void setItem(const NowPlayingItem& item) override {
        calls.push_back("item " + item.title.toStdString() + "|" + item.artist.toStdString() + "|" +
                        item.album.toStdString() + "|" +
                        (item.duration ? std::to_string(*item.duration) : "-") + "|" +
                        std::to_string(item.position));
    }
    void clearItem() override { calls.push_back("clear"); }
    // Records the number of the enumerator: 1 is playing, 2 paused and 3 stopped. The expected
    // texts depend on those values.
    void setState(PlaybackState state) override { calls.push_back("state " + std::to_string(int(state))); }
    void onCommand(CommandHandler) override {}
};

// Three lines make six calls, each an item or a clear followed by its state. The second line
// carries no times, so the duration of 180 from the first must not linger.
TEST(Publisher, SetReplacesTheItemThenTheState) {
    RecordingCentre centre;
    Publisher publisher(centre, [](std::string_view) {});
    publisher.apply({"set", "Song", "Band", "LP", "1", "180", "3"});
    publisher.apply({"set", "Song", "Band", "LP", "0"});
    publisher.apply({"clear"});
    EXPECT_EQ(centre.calls, (std::vector<std::string>{
                                "item Song|Band|On your Fold · LP|180.000000|3.000000",
                                "state 1",
                                "item Song|Band|On your Fold · LP|-|0.000000",
                                "state 2",
                                "clear",
                                "state 3",
                            }));
}

// An empty word, a "set" one field short and an unknown word. The last, "next", is a word this
// program prints but does not accept as input.
TEST(Publisher, IgnoredLinesChangeNothing) {
    RecordingCentre centre;
    Publisher publisher(centre, [](std::string_view) {});
    for (const auto& fields : std::vector<std::vector<std::string>>{{""}, {"set", "a", "b", "c"}, {"next"}})
        publisher.apply(fields);
    EXPECT_TRUE(centre.calls.empty());
}

// Uses the real player object, unpublished, so the calls that desktop controls would make over the
// bus are made directly. The handler runs within each call, and the words are there as soon as it
// returns.
TEST(Publisher, EveryRemoteCallPrintsItsWord) {
    MprisCentre centre;
    std::vector<std::string> words;
    Publisher publisher(centre, [&](std::string_view word) { words.emplace_back(word); });
    centre.Play();
    centre.Pause();
    centre.PlayPause();
    centre.Next();
    centre.Previous();
    // Calls that the phone cannot follow answer quietly.
    centre.Stop();
    centre.Seek(5'000'000);
    centre.SetPosition(QDBusObjectPath("/org/ostrel/nowplaying/track/1"), 0);
    centre.Raise();
    centre.Quit();
    // Exactly five words: the remaining calls must not print even an empty one.
    EXPECT_EQ(words, (std::vector<std::string>{"play", "pause", "toggle", "next", "prev"}));
}

}  // namespace
