// Loads the effect files, keeps their voices and picks one for each request.
#include "island/services/sound.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "island/core/log.h"

namespace ostrel {

namespace {

// Effects are decoded once, when a Sound is built, and each file found gets a pool of voices from
// the output. play resolves an alias, asks the enabled check, then takes an idle voice, adds one
// while the pool is below maxVoices, or else restarts the front one. The check is static, so it
// governs every Sound, and while none is set sounds play.
std::function<bool()>& enabledCheck() {
    static std::function<bool()> check;
    return check;
}

const std::map<QString, QString>& aliases() {
    static const std::map<QString, QString> table = {
        {"tick", "tap"}, {"chime", "ping"}, {"thud", "drop"}, {"whoosh", "file_sent"}};
    return table;
}

}  // namespace

const std::vector<QString>& Sound::names() {
    static const std::vector<QString> list = {"note",      "sent",          "ring",   "connected", "ended",
                                              "file_sent", "file_received", "paired", "ping",      "open",
                                              "close",     "tap",           "drop",   "error"};
    return list;
}

// The program's own path, not its first argument, which is a bare name when started through PATH.
QString Sound::executableFolder() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

Sound& Sound::shared() {
    // The first call loads and decodes every effect before it returns; later calls only hand back
    // the same object.
    static Sound instance(executableFolder(), makePulseSoundOutput());
    return instance;
}

void Sound::setEnabled(std::function<bool()> enabled) {
    enabledCheck() = std::move(enabled);
}

Sound::Sound(const QString& folder, std::unique_ptr<SoundOutput> output) : output_(std::move(output)) {
    for (const QString& name : names()) {
        QString file = "pn-" + name + ".caf";
        QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path)) {
            logLine("sound " + file + " missing");
            continue;
        }
        // The entry is made before decoding, so a file that exists but cannot be decoded stays as
        // an effect with an empty pool, while a missing file has no entry at all.
        Effect& effect = effects_[name];
        effect.clip = decodeSoundFile(path);
        for (int i = 0; i < preparedVoices; ++i)
            if (auto voice = makeVoice(effect)) effect.pool.push_back(std::move(voice));
    }
}

std::unique_ptr<SoundVoice> Sound::makeVoice(const Effect& effect) {
    if (!output_ || !effect.clip) return nullptr;
    return output_->voice(effect.clip);
}

void Sound::play(const QString& asked, float pan, float gain) {
    auto alias = aliases().find(asked);
    // Refers either to the caller's string or to the static table, and both outlast this call.
    const QString& name = alias == aliases().end() ? asked : alias->second;
    if (enabledCheck() && !enabledCheck()()) return;
    auto found = effects_.find(name);
    if (found == effects_.end()) return;
    Effect& effect = found->second;

    SoundVoice* picked = nullptr;
    for (auto& voice : effect.pool)
        if (!voice->playing()) {
            picked = voice.get();
            break;
        }
    if (!picked && int(effect.pool.size()) < maxVoices) {
        if (auto voice = makeVoice(effect)) {
            // Moving the unique_ptr into the pool does not move the voice, so this pointer stays
            // good.
            picked = voice.get();
            effect.pool.push_back(std::move(voice));
        }
    }
    if (!picked) {
        // Reached when there is no output or no decoded clip; front() needs at least one voice.
        if (effect.pool.empty()) return;
        // Every voice is busy: the oldest is cut off and starts again.
        picked = effect.pool.front().get();
        picked->stop();
    }
    // Pan is limited before it is scaled, so 5 gives 0.6 and 0.5 gives 0.3. Gain is scaled but not
    // limited: 2 gives 1.8.
    if (!picked->start(0.6f * std::clamp(pan, -1.0f, 1.0f), 0.9f * gain))
        logLine("sound " + name + " did not play");
}

int Sound::voiceCount(const QString& name) const {
    auto found = effects_.find(name);
    // 0 means the file was there but no voice could be made.
    return found == effects_.end() ? -1 : int(found->second.pool.size());
}

}  // namespace ostrel
