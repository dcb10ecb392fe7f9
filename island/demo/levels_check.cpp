// The levels self-test, driving the key handlers directly.
#include "island/demo/levels_check.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "island/model/process.h"
#include "island/model/island.h"
#include "island/platform/backlight.h"
#include "island/platform/keyboard_light.h"
#include "island/platform/media_keys.h"
#include "island/platform/output_device.h"
#include "island/services/keys.h"
#include "island/services/levels.h"

namespace ostrel {

namespace {

// The double whose shortest form is the float's own shortest form: 0.8f is written 0.8.
double asWritten(float v) {
    char text[32];
    // Without a precision, to_chars writes the fewest digits that read back as the same float. It
    // adds no terminator, so one byte is held back for the one strtod needs.
    auto end = std::to_chars(text, text + sizeof text - 1, v).ptr;
    *end = '\0';
    // A plain cast of 0.8f would give about 0.800000012, and the report would show those digits.
    return std::strtod(text, nullptr);
}

// -1 stands for no HUD at all, which keeps it apart from a HUD showing 0.
double hudValue(const Island& model) {
    return model.hud ? model.hud->value : -1;
}

}  // namespace

QJsonObject levelsReport(Island& model, Keys& keys, Vol& vol, Bright& bright, KbdBright& kbd) {
    QJsonObject r;
    // Both are read before the first press, because the presses change them.
    const float startVolume = vol.get();
    const bool startMuted = vol.muted();
    if (vol.settable()) {
        QJsonArray steps;
        // With steps of a sixteenth, twenty presses bring even a full level to 0 and leave some to
        // press at the bottom.
        for (int i = 0; i < 20; ++i) {
            keys.volume(Keys::soundDown, false);
            // Levels are noted in sixteenths: 0.4375 * 16 is 7.
            steps.append(qint64(std::lround(vol.get() * 16)));
        }
        r["volumeSteps"] = steps;
        r["volumeAtZero"] = asWritten(vol.get());
        r["mutedAtZero"] = vol.muted();
        r["hudAtZero"] = hudValue(model);
        keys.volume(Keys::soundUp, false);
        r["volumeOneUp"] = asWritten(vol.get());
        r["mutedOneUp"] = vol.muted();
        r["hudOneUp"] = hudValue(model);
        vol.set(startVolume);
        // The mute goes back after the level, so the saved state has the last word.
        vol.setMuted(startMuted);
        // The level may differ by rounding in the device; 0.01 is still far below one step of
        // 0.0625.
        r["volumeRestored"] = std::abs(vol.get() - startVolume) < 0.01f && vol.muted() == startMuted;
    } else {
        r["volume"] = "fixed on this output";
    }
    if (bright.works()) {
        const float start = bright.get();
        for (int i = 0; i < 18; ++i) keys.brightness(false, false);
        // This blocks for real time whatever clock timeSource() runs on, giving the brightness
        // time to arrive before it is read back.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        // The aim is kept beside the measured level, so the report shows both what the keys asked
        // for and what the screen did.
        r["brightnessAim"] = keys.brightAim ? asWritten(keys.brightAim->v) : -1;
        r["brightnessAtZero"] = asWritten(bright.get());
        r["hudBrightness"] = hudValue(model);
        bright.set(start);
        r["brightnessRestored"] = asWritten(start);
    } else {
        r["brightness"] = "no built-in screen";
    }
    r["keyboardBacklight"] = kbd.works();
    return r;
}

QByteArray levelsLine(const QJsonObject& report) {
    return QJsonDocument(report).toJson(QJsonDocument::Compact);
}

void runLevelsTest() {
    Island& m = model();
    m.sound = false;
    std::unique_ptr<OutputDevice> output = makeOutputDevice();
    Backlight backlight(makeLogindBrightness());
    std::unique_ptr<KeyboardLight> light = makeKeyboardLight();
    std::unique_ptr<MediaKeys> tap = makeMediaKeys();
    // From here on each object is built over the ones above it, so the devices must be declared
    // first and, in any unwinding, go last.
    Vol vol(*output);
    Bright bright(backlight);
    KbdBright kbd(*light);
    Keys keys(m, vol, bright, kbd, *tap, [] { return false; });
    const QByteArray line = levelsLine(levelsReport(m, keys, vol, bright, kbd));
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    endProcess(0);
}

}  // namespace ostrel
