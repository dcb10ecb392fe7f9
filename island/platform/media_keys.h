// The keyboard's volume, screen brightness and keyboard light keys, taken from the desktop.
#pragma once

#include <functional>
#include <memory>

namespace ostrel {

class MediaKeys {
public:
    // The codes of the keys, as the key service numbers them.
    static constexpr int soundUp = 0, soundDown = 1, brightUp = 2, brightDown = 3, mute = 7;
    static constexpr int kbdUp = 21, kbdDown = 22, kbdToggle = 23;

    virtual ~MediaKeys() = default;
    // Takes the volume and mute keys, the brightness keys when asked and the keyboard light keys when
    // asked; keys not taken stay with the desktop. All or nothing: false, with none of them taken, when
    // the desktop holds one of them already or there is no keyboard to take them from.
    virtual bool grab(bool brightness, bool keyboard) = 0;

    // On the main thread, inside the event dispatch, for every press and auto-repeat of a taken key;
    // fine is Shift and Alt held together. Releases are taken too and do nothing.
    std::function<void(int code, bool fine)> onKeyDown;
};

// Key grabs on the X11 root window, in every modifier state.
std::unique_ptr<MediaKeys> makeMediaKeys();

}  // namespace ostrel
