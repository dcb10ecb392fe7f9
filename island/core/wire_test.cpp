// Tests of the host link: line framing and decoding, field readers, the writer and the reader thread.
#include "island/core/wire.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <string>
#include <thread>
#include <vector>

#include "island/core/main_queue.h"
#include "island/core/message_fixture.h"

using namespace ostrel;

namespace {

using Wire::LineDecoder;

// Feeds the bytes in chunks of the given size and collects what comes out, with the line lengths.
std::vector<Message> framed(const std::string& bytes, size_t chunk,
                            size_t maxLine = LineDecoder::defaultMaxLine,
                            std::vector<size_t>* sizes = nullptr) {
    LineDecoder decoder(maxLine);
    std::vector<Message> out;
    auto collect = [&](Message m, size_t lineBytes) {
        out.push_back(std::move(m));
        if (sizes) sizes->push_back(lineBytes);
    };
    // The last chunk may be shorter than the others, hence the min.
    for (size_t at = 0; at < bytes.size(); at += chunk)
        decoder.feed(bytes.data() + at, std::min(chunk, bytes.size() - at), collect);
    // Needed for streams whose last line has no line feed; without it that line would stay in the
    // decoder.
    decoder.finish(collect);
    return out;
}

TEST(DecodeLine, TakesExactlyOneObjectPerLine) {
    struct Case {
        std::string line;
        bool decoded;
    } cases[] = {
        {R"({"t":"ping"})", true},
        {R"(  {"t":"ping"}   )", true},
        {"{\"t\":\"ping\"}\r", true},
        {"{\"t\":\"ping\"} \r", true},
        {"\t{\"t\":\"ping\"}", true},
        {R"({"t":"ping"}{"t":"ping"})", false},
        {R"({"t":"ping"} {"t":"ping"})", false},
        {R"([{"t":"ping"}])", false},
        {R"("ping")", false},
        {"5", false},
        {"true", false},
        {"null", false},
        {"", false},
        {"\r", false},
        {"   ", false},
        {R"({"t":)", false},
        {R"({"t":"ping"},)", false},
    };
    for (const Case& c : cases) {
        Message m;
        EXPECT_EQ(Wire::decodeLine(c.line.data(), c.line.size(), m), c.decoded) << c.line;
        if (c.decoded) {
            // Padding and a trailing carriage return must leave no trace in the decoded object.
            EXPECT_EQ(m, hostMessage(R"({"t":"ping"})")) << c.line;
        }
    }
}

// Each case breaks a different rule of isUtf8, which sends the line through the replacing path.
// The JSON around the bad bytes must still parse.
TEST(DecodeLine, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    const std::string cases[] = {
        "{\"s\":\"a\xFF"
        "b\"}",  // a stray byte
        "{\"s\":\"a\xC3"
        "b\"}",  // a cut sequence
        "{\"s\":\"a\xC0\xAF"
        "b\"}",  // an overlong slash
        "{\"s\":\"a\xED\xA0\x80"
        "b\"}",  // a surrogate
    };
    for (const std::string& line : cases) {
        Message m;
        ASSERT_TRUE(Wire::decodeLine(line.data(), line.size(), m)) << line;
        const QString s = textField(m, "s");
        EXPECT_TRUE(s.startsWith('a') && s.endsWith('b')) << line;
        EXPECT_TRUE(s.contains(QChar(0xFFFD))) << line;
        // Everything between a and b must be replacement characters. How many there are is left
        // open, since one bad sequence may become one or several.
        EXPECT_EQ(s.count(QChar(0xFFFD)), s.size() - 2) << line;
    }
    // Sequences of two, three and four bytes, one for each multi-byte length, must pass through
    // unchanged.
    const std::string valid = "{\"s\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"}";
    Message m;
    ASSERT_TRUE(Wire::decodeLine(valid.data(), valid.size(), m));
    EXPECT_EQ(textField(m, "s"), QStringLiteral("\u00E9\u20AC\U0001F600"));
}

// Seven lines, of which three hold exactly one object. The result must not depend on whether a
// line was decoded in place or pieced together from several chunks.
TEST(LineDecoder, SplitsLinesTheSameWhateverTheChunks) {
    const std::string stream =
        "{\"n\":1}\n"
        "\n"
        "not json\n"
        "{\"n\":2}\r\n"
        "[{\"n\":99}]\n"
        "{\"n\":3}{\"n\":98}\n"
        "{\"n\":4}";  // the last line has no line feed
    // Chunks of 1 build every line up in the buffer. Chunks of 7 end exactly at the first closing
    // brace, so its line feed opens the next chunk as an empty piece. With 4096 the whole stream
    // arrives at once.
    for (size_t chunk : {size_t(1), size_t(2), size_t(7), size_t(4096)}) {
        std::vector<size_t> sizes;
        const std::vector<Message> out = framed(stream, chunk, LineDecoder::defaultMaxLine, &sizes);
        ASSERT_EQ(out.size(), 3u) << "chunk " << chunk;
        EXPECT_EQ(numberField(out[0], "n"), 1);
        EXPECT_EQ(numberField(out[1], "n"), 2);
        EXPECT_EQ(numberField(out[2], "n"), 4);
        EXPECT_EQ(sizes, (std::vector<size_t>{7, 8, 7})) << "chunk " << chunk;  // the CR counts, the LF not
    }
}

// The cap is 18 bytes, so a line of 18 passes and one of 19 does not. In chunks of 1 the 19th byte
// starts the skipping and the line feed ends it. In chunks of 5 the last bytes arrive together
// with the line feed, so skipping never starts.
TEST(LineDecoder, LinesOverTheCapAreDroppedWholeAndTheNextLineIsRead) {
    const std::string atCap = "{\"s\":\"" + std::string(10, 'x') + "\"}";  // 18 bytes
    const std::string overCap = "{\"s\":\"" + std::string(11, 'x') + "\"}";
    const std::string stream = overCap + "\n" + atCap + "\n" + overCap + std::string(100, ' ') + "\n" +
                               "{\"n\":2}\n" + overCap;  // an over-long last line without a line feed
    for (size_t chunk : {size_t(1), size_t(5), size_t(4096)}) {
        const std::vector<Message> out = framed(stream, chunk, atCap.size());
        // The over-long last line must not come out of finish() either, neither whole nor as a
        // remainder.
        ASSERT_EQ(out.size(), 2u) << "chunk " << chunk;
        EXPECT_EQ(textField(out[0], "s"), QString(10, 'x'));
        EXPECT_EQ(numberField(out[1], "n"), 2);
    }
}

TEST(LineDecoder, TheDefaultCapIs64MiB) {
    LineDecoder decoder;
    std::vector<Message> out;
    auto collect = [&](Message m, size_t) { out.push_back(std::move(m)); };
    const std::string spaces(1 << 20, ' ');
    const std::string head = "{\"n\":1}";
    decoder.feed(head.data(), head.size(), collect);
    // The 7 bytes of the object plus 64 MiB of spaces go over the cap during the last feed.
    for (int i = 0; i < 64; ++i) decoder.feed(spaces.data(), spaces.size(), collect);
    // The first line feed ends the skipped line, and the rest is an ordinary one.
    decoder.feed("\n{\"n\":2}\n", 9, collect);
    // Spaces after an object are valid JSON, so without the cap both lines would decode and there
    // would be two.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(numberField(out[0], "n"), 2);
}

// Every key is read with all three readers, so each row also shows what the readers of other types
// return. The string "5" gives neither a number nor a true flag, while true counts as 1.
TEST(FieldReaders, EveryJsonType) {
    const Message m = hostMessage(R"({"s":"5","e":"","i":5,"z":0,"two":2,"half":0.5,"neg":-3,
                                 "t":true,"f":false,"null":null,"a":[1],"o":{"x":1}})");
    struct Case {
        const char* key;
        QString s;
        double n;
        bool f;
    } cases[] = {
        {"s", "5", -1, false},      {"e", "", -1, false},    {"i", "", 5, true},    {"z", "", 0, false},
        {"two", "", 2, true},       {"half", "", 0.5, true}, {"neg", "", -3, true}, {"t", "", 1, true},
        {"f", "", 0, false},        {"null", "", -1, false}, {"a", "", -1, false},  {"o", "", -1, false},
        {"missing", "", -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textField(m, c.key), c.s) << c.key;
        EXPECT_EQ(numberField(m, c.key), c.n) << c.key;
        EXPECT_EQ(flagField(m, c.key), c.f) << c.key;
    }
}

TEST(FieldReaders, ListsCountOnlyWhenEveryItemHasTheType) {
    const Message m = hostMessage(R"({"objs":[{"a":1},{}],"strs":["x",""],"mixed":[{"a":1},"x"],
                                 "empty":[],"o":{"x":1},"s":"x"})");
    // The fallback makes a missing list fail the size check instead of reading an empty optional.
    EXPECT_EQ(objectList(m, "objs").value_or(QList<QJsonObject>()).size(), 2);
    EXPECT_EQ(stringList(m, "strs"), QStringList({"x", ""}));
    // An optional without a value is not equal to an empty list, so this tells "empty" from
    // "none".
    EXPECT_EQ(objectList(m, "empty"), QList<QJsonObject>());
    EXPECT_EQ(stringList(m, "empty"), QStringList());
    // "mixed" holds an object and a string, so it fails both readers.
    for (const char* key : {"mixed", "o", "s", "missing"}) {
        EXPECT_FALSE(objectList(m, key)) << key;
        EXPECT_FALSE(stringList(m, key)) << key;
    }
    EXPECT_FALSE(objectList(m, "strs"));
    EXPECT_FALSE(stringList(m, "objs"));
}

// Owns both ends of a pipe. A descriptor of -1 means closed or never opened, so the close methods
// can be called repeatedly and the destructor closes only what is left.
struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        if (::pipe(fds) == 0) read = fds[0], write = fds[1];
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
    // Reads until end of input, which comes only once every write end is closed; with the write
    // end still open it would block.
    std::string readAll() {
        std::string out;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(read, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
        return out;
    }
};

// Splits at line feeds and checks that the text ends with one. For "a\nb\n" start moves to 2 and
// then to 4, the size of the text; leftover bytes would leave it short.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "output ends inside a line";
    return lines;
}

TEST(WireSend, EachEventIsOneCompactLineEvenWithLineBreaksInside) {
    Pipe pipe;
    ASSERT_GE(pipe.read, 0);
    const QJsonObject event{{"e", "chat"},
                            {"text", "one\ntwo\r\nthree\u2028"},
                            {"n", 2},
                            {"ok", true},
                            {"list", QJsonArray{1, "x"}}};
    EXPECT_TRUE(Wire::sendTo(pipe.write, event));
    EXPECT_TRUE(Wire::sendTo(pipe.write, QJsonObject{{"e", "pong"}}));
    // Without this, readAll would wait for more input for ever.
    pipe.closeWrite();
    const std::vector<std::string> lines = linesOf(pipe.readAll());
    ASSERT_EQ(lines.size(), 2u);
    // No key or value of the event contains a space, so one found here could only come from
    // formatting.
    EXPECT_EQ(lines[0].find(' '), std::string::npos);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(lines[0])).object(), event);
    EXPECT_EQ(lines[1], R"({"e":"pong"})");
}

// Four threads send 50 events each, 200 lines of over 5000 bytes. A line broken into by another
// would either fail to parse, giving an empty pad, or change the number of lines.
TEST(WireSend, EventsFromManyThreadsNeverInterleave) {
    Pipe pipe;
    std::string output;
    // The roughly 1 MB of output does not fit in a pipe, so it must be read while the senders
    // write, or they would block for ever.
    std::thread drain([&] { output = pipe.readAll(); });
    std::vector<std::thread> senders;
    const QString big(5000, 'x');  // well past the pipe's atomic write size
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                Wire::sendTo(pipe.write, QJsonObject{{"t", t}, {"i", i}, {"pad", big}});
        });
    }
    for (std::thread& s : senders) s.join();
    // Ends the drain thread's loop, so it has to come after the senders are done and before the
    // join.
    pipe.closeWrite();
    drain.join();
    const std::vector<std::string> lines = linesOf(output);
    ASSERT_EQ(lines.size(), 200u);
    for (const std::string& line : lines) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        EXPECT_EQ(textField(o, "pad"), big);
    }
}

TEST(WireSend, AClosedOutputDropsEventsAndKeepsTheProcess) {
    Pipe pipe;
    pipe.closeRead();
    // Unless SIGPIPE is ignored, this write would end the test process instead of returning false.
    EXPECT_FALSE(Wire::sendTo(pipe.write, QJsonObject{{"e", "ready"}}));
    EXPECT_FALSE(Wire::sendTo(pipe.write, QJsonObject{{"e", "ready"}})) << "still running, still refusing";
}

TEST(WireSend, RedirectCapturesEveryEventUntilCleared) {
    std::vector<QJsonObject> seen;
    Wire::redirect([&](const QJsonObject& e) { seen.push_back(e); });
    Wire::send(QJsonObject{{"e", "wake"}, {"gen", 3}});
    Wire::send(QJsonObject{{"e", "pong"}});
    // The sink refers to the local vector, so it must be removed before the test returns.
    Wire::redirect({});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (QJsonObject{{"e", "wake"}, {"gen", 3}}));
    EXPECT_EQ(textField(seen[1], "e"), "pong");
}

TEST(WireReader, DeliversEveryLineReadBeforeTheEndInOrderThenTheEnd) {
    Pipe pipe;
    std::vector<double> got;
    bool ended = false;
    size_t atEnd = 0;
    // Both callbacks run from the main queue, which this test drains on its own thread, so got and
    // ended need no lock.
    Wire::startReader([&](Message m) { got.push_back(numberField(m, "n")); },
                      [&] {
                          ended = true;
                          atEnd = got.size();
                      },
                      pipe.read);
    std::string input;
    // A junk line follows each multiple of 7; it must vanish without disturbing the numbers around
    // it.
    for (int i = 0; i < 500; ++i) input += "{\"n\":" + std::to_string(i) + "}\n" + (i % 7 ? "" : "junk\n");
    input += "{\"n\":500}";  // the last line has no line feed
    // About 5 KB, little enough to be written in one call before anything is drained.
    ASSERT_EQ(::write(pipe.write, input.data(), input.size()), ssize_t(input.size()));
    pipe.closeWrite();

    QElapsedTimer clock;
    clock.start();
    while (!ended && clock.elapsed() < 10000) {
        // The 501 messages are more than the 256 the backlog admits, so the reader can reach the
        // end only if the queue is drained along the way.
        drainMainQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ended);
    // Recorded inside the end callback, so it proves that the end came after every message,
    // including the one without a line feed.
    ASSERT_EQ(atEnd, 501u);
    for (int i = 0; i <= 500; ++i) EXPECT_EQ(got[size_t(i)], i);
}

// Runs the main queue until the reader has posted its end.
void drainUntil(const bool& ended) {
    // The limit lets a lost end show up as a failed assertion in the caller, not as a hang.
    QElapsedTimer clock;
    clock.start();
    while (!ended && clock.elapsed() < 20000) {
        drainMainQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(WireReader, StopsReadingWhileABoundOfMessagesWaitsSoThePipeFillsAndNothingIsLost) {
    Pipe pipe;
    std::vector<long> got;
    bool ended = false;
    Wire::startReader([&](Message m) { got.push_back(long(numberField(m, "n"))); }, [&] { ended = true; },
                      pipe.read);
    // About 2 MB of lines: far more than the pipe, the reader's buffer and the backlog hold together.
    const int count = 20000;
    const std::string pad(90, 'x');
    std::string input;
    for (int i = 0; i < count; ++i) input += "{\"n\":" + std::to_string(i) + ",\"p\":\"" + pad + "\"}\n";

    // Nothing is applied meanwhile, so the reader has to stop and the pipe has to fill.
    ASSERT_EQ(fcntl(pipe.write, F_SETFL, O_NONBLOCK), 0);
    size_t written = 0;
    QElapsedTimer clock;
    clock.start();
    // The pipe stays full once the reader has stopped, so it is normally the time limit that ends
    // this loop.
    while (written < input.size() && clock.elapsed() < 1500) {
        const ssize_t n = ::write(pipe.write, input.data() + written, input.size() - written);
        // A full non-blocking pipe returns -1; the pause gives the reader time to take more, if it
        // is going to.
        if (n > 0)
            written += size_t(n);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The backlog holds 256 lines of about 107 bytes, roughly 27 KB, and the reader's buffer 64
    // KiB. Even with the pipe's own capacity that stays well below a quarter of the input.
    EXPECT_LT(written, input.size() / 4);
    drainMainQueue();
    // The reader is blocked in admit with the 257th message, which it has counted and posted only
    // after room was made.
    EXPECT_EQ(got.size(), 256u);  // the bound, and no more

    // Clears the non-blocking flag, so that the writer below waits for room instead of failing.
    ASSERT_EQ(fcntl(pipe.write, F_SETFL, 0), 0);
    // Writing needs its own thread because this one has to drain the queue; doing both in turn
    // could block on a full pipe that nobody empties.
    std::thread writer([&] {
        while (written < input.size()) {
            const ssize_t n = ::write(pipe.write, input.data() + written, input.size() - written);
            if (n <= 0) break;
            written += size_t(n);
        }
        // Closing the write end is what gives the reader its end of input, and so the end
        // callback.
        pipe.closeWrite();
    });
    // Must come before the join: the writer can finish only while messages are being applied.
    drainUntil(ended);
    writer.join();
    ASSERT_TRUE(ended);
    ASSERT_EQ(got.size(), size_t(count));
    // The numbers must run on without a gap across the pause, so holding the reader back neither
    // lost nor reordered a line.
    for (int i = 0; i < count; ++i) ASSERT_EQ(got[size_t(i)], i);
}

}  // namespace
