// The round badge of a live activity and the live text that ticks beside it.
#pragma once

#include <QString>
#include <functional>

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

// The activity's symbol in white on a disc of its colour (green once done), size points across.
struct LiveGlyph {
    LiveInfo a;
    double size = 0;
    operator kit::View() const;  // NOLINT: used where a view goes
};

// The activity's live text, redrawn every second; dress styles each text.
kit::View LiveValue(const LiveInfo& a, std::function<kit::View(const QString&)> dress);
// A live text whose digits roll, down for a countdown and up for a count, on a soft spring.
kit::View rolling(const LiveInfo& a, const kit::View& text, const QString& shown);

}  // namespace ostrel
