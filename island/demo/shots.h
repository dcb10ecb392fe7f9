// The scene renders: every face of the island from sample data into PNG files of a folder.
#pragma once

#include <QString>

namespace ostrel {

// Renders every scene of the edition into the folder (which must exist), then ends the process:
// status 0 when every scene was written, else 1 after one line on standard error. Needs the GUI
// application object; starts no panel, host link or service.
[[noreturn]] void shots(const QString& folder);

}  // namespace ostrel
