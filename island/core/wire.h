// The host link: one JSON object per line on standard input and standard output.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace ostrel {

using Message = QJsonObject;

namespace Wire {

// Writes one event as a line of compact JSON under the process-wide lock. A closed output
// drops the event; it never ends the process. Returns whether the whole line was written (a
// captured event counts as written).
bool send(const QJsonObject& event);
// Captures every sent event instead of writing it; an empty function restores the output.
void redirect(std::function<void(const QJsonObject&)> sink);
// The same line written to another descriptor (send uses standard output).
bool sendTo(int fd, const QJsonObject& event);

// Reads lines from fd on a thread of its own and posts each decoded message to the main queue;
// at end of input posts onEnd, after every message read before it. While a bound of messages
// waits on the main queue the thread stops reading, so a fast host is held back by the pipe.
void startReader(std::function<void(Message)> onMessage, std::function<void()> onEnd, int fd = 0);

// Receives each decoded message with the length of the line it came from.
using LineSink = std::function<void(Message message, size_t lineBytes)>;

// Cuts a byte stream into lines and decodes each as one JSON object. Lines that are not one
// object, and lines longer than the cap (dropped whole), yield nothing.
class LineDecoder {
public:
    static constexpr size_t defaultMaxLine = size_t(64) << 20;

    explicit LineDecoder(size_t maxLine = defaultMaxLine) : maxLine_(maxLine) {}

    void feed(const char* data, size_t size, const LineSink& onMessage);
    // End of input: a last line without a line feed still counts.
    void finish(const LineSink& onMessage);

private:
    void emitLine(const LineSink& onMessage);

    size_t maxLine_;
    std::string line_;
    bool skipping_ = false;  // inside a line that went over the cap
};

// Decodes one line (without its line feed): a trailing carriage return is removed, bytes that
// are not UTF-8 become U+FFFD. Returns false for anything but exactly one JSON object.
bool decodeLine(const char* data, size_t size, Message& out);

}  // namespace Wire

// Lenient field readers: "", -1 and false when the key is missing or of another type.
// Booleans count as numbers.
QString textField(const Message& message, const QString& key);
double numberField(const Message& message, const QString& key);
bool flagField(const Message& message, const QString& key);
// Typed readers: the value when it is a list holding only objects (only strings); none otherwise.
std::optional<QList<QJsonObject>> objectList(const Message& message, const QString& key);
std::optional<QStringList> stringList(const Message& message, const QString& key);

}  // namespace ostrel
