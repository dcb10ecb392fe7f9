// The one frame clock: ticks every stage with running animations, and stops when nothing moves.
#pragma once

namespace kit {

struct Runtime;

namespace frameClock {
constexpr double interval = 1.0 / 120;
// Asks for ticks until r reports that nothing moves.
void request(Runtime* r);
void forget(Runtime* r);
}  // namespace frameClock

}  // namespace kit
