// Decoding of the effect files with libsndfile and the pan law shared by every output.
#include "island/platform/sound_output.h"

#include <sndfile.h>

#include <cmath>

namespace ostrel {

std::shared_ptr<const SoundClip> decodeSoundFile(const QString& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!file) return nullptr;
    // Effects are short; anything longer than a minute is not one of ours.
    constexpr sf_count_t maxFrames = sf_count_t(60) * 192000;
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 1 || info.frames > maxFrames) {
        sf_close(file);
        return nullptr;
    }
    std::vector<float> frames(size_t(info.frames) * size_t(info.channels));
    sf_count_t got = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    if (got < 1) return nullptr;

    auto clip = std::make_shared<SoundClip>();
    clip->rate = info.samplerate;
    clip->samples.resize(size_t(got));
    for (sf_count_t i = 0; i < got; ++i) {
        float sum = 0;
        for (int c = 0; c < info.channels; ++c) sum += frames[size_t(i) * size_t(info.channels) + size_t(c)];
        clip->samples[size_t(i)] = sum / float(info.channels);
    }
    return clip;
}

void panGains(float pan, float volume, float& left, float& right) {
    if (!std::isfinite(pan)) pan = 0;
    if (!std::isfinite(volume) || volume < 0) volume = 0;
    pan = std::fmax(-1.0f, std::fmin(1.0f, pan));
    left = volume * (pan > 0 ? 1 - pan : 1);
    right = volume * (pan < 0 ? 1 + pan : 1);
}

}  // namespace ostrel
