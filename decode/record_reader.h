// Reads the typed, length-prefixed input records, keeping every payload under a cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "decode/bytes.h"

namespace decode {

// Where the records come from; read returns 0 at end of input.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual size_t read(uint8_t* buffer, size_t max) = 0;
};

enum RecordType : uint8_t { kParameterSets = 1, kAccessUnit = 2, kReset = 3 };

struct Record {
    uint8_t type;
    // Held only for parameter sets and access units; the payload of other types is read and dropped.
    ByteView payload;
};

class RecordReader {
public:
    static constexpr size_t kMaxPayload = size_t(64) << 20;

    explicit RecordReader(ByteSource& source, size_t maxPayload = kMaxPayload);

    // The next record, valid until the next call; nothing once input ends, also inside a record.
    // A parameter-set or access-unit record over the cap is read through and skipped.
    std::optional<Record> next();

private:
    bool readFull(uint8_t* buffer, size_t n);
    bool skip(uint64_t n);
    bool readPayload(size_t length);

    ByteSource& source_;
    size_t maxPayload_;
    // Grown as data arrives, never to more than the longest payload seen, and kept between records.
    std::unique_ptr<uint8_t[]> data_;
    size_t capacity_ = 0;
};

}  // namespace decode
