// The prompt that offers to send a new screenshot or download to the phone.
#pragma once

#include <QImage>
#include <optional>

#include "island/kit/view.h"

namespace ostrel {

class Island;

struct ShotAskView {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes

    // What the thumbnail shows: nothing yet, the file's picture, or its icon.
    struct Thumb {
        std::optional<QImage> picture;
        bool isIcon = false;
    };
    // The thumbnail's frame, and the largest file read for it.
    static constexpr double thumbW = 84, thumbH = 56;
    static constexpr qint64 maxBytes = qint64(64) << 20;

    // Fills the thumbnail for the prompt's file: a file that is no picture candidate shows its icon at
    // once; another is decoded off the main thread (at once while a demo renders).
    static void load(Island& m, const std::shared_ptr<kit::Box<Thumb>>& thumb);
    // "Send": the file to the phone, then the prompt closes.
    static void send(Island& m);
};

}  // namespace ostrel
