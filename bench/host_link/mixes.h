// The host messages the benchmark sends: one list of lines per mix, each line one JSON object.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Mix {
    std::string name;
    std::vector<std::string> lines;  // each with its line feed
    size_t pings;                    // lines that the island answers with a pong
};

// Only pings.
Mix pingMix(size_t count);
// What a phone host sends over a while: 40 % state, 10 % notes lists, 20 % notes, 30 % pings.
Mix realisticMix(size_t count);
// 90 % state and 10 % pings.
Mix stateMix(size_t count);

}  // namespace bench
