// The setup card the island shows in its setup mode: one card per step, sized per step, that moves in
// from below and fades out when the step changes.
#pragma once

#include <optional>

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

struct SetupView {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes
    kit::View body() const;

    // The card's width in points for the step, the side insets included; the access card is narrower
    // while it waits for the trust.
    static double width(const std::optional<SetupInfo>& info, bool waiting);
};

}  // namespace ostrel
