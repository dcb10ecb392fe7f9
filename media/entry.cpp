// The library's one entry point, called by perl: from here on the library owns the process.
#include <QCoreApplication>
#include <QMetaObject>
#include <cstdio>
#include <thread>

#include "media/input_pieces.h"
#include "media/now_playing_source.h"
#include "media/output.h"
#include "media/reader.h"

// perl passes its interpreter and the calling sub; neither is used.
extern "C" __attribute__((visibility("default"), noreturn)) void pn_media_run(void*, void*) {
    static int argc = 1;
    static char name[] = "ostrelmedia";
    static char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    // Without a session bus there is nothing to read; the answer keeps the wording the island expects.
    std::unique_ptr<NowPlayingSource> source = openNowPlayingSource();
    if (!source) {
        writeLine(R"({"ok":0,"why":"no MediaRemote"})");
        finish(2);
    }
    writeLine(R"({"ok":1})");

    MediaReader reader(*source, [](const QByteArray& line) { writeLine(line); });
    reader.start();

    std::thread([&reader] {
        readCommandLines(stdin, [&reader](QByteArray line) {
            QMetaObject::invokeMethod(
                &reader, [&reader, line = std::move(line)] { reader.command(line); }, Qt::QueuedConnection);
        });
        finish(0);
    }).detach();

    app.exec();
    finish(0);
}
