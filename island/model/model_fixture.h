// Test fixture of the model: a virtual clock, recorded effects and captured host events.
#pragma once

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QList>
#include <memory>
#include <ostream>

#include "island/core/format.h"
#include "island/core/main_queue.h"
#include "island/core/time_source.h"
#include "island/core/wire.h"
#include "island/kit/transaction.h"
#include "island/model/effects_fake.h"
#include "island/model/island.h"
#include "island/model/start_values.h"

// QString lives in no namespace, so its printer cannot live in ours.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace ostrel {

// The keys of the notes, in their order.
inline QStringList keysOf(const QList<NoteInfo>& notes) {
    QStringList keys;
    for (const NoteInfo& n : notes) keys << n.key;
    return keys;
}

// The recorders are installed before the Island is built, so events and changes from its
// constructor are caught too. Each test gets a new Island wired to the recording effects.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Wire::redirect([this](const QJsonObject& event) { sent << event; });
        updater = kit::addUpdater([this](const kit::Transaction& t) { updates << t; });
        m = std::make_unique<Island>();
        m->useEffects(&fx);
    }
    void TearDown() override {
        // The Island goes first, while the effects and both hooks it may reach still exist. Work
        // it posted is then drained and its changes flushed, so nothing runs into the next test.
        m.reset();
        drainMainQueue();
        kit::flushChanges();
        kit::removeUpdater(updater);
        Wire::redirect({});
        // These two are globals; a test that sets one would otherwise change the edition for the
        // tests after it.
        macOnly = false;
        devBuild = false;
    }

    // Moves the clock and runs what the steps posted.
    void advance(double seconds) {
        time.advance(seconds);
        drainMainQueue();
    }
    // Forgets what was recorded so far.
    void forget() {
        fx.calls.clear();
        sent.clear();
        // Flushing may itself add to updates, so the list is cleared after it.
        kit::flushChanges();
        updates.clear();
    }
    double now() { return time.wallTime(); }

    static NoteInfo noteOf(const QString& app, const QString& key, bool reply = false,
                           const QString& title = QStringLiteral("T")) {
        NoteInfo n;
        n.key = key;
        n.app = app;
        n.title = title;
        n.text = QStringLiteral("text of ") + key;
        n.reply = reply;
        return n;
    }
    static CallInfo callIn(const QString& state) {
        CallInfo c;
        c.state = state;
        return c;
    }
    static LiveInfo liveOf(const QString& key, qint64 stage = -1) {
        LiveInfo l;
        l.key = key;
        l.stage = stage;
        return l;
    }
    static NowPlayingInfo itemOf(const QString& source, const QString& title, bool playing) {
        NowPlayingInfo p;
        p.source = source;
        p.title = title;
        p.playing = playing;
        // The player name follows the source: "mac" gives Spotify, while "fold" and other sources
        // give Player.
        p.app = source == QLatin1String("mac") ? QStringLiteral("Spotify") : QStringLiteral("Player");
        return p;
    }

    // Declared before the Island, so the virtual clock is in place when it is built and outlives
    // it.
    ScopedVirtualTime time;
    RecordingEffects fx;
    QList<QJsonObject> sent;
    QList<kit::Transaction> updates;
    int updater = 0;
    std::unique_ptr<Island> m;
};

}  // namespace ostrel
