// Command words: anything unknown is nothing, so the island may send words this reader predates.
#include "media/command.h"

#include <charconv>
#include <cmath>

namespace {

// A part that is not a plain finite number reads as 0.
double positionOf(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
    return value;
}

}  // namespace

Command parseCommand(std::string_view line) {
    const auto blank = line.find(' ');
    const std::string_view word = line.substr(0, blank);
    using Kind = Command::Kind;
    if (word == "play") return {Kind::Play};
    if (word == "pause") return {Kind::Pause};
    if (word == "toggle") return {Kind::Toggle};
    if (word == "next") return {Kind::Next};
    if (word == "prev") return {Kind::Previous};
    if (word == "refresh") return {Kind::Refresh};
    if (word == "seek" && blank != std::string_view::npos) {
        std::string_view rest = line.substr(blank + 1);
        return {Kind::Seek, positionOf(rest.substr(0, rest.find(' ')))};
    }
    return {};
}
