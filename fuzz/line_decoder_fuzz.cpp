// Fuzzes the host link's line decoder: the bytes fed in uneven chunks must give exactly the messages,
// with their line lengths, of a plain split at every line feed.
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "fuzz/chunks.h"
#include "island/core/wire.h"

using namespace ostrel;

namespace {

// Small, so that lines over the cap come up often.
constexpr size_t cap = 256;

using Decoded = std::vector<std::pair<Message, size_t>>;

Decoded plainSplit(const char* text, size_t size) {
    Decoded out;
    for (size_t start = 0;;) {
        const char* feed = static_cast<const char*>(std::memchr(text + start, '\n', size - start));
        const size_t end = feed ? size_t(feed - text) : size;
        Message message;
        if (end - start <= cap && Wire::decodeLine(text + start, end - start, message))
            out.emplace_back(std::move(message), end - start);
        if (!feed) return out;
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Chunks chunks;
    if (!chunks.seedFrom(data, size)) return 0;
    const char* text = reinterpret_cast<const char*>(data);

    Decoded fed;
    Wire::LineDecoder decoder(cap);
    const Wire::LineSink collect = [&](Message message, size_t bytes) {
        fed.emplace_back(std::move(message), bytes);
    };
    for (size_t at = 0; at < size;) {
        const size_t n = chunks.next(size - at);
        decoder.feed(text + at, n, collect);
        at += n;
    }
    decoder.finish(collect);

    if (fed != plainSplit(text, size)) std::abort();
    return 0;
}
