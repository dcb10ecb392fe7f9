// Test fixture of the computer's media service: a scripted reader, players, windows, desktop and an inline
// queue.
#pragma once

#include <QHash>
#include <QJsonDocument>
#include <QSet>
#include <deque>

#include "island/model/model_fixture.h"
#include "island/platform/desktop_apps.h"
#include "island/services/mac_media.h"

// A reader process the test starts results for, speaks for and ends.
class ScriptedReader : public ReaderProcess {
public:
    std::deque<Start> results;  // one per start; started once they run out
    QList<double> startedAt;    // monotonic times of the starts that succeeded
    QList<QByteArray> sent;
    bool running = false;

    Start start(QString& error) override {
        Start result = results.empty() ? Start::started : results.front();
        if (!results.empty()) results.pop_front();
        if (result == Start::failed) error = QStringLiteral("Exec format error");
        running = result == Start::started;
        if (running) startedAt << timeSource().monotonic();
        return result;
    }
    void send(const QByteArray& line) override {
        if (running) sent << line;
    }
    void say(const QByteArray& json) { onObject(QJsonDocument::fromJson(json).object()); }
    void end(int status) {
        running = false;
        onEnd(status);
    }
};

// Players by bus name: which are owned, what they answer (nothing for the silent ones), what they got.
class ScriptedPlayers : public DirectPlayers {
public:
    QSet<QString> owned;
    QHash<QString, PlayerReport> reports;
    QStringList asked;
    QStringList calls;

    bool running(const QString& busName) override { return owned.contains(busName); }
    std::optional<PlayerReport> ask(const QString& busName) override {
        asked << busName;
        if (!reports.contains(busName)) return std::nullopt;
        return reports.value(busName);
    }
    void command(const QString& busName, const QString& method) override { calls << busName + " " + method; }
    void setPosition(const QString& busName, double seconds) override {
        calls << busName + " SetPosition " + QString::number(seconds);
    }
};

// Titles by process id, or by class when there is none; records what was asked.
class ScriptedTitles : public WindowTitles {
public:
    QHash<qint64, QStringList> byPid;
    QHash<QString, QStringList> byClass;
    QStringList asked;

    QStringList of(qint64 pid, const QString& appClass, double) override {
        asked << QStringLiteral("%1 %2").arg(pid).arg(appClass);
        return pid > 0 ? byPid.value(pid) : byClass.value(appClass);
    }
};

class InlineQueue : public SerialQueue {
public:
    void async(std::function<void()> work) override { work(); }
};

// Desktop entries by id and the applications of process ids.
class ScriptedDesktop : public DesktopApps {
public:
    QHash<QString, QString> names;
    QHash<qint64, ProcessApp> processes;

    std::optional<QImage> icon(const QString&) override { return std::nullopt; }
    QString name(const QString& id) override { return names.value(id); }
    ProcessApp ofProcess(qint64 pid) override { return processes.value(pid); }
};

inline const QString spotifyBus = QStringLiteral("org.mpris.MediaPlayer2.spotify");
inline const QString rhythmboxBus = QStringLiteral("org.mpris.MediaPlayer2.rhythmbox");

class MacMediaTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        setDesktopApps(&desktop);
        auto readerPart = std::make_unique<ScriptedReader>();
        auto playersPart = std::make_unique<ScriptedPlayers>();
        auto titlesPart = std::make_unique<ScriptedTitles>();
        reader = readerPart.get();
        players = playersPart.get();
        titles = titlesPart.get();
        media = std::make_unique<MacMedia>(*m, MacMedia::Parts{std::move(readerPart), std::move(playersPart),
                                                               std::move(titlesPart), std::make_unique<InlineQueue>()});
    }
    void TearDown() override {
        media.reset();
        setDesktopApps(nullptr);
        ModelTest::TearDown();
    }

    static PlayerReport report(const QString& status, const QString& title, const QString& artist = "A") {
        PlayerReport r;
        r.status = status;
        r.title = title;
        r.artist = artist;
        r.position = 12;
        r.length = 200;
        return r;
    }
    // A live reader showing one item.
    void serveFromReader(const QByteArray& npLine = R"({"e":"np","Title":"Song","bundle":"vlc","name":"VLC",)"
                                                    R"("playing":true})") {
        media->startReader();
        reader->say(R"({"ok":1})");
        reader->say(npLine);
        drainMainQueue();
    }

    ScriptedDesktop desktop;
    ScriptedReader* reader = nullptr;
    ScriptedPlayers* players = nullptr;
    ScriptedTitles* titles = nullptr;
    std::unique_ptr<MacMedia> media;
};
