// The bridge hand-over: a short-lived island that folds the host window into the notch until told to go.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ostrel {

namespace Bridge {

// The pid file in the user's runtime folder, else in a private folder of ours in the temporary folder;
// "" when no safe folder exists.
QString pidFile();

// The host window handed over: its picture and its rectangle in the host's top-left points.
struct Snapshot {
    QImage image;
    double x, y, w, h;
};
// Title, image path, x, y, width and height; none unless all six are there, the image loads and the
// four numbers are finite.
std::optional<Snapshot> snapshotOf(const QStringList& args);

// Shows the snapshot and folds it into the notch, then runs `then`. Plugged in by the panel; when
// empty, the bridge shows the intro at once.
extern std::function<void(const Snapshot&, std::function<void()> then)> fold;

// Starts the bridge process with the arguments after "--bridge"; the event loop then runs.
void run(const QStringList& args);
// Writes the own process id to the pid file.
void ready();
// Another living process holds the pid file.
bool active();
// Removes the own pid file and ends the process with status 0.
[[noreturn]] void finish();
// Tells every bridge process of the user to go.
void takeOver();

}  // namespace Bridge

}  // namespace ostrel
