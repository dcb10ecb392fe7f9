// The benchmark's phone-sized H.264 streams, made with the ffmpeg command line and cut into input records.
#include "stream.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "child.h"

namespace bench {

namespace {

// Builds a type byte, the payload's length as four bytes with the highest first, then the payload.
// A type 2 record of 300 bytes starts 2, 0, 0, 1, 44. The braces make a string from the listed
// characters, so zero bytes in the length are kept.
std::string record(int type, const std::string& payload) {
    const size_t n = payload.size();
    return std::string{char(type), char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + payload;
}

}  // namespace

std::string profileName(int profile) {
    switch (profile) {
        case 66:
            return "Baseline";
        case 77:
            return "Main";
        case 100:
            return "High";
        default:
            return "profile " + std::to_string(profile);
    }
}

Stream makeStream(const std::string& folder, const std::string& name, const std::string& source, int frames) {
    Stream stream;
    stream.name = name;
    const std::string path = folder + "/" + name + ".h264";
    {
        Child encoder({"ffmpeg",
                       "-nostdin",
                       "-loglevel",
                       "error",
                       "-y",
                       "-f",
                       "lavfi",
                       "-i",
                       source,
                       "-frames:v",
                       std::to_string(frames),
                       "-c:v",
                       "libx264",
                       "-preset",
                       "veryfast",
                       "-bf",
                       "0",
                       "-g",
                       "600",
                       "-x264-params",
                       "aud=1:sliced-threads=0",
                       "-f",
                       "h264",
                       path},
                      {});
        // Waiting here means the file is complete before it is read. On failure the caller gets a
        // stream with only its name set.
        if (encoder.wait() != 0) return stream;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    stream.annexB = bytes.str();
    const std::string& s = stream.annexB;

    std::vector<size_t> starts;  // where each unit's 4- or 3-byte start code begins
    std::vector<size_t> ends;    // where its start code ends
    // Adding to `i` instead of subtracting from the size keeps the bound right for fewer than
    // three bytes, where an unsigned subtraction would wrap.
    for (size_t i = 0; i + 3 <= s.size(); ++i) {
        if (s[i] == 0 && s[i + 1] == 0 && s[i + 2] == 1) {
            // A zero just before the three-byte pattern belongs to the start code. For 0 0 0 1 at
            // offset 10 the match is at 11, the start is 10 and the end 14.
            starts.push_back(i > 0 && s[i - 1] == 0 ? i - 1 : i);
            ends.push_back(i + 3);
            i += 2;
        }
    }
    std::string parameterSets, unit;
    int slices = 0;
    auto finishUnit = [&] {
        stream.unitRecords.push_back(record(2, unit));
        // The first picture sets the minimum outright, since the field's initial 0 would otherwise
        // win every comparison.
        stream.minSlices = stream.unitRecords.size() == 1 ? slices : std::min(stream.minSlices, slices);
        stream.maxSlices = std::max(stream.maxSlices, slices);
        unit.clear();
        slices = 0;
    };
    for (size_t k = 0; k < starts.size(); ++k) {
        const size_t end = k + 1 < starts.size() ? starts[k + 1] : s.size();
        const std::string nal = s.substr(starts[k], end - starts[k]);
        // The type is the low five bits of the byte after the start code, or -1 when the data ends
        // there.
        const int type = ends[k] < s.size() ? s[ends[k]] & 0x1F : -1;
        // A sequence parameter set holds the profile one byte after its header and the level three
        // bytes after, with constraint flags between.
        if (type == 7 && ends[k] + 3 < s.size()) {
            stream.profile = uint8_t(s[ends[k] + 1]);
            stream.level = uint8_t(s[ends[k] + 3]);
        }
        // Parameter sets are collected here and also stay in their access unit through the append
        // below.
        if (type == 7 || type == 8) parameterSets += nal;
        // This must come before the append, so that the delimiter opens the new unit. The empty
        // check skips the stream's first delimiter.
        if (type == 9 && !unit.empty()) finishUnit();
        if (type == 1 || type == 5) ++slices;
        unit += nal;
    }
    // No delimiter follows the last picture, so it is closed here.
    if (!unit.empty()) finishUnit();
    stream.parameterSetRecord = record(1, parameterSets);
    return stream;
}

}  // namespace bench
