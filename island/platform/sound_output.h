// Where the sound player's decoded effects are heard: one voice per player, played from the start.
#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace ostrel {

// A decoded effect: mono samples from -1 to 1 at its own rate.
struct SoundClip {
    std::vector<float> samples;
    int rate = 48000;
};

// Reads a sound file; nullptr when it cannot be decoded.
std::shared_ptr<const SoundClip> decodeSoundFile(const QString& path);

class SoundVoice {
public:
    virtual ~SoundVoice() = default;
    virtual bool playing() const = 0;
    virtual void stop() = 0;
    // Plays the clip from its start; pan -1 (left) to 1 (right), volume 1 for the file's loudness.
    virtual bool start(float pan, float volume) = 0;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // nullptr when no voice can be made for the clip.
    virtual std::unique_ptr<SoundVoice> voice(std::shared_ptr<const SoundClip> clip) = 0;
};

// Stereo gains of a pan: the far side fades out, the near side stays at full level.
void panGains(float pan, float volume, float& left, float& right);

// The sound server through libpulse; nullptr (after one log line) when no server answers.
std::unique_ptr<SoundOutput> makePulseSoundOutput();

}  // namespace ostrel
