// Annex-B splitting and the length-prefixed form of an access unit.
#include "decode/annexb.h"

namespace decode {

// One pass over the stream: `start` holds the offset just past the latest start code, so the next
// code closes the unit before it. Bytes ahead of the first code belong to no unit.
void splitNals(ByteView s, std::vector<ByteView>& units) {
    units.clear();
    const size_t count = s.size();
    if (count < 3) return;
    std::optional<size_t> start;
    size_t i = 0;
    while (i + 3 <= count) {
        size_t codeLength = 0;
        if (s[i] == 0 && s[i + 1] == 0 && s[i + 2] == 1) {
            codeLength = 3;
        } else if (i + 4 <= count && s[i] == 0 && s[i + 1] == 0 && s[i + 2] == 0 && s[i + 3] == 1) {
            // Matching the longer code one byte early keeps its leading zero out of the unit
            // before it: in 0 0 1 0x41 0 0 0 1 the second code is found at offset 4, so the unit
            // is just 0x41.
            codeLength = 4;
        }
        if (codeLength == 0) {
            ++i;
            continue;
        }
        if (start) units.push_back(s.subspan(*start, i - *start));
        i += codeLength;
        start = i;
    }
    // A code that ends the stream opens no unit, whereas two codes in a row give an empty one
    // above.
    if (start && *start < count) units.push_back(s.subspan(*start));
}

void lengthPrefixed(ByteView accessUnit, std::vector<ByteView>& scratch, std::vector<uint8_t>& out) {
    out.clear();
    splitNals(accessUnit, scratch);
    for (ByteView unit : scratch) {
        const int type = nalType(unit);
        // An empty unit has type -1, so it passes this filter.
        if (type == kNalSps || type == kNalPps || type == kNalDelimiter) continue;
        uint8_t prefix[4];
        // A payload is capped far below 4 GiB, so a unit's length always fits its prefix.
        putBe32(prefix, uint32_t(unit.size()));
        out.insert(out.end(), prefix, prefix + 4);
        out.insert(out.end(), unit.begin(), unit.end());
    }
}

std::optional<ParameterSets> pickParameterSets(ByteView payload, std::vector<ByteView>& scratch) {
    splitNals(payload, scratch);
    std::optional<ByteView> sps, pps;
    for (ByteView unit : scratch) {
        if (nalType(unit) == kNalSps) sps = unit;
        if (nalType(unit) == kNalPps) pps = unit;
    }
    if (!sps || !pps) return std::nullopt;
    // Both views point into `payload`, not `scratch`, so the payload's bytes must outlive the
    // result.
    return ParameterSets{*sps, *pps};
}

}  // namespace decode
