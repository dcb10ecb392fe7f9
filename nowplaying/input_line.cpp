// The host's input lines: split into fields, then read as "set" or "clear" commands.
#include "nowplaying/input_line.h"

#include <charconv>
#include <cmath>

#include "nowplaying/bus_text.h"

namespace {

// About 31 years: anything longer is not a track time, and the bound keeps microseconds far from overflow.
constexpr double kLongestSeconds = 1e9;

std::optional<double> readSeconds(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (!std::isfinite(value) || std::fabs(value) > kLongestSeconds) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string> splitLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        fields.emplace_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

std::optional<LineCommand> readCommand(const std::vector<std::string>& fields) {
    if (fields.empty()) return std::nullopt;
    if (fields[0] == "clear") return ClearCommand{};
    if (fields[0] != "set" || fields.size() < 5) return std::nullopt;

    SetCommand set;
    set.item.title = busText(fields[1]);
    set.item.artist = busText(fields[2]);
    set.item.album = QStringLiteral("On your Fold · ") + busText(fields[3]);
    set.state = fields[4] == "1" ? PlaybackState::playing : PlaybackState::paused;
    if (fields.size() >= 7) {
        std::optional<double> duration = readSeconds(fields[5]);
        if (duration && *duration > 0) {
            set.item.duration = duration;
            set.item.position = readSeconds(fields[6]).value_or(0);
        }
    }
    return set;
}
