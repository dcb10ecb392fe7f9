// The computer's own music and video: the reader process and the system Now Playing it reports, the
// players asked directly when it cannot serve, and the transport commands back to whichever serves.
#pragma once

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

#include "island/core/records.h"
#include "island/core/time_source.h"
#include "island/platform/direct_players.h"
#include "island/platform/reader_process.h"
#include "island/platform/window_titles.h"
#include "island/services/serial_queue.h"

namespace ostrel {

class Island;

// All fields belong to the main thread; only the queue's work runs elsewhere, and it touches no field.
// A QObject only so that delayed and queued work can hold it weakly.
class MacMedia : public QObject {
public:
    // A player the fallback may ask and command.
    struct App {
        QString id;  // desktop-entry id, the item's pkg
        QString name;
        QString busName;
    };
    // In the order they are asked.
    static const QList<App>& apps();
    // Application ids whose items get a web-site label.
    static const QSet<QString>& browsers();

    struct Parts {
        std::unique_ptr<ReaderProcess> reader;
        std::unique_ptr<DirectPlayers> players;
        std::unique_ptr<WindowTitles> titles;
        std::unique_ptr<SerialQueue> q;  // "ostrel.media": every question to another program
    };
    MacMedia(Island& model, Parts parts);
    ~MacMedia() override;

    // The reader, a poll every second and one poll at once.
    void start();
    void startReader();
    // One command line to the running reader.
    void send(const QByteArray& line);
    // A transport word ("toggle", "next", "prev" ...) for the shown item of the app named.
    void control(const QString& op, const QString& app);
    void seek(double seconds, const QString& app);
    // Asks the players directly unless the reader serves an item.
    void poll();
    // One object from the reader.
    void heard(const QJsonObject& d);
    // Publishes an item and its artwork into the model; fromSystem: it came from the reader.
    void show(const std::optional<NowPlayingInfo>& info, const std::optional<QImage>& art, bool fromSystem);

private:
    struct Art {
        QString id;
        QImage img;
    };
    // What the queue's questions to the players found.
    struct Answer {
        std::optional<App> app;
        PlayerReport report;
        std::optional<QImage> image;
        QString key;
    };

    void readerEnded(int status);
    void heardArt(const QJsonObject& d);
    void heardItem(const QJsonObject& d);
    static Answer askPlayers(DirectPlayers& players, const QList<App>& running, const QString& lastKey);
    void publish(const Answer& answer);
    // The browser's web-site label for the item's key, looked up on the queue.
    void askSite(const QString& key, const QString& app, const QString& appName, const QString& title,
                 qint64 pid);
    void siteFound(const QString& key, const QString& label, const QString& title);
    void pollAfter(double seconds);
    const App* appNamed(const QString& name) const;

    Island& m_;
    std::unique_ptr<ReaderProcess> reader_;
    std::unique_ptr<DirectPlayers> players_;
    std::unique_ptr<WindowTitles> titles_;
    std::unique_ptr<SerialQueue> q_;  // after the parts its work uses, so that it stops first

    QString lastKey_;  // app, title and artist of the item shown last
    bool live_ = false;
    int fails_ = 0;  // reader ends since a reader was last live
    std::optional<NowPlayingInfo> sys_;
    std::optional<Art> sysArt_;
    bool showingSys_ = false;
    QString siteKey_;
    QString site_;
    QString lastArtId_;
    TimerHandle pollTimer_;
    TimerHandle restart_;
};

// The service over the computer's own reader process, players, windows and queue.
std::unique_ptr<MacMedia> makeMacMedia(Island& model);

}  // namespace ostrel
