// Downloads offered from real folders in the build tree, seen through inotify, with user attributes
// set as browsers set them. The scans run on the virtual clock, except where responsiveness counts.
#include "island/services/save_watch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>

#include "island/model/model_fixture.h"
#include "island/platform/event_loop_fixture.h"
#include "island/services/shot_watch.h"

using namespace ostrel;

namespace {

const char kOrigin[] = "user.xdg.origin.url";
const char kReferrer[] = "user.xdg.referrer.url";

void tag(const QByteArray& path, const char* attribute = kOrigin,
         const QByteArray& value = "https://ex.org/f") {
    ASSERT_EQ(setxattr(path.constData(), attribute, value.constData(), size_t(value.size()), 0), 0)
        << path.constData() << ": user attributes unavailable here";
}

void put(const QByteArray& path, const QByteArray& content = "content") {
    int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

// Downloads and Desktop in a fresh folder of the build tree, watched by a fresh model's SaveWatch.
struct Rig {
    Rig() : root(QDir::currentPath() + "/save-watch-XXXXXX") {
        m.useEffects(&fx);
        QDir(root.path()).mkpath("Downloads");
        QDir(root.path()).mkpath("Desktop");
        root.setAutoRemove(false);  // Qt cannot name every file the tests make
    }
    ~Rig() { std::filesystem::remove_all(QFile::encodeName(root.path()).toStdString()); }
    QByteArray at(const char* relative) const { return QFile::encodeName(root.path()) + "/" + relative; }
    void start() { saves.start({root.path() + "/Downloads", root.path() + "/Desktop"}); }
    // Reads what inotify has queued; the kernel queues an event before the file call returns.
    static void deliver() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    int offers() const { return int(fx.sounds().size()); }

    QTemporaryDir root;
    RecordingEffects fx;
    Island m;
    std::unique_ptr<FileWatch> files = makeFileWatch();
    ShotWatch shots{m, *files, [](const QString&) { return std::nullopt; }};
    SaveWatch saves{m, *files, shots};
};

class SaveWatchTest : public ModelTest {
protected:
    void SetUp() override {
        ensureEventLoop();
        ModelTest::SetUp();
    }
};

TEST_F(SaveWatchTest, ADownloadIsOfferedOnceWhenItHasItsFinalName) {
    Rig rig;
    rig.start();
    put(rig.at("Downloads/report.pdf.crdownload"));
    tag(rig.at("Downloads/report.pdf.crdownload"));
    rig.deliver();
    advance(3);
    EXPECT_EQ(rig.offers(), 0);

    ASSERT_EQ(::rename(rig.at("Downloads/report.pdf.crdownload"), rig.at("Downloads/report.pdf")), 0);
    rig.deliver();
    advance(1.2);
    EXPECT_EQ(rig.offers(), 0);  // the second size reading is still to come
    advance(0.15);
    EXPECT_EQ(rig.m.shotAsk.get(), QUrl::fromLocalFile(QFile::decodeName(rig.at("Downloads/report.pdf"))));
    EXPECT_EQ(rig.m.askTitle.get(), "Send what you just saved to your phone?");
    EXPECT_EQ(rig.m.askSub.get(), "report.pdf");

    put(rig.at("Downloads/report.pdf"), "written again");
    rig.deliver();
    advance(5);
    EXPECT_EQ(rig.offers(), 1);
}

TEST_F(SaveWatchTest, OnlySettledFilesFromTheInternetInsideTheFoldersAreOffered) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> make;
        const char* offered;  // relative path of what is offered, nullptr for nothing
    };
    const std::vector<Case> cases{
        {"origin attribute",
         [](Rig& r) {
             put(r.at("Desktop/a.zip"));
             tag(r.at("Desktop/a.zip"));
         },
         "Desktop/a.zip"},
        {"referrer attribute only",
         [](Rig& r) {
             put(r.at("Downloads/b.zip"));
             tag(r.at("Downloads/b.zip"), kReferrer);
         },
         "Downloads/b.zip"},
        {"a local copy", [](Rig& r) { put(r.at("Downloads/copy.pdf")); }, nullptr},
        {"an empty origin",
         [](Rig& r) {
             put(r.at("Downloads/c.pdf"));
             tag(r.at("Downloads/c.pdf"), kOrigin, "");
         },
         nullptr},
        {"a capture's name",
         [](Rig& r) {
             put(r.at("Desktop/Screenshot 1.png"));
             tag(r.at("Desktop/Screenshot 1.png"));
         },
         nullptr},
        {"hidden",
         [](Rig& r) {
             put(r.at("Downloads/.d.pdf"));
             tag(r.at("Downloads/.d.pdf"));
         },
         nullptr},
        {"a folder",
         [](Rig& r) {
             ASSERT_EQ(::mkdir(r.at("Downloads/Album"), 0700), 0);
             tag(r.at("Downloads/Album"));
         },
         nullptr},
        {"a name that is not UTF-8",
         [](Rig& r) {
             put(r.at("Downloads/e\xff.pdf"));
             tag(r.at("Downloads/e\xff.pdf"));
         },
         nullptr},
        {"a link to a downloaded file in a subfolder",
         [](Rig& r) {
             ASSERT_EQ(::mkdir(r.at("Downloads/sub"), 0700), 0);
             put(r.at("Downloads/sub/real.pdf"));
             tag(r.at("Downloads/sub/real.pdf"));
             ASSERT_EQ(::symlink(r.at("Downloads/sub/real.pdf"), r.at("Desktop/link.pdf")), 0);
         },
         "Downloads/sub/real.pdf"},
        {"a link to a downloaded file outside",
         [](Rig& r) {
             put(r.at("outside.pdf"));
             tag(r.at("outside.pdf"));
             ASSERT_EQ(::symlink(r.at("outside.pdf"), r.at("Desktop/link.pdf")), 0);
         },
         nullptr},
        {"a link to a folder",
         [](Rig& r) { ASSERT_EQ(::symlink(r.at("Desktop"), r.at("Downloads/desk")), 0); }, nullptr},
        {"a link to nothing",
         [](Rig& r) { ASSERT_EQ(::symlink(r.at("gone.pdf"), r.at("Downloads/gone.pdf")), 0); }, nullptr},
        {"a pipe", [](Rig& r) { ASSERT_EQ(::mkfifo(r.at("Downloads/pipe"), 0600), 0); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.start();
        c.make(rig);
        rig.deliver();
        advance(5);
        if (!c.offered) {
            EXPECT_EQ(rig.offers(), 0);
            EXPECT_EQ(time.pending(), 0);  // and nothing is looked at again and again
            continue;
        }
        EXPECT_EQ(rig.offers(), 1);
        const QString offered = QFileInfo(QFile::decodeName(rig.at(c.offered))).canonicalFilePath();
        EXPECT_EQ(rig.m.shotAsk.get(), QUrl::fromLocalFile(offered));
        EXPECT_EQ(rig.m.askSub.get(), QFileInfo(QString(c.offered)).fileName());
    }
}

TEST_F(SaveWatchTest, WhatIsThereAtStartIsNeverOffered) {
    Rig rig;
    put(rig.at("Downloads/old.pdf"));
    tag(rig.at("Downloads/old.pdf"));
    rig.start();
    put(rig.at("Downloads/copy.pdf"));  // an event in the folder makes it scan
    rig.deliver();
    advance(5);
    EXPECT_EQ(rig.offers(), 0);
}

TEST_F(SaveWatchTest, AFileIsOfferedOnlyOnceItHasContentAndStoppedGrowing) {
    Rig rig;
    rig.start();
    // Kept open, so that writing on raises no further folder event.
    int growing = ::open(rig.at("Downloads/big.iso"), O_WRONLY | O_CREAT, 0600);
    int empty = ::open(rig.at("Downloads/late.iso"), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(growing, 0);
    ASSERT_GE(empty, 0);
    tag(rig.at("Downloads/big.iso"));
    tag(rig.at("Downloads/late.iso"));
    ASSERT_EQ(::write(growing, "0123", 4), 4);
    rig.deliver();

    advance(1.2);  // first readings
    ASSERT_EQ(::write(growing, "4567", 4), 4);
    advance(0.15);  // the second readings differ, or stay at zero
    EXPECT_EQ(rig.offers(), 0);
    advance(1.7);  // looked at again 1.5 s later: big.iso has stopped growing, late.iso is still empty
    EXPECT_EQ(rig.offers(), 1);
    EXPECT_EQ(rig.m.askSub.get(), "big.iso");
    advance(1.7);
    EXPECT_EQ(rig.offers(), 1);

    ASSERT_EQ(::write(empty, "x", 1), 1);
    advance(1.7);
    EXPECT_EQ(rig.offers(), 2);
    EXPECT_EQ(rig.m.askSub.get(), "late.iso");
    ::close(growing);
    ::close(empty);
}

TEST_F(SaveWatchTest, AFileWaitingForContentKeepsOneLookAgainWhateverElseChanges) {
    Rig rig;
    rig.start();
    int empty = ::open(rig.at("Downloads/late.iso"), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(empty, 0);
    tag(rig.at("Downloads/late.iso"));
    rig.deliver();
    for (int i = 0; i < 6; ++i) {
        advance(0.7);
        put(rig.at("Downloads/copy-") + QByteArray::number(i));
        rig.deliver();
    }
    advance(5);
    EXPECT_LE(time.pending(), 2);  // one scan waiting, perhaps one second reading
    ASSERT_EQ(::write(empty, "x", 1), 1);
    advance(1.7);
    EXPECT_EQ(rig.offers(), 1);
    ::close(empty);
}

TEST_F(SaveWatchTest, WithThePromptOffADownloadIsRecordedAndNotOfferedLater) {
    Rig rig;
    rig.m.askSaves = false;
    rig.start();
    put(rig.at("Downloads/a.pdf"));
    tag(rig.at("Downloads/a.pdf"));
    rig.deliver();
    advance(2);
    EXPECT_FALSE(rig.m.shotAsk);
    EXPECT_TRUE(rig.saves.asked().contains(QFile::decodeName(rig.at("Downloads/a.pdf"))));

    rig.m.askSaves = true;
    ASSERT_EQ(::unlink(rig.at("Downloads/a.pdf")), 0);  // saved again under the same name
    put(rig.at("Downloads/a.pdf"));
    tag(rig.at("Downloads/a.pdf"));
    rig.deliver();
    advance(5);
    EXPECT_EQ(rig.offers(), 0);
}

// On the real clock: the size readings wait on a timer, so other work keeps its time meanwhile.
TEST(SaveWatchOnTheRealClock, ManyFilesAtOnceLeaveATimerFiringOnTime) {
    ensureEventLoop();
    Rig rig;
    rig.start();
    for (int i = 0; i < 200; ++i) {
        QByteArray path = rig.at("Downloads/file-") + QByteArray::number(i) + ".bin";
        put(path);
        tag(path);
    }
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longestGap = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    beat.start(50);
    while (rig.offers() < 200 && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    longestGap = std::max(longestGap, clock.elapsed() - last);  // up to the last offer
    EXPECT_EQ(rig.offers(), 200);
    EXPECT_EQ(rig.saves.asked().size(), 200);
    // One 150 ms pause anywhere would show here; the beat itself may be late by a scheduler's hiccup.
    EXPECT_LT(longestGap, 140);
}

}  // namespace
