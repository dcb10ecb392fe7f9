// The one frame clock: ticks every stage with running animations, and stops when nothing moves.
#pragma once

namespace kit {

// What the clock ticks: every stage, and whatever else draws moving frames outside the views.
class FrameClient {
public:
    virtual ~FrameClient() = default;
    // One tick: returns whether anything still moves.
    virtual bool frame() = 0;
};

namespace frameClock {
constexpr double interval = 1.0 / 120;
// Asks for ticks until the client reports that nothing moves.
void request(FrameClient* client);
// Whether the client gets the next tick already.
bool requested(const FrameClient* client);
void forget(FrameClient* client);
}  // namespace frameClock

}  // namespace kit
