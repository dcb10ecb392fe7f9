// The host's input lines: split into fields, then read as "set" or "clear" commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "nowplaying/now_playing_centre.h"

struct SetCommand {
    NowPlayingItem item;
    PlaybackState state;
};
struct ClearCommand {};
using LineCommand = std::variant<SetCommand, ClearCommand>;

// One line without its newline; one trailing carriage return is dropped, then the line is split at every tab.
std::vector<std::string> splitLine(std::string_view line);

// Nothing for lines that change nothing: an unknown first word, or "set" with fewer than five fields.
std::optional<LineCommand> readCommand(const std::vector<std::string>& fields);
