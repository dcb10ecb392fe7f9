// ostrelnowplaying: shows the phone's music in the desktop's media controls and prints their commands.
#include <QCoreApplication>
#include <QDBusConnection>
#include <csignal>
#include <cstdio>

#include "nowplaying/input_line.h"
#include "nowplaying/line_reader.h"
#include "nowplaying/mpris_centre.h"
#include "nowplaying/publisher.h"

namespace {

void writeWord(std::string_view word) {
    std::fwrite(word.data(), 1, word.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Runs fn on the main thread after everything posted before it.
template <typename Fn>
void post(Fn fn) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

}  // namespace

int main(int argc, char** argv) {
    // A host that stops reading must not end us with SIGPIPE; the words are then simply lost.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);

    MprisCentre centre;
    QString reason;
    if (!centre.publish(QDBusConnection::sessionBus(), &reason)) {
        std::fprintf(stderr, "ostrelnowplaying: %s; the media controls are off\n", qPrintable(reason));
    }
    Publisher publisher(centre, writeWord);

    LineReader reader(
        0,
        [&publisher](std::string line) {
            post([&publisher, fields = splitLine(line)] { publisher.apply(fields); });
        },
        [] { post([] { QCoreApplication::exit(0); }); });
    return app.exec();
}
