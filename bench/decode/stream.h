// The benchmark's phone-sized H.264 streams, made with the ffmpeg command line and cut into input records.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Stream {
    std::string name;
    std::string annexB;
    std::string parameterSetRecord;
    std::vector<std::string> unitRecords;  // one access-unit record per picture
    int profile = 0;                       // profile_idc of its sequence parameter set
    int level = 0;                         // level_idc, ten times the level
    int minSlices = 0, maxSlices = 0;      // slices per picture
};

// Encodes `frames` frames of the lavfi source graph `source` as a phone's screen encoder would: no
// B-frames, one key frame at the start, a delimiter before each access unit. Empty `annexB` on failure.
Stream makeStream(const std::string& folder, const std::string& name, const std::string& source, int frames);

// "High", "Main", "Baseline" or the profile's number.
std::string profileName(int profile);

}  // namespace bench
