// The reader's work on the loop thread: refreshes on a timer and on change, commands, and the lines they
// give.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>

#include "media/now_playing_source.h"
#include "media/np_lines.h"

class MediaReader : public QObject {
public:
    MediaReader(NowPlayingSource& source, std::function<void(const QByteArray&)> out);

    // Refreshes at once and then every 2 s, and whenever the source reports a change.
    void start();
    void refresh();
    // One trimmed command line; whatever it is, a refresh follows 250 ms later.
    void command(const QByteArray& line);

private:
    NowPlayingSource& source_;
    std::function<void(const QByteArray&)> out_;
    NpLines lines_;
    QTimer tick_;
};
