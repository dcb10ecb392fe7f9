// The host link: line framing and decoding, the reader thread, the locked writer, field readers.
#include "island/core/wire.h"

#include <malloc.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "island/core/main_queue.h"
#include "island/core/wire_backlog.h"

namespace ostrel {

namespace Wire {

namespace {

// Carries JSON objects over file descriptors, one per line. Incoming bytes go from a detached
// reader thread through a LineDecoder, which cuts and parses them, then past the backlog, which
// may block that thread, and on to the main queue where the handler runs. Outgoing events are
// serialised by the calling thread and written under one lock shared by all descriptors, unless a
// sink has been installed to receive them instead. The field readers at the end let handlers pick
// values out of a message without checking types themselves.
std::mutex writeLock;
// Separate from writeLock, so that swapping the sink never waits for a slow write.
std::mutex sinkLock;
std::function<void(const QJsonObject&)> sink;

// A buffer that grew for one huge line is given back rather than kept for the life of the link.
constexpr size_t keptCapacity = size_t(1) << 20;

// A pipe may accept only part of the data, so this goes on from where the last write stopped.
// After a failure, part of the line may already have been written.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The allocator keeps what a burst of messages freed unless asked to hand it back.
void giveBackFreedMemory() {
    malloc_trim(0);
}

// Writing to a pipe without a reader raises SIGPIPE, which ends the process by default. Once it is
// ignored, write fails with an error that sendTo reports as false. The setting covers the whole
// process.
void ignoreBrokenPipe() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isUtf8(const unsigned char* p, size_t size) {
    size_t i = 0;
    while (i < size) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        // The allowed range of the second byte. The lead bytes E0, ED, F0 and F4 narrow it, which
        // is what rules out overlong forms, surrogates and values above the Unicode range.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The sequence needs extra + 1 bytes: with E2 as the lead and two bytes left, 2 <= 2
        // rejects it before anything past the end is read.
        if (size - i <= extra) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (size_t k = 2; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace

// On false, out is left untouched.
bool decodeLine(const char* data, size_t size, Message& out) {
    if (size > 0 && data[size - 1] == '\r') --size;
    if (size == 0) return false;
    QJsonParseError error;
    QJsonDocument doc;
    if (isUtf8(reinterpret_cast<const unsigned char*>(data), size)) {
        // Parses the caller's bytes without copying them, which matters for lines of many
        // megabytes.
        doc = QJsonDocument::fromJson(QByteArray::fromRawData(data, qsizetype(size)), &error);
    } else {
        // Decoding to a QString puts U+FFFD in place of bad bytes, and encoding it again gives the
        // parser valid input. Only malformed lines pay for the two conversions.
        doc = QJsonDocument::fromJson(QString::fromUtf8(data, qsizetype(size)).toUtf8(), &error);
    }
    // Text after the object, as in {"a":1}{"a":2}, is a parse error, so such a line is dropped as
    // a whole.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return false;
    out = doc.object();
    return true;
}

// Handles one line or part of a line per pass. State between calls is the unfinished line in
// line_, or skipping_ while the rest of an over-long line is thrown away. The cap is tested before
// appending, so line_ never grows past maxLine_.
void LineDecoder::feed(const char* data, size_t size, const LineSink& onMessage) {
    while (size > 0) {
        const char* end = static_cast<const char*>(std::memchr(data, '\n', size));
        const size_t piece = end ? size_t(end - data) : size;
        if (skipping_) {
            if (end) skipping_ = false;
        } else if (line_.size() + piece > maxLine_) {
            // What was collected so far goes too. If the line feed is in this same chunk the line
            // is already over; otherwise skipping_ lasts until one arrives.
            line_.clear();
            if (line_.capacity() > keptCapacity) std::string().swap(line_);
            skipping_ = !end;
        } else if (end && line_.empty()) {
            Message message;  // the whole line is in this chunk: decode it in place
            if (decodeLine(data, piece, message)) onMessage(std::move(message), piece);
        } else {
            line_.append(data, piece);
            if (end) emitLine(onMessage);
        }
        if (!end) return;
        // Steps over the line feed as well, which piece does not count.
        data = end + 1;
        size -= piece + 1;
    }
}

// An over-long last line yields nothing. Clearing the flag leaves the decoder ready for a new
// stream.
void LineDecoder::finish(const LineSink& onMessage) {
    if (!skipping_) emitLine(onMessage);
    skipping_ = false;
}

void LineDecoder::emitLine(const LineSink& onMessage) {
    Message message;
    if (decodeLine(line_.data(), line_.size(), message)) onMessage(std::move(message), line_.size());
    line_.clear();
    // clear() keeps the capacity, so only swapping with an empty string really frees a large
    // buffer.
    if (line_.capacity() > keptCapacity) std::string().swap(line_);
}

void startReader(std::function<void(Message)> onMessage, std::function<void()> onEnd, int fd) {
    // Shared by every posted message, so that no line copies the handler.
    auto handler = std::make_shared<const std::function<void(Message)>>(std::move(onMessage));
    // Shared with the posted messages, which may still be waiting after the reader thread has
    // ended.
    auto backlog = std::make_shared<Backlog>();
    std::thread([fd, handler, backlog, onEnd = std::move(onEnd)] {
        LineDecoder decoder;
        std::vector<char> buffer(size_t(64) << 10);
        const LineSink deliver = [&handler, &backlog](Message message, size_t bytes) {
            // Comes before the post, so that a message is counted before the main thread can
            // release it. When the backlog is full the thread blocks here and stops reading, and
            // the pipe fills.
            backlog->admit(bytes);
            post([handler, backlog, bytes, message = std::move(message)]() mutable {
                (*handler)(std::move(message));
                // Posted, so that it runs once this message too is freed.
                if (backlog->release(bytes)) post(giveBackFreedMemory);
            });
        };
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            // End of input and a read error are treated alike: both end the link.
            if (n <= 0) break;
            decoder.feed(buffer.data(), size_t(n), deliver);
        }
        // The last line has to be posted before onEnd, so that the end comes after it in the
        // queue.
        decoder.finish(deliver);
        post(onEnd);
    }).detach();
}

bool sendTo(int fd, const QJsonObject& event) {
    ignoreBrokenPipe();
    // Compact JSON escapes line breaks inside strings, so the line feed written below is the only
    // one. This runs before the lock is taken, to keep the locked part short.
    const QByteArray json = QJsonDocument(event).toJson(QJsonDocument::Compact);
    std::lock_guard<std::mutex> hold(writeLock);
    return writeAll(fd, json.constData(), size_t(json.size())) && writeAll(fd, "\n", 1);
}

bool send(const QJsonObject& event) {
    std::function<void(const QJsonObject&)> capture;
    {
        std::lock_guard<std::mutex> hold(sinkLock);
        // The sink is copied and then called without the lock, so it may itself call send or
        // redirect without a deadlock.
        capture = sink;
    }
    if (!capture) return sendTo(STDOUT_FILENO, event);
    capture(event);
    return true;
}

void redirect(std::function<void(const QJsonObject&)> newSink) {
    std::lock_guard<std::mutex> hold(sinkLock);
    sink = std::move(newSink);
}

}  // namespace Wire

QString textField(const Message& message, const QString& key) {
    const QJsonValue value = message.value(key);
    return value.isString() ? value.toString() : QString();
}

// A real value of -1 cannot be told from a missing key. Strings are not parsed: "5" gives -1.
double numberField(const Message& message, const QString& key) {
    const QJsonValue value = message.value(key);
    if (value.isDouble()) return value.toDouble();
    if (value.isBool()) return value.toBool() ? 1 : 0;
    return -1;
}

// Any number other than 0 is true, including 0.5 and -3.
bool flagField(const Message& message, const QString& key) {
    const QJsonValue value = message.value(key);
    if (value.isBool()) return value.toBool();
    if (value.isDouble()) return value.toDouble() != 0;
    return false;
}

// One item of another type rejects the whole list instead of being skipped. An empty array gives
// an empty list, which differs from none.
std::optional<QList<QJsonObject>> objectList(const Message& message, const QString& key) {
    const QJsonValue value = message.value(key);
    if (!value.isArray()) return std::nullopt;
    QList<QJsonObject> list;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isObject()) return std::nullopt;
        list.append(item.toObject());
    }
    return list;
}

std::optional<QStringList> stringList(const Message& message, const QString& key) {
    const QJsonValue value = message.value(key);
    if (!value.isArray()) return std::nullopt;
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString()) return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

}  // namespace ostrel
