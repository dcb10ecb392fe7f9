// The sound player's choice of voices, its names, pan and gain, and its handling of missing files.
#include "island/services/sound.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include "island/core/log_fixture.h"

using namespace ostrel;

namespace {

// A fake output hands out numbered voices that log their starts and stops in one Record, from
// which the tests read which voice played and how. SetUp writes a real clip for every effect
// except "ring", so a Sound built on that folder makes voices 0 to 25, two per effect in the order
// of names(). A fake voice stays busy from its start until it is stopped, so repeated plays use up
// a pool.
struct Start {
    int voice;
    float pan, volume;
};

// Outlives the voices and the output, which hold references to it; made is both the count of
// voices and the next id.
struct Record {
    int made = 0;
    std::vector<Start> starts;
    std::vector<int> stops;
};

class FakeVoice : public SoundVoice {
public:
    FakeVoice(Record& record, int id) : record_(record), id_(id) {}
    bool playing() const override { return busy; }
    void stop() override {
        busy = false;
        record_.stops.push_back(id_);
    }
    bool start(float pan, float volume) override {
        busy = true;
        record_.starts.push_back({id_, pan, volume});
        return true;
    }
    bool busy = false;

private:
    Record& record_;
    int id_;
};

class FakeOutput : public SoundOutput {
public:
    explicit FakeOutput(Record& record) : record_(record) {}
    std::unique_ptr<SoundVoice> voice(std::shared_ptr<const SoundClip> clip) override {
        if (!clip) return nullptr;
        // The id is the count before this voice, so "note", loaded first, owns voices 0 and 1.
        return std::make_unique<FakeVoice>(record_, record_.made++);
    }

private:
    Record& record_;
};

// Writes 480 mono frames at 48000 a second, a clip of 10 ms. A failed ASSERT leaves only this
// function, not the test that called it.
void writeClip(const QString& path) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_CAF | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> samples(480, 0.25f);
    sf_writef_float(file, samples.data(), sf_count_t(samples.size()));
    sf_close(file);
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const QString& name : Sound::names())
            if (name != "ring") writeClip(dir.filePath("pn-" + name + ".caf"));
        // Reads the flag on each call, so a test can switch sounds off after its Sound is built.
        Sound::setEnabled([this] { return enabled; });
    }
    // The check is static and captures this fixture, so it must be cleared before the fixture is
    // destroyed.
    void TearDown() override { Sound::setEnabled(nullptr); }

    LogFolder log;
    // Refers into log, which is declared first and therefore destroyed after it.
    const QTemporaryDir& dir = log.dir;
    Record record;
    bool enabled = true;
};

TEST_F(SoundTest, PreparesTwoVoicesPerFoundFileAndLogsMissingOnes) {
    Sound sound(dir.path(), std::make_unique<FakeOutput>(record));
    EXPECT_EQ(record.made, 13 * 2);
    EXPECT_EQ(sound.voiceCount("note"), 2);
    EXPECT_EQ(sound.voiceCount("ring"), -1);
    QString text = log.text();
    // One line in all: the thirteen files that were found log nothing.
    EXPECT_EQ(text.count("\n"), 1);
    EXPECT_TRUE(text.endsWith(" sound pn-ring.caf missing\n")) << text.toStdString();

    sound.play("ring");
    EXPECT_TRUE(record.starts.empty());
}

TEST_F(SoundTest, AliasesPlayTheirTargetAndUnknownNamesStaySilent) {
    Sound sound(dir.path(), std::make_unique<FakeOutput>(record));
    // The ten effects loaded ahead of it hold voices 0 to 19, so its first voice is 20.
    int firstTap = 2 * 10;  // "tap" is the eleventh file found ("ring" is missing)
    sound.play("tick");
    sound.play("no-such-sound");
    ASSERT_EQ(record.starts.size(), 1u);
    EXPECT_EQ(record.starts[0].voice, firstTap);
}

TEST_F(SoundTest, NothingPlaysWhenSoundsAreOff) {
    Sound sound(dir.path(), std::make_unique<FakeOutput>(record));
    enabled = false;
    sound.play("note");
    sound.play("tick");
    EXPECT_TRUE(record.starts.empty());
    EXPECT_EQ(log.text().count("\n"), 1);  // only the missing ring
}

TEST_F(SoundTest, BusyVoicesGrowToSixThenTheOldestStartsAgain) {
    Sound sound(dir.path(), std::make_unique<FakeOutput>(record));
    // 26 here, so the four voices added below get the ids 26 to 29.
    int made = record.made;
    for (int i = 0; i < 7; ++i) sound.play("note");
    EXPECT_EQ(sound.voiceCount("note"), 6);
    EXPECT_EQ(record.made, made + 4);
    ASSERT_EQ(record.starts.size(), 7u);
    std::vector<int> voices;
    for (auto& start : record.starts) voices.push_back(start.voice);
    // Plays one and two take the prepared voices, three to six each add one, and the seventh finds
    // six busy and goes back to voice 0.
    EXPECT_EQ(voices, (std::vector<int>{0, 1, made, made + 1, made + 2, made + 3, 0}));
    EXPECT_EQ(record.stops, std::vector<int>{0});
}

TEST_F(SoundTest, AFreeVoiceIsReusedBeforeANewOneIsMade) {
    Sound sound(dir.path(), std::make_unique<FakeOutput>(record));
    int made = record.made;
    sound.play("sent");
    sound.play("sent");
    sound.play("sent");
    // The first two plays use the prepared voices; only the third, finding both busy, needs
    // another.
    EXPECT_EQ(record.made, made + 1);
    EXPECT_EQ(sound.voiceCount("sent"), 3);
}

TEST_F(SoundTest, PanIsLimitedAndScaledAndGainScalesVolume) {
    Sound sound(dir.path(), std::make_unique<FakeOutput>(record));
    struct Case {
        float pan, gain, outPan, outVolume;
    } cases[] = {{5, 1, 0.6f, 0.9f}, {-3, 1, -0.6f, 0.9f}, {0.5f, 1, 0.3f, 0.9f}, {0, 2, 0, 1.8f}};
    // The fake voices never fall idle, so the four plays take two prepared voices and two new
    // ones, still below the limit at which one would be stopped.
    for (const Case& c : cases) {
        record.starts.clear();
        sound.play("drop", c.pan, c.gain);
        ASSERT_EQ(record.starts.size(), 1u);
        EXPECT_FLOAT_EQ(record.starts[0].pan, c.outPan);
        EXPECT_FLOAT_EQ(record.starts[0].volume, c.outVolume);
        record.starts.clear();
    }
}

TEST_F(SoundTest, AFileThatDoesNotDecodeGetsNoVoiceAndPlaysNothing) {
    QFile bad(dir.filePath("pn-error.caf"));
    // Truncate replaces the good clip that SetUp wrote under this name.
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("not a sound");
    bad.close();
    Sound sound(dir.path(), std::make_unique<FakeOutput>(record));
    // 0 and not -1, because the file exists and keeps its entry.
    EXPECT_EQ(sound.voiceCount("error"), 0);
    sound.play("error");
    EXPECT_TRUE(record.starts.empty());
}

TEST_F(SoundTest, WithoutASoundServerEverythingIsSilent) {
    // The clips are still found and decoded, but with a null output makeVoice returns nothing,
    // both while loading and when play tries to add a voice.
    Sound sound(dir.path(), nullptr);
    sound.play("note");
    EXPECT_EQ(sound.voiceCount("note"), 0);
}

}  // namespace
