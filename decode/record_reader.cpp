// Reads the typed, length-prefixed input records, keeping every payload under a cap.
#include "decode/record_reader.h"

#include <algorithm>
#include <cstring>

namespace decode {

namespace {
// One type byte, then the payload length as four big-endian bytes: 2, 0, 0, 1, 0 announces an
// access unit of 256 bytes.
constexpr size_t kHeaderSize = 5;
constexpr size_t kChunk = size_t(64) << 10;
}  // namespace

RecordReader::RecordReader(ByteSource& source, size_t maxPayload)
    : source_(source), maxPayload_(maxPayload) {}

bool RecordReader::readFull(uint8_t* buffer, size_t n) {
    size_t held = 0;
    while (held < n) {
        size_t got = source_.read(buffer + held, n - held);
        if (got == 0) return false;
        held += got;
    }
    return true;
}

// Drains through a small stack buffer, so even a claimed length near 4 GiB makes the reader
// allocate nothing.
bool RecordReader::skip(uint64_t n) {
    uint8_t chunk[4096];
    while (n > 0) {
        size_t got = source_.read(chunk, size_t(std::min<uint64_t>(n, sizeof chunk)));
        if (got == 0) return false;
        n -= got;
    }
    return true;
}

bool RecordReader::readPayload(size_t length) {
    size_t held = 0;
    while (held < length) {
        // Capacity doubles from 64 KiB but stops at the length: a 200000-byte payload on a fresh
        // reader grows it to 65536, 131072, then 200000.
        if (held == capacity_) {
            // A length from the stream is only a claim: memory follows the bytes that really came.
            size_t grown = std::min(length, std::max(kChunk, capacity_ * 2));
            auto bigger = std::make_unique_for_overwrite<uint8_t[]>(grown);
            if (held) std::memcpy(bigger.get(), data_.get(), held);
            data_ = std::move(bigger);
            capacity_ = grown;
        }
        // A buffer kept from a longer record may exceed this payload; bounding the read by length
        // leaves the next record's header in the source.
        size_t got = source_.read(data_.get() + held, std::min(length, capacity_) - held);
        if (got == 0) return false;
        held += got;
    }
    return true;
}

std::optional<Record> RecordReader::next() {
    for (;;) {
        uint8_t header[kHeaderSize];
        if (!readFull(header, kHeaderSize)) return std::nullopt;
        const uint8_t type = header[0];
        const uint32_t length = readBe32(header + 1);
        const bool kept = type == kParameterSets || type == kAccessUnit;
        if (!kept || length > maxPayload_) {
            // The payload is consumed first so that the next read starts at a header; then
            // oversized kept types loop on, and other types are returned with an empty payload.
            if (!skip(length)) return std::nullopt;
            if (kept) continue;
            return Record{type, {}};
        }
        if (!readPayload(length)) return std::nullopt;
        return Record{type, ByteView(data_.get(), length)};
    }
}

}  // namespace decode
