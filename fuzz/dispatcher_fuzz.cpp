// Fuzzes the host message dispatcher: each line of the input is applied in turn to a fresh model on the
// virtual clock, and the clock then moves on, so that the timers and delayed steps it started run too.
#include <QByteArray>
#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <memory>

#include "island/core/main_queue.h"
#include "island/core/time_source.h"
#include "island/core/wire.h"
#include "island/kit/transaction.h"
#include "island/model/effects_fake.h"
#include "island/model/island.h"
#include "island/program/dispatcher.h"

using namespace ostrel;

namespace {

// Runs what is due over `seconds`, a quarter of a second at a time, and what that posted.
void runFor(VirtualTime& time, double seconds) {
    for (double left = seconds; left > 0; left -= 0.25) {
        time.advance(0.25);
        drainMainQueue();
    }
    kit::flushChanges();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing the messages start may reach this machine's own session: no bus, files in a folder of ours.
    static QTemporaryDir folder;
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    qputenv("PELLORAN_SUPPORT", folder.path().toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QDir(folder.path()).filePath("no-bus").toLocal8Bit());
    // Events are serialised as for the host, then dropped.
    Wire::redirect(
        [](const QJsonObject& event) { (void)QJsonDocument(event).toJson(QJsonDocument::Compact); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScopedVirtualTime time;
    RecordingEffects effects;
    auto island = std::make_unique<Island>();
    island->useEffects(&effects);

    Wire::LineDecoder decoder;
    const Wire::LineSink applyLine = [&](Message message, size_t) {
        apply(*island, message);
        runFor(time, 2);
    };
    decoder.feed(reinterpret_cast<const char*>(data), size, applyLine);
    decoder.finish(applyLine);
    // Long enough for every banner, toast and indication to run out.
    runFor(time, 30);

    island.reset();
    drainMainQueue();
    kit::flushChanges();
    return 0;
}
