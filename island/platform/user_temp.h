// The user's temporary folder: the runtime folder, else a private folder of ours.
#pragma once

#include <QString>

namespace ostrel {

// $XDG_RUNTIME_DIR when it names a folder; else "ostrel-<uid>" in the temporary directory, made with
// mode 0700 and refused when it is a link, someone else's, or open to others. "" when neither will do.
QString userTempFolder();

}  // namespace ostrel
