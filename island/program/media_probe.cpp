// The media probe mode: a status line every half second when it changed, and commands from standard input.
#include "island/program/media_probe.h"

#include <QStringList>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "island/core/format.h"
#include "island/core/main_queue.h"
#include "island/core/time_source.h"
#include "island/model/island.h"
#include "island/model/process.h"

namespace ostrel {

// Prints the Mac item as one line of text and turns typed words into model commands. A timer polls
// the line on the main side, while a separate thread only reads input and posts each line to the
// main queue, so the model is not touched from that thread.
QString mediaProbeLine(const Island& m) {
    if (!m.macNP) return QStringLiteral("nothing plays");
    const NowPlayingInfo& item = *m.macNP;
    QString mark = item.playing ? QStringLiteral("\u25b6\ufe0e") : QStringLiteral("\u275a\u275a");
    QString art = QStringLiteral("none");
    if (m.art) {
        QSizeF points = m.art->deviceIndependentSize();  // whole points, fractions cut
        // A 60x40 image with a device pixel ratio of 2 prints as 30x20.
        art = QString("%1x%2").arg(int(points.width())).arg(int(points.height()));
    }
    return mark + " " + item.title + " \u2014 " + item.macLine() + " [" + item.pkg + "] " + mmss(item.pos) +
           "/" + mmss(item.dur) + " art:" + art + " live:" + (m.musicLive() ? "true" : "false");
}

void mediaProbeInput(Island& m, const QString& line) {
    QStringList pieces = line.split(' ', Qt::SkipEmptyParts);
    if (pieces.isEmpty()) return;
    if (pieces[0] == "seek" && pieces.size() > 1) {
        bool ok = false;
        double seconds = pieces[1].toDouble(&ok);
        if (ok) {
            m.seek(seconds);
            return;
        }
    }
    // "seek" without a number, or with one that cannot be read, also ends here and is passed on as
    // a plain word.
    m.media(pieces[0]);
}

void runMediaProbe() {
    auto last = std::make_shared<QString>();
    timeSource().every(0.5, [last] {
        QString line = mediaProbeLine(model());
        // The stored line starts empty and a status line never is, so the first poll prints.
        if (line == *last) return;
        *last = line;
        std::printf("%s\n", line.toUtf8().constData());
        // Output to a pipe is buffered in blocks; without the flush a reader would see the lines
        // late.
        std::fflush(stdout);
    });
    // Reading blocks, so it needs its own thread; detached, it lasts until the process ends.
    std::thread([] {
        std::string line;
        while (std::getline(std::cin, line))
            post([text = QString::fromUtf8(line)] { mediaProbeInput(model(), text); });
        post([] { endProcess(0); });
    }).detach();
}

}  // namespace ostrel
