// Alt+Space opens or closes search at any time; Escape reaches the island while a panel is open.
#pragma once

#include "island/platform/hot_keys.h"

namespace ostrel {

class Island;

// Takes Alt+Space for the life of the process; keys must outlive the program's event loop.
void registerHotKey(HotKeys& keys, Island& model);
// Takes (true) or gives back (false) Escape; repeated calls change nothing. A refused grab stays
// off and the next call tries again.
void escKey(bool on);

}  // namespace ostrel
