// H.264 fixtures made by the ffmpeg command line at test time, cut into decoder input records.
#pragma once

#include <string>
#include <vector>

namespace fixtures {

// A private folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct Stream {
    int width = 0, height = 0;
    std::string annexB;                 // the whole encoded stream
    std::string parameterSets;          // its SPS and PPS, each behind a start code
    std::vector<std::string> units;     // one Annex-B access unit each, delimiter first
    std::vector<std::string> pictures;  // the reference BGRA pictures, one per access unit
};

// Encodes `frames` frames of a test pattern; `extra` adds encoder options (colour tags and the like).
// Empty `annexB` when ffmpeg failed.
Stream encode(const TempDir& dir, const std::string& name, int width, int height, int frames,
              const std::vector<std::string>& extra = {});

// The pictures of ffmpeg's own decode of an Annex-B stream to raw BGRA.
std::string referenceDecode(const TempDir& dir, const std::string& name, const std::string& annexB);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

std::string record(int type, const std::string& payload);
std::string pictureRecord(int width, int height, const std::string& pixels);

}  // namespace fixtures
