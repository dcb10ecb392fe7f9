// The banner's inline reply: the field with its send button, and the sending of the typed text.
#pragma once

#include <QString>
#include <memory>

#include "island/kit/box.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

// The capsule with the field (the still look-alike while a demo renders) and the send button.
kit::View ReplyRow(Island& m, std::shared_ptr<kit::Box<QString>> tx, std::shared_ptr<kit::Box<bool>> focus);

// Sends the trimmed text as the reply to the presented note, ends the banner and confirms it with
// the sound and a toast. Text that trims to nothing, or no presented note, does nothing at all.
void sendReply(Island& m, kit::Box<QString>& tx);

}  // namespace ostrel
