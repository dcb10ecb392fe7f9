// Fuzzes the decoder's record reader: records read through uneven reads must be exactly those of a plain
// walk over the bytes, with payloads over the cap and cut records left out.
#include <cstdlib>
#include <vector>

#include "decode/bytes.h"
#include "decode/record_reader.h"
#include "fuzz/chunks.h"
#include "fuzz/input_source.h"

namespace {

// Small, so that payloads over the cap come up often.
constexpr size_t cap = 512;

struct Seen {
    uint8_t type;
    std::vector<uint8_t> payload;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> plainWalk(const uint8_t* data, size_t size) {
    std::vector<Seen> out;
    size_t at = 0;
    while (size - at >= 5) {
        const uint8_t type = data[at];
        const uint32_t length = decode::readBe32(data + at + 1);
        at += 5;
        if (size - at < length) break;  // cut by the end of input
        const bool kept = type == decode::kParameterSets || type == decode::kAccessUnit;
        if (!kept)
            out.push_back({type, {}});
        else if (length <= cap)
            out.push_back({type, std::vector<uint8_t>(data + at, data + at + length)});
        at += length;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Chunks chunks;
    if (!chunks.seedFrom(data, size)) return 0;
    fuzz::InputSource source(data, size, &chunks);
    decode::RecordReader reader(source, cap);
    std::vector<Seen> read;
    while (auto record = reader.next())
        read.push_back({record->type, std::vector<uint8_t>(record->payload.begin(), record->payload.end())});
    if (read != plainWalk(data, size)) std::abort();
    return 0;
}
