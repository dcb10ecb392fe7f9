// Turns each read of the now-playing item into the reader's art and np lines, leaving out repeats.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "media/now_playing_source.h"

class NpLines {
public:
    // The lines of one refresh in order: an art line when the artwork is new, then the np line
    // unless it says nothing new. Steady play, where ElapsedTime and Timestamp keep their anchor,
    // writes nothing; a position that drifts more than 1.5 s from that anchor is new.
    std::vector<QByteArray> build(const NowPlayingItem& item);
    // The next np line is written even if it is unchanged.
    void forget() { lastLine_.reset(); }

private:
    std::optional<QByteArray> lastLine_;  // without ElapsedTime and Timestamp
    QString lastArt_;
    double lastElapsed_ = -1;
    double lastTs_ = 0;
};
