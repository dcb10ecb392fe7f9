// Annex-B splitting and the length-prefixed form of an access unit.
#pragma once

#include <optional>
#include <vector>

#include "decode/bytes.h"

namespace decode {

constexpr int kNalSps = 7;
constexpr int kNalPps = 8;
constexpr int kNalDelimiter = 9;

inline int nalType(ByteView unit) {
    return unit.empty() ? -1 : unit[0] & 0x1F;
}

// Splits an Annex-B stream into its units, start codes removed; units point into `stream`.
// `units` is cleared first and keeps its capacity, so a steady stream allocates nothing.
void splitNals(ByteView stream, std::vector<ByteView>& units);

// The units of an access unit, each behind its 4-byte big-endian length, with parameter sets and
// delimiters left out; an empty unit gives four zero bytes. `out` is replaced.
void lengthPrefixed(ByteView accessUnit, std::vector<ByteView>& scratch, std::vector<uint8_t>& out);

struct ParameterSets {
    ByteView sps;
    ByteView pps;
};

// The last SPS and the last PPS of a parameter-set record, or nothing when either is missing.
std::optional<ParameterSets> pickParameterSets(ByteView payload, std::vector<ByteView>& scratch);

}  // namespace decode
