// Effects played through the sound server: each voice is a short-lived playback stream.
#include <algorithm>
#include <atomic>

#include "island/core/log.h"
#include "island/platform/pulse_connection.h"
#include "island/platform/sound_output.h"

namespace ostrel {

namespace {

// Mixes a mono clip into a stereo buffer and writes it to the sound server in one go, on a stream
// of its own. start() opens the stream and returns; the server's thread then writes the buffer in
// stateChanged(), asks for a drain, and drops the stream in drained(). Both sides end in
// release(), which needs the loop lock: the callbacks already run with it, the other callers take
// it. The output and its voices share one connection, which lives until the last of them is gone.
class PulseVoice : public SoundVoice {
public:
    // The clip must not be null. The size is read from clip_, since the argument has been moved
    // from by then, so clip_ must stay declared before frames_.
    PulseVoice(std::shared_ptr<PulseConnection> pulse, std::shared_ptr<const SoundClip> clip)
        : pulse_(std::move(pulse)), clip_(std::move(clip)), frames_(clip_->samples.size() * 2) {}

    // The callbacks hold a bare pointer to this voice, so the stream goes under the lock before
    // the members do.
    ~PulseVoice() override {
        PulseConnection::Lock lock(*pulse_);
        release();
    }

    bool playing() const override { return playing_; }

    void stop() override {
        PulseConnection::Lock lock(*pulse_);
        release();
    }

    bool start(float pan, float volume) override {
        float left, right;
        panGains(pan, volume, left, right);
        for (size_t i = 0; i < clip_->samples.size(); ++i) {
            // With gains of 0.5 and 0.2, a sample of 0.5 becomes 0.25 left and 0.1 right. The
            // clamp cuts what a volume above 1 would push past full scale.
            frames_[2 * i] = std::clamp(clip_->samples[i] * left, -1.0f, 1.0f);
            frames_[2 * i + 1] = std::clamp(clip_->samples[i] * right, -1.0f, 1.0f);
        }
        PulseConnection::Lock lock(*pulse_);
        release();
        if (pa_context_get_state(pulse_->context()) != PA_CONTEXT_READY) return false;
        pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, uint32_t(clip_->rate), 2};
        stream_ = pa_stream_new(pulse_->context(), "effect", &spec, nullptr);
        if (!stream_) return false;
        pa_stream_set_state_callback(stream_, &PulseVoice::stateChanged, this);
        uint32_t bytes = uint32_t(frames_.size() * sizeof(float));
        // Asks for a server buffer as long as the whole effect, so that one write can fill it; -1
        // leaves a field to the server. One second at 48000 is 96000 floats, or 384000 bytes.
        pa_buffer_attr attr{uint32_t(-1), bytes, uint32_t(-1), uint32_t(-1), uint32_t(-1)};
        if (pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0) {
            release();
            return false;
        }
        // Set before the lock is let go, so that a failure reported by the server's thread comes
        // later and is not overwritten.
        playing_ = true;
        return true;
    }

private:
    // Runs on the sound server's thread with the loop locked.
    static void stateChanged(pa_stream* stream, void* self) {
        auto* voice = static_cast<PulseVoice*>(self);
        switch (pa_stream_get_state(stream)) {
            case PA_STREAM_READY:
                pa_stream_write(stream, voice->frames_.data(), voice->frames_.size() * sizeof(float), nullptr,
                                0, PA_SEEK_RELATIVE);
                voice->drain_ = pa_stream_drain(stream, &PulseVoice::drained, self);
                break;
            case PA_STREAM_FAILED:
            case PA_STREAM_TERMINATED:
                voice->release();
                break;
            default:
                break;
        }
    }

    // The effect has been heard to its end: the stream goes, so idle voices hold nothing on the server.
    // The operation finishes itself after this call, so it is only let go of, not cancelled.
    static void drained(pa_stream*, int, void* self) {
        auto* voice = static_cast<PulseVoice*>(self);
        if (voice->drain_) pa_operation_unref(voice->drain_);
        voice->drain_ = nullptr;
        voice->release();
    }

    // With the loop locked.
    void release() {
        if (drain_) {
            // Once cancelled, the operation no longer calls drained() for a stream that is gone.
            pa_operation_cancel(drain_);
            pa_operation_unref(drain_);
            drain_ = nullptr;
        }
        if (stream_) {
            // Cleared first, because disconnecting changes the stream's state and would lead
            // through stateChanged() back into here.
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        playing_ = false;
    }

    std::shared_ptr<PulseConnection> pulse_;
    std::shared_ptr<const SoundClip> clip_;
    std::vector<float> frames_;  // interleaved stereo, refilled on each start
    pa_stream* stream_ = nullptr;
    pa_operation* drain_ = nullptr;
    // Atomic because playing() reads it without the loop lock.
    std::atomic<bool> playing_ = false;
};

class PulseOutput : public SoundOutput {
public:
    explicit PulseOutput(std::shared_ptr<PulseConnection> pulse) : pulse_(std::move(pulse)) {}
    std::unique_ptr<SoundVoice> voice(std::shared_ptr<const SoundClip> clip) override {
        if (!clip || clip->samples.empty()) return nullptr;
        return std::make_unique<PulseVoice>(pulse_, std::move(clip));
    }

private:
    std::shared_ptr<PulseConnection> pulse_;
};

}  // namespace

std::unique_ptr<SoundOutput> makePulseSoundOutput() {
    auto pulse = std::make_shared<PulseConnection>();
    if (!pulse->connect()) {
        logLine("sound: no sound server, effects are off");
        return nullptr;
    }
    return std::make_unique<PulseOutput>(std::move(pulse));
}

}  // namespace ostrel
