// The inotify layer on real folders in the build tree: which changes each kind of watch reports.
#include "island/platform/file_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "island/platform/event_loop_fixture.h"

using namespace ostrel;

namespace {

class FileWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureEventLoop();
        dir.setAutoRemove(false);  // Qt cannot name every file the tests make
        base = QFile::encodeName(dir.path()) + "/";
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/in"));
        files = makeFileWatch();
        files->watchFinished(dir.path() + "/in", [this](const QByteArray& name) { finished << name; });
        files->watchEntries(dir.path() + "/in", [this](const QByteArray& name) { entries << name; });
    }
    void TearDown() override {
        files.reset();
        std::filesystem::remove_all(base.toStdString());
    }
    // The events are queued by the time the file call returns; one turn of the loop reads them.
    void deliver() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    QByteArray at(const QByteArray& relative) const { return base + relative; }

    QTemporaryDir dir{QDir::currentPath() + "/file-watch-XXXXXX"};
    QByteArray base;
    std::unique_ptr<FileWatch> files;
    QList<QByteArray> finished, entries;
};

TEST_F(FileWatchTest, FinishedFilesAreTheWrittenAndTheMovedIn) {
    int fd = ::open(at("in/open.bin"), O_WRONLY | O_CREAT, 0600);  // created, still open
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "x", 1), 1);
    deliver();
    EXPECT_TRUE(finished.isEmpty());
    ::close(fd);
    deliver();
    EXPECT_EQ(finished, QList<QByteArray>{"open.bin"});

    int outside = ::open(at("elsewhere \xff.png"), O_WRONLY | O_CREAT, 0600);
    ::close(outside);
    ASSERT_EQ(::rename(at("elsewhere \xff.png"), at("in/moved \xff.png")), 0);
    ASSERT_EQ(::unlink(at("in/open.bin")), 0);
    deliver();
    EXPECT_EQ(finished, (QList<QByteArray>{"open.bin", "moved \xff.png"}));  // names as bytes
}

TEST_F(FileWatchTest, EntryChangesIncludeDeletionsMovesOutAndTheFolderMoving) {
    ::close(::open(at("in/a"), O_WRONLY | O_CREAT, 0600));  // created, then closed after writing
    ASSERT_EQ(::rename(at("in/a"), at("a")), 0);
    ASSERT_EQ(::mkdir(at("in/sub"), 0700), 0);
    ASSERT_EQ(::rmdir(at("in/sub")), 0);
    deliver();
    EXPECT_EQ(entries, (QList<QByteArray>{"a", "a", "a", "sub", "sub"}));

    entries.clear();
    ASSERT_EQ(::rename(at("in"), at("moved")), 0);
    deliver();
    EXPECT_EQ(entries, QList<QByteArray>{""});
}

TEST_F(FileWatchTest, AFolderThatCannotBeWatchedIsSkipped) {
    bool called = false;
    files->watchEntries(dir.path() + "/missing", [&](const QByteArray&) { called = true; });
    ASSERT_EQ(::mkdir(at("missing"), 0700), 0);
    ::close(::open(at("missing/x"), O_WRONLY | O_CREAT, 0600));
    ::close(::open(at("in/y"), O_WRONLY | O_CREAT, 0600));
    deliver();
    EXPECT_FALSE(called);
    EXPECT_EQ(finished, QList<QByteArray>{"y"});  // the other watches go on
}

}  // namespace
