// For tests: a reader process whose start results, words and end the test decides.
#pragma once

#include <QJsonDocument>
#include <QList>
#include <deque>

#include "island/core/time_source.h"
#include "island/platform/reader_process.h"

namespace ostrel {

class FakeReaderProcess : public ReaderProcess {
public:
    std::deque<Start> results;  // one per start; started once they run out
    QList<double> startedAt;    // monotonic times of the starts that succeeded
    QList<QByteArray> sent;     // lines written while it ran
    bool running = false;

    Start start(QString& error) override {
        const Start result = results.empty() ? Start::started : results.front();
        if (!results.empty()) results.pop_front();
        if (result == Start::failed) error = QStringLiteral("Exec format error");
        running = result == Start::started;
        if (running) startedAt << timeSource().monotonic();
        return result;
    }
    void send(const QByteArray& line) override {
        if (running) sent << line;
    }
    // One line of its output, heard at once.
    void say(const QByteArray& json) { onObject(QJsonDocument::fromJson(json).object()); }
    void end(int status) {
        running = false;
        onEnd(status);
    }
};

}  // namespace ostrel
