// The one player of the island's sound effects: the named files beside the executable, a few voices each.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "island/platform/sound_output.h"

namespace ostrel {

class Sound {
public:
    static constexpr int maxVoices = 6;
    static constexpr int preparedVoices = 2;

    // The fourteen effects, in loading order.
    static const std::vector<QString>& names();
    // The folder of the running executable (links resolved).
    static QString executableFolder();

    // Created on first use from the executable's folder and the sound server.
    static Sound& shared();
    // Whether sounds are wanted at all (the model's sound setting); checked on every play.
    static void setEnabled(std::function<bool()> enabled);

    // Loads "pn-<name>.caf" of every effect from the folder; output may be null (no sound server).
    Sound(const QString& folder, std::unique_ptr<SoundOutput> output);

    // Plays one effect; silent for unknown names, missing files and when sounds are off.
    void play(const QString& name, float pan = 0, float gain = 1);

    // How many voices an effect holds (for tests and diagnostics); -1 when its file was missing.
    int voiceCount(const QString& name) const;

private:
    struct Effect {
        std::shared_ptr<const SoundClip> clip;  // null when the file could not be decoded
        std::vector<std::unique_ptr<SoundVoice>> pool;
    };
    std::unique_ptr<SoundVoice> makeVoice(const Effect& effect);

    std::unique_ptr<SoundOutput> output_;
    std::map<QString, Effect> effects_;  // only the effects whose file was found
};

}  // namespace ostrel
