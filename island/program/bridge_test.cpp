// The bridge's pid file: where it lives, which contents name a live bridge, and the snapshot arguments.
#include "island/program/bridge.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace ostrel;

namespace {

// Checks the bridge's pid file and its snapshot arguments against real files and real processes.
// The fixture points the runtime folder at a fresh temporary folder for each test, so pidFile,
// ready, active and finish all work on a file there. Child processes made with fork supply a dead
// id and let finish end a process without ending the test run. The snapshot test needs no pid file
// and so does without the fixture.
class BridgeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Must be set before a test calls pidFile, which is how the file lands in the temporary
        // folder.
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    }
    void TearDown() override { qunsetenv("XDG_RUNTIME_DIR"); }
    void write(const QByteArray& content) {
        QFile file(Bridge::pidFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    static pid_t deadPid() {
        pid_t child = fork();
        if (child == 0) _exit(0);
        // Reaping matters: a child that has exited but was not waited for still answers signal 0
        // and would look alive.
        waitpid(child, nullptr, 0);
        return child;
    }
    QTemporaryDir dir;
};

TEST_F(BridgeFileTest, LivesInTheRuntimeFolderAndHoldsTheBareId) {
    EXPECT_EQ(Bridge::pidFile(), dir.filePath("pelloran-bridge.pid"));
    Bridge::ready();
    QFile file(Bridge::pidFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray::number(qint64(getpid())));
    EXPECT_FALSE(Bridge::active());  // our own file
}

TEST_F(BridgeFileTest, OnlyTheIdOfAnotherLivingProcessCountsAsActive) {
    EXPECT_FALSE(Bridge::active());  // no file
    // The parent is a handy process other than ours that is alive while the test runs.
    QByteArray live = QByteArray::number(qint64(getppid()));
    struct Case {
        QByteArray content;
        bool active;
    } cases[] = {{live, true},
                 {" " + live + "\n", true},
                 {"+" + live, true},
                 {"", false},
                 {" \n", false},
                 {"0", false},
                 {"-1", false},
                 {QByteArray::number(qint64(getpid())), false},
                 {QByteArray::number(qint64(deadPid())), false},
                 {live + "x", false},
                 {"12 34", false},
                 {"99999999999", false},
                 {"\xff\xfe", false}};
    // White space around the id and a leading plus are accepted, while 99999999999 does not fit 32
    // bits and "12 34" has a space between its digits.
    for (const Case& c : cases) {
        write(c.content);
        EXPECT_EQ(Bridge::active(), c.active) << c.content.toStdString();
    }
}

// finish compares trimmed text, not numbers: " %1\n" still matches, but "+%1" and "0%1" parse to
// the same id and yet leave the file in place.
TEST_F(BridgeFileTest, FinishRemovesTheFileOnlyWhenItHoldsExactlyTheOwnId) {
    // %1 stands for the id of the process that finishes.
    struct Case {
        QString content;
        bool removed;
    } cases[] = {{"%1", true},   {" %1\n", true}, {"+%1", false}, {"0%1", false},
                 {"%1x", false}, {"-%1", false},  {"1%1", false}, {"", false}};
    for (const Case& c : cases) {
        pid_t child = fork();
        if (child == 0) {
            // The child writes its own id, since finish compares the file with the process that
            // calls it.
            write(c.content.arg(getpid()).toUtf8());
            Bridge::finish();
        }
        ASSERT_GT(child, 0);
        int status = -1;
        waitpid(child, &status, 0);
        // finish must end the child with status 0 even when it leaves the file alone.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.content.toStdString();
        EXPECT_EQ(!QFile::exists(Bridge::pidFile()), c.removed) << c.content.toStdString();
        // Clears what a case left behind, so the next one starts without a file.
        QFile::remove(Bridge::pidFile());
    }
}

TEST(BridgeSnapshot, NeedsAllSixArgumentsAnImageAndFiniteNumbers) {
    QTemporaryDir tmp;
    QString png = tmp.filePath("snap.png");
    QImage(8, 6, QImage::Format_ARGB32).save(png);
    // A seventh argument is ignored; only fewer than six are refused.
    auto snapshot = Bridge::snapshotOf({"Tormaly", png, "10", "20.5", "300", "200", "extra"});
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->image.size(), QSize(8, 6));
    EXPECT_EQ(snapshot->y, 20.5);
    EXPECT_EQ(snapshot->w, 300);

    // In turn: five arguments, a word for a number, two values that parse but are not finite, a
    // missing file, and a folder in place of a file.
    for (const QStringList& args :
         {QStringList{"T", png, "1", "2", "3"}, QStringList{"T", png, "1", "x", "3", "4"},
          QStringList{"T", png, "1", "inf", "3", "4"}, QStringList{"T", png, "nan", "2", "3", "4"},
          QStringList{"T", tmp.filePath("none.png"), "1", "2", "3", "4"},
          QStringList{"T", tmp.path(), "1", "2", "3", "4"}})
        EXPECT_FALSE(Bridge::snapshotOf(args)) << args.join(' ').toStdString();
}

}  // namespace
