// The Mac media probe: the computer's own now playing as a status line, driven by words on standard input.
#pragma once

#include <QString>

namespace ostrel {

class Island;

// "nothing plays", or the state mark, title, where, app id, times, artwork and liveness of the Mac item.
QString mediaProbeLine(const Island& m);
// One input line: "seek" and seconds seeks; any other first word goes to the media command.
void mediaProbeInput(Island& m, const QString& line);

// Starts the status timer and the input thread; end of input ends the process with status 0.
void runMediaProbe();

}  // namespace ostrel
