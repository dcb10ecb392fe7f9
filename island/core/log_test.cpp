// Tests of the log file: its place, its line format, appending and trace lines.
#include "island/core/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "island/core/time_source.h"

using namespace ostrel;

namespace {

// Points the support folder at a fresh temporary folder and restores the environment after.
class LogFile : public ::testing::Test {
protected:
    // Saves the three variables that decide the log's folder before changing the first of them, so
    // that TearDown can put back what was there.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"PELLORAN_SUPPORT", "XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The text is copied because a later setenv may invalidate the pointer from getenv.
            // nullopt marks a variable that was not set, which is different from one set to an
            // empty text.
            saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        setenv("PELLORAN_SUPPORT", dir.path().toUtf8().constData(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        // A global flag: left on, it would make trace write in the tests that follow.
        tracing = false;
    }
    QByteArray contents(const QString& path) {
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QString logPath() const { return dir.filePath("island.log"); }

    QTemporaryDir dir;
    // The time stamps in the expected texts come from this clock, which starts at 2026-03-01
    // 09:00:00 UTC.
    ScopedVirtualTime time;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(LogFile, FirstLineCreatesThePrivateFileAndLaterLinesAppend) {
    logLine("hello");
    EXPECT_EQ(contents(logPath()), "2026-03-01 09:00:00 +0000 hello\n");
    struct stat info {};
    ASSERT_EQ(::stat(logPath().toUtf8().constData(), &info), 0);
    // The mask drops the file type, which st_mode holds beside the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // 3725.9 s is 1 h 2 min 5.9 s; the stamp cuts the fraction and shows 10:02:05.
    time.advance(3725.9);
    // The message goes out unchanged as UTF-8: its line break starts a second line without a
    // stamp, and the é takes two bytes.
    logLine("two\nlines \u00E9");
    EXPECT_EQ(contents(logPath()),
              "2026-03-01 09:00:00 +0000 hello\n2026-03-01 10:02:05 +0000 two\nlines \xC3\xA9\n");
}

TEST_F(LogFile, AnExistingLogIsAppendedToNeverReplaced) {
    QFile file(logPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old line\n");
    file.close();
    logLine("new");
    EXPECT_EQ(contents(logPath()), "old line\n2026-03-01 09:00:00 +0000 new\n");
}

TEST_F(LogFile, AMissingFolderIsNeverCreated) {
    const QString missing = dir.filePath("absent");
    setenv("PELLORAN_SUPPORT", missing.toUtf8().constData(), 1);
    // Opening can create the file but not its folder, so the line is dropped and the caller learns
    // nothing of it.
    logLine("lost");
    EXPECT_FALSE(QDir(missing).exists());
}

TEST_F(LogFile, FolderFallsBackToXdgDataHomeThenHome) {
    unsetenv("PELLORAN_SUPPORT");
    // Both folders must exist beforehand, because logging does not create them.
    ASSERT_TRUE(QDir(dir.path()).mkpath("xdg/Ostrel"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("home/.local/share/Ostrel"));
    setenv("XDG_DATA_HOME", dir.filePath("xdg").toUtf8().constData(), 1);
    setenv("HOME", dir.filePath("home").toUtf8().constData(), 1);
    logLine("xdg");
    EXPECT_EQ(contents(dir.filePath("xdg/Ostrel/island.log")), "2026-03-01 09:00:00 +0000 xdg\n");

    for (const char* xdg : {"", "relative/path"}) {  // not usable: the home default applies
        setenv("XDG_DATA_HOME", xdg, 1);
        logLine("home");
    }
    unsetenv("XDG_DATA_HOME");
    logLine("home");
    // An empty, a relative and an unset XDG_DATA_HOME have each added one line here, which makes
    // three.
    EXPECT_EQ(contents(dir.filePath("home/.local/share/Ostrel/island.log")),
              QByteArray("2026-03-01 09:00:00 +0000 home\n").repeated(3));
}

TEST_F(LogFile, TraceWritesOnlyWhenTracing) {
    trace("quiet");
    EXPECT_FALSE(QFile::exists(logPath()));

    tracing = true;
    // The start, 1772355600, leaves 600 when divided by 1000; with the advance this is 600.2535,
    // cut to 600.253.
    time.advance(0.2535);
    trace("moved");
    time.advance(399.5);  // the fine time wraps at 1000 s
    trace("wrapped");
    EXPECT_EQ(contents(logPath()),
              "2026-03-01 09:00:00 +0000 trace 600.253 moved\n"
              "2026-03-01 09:06:39 +0000 trace 999.753 wrapped\n");
    // 999.7535 + 0.5 passes 1000 and leaves 0.2535, so the fine time starts over while the date
    // stamp runs on.
    time.advance(0.5);
    trace("again");
    EXPECT_TRUE(contents(logPath()).endsWith(" +0000 trace 0.253 again\n"));
}

}  // namespace
