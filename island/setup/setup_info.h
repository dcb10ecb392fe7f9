// The host's "setup" message read into the state of one setup screen.
#pragma once

#include "island/core/records.h"
#include "island/core/wire.h"

namespace ostrel {

// Every key is read leniently: a missing or mistyped key takes its default (empty strings, perms and
// battery -1, useNotch true, noteReply and dnd false, no dots, an empty look).
SetupInfo setupInfo(const Message& message);

}  // namespace ostrel
