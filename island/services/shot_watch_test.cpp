// Screen captures offered on the virtual clock, with folder events and birth times given by hand.
#include "island/services/shot_watch.h"

#include <QHash>

#include "island/model/model_fixture.h"

using namespace ostrel;

namespace {

class HandFileWatch : public FileWatch {
public:
    void watchFinished(const QString& folder, Changed changed) override { finished[folder] = changed; }
    void watchEntries(const QString& folder, Changed changed) override { entries[folder] = changed; }
    QHash<QString, Changed> finished, entries;
};

class ShotWatchTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        watch = std::make_unique<ShotWatch>(*m, files, [this](const QString& path) -> std::optional<double> {
            if (!births.contains(path)) return std::nullopt;
            return births[path];
        });
        watch->start({"/home/u/Pictures/Screenshots", "/home/u/Pictures"});
    }
    // A capture tool finishes the file, born `age` seconds ago.
    void finish(const QByteArray& name, std::optional<double> age = 0) {
        const QString path = "/home/u/Pictures/Screenshots/" + QString::fromUtf8(name);
        if (age) births[path] = now() - *age;
        files.finished["/home/u/Pictures/Screenshots"](name);
    }
    int offers() const { return int(fx.sounds().size()); }

    HandFileWatch files;
    QHash<QString, double> births;
    std::unique_ptr<ShotWatch> watch;
};

TEST(ShotNames, CaptureToolNamesWithPictureOrRecordingExtensions) {
    const std::vector<std::pair<const char*, bool>> cases{
        {"Screenshot 2026-01-01.png", true},
        {"Screenshot from 2026-01-01 10-00-00.jpeg", true},
        {"Screenshot_20260101_100000.JPG", true},
        {"Screencast from 2026-01-01.webm", true},
        {"Screen Recording 2026-01-01.mp4", true},
        {"Screenshot.webp", true},
        {"Screencast.mkv", true},
        {"screenshot.png", false},
        {"Screenshot.pdf", false},
        {"Screenshot", false},
        {"Screenshot.png.part", false},
        {"My Screenshot.png", false},
        {"Photo.png", false},
    };
    for (auto [name, capture] : cases) EXPECT_EQ(ShotWatch::isCapture(name), capture) << name;
}

TEST_F(ShotWatchTest, AFreshCaptureIsOfferedOnce) {
    advance(10);
    finish("Screenshot 1.png", 2);
    EXPECT_EQ(m->shotAsk.get(), QUrl::fromLocalFile("/home/u/Pictures/Screenshots/Screenshot 1.png"));
    EXPECT_EQ(m->askTitle.get(), "Send this screenshot to your phone?");
    EXPECT_EQ(m->askSub.get(), "It stays on this Mac unless you send it");
    finish("Screenshot 1.png", 2);  // written and closed again
    EXPECT_EQ(offers(), 1);

    finish("Screenshot 2.png", std::nullopt);  // no birth time: counts as born now
    EXPECT_EQ(offers(), 2);
    files.finished["/home/u/Pictures"]("Screenshot 1.png");  // the same name elsewhere is another file
    EXPECT_EQ(offers(), 3);
}

TEST_F(ShotWatchTest, OldCapturesAndOtherFilesAreNotOffered) {
    advance(10);
    finish("Screenshot old.png", 11);  // born just before the watcher started
    advance(90);
    finish("Screenshot late.png", 75);  // seen 75 s after its birth
    finish("Holiday.png", 1);
    finish("Screenshot \xff.png", 1);  // not UTF-8
    EXPECT_EQ(offers(), 0);
    EXPECT_TRUE(watch->asked().isEmpty());

    finish("Screenshot late.png", 59);  // a stale capture stays un-asked and is looked at again
    EXPECT_EQ(offers(), 1);
}

TEST_F(ShotWatchTest, WithThePromptOffACaptureIsRecordedAndNeverOfferedLater) {
    m->askShots = false;
    advance(5);
    finish("Screenshot 1.png", 1);
    EXPECT_FALSE(m->shotAsk);
    EXPECT_TRUE(watch->asked().contains("/home/u/Pictures/Screenshots/Screenshot 1.png"));
    m->askShots = true;
    finish("Screenshot 1.png", 1);
    EXPECT_EQ(offers(), 0);
}

}  // namespace
