// The program's work: host lines go to the now-playing centre, remote commands come back as words.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "nowplaying/now_playing_centre.h"

class Publisher {
public:
    // Writes one word as one line of standard output, flushed at once.
    using WordWriter = std::function<void(std::string_view word)>;

    Publisher(NowPlayingCentre& centre, WordWriter writeWord);
    void apply(const std::vector<std::string>& fields);

private:
    NowPlayingCentre& centre_;
};
