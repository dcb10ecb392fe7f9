// The now-playing reader: a separate process hosting the reader library, fed command lines and read as JSON.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace ostrel {

// The library's file name; it is looked for beside our own executable.
inline constexpr char readerLibraryName[] = "ostrelmedia.so";

// One reader at a time: start it, write to it, hear its objects and its end.
class ReaderProcess {
public:
    enum class Start { started, missing, failed };

    virtual ~ReaderProcess() = default;

    // Starts a reader when none runs. `missing`: the library or the program that hosts it is not
    // there; `failed`: the launch itself failed, and `error` says why.
    virtual Start start(QString& error) = 0;
    // Writes one command line and a newline to the running reader; nothing when none runs, and a
    // write that fails or would block is dropped.
    virtual void send(const QByteArray& line) = 0;

    // On the main queue: each output line that is a JSON object, in order; then, once, the end of
    // that reader with its exit status (128 + the signal's number when a signal ended it).
    std::function<void(const QJsonObject&)> onObject;
    std::function<void(int status)> onEnd;
};

// /usr/bin/perl loading the library from the folder of /proc/self/exe.
std::unique_ptr<ReaderProcess> makeReaderProcess();
// Any program with its arguments; it counts as missing unless it and every needed file exist.
std::unique_ptr<ReaderProcess> makeReaderProcess(const QString& program, const QStringList& args,
                                                 const QStringList& needed);

}  // namespace ostrel
