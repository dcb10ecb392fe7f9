// The spawned reader: what reaches us of its output, its end, its input and its environment.
#include "island/platform/reader_process.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "island/core/main_queue.h"

using namespace ostrel;

namespace {

// A reader run from a shell script, with what it said and how it ended.
class ScriptReader {
public:
    explicit ScriptReader(const QString& script)
        : process_(makeReaderProcess("/bin/sh", {"-c", script}, {})) {
        process_->onObject = [this](const QJsonObject& o) {
            heard << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
        };
        process_->onEnd = [this](int s) { status = s; };
    }
    ReaderProcess& process() { return *process_; }
    bool waitForEnd() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!status && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            drainMainQueue();
        }
        return status.has_value();
    }

    QStringList heard;
    std::optional<int> status;

private:
    std::unique_ptr<ReaderProcess> process_;
};

TEST(ReaderProcess, ObjectLinesArriveInOrderThenTheEnd) {
    // Not JSON, not an object, a line over 16 MiB and a last line without its newline are all dropped,
    // and the reader stays in step after the long one.
    ScriptReader reader(
        "printf '{\"a\":1}\\nnot json\\n[1]\\n'; head -c 17000000 /dev/zero | tr '\\0' x; "
        "printf '\\n{\"b\":2}\\n{\"c\":'; exit 3");
    QString error;
    ASSERT_EQ(reader.process().start(error), ReaderProcess::Start::started) << error.toStdString();
    ASSERT_TRUE(reader.waitForEnd());
    EXPECT_EQ(reader.heard.join('\n').toStdString(), "{\"a\":1}\n{\"b\":2}");
    EXPECT_EQ(*reader.status, 3);
}

TEST(ReaderProcess, CommandLinesReachItsInputAndPerlHooksNeverItsEnvironment) {
    qputenv("PERL5OPT", "-Mevil");
    qputenv("PERL5LIB", "/tmp/evil");
    qputenv("OSTREL_KEPT", "yes");
    ScriptReader reader(
        "read line; printf '{\"got\":\"%s\",\"opt\":\"%s%s%s%s\",\"kept\":\"%s\"}\\n' \"$line\" "
        "\"$PERL5OPT\" "
        "\"$PERL5LIB\" \"$PERLLIB\" \"$PERL5DB\" \"$OSTREL_KEPT\"; echo oops >&2; kill -9 $$");
    QString error;
    ASSERT_EQ(reader.process().start(error), ReaderProcess::Start::started);
    qunsetenv("PERL5OPT");
    qunsetenv("PERL5LIB");
    qunsetenv("OSTREL_KEPT");
    reader.process().send("next");
    ASSERT_TRUE(reader.waitForEnd());
    EXPECT_EQ(reader.heard.join('\n').toStdString(), R"({"got":"next","kept":"yes","opt":""})");
    EXPECT_EQ(*reader.status, 128 + 9);
    reader.process().send("after the end");  // nothing runs: nothing happens
}

TEST(ReaderProcess, MissingProgramsAndFilesAndFailedLaunches) {
    QTemporaryDir dir;
    const QString notAProgram = dir.filePath("plain");
    QFile f(notAProgram);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no interpreter line\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    QString error;
    EXPECT_EQ(makeReaderProcess(dir.filePath("none"), {}, {})->start(error), ReaderProcess::Start::missing);
    EXPECT_EQ(makeReaderProcess("/bin/sh", {}, {dir.filePath("ostrelmedia.so")})->start(error),
              ReaderProcess::Start::missing);
    EXPECT_EQ(makeReaderProcess(notAProgram, {}, {})->start(error), ReaderProcess::Start::failed);
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
