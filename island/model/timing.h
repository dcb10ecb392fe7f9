// Delayed and repeating steps of the model, holding it weakly, and a short form of its springs.
#pragma once

#include <functional>

#include "island/core/time_source.h"
#include "island/kit/transaction.h"

namespace ostrel {

class Island;

// Runs the step after the delay if the model still exists then.
TimerHandle later(Island& model, double seconds, std::function<void(Island&)> step);
// Runs the step every interval while the model exists and the step returns true.
TimerHandle repeatWhile(Island& model, double seconds, std::function<bool(Island&)> step);

// Writes inside body move with a spring of this response and damping fraction.
inline void animate(double response, double dampingFraction, const std::function<void()>& body) {
    kit::withAnimation(kit::Animation::spring(response, dampingFraction), body);
}

}  // namespace ostrel
