// The host's "state" message: the whole current picture of the phone, its call, music and activities.
#pragma once

#include "island/core/wire.h"

namespace ostrel {

class Island;

void applyState(Island& m, const Message& message);

}  // namespace ostrel
