// The benchmark's phone-sized H.264 stream, made with the ffmpeg command line and cut into input records.
#include "stream.h"

#include <fstream>
#include <sstream>

#include "child.h"

namespace bench {

namespace {

std::string record(int type, const std::string& payload) {
    const size_t n = payload.size();
    return std::string{char(type), char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + payload;
}

int typeAfterStartCode(const std::string& s, size_t codeEnd) {
    return codeEnd < s.size() ? s[codeEnd] & 0x1F : -1;
}

}  // namespace

Stream makeStream(const std::string& folder, int width, int height, int fps, int frames) {
    Stream stream;
    const std::string path = folder + "/phone.h264";
    {
        // Settings of a phone's screen encoder: no B-frames, one slice, one key frame at the start.
        Child encoder({"ffmpeg",
                       "-nostdin",
                       "-loglevel",
                       "error",
                       "-y",
                       "-f",
                       "lavfi",
                       "-i",
                       "testsrc2=size=" + std::to_string(width) + "x" + std::to_string(height) +
                           ":rate=" + std::to_string(fps),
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
                       path});
        if (encoder.wait() != 0) return stream;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    stream.annexB = bytes.str();
    const std::string& s = stream.annexB;

    std::vector<size_t> starts;  // where each unit's 4- or 3-byte start code begins
    std::vector<size_t> ends;    // where its start code ends
    for (size_t i = 0; i + 3 <= s.size(); ++i) {
        if (s[i] == 0 && s[i + 1] == 0 && s[i + 2] == 1) {
            starts.push_back(i > 0 && s[i - 1] == 0 ? i - 1 : i);
            ends.push_back(i + 3);
            i += 2;
        }
    }
    std::string parameterSets, unit;
    for (size_t k = 0; k < starts.size(); ++k) {
        const std::string nal =
            s.substr(starts[k], (k + 1 < starts.size() ? starts[k + 1] : s.size()) - starts[k]);
        const int type = typeAfterStartCode(s, ends[k]);
        if (type == 7 || type == 8) parameterSets += nal;
        if (type == 9 && !unit.empty()) {
            stream.unitRecords.push_back(record(2, unit));
            unit.clear();
        }
        unit += nal;
    }
    if (!unit.empty()) stream.unitRecords.push_back(record(2, unit));
    stream.parameterSetRecord = record(1, parameterSets);
    return stream;
}

}  // namespace bench
