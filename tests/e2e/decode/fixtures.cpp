// H.264 fixtures made by the ffmpeg command line at test time, cut into decoder input records.
#include "fixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "program.h"
#include "tools.h"

namespace fixtures {

namespace {

// Makes the test streams by running ffmpeg twice: once to encode a generated test pattern, once to
// decode the result into the BGRA pictures used as reference. The encoded bytes are split at their
// start codes and gathered into parameter sets and access units. The last two functions build the
// decoder's input and output records. Failures are not thrown but show as empty strings or lists,
// which callers have to check.
bool ffmpeg(std::vector<std::string> args) {
    args.insert(args.begin(), {"-nostdin", "-loglevel", "error", "-y"});
    e2e::Program tool(e2e::findTool("ffmpeg"), {.args = args, .limit = std::chrono::seconds(120)});
    tool.closeInput();
    return tool.wait(std::chrono::seconds(120)) == 0;
}

// Units of an Annex-B stream with their start codes, as written by the encoder.
std::vector<std::string> unitsWithStartCodes(const std::string& s) {
    std::vector<size_t> starts;
    // Writing i + 3 <= size avoids the underflow of size - 3 on short input. A zero before 00 00
    // 01 belongs to the start code: in 00 00 00 01 67 AA 00 00 01 68 the units start at 0 and 6.
    for (size_t i = 0; i + 3 <= s.size(); ++i)
        if (s[i] == 0 && s[i + 1] == 0 && s[i + 2] == 1) starts.push_back(i > 0 && s[i - 1] == 0 ? i - 1 : i);
    std::vector<std::string> units;
    for (size_t k = 0; k < starts.size(); ++k)
        units.push_back(s.substr(starts[k], (k + 1 < starts.size() ? starts[k + 1] : s.size()) - starts[k]));
    return units;
}

// Expects a unit with its start code, whose first 01 byte comes right before the header byte; the
// low five bits are the type, so 67 gives 7.
int typeOf(const std::string& unit) {
    size_t code = unit.find('\x01');
    return code + 1 < unit.size() ? unit[code + 1] & 0x1F : -1;
}

}  // namespace

// A file that can't be opened reads as empty.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// mkdtemp fills in the X's in place, hence the writable string. On failure path_ stays empty, and
// the destructor then removes nothing.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "decode-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

Stream encode(const TempDir& dir, const std::string& name, int width, int height, int frames,
              const std::vector<std::string>& extra) {
    Stream stream;
    const std::string path = dir.path() + "/" + name + ".h264";
    // Without B-frames pictures leave in the order of their units, and aud=1 puts a delimiter,
    // type 9, in front of each access unit.
    std::vector<std::string> args{
        "-f",           "lavfi",
        "-i",           "testsrc2=size=" + std::to_string(width) + "x" + std::to_string(height) + ":rate=30",
        "-frames:v",    std::to_string(frames),
        "-c:v",         "libx264",
        "-preset",      "veryfast",
        "-threads",     "1",
        "-bf",          "0",
        "-x264-params", "aud=1"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"-f", "h264", path});
    if (!ffmpeg(args)) return stream;
    stream.width = width;
    stream.height = height;
    stream.annexB = readFile(path);
    // Types 9 7 8 5 9 1 become two units, 9 7 8 5 and 9 1. Parameter sets are copied out but also
    // stay in their unit.
    for (const std::string& unit : unitsWithStartCodes(stream.annexB)) {
        const int type = typeOf(unit);
        if (type == 7 || type == 8) stream.parameterSets += unit;
        if (type == 9 || stream.units.empty()) stream.units.emplace_back();
        stream.units.back() += unit;
    }
    const std::string raw = referenceDecode(dir, name, stream.annexB);
    const size_t size = size_t(width) * height * 4;
    // An incomplete picture at the end is dropped, so the count shows the loss.
    for (size_t at = 0; at + size <= raw.size(); at += size) stream.pictures.push_back(raw.substr(at, size));
    return stream;
}

std::string referenceDecode(const TempDir& dir, const std::string& name, const std::string& annexB) {
    const std::string in = dir.path() + "/" + name + "-ref.h264", out = dir.path() + "/" + name + ".bgra";
    writeFile(in, annexB);
    // Passthrough keeps ffmpeg from duplicating or dropping pictures to fill a frame rate.
    if (!ffmpeg(
            {"-f", "h264", "-i", in, "-fps_mode", "passthrough", "-f", "rawvideo", "-pix_fmt", "bgra", out}))
        return {};
    return readFile(out);
}

// The type byte is followed by the payload length in big-endian order: 300 bytes give 00 00 01 2C.
std::string record(int type, const std::string& payload) {
    const size_t n = payload.size();
    std::string out{char(type), char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    return out + payload;
}

std::string pictureRecord(int width, int height, const std::string& pixels) {
    std::string out{char(width >> 24),  char(width >> 16),  char(width >> 8),  char(width),
                    char(height >> 24), char(height >> 16), char(height >> 8), char(height)};
    return out + pixels;
}

}  // namespace fixtures
