// The timed intro after pairing and the upgrade moment, as sequences of model writes.
#pragma once

#include "island/core/wire.h"

namespace ostrel {

class Island;

void applyIntro(Island& m, const Message& message);
void applyUpgraded(Island& m, const Message& message);

}  // namespace ostrel
