// The banner of the phone notification the model presents: app, title and text, the stack of the
// app's earlier notes and, for a note that can be answered, an inline reply.
//
// A tap opens the note on the phone and ends the banner; a pull down on a cut banner peeks into the
// whole text and, let go far enough, keeps it open; a flick up dismisses a closed banner or closes an
// opened one. The model's dwell timer ends the banner; the banner never times itself.
#pragma once

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

struct NoteView {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes

    // Whether the closed title or text of the note is cut, as the model last heard.
    static bool cardCut(const Island& m, const NoteInfo& n);
};

}  // namespace ostrel
