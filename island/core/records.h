// The value records that carry the phone's and the Mac's state between the host link, the model and the
// views.
#pragma once

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <cstddef>
#include <functional>

#include "island/core/theme.h"
#include "island/core/time_source.h"

namespace ostrel {

// The phone's status, from the "fold" object of the host's state.
struct FoldInfo {
    qint64 battery = -1;
    bool charging = false;
    QString model = QStringLiteral("Phone");
    bool home = false;
    QString net;
    QString seen;
    bool dnd = false;
    bool hotspot = false;
    QString word;
};

// One now-playing item, of the phone ("fold") or of this computer ("mac").
struct NowPlayingInfo {
    QString title;
    QString artist;
    bool playing = false;
    QString source = QStringLiteral("fold");
    QString app;
    double pos = 0;
    double dur = 0;
    double at = timeSource().wallTime();  // seconds since 1970, when pos was sampled
    QString pkg;
    double vol = -1;
    QString out;
    QString site;

    QString macWhere() const;
    QString macLine() const;
    bool operator==(const NowPlayingInfo&) const = default;
};

struct HudInfo {
    QString kind;  // "volume", "fixed", "brightness" or "keyboard"
    double value = 0;
    bool muted = false;
    QUuid stamp = QUuid::createUuid();
    bool operator==(const HudInfo&) const = default;
};

struct PodsInfo {
    QString name;
    qint64 left = -1;
    qint64 right = -1;
    qint64 case_ = -1;
    qint64 single = -1;
    QUuid stamp = QUuid::createUuid();
    bool operator==(const PodsInfo&) const = default;
};

// Compared by state alone where it matters, so it has no equality of its own.
struct CallInfo {
    QString state = QStringLiteral("idle");
    QString name;
    double since = 0;  // milliseconds since 1970; 0 unknown
    bool muted = false;
    bool speaker = false;
};

struct TransferInfo {
    QString id;
    QString name;
    QString kind = QStringLiteral("file");
    double p = 0;
    QString state = QStringLiteral("sending");
    bool toFold = true;
    bool operator==(const TransferInfo&) const = default;
};

struct LiveInfo {
    QString key;
    QString pkg;
    QString app;
    QString kind = QStringLiteral("other");
    QString title;
    QString text;
    double progress = -1;
    qint64 stage = -1;
    QString short_;
    double endsAt = 0;  // milliseconds since 1970
    double since = 0;   // milliseconds since 1970
    bool sticky = false;
    bool done = false;
    double at = 0;          // milliseconds since 1970
    QColor color = accent;  // the accent of the moment the record is made
    QStringList actions;

    const QString& id() const { return key; }
    bool operator==(const LiveInfo&) const = default;
};

struct NoteLine {
    QString who;
    QString text;
    bool operator==(const NoteLine&) const = default;
};

struct NoteInfo {
    QString key;
    QString app;
    QString title;
    QString text;
    bool reply = false;
    QColor color;
    double at = 0;  // seconds since 1970; 0 unknown
    QUuid stamp = QUuid::createUuid();
    QList<NoteLine> lines;
    QString icon;

    // The key the phone knows: a per-line copy carries U+0001 and its index after it.
    QString baseKey() const;
    // One group per conversation for replyable notes, else one per app.
    QString stackKey() const;
    // Whether a text needs the expanded view.
    static bool long_(const QString& text, bool short_);
    // The same delivery: app, colour and the contents of the lines take no part.
    bool operator==(const NoteInfo& o) const;
};

struct ToastInfo {
    QString icon;
    QString title;
    QString sub;
    QUuid stamp = QUuid::createUuid();
    bool operator==(const ToastInfo&) const = default;
};

struct Person {
    QString name;
    QString last;
    QString app;
    QString convo;
    QString pkg;
    bool operator==(const Person&) const = default;
};

struct PhotoInfo {
    QString id;
    QString path;
    QString name;
    bool operator==(const PhotoInfo&) const = default;
};

struct Row {
    QString id;
    QString icon;
    QString title;
    QString sub;
    bool live = false;
    bool operator==(const Row&) const = default;
};

struct SetupInfo {
    QString step;
    QString mac;
    QString phone;
    QString code;
    QString url;
    QString qr;
    QString error;
    qint64 perms = -1;
    qint64 battery = -1;
    bool useNotch = true;
    QString accent;
    QString look = QStringLiteral("auto");
    QList<QStringList> dots;
    QString noteApp;
    QString noteTitle;
    QString noteText;
    bool noteReply = false;
    bool dnd = false;
    bool operator==(const SetupInfo&) const = default;
};

// The island's display modes, in their fixed order.
enum class Mode {
    idle,
    pulling,
    notes,
    np,
    note,
    shot,
    toast,
    ringing,
    callCompact,
    callOpen,
    transfer,
    search,
    intro,
    setup,
    music,
    hud,
    charge,
    pods,
    glance,
    shelf,
    drop,
    live,
    liveOpen,
};

// The mode's name as it reads in the code ("callCompact"), for trace lines.
QString modeName(Mode mode);

inline size_t qHash(Mode m, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(m), seed);
}

}  // namespace ostrel

template <>
struct std::hash<ostrel::Mode> {
    size_t operator()(ostrel::Mode m) const noexcept { return std::hash<int>()(static_cast<int>(m)); }
};

namespace ostrel {

// The keyword answer of the search panel: a case and its payload.
struct Answer {
    enum class Kind { photos, person, battery, find };
    Kind kind = Kind::find;
    QString query;  // photos: the query the photos are for
    Person who;     // person: the contact

    static Answer photos(const QString& query) { return {Kind::photos, query, {}}; }
    static Answer person(const Person& who) { return {Kind::person, {}, who}; }
    static Answer battery() { return {Kind::battery, {}, {}}; }
    static Answer find() { return {Kind::find, {}, {}}; }
    bool operator==(const Answer& o) const;
};

// The conversation lines of one host notification object, oldest first.
QList<NoteLine> threadLines(const QJsonObject& message);

}  // namespace ostrel
