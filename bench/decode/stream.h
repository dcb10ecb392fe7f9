// The benchmark's phone-sized H.264 stream, made with the ffmpeg command line and cut into input records.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Stream {
    std::string annexB;
    std::string parameterSetRecord;
    std::vector<std::string> unitRecords;  // one access-unit record per picture
};

// Empty `annexB` when ffmpeg failed.
Stream makeStream(const std::string& folder, int width, int height, int fps, int frames);

}  // namespace bench
