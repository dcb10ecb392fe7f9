// The command words the island writes to the reader, one per line.
#pragma once

#include <string_view>

struct Command {
    enum class Kind { None, Play, Pause, Toggle, Next, Previous, Seek, Refresh };
    Kind kind = Kind::None;
    double seconds = 0;  // for Seek, always finite
};

// Reads one trimmed line: the word before the first blank, and for "seek" the part after it.
// "seek" without a position, and every unknown word, give None.
Command parseCommand(std::string_view line);
