// The setup card render: one card, as the island shows it for a "setup" message read from a JSON file,
// framed like the island under a notch and written to a PNG file at two pixels per point.
#pragma once

#include <QString>

namespace ostrel {

class Island;

// Returns the exit status: 2 when the input cannot be read, is over 16 MiB, is not JSON or holds no
// object (nothing is written); 1 when no picture is made or the file cannot be written (an earlier
// file stays whole); 0 when it is written. Each failure writes one line on standard error. Needs
// the GUI application object; builds no panel, host link or event loop.
int renderSetup(Island& m, const QString& json, const QString& png);

}  // namespace ostrel
