// The "state" handler: phone status, the hold by wake generation, music, call, activities, transfer,
// settings.
#include "island/program/state_message.h"

#include <algorithm>

#include "island/core/format.h"
#include "island/core/theme.h"
#include "island/kit/transaction.h"
#include "island/model/island.h"
#include "island/model/start_values.h"
#include "island/program/dispatcher.h"

namespace {

// The value when it is an object; nothing otherwise.
std::optional<QJsonObject> object(const Message& message, const QString& key) {
    QJsonValue value = message.value(key);
    if (!value.isObject()) return std::nullopt;
    return value.toObject();
}

std::optional<bool> boolean(const Message& message, const QString& key) {
    QJsonValue value = message.value(key);
    if (!value.isBool()) return std::nullopt;
    return value.toBool();
}

FoldInfo foldOf(const QJsonObject& o) {
    FoldInfo fold;
    fold.battery = saturatingInt(num(o, "battery"));
    fold.charging = flag(o, "charging");
    fold.home = flag(o, "home");
    fold.dnd = flag(o, "dnd");
    fold.hotspot = flag(o, "hotspot");
    QString model = str(o, "model");
    fold.model = model.isEmpty() ? QStringLiteral("Phone") : model;
    fold.net = str(o, "net");
    fold.seen = str(o, "seen");
    fold.word = str(o, "word");
    return fold;
}

void applyMusic(Island& m, const Message& message) {
    std::optional<QJsonObject> o = object(message, "np");
    if (!o) {
        if (m.np) kit::withAnimation(spring, [&] { m.np = std::nullopt; });
        return;
    }
    NowPlayingInfo info;
    info.title = str(*o, "title");
    info.artist = str(*o, "artist");
    info.app = str(*o, "app");
    info.pkg = str(*o, "pkg");
    info.out = str(*o, "out");
    info.playing = flag(*o, "playing");
    info.pos = std::max(num(*o, "pos"), 0.0);
    info.dur = std::max(num(*o, "dur"), 0.0);
    double vol = num(*o, "vol");
    info.vol = vol < 0 ? -1 : vol / 100;
    info.source = "fold";
    info.at = timeSource().wallTime();
    info.site.clear();

    NowPlayingInfo shown = m.heldItem(info);
    if (shown.playing) m.lastPlayed = timeSource().wallTime();
    if (m.np && m.np->playing == shown.playing && m.np->title == shown.title)
        m.np = shown;
    else
        kit::withAnimation(spring, [&] { m.np = shown; });
}

void applyCall(Island& m, const Message& message, bool wasHeld) {
    QJsonObject o = object(message, "call").value_or(QJsonObject());
    CallInfo call;
    QString state = str(o, "state");
    call.state = state.isEmpty() ? QStringLiteral("idle") : state;
    call.name = str(o, "name");
    call.since = num(o, "since");
    call.muted = flag(o, "muted");
    call.speaker = flag(o, "speaker");

    QString old = m.call->state;
    if (call.state == old) {
        m.call = call;
        return;
    }
    m.focus = std::nullopt;
    if (!wasHeld) {
        if (call.state == "active")
            m.effects().playSound("connected", 0, 1);
        else if ((old == "active" || old == "dialing") && call.state != "dialing" && call.state != "ringing")
            m.effects().playSound("ended", 0, 1);
    }
    kit::withAnimation(spring, [&] { m.call = call; });
}

LiveInfo liveOf(const QJsonObject& o) {
    LiveInfo live;
    live.key = str(o, "key");
    live.pkg = str(o, "pkg");
    live.app = str(o, "app");
    live.kind = str(o, "kind");
    live.title = str(o, "title");
    live.text = str(o, "text");
    live.short_ = str(o, "short");
    QJsonValue progress = o.value("progress"), stage = o.value("stage");
    live.progress = progress.isDouble() ? progress.toDouble() : -1;
    live.stage = stage.isDouble() ? saturatingInt(stage.toDouble()) : -1;
    live.endsAt = num(o, "endsAt");
    live.since = num(o, "since");
    live.at = num(o, "at");
    live.sticky = flag(o, "sticky");
    live.done = flag(o, "done");
    live.color = vivid(hexColor(str(o, "color")));
    if (std::optional<QStringList> actions = stringList(o, "actions")) live.actions = *actions;
    return live;
}

void applyTransfer(Island& m, const Message& message) {
    std::optional<QJsonObject> o = object(message, "transfer");
    if (!o) {
        m.setTransfer(std::nullopt);
        return;
    }
    TransferInfo t;
    t.id = str(*o, "id");
    t.name = str(*o, "name");
    t.kind = str(*o, "kind");
    t.state = str(*o, "state");
    t.p = std::clamp(num(*o, "p"), 0.0, 1.0);
    t.toFold = flag(*o, "toFold");
    m.setTransfer(t);
}

void applySettings(Island& m, const Message& message) {
    HostHooks& hooks = hostHooks();
    m.sound = boolean(message, "sound").value_or(true);
    m.askShots = !macOnly && boolean(message, "askShots").value_or(true);
    m.askSaves = !macOnly && boolean(message, "askSaves").value_or(true);
    std::optional<bool> pill = boolean(message, "pill");
    if (pill && *pill != m.showPill) {
        kit::withAnimation(spring, [&] { m.showPill = *pill; });
        if (hooks.panelTrack) hooks.panelTrack();
    }
    QJsonValue display = message.value("display");
    if (display.isString() && display.toString() != m.display) {
        m.display = display.toString();
        if (hooks.panelRescreen) hooks.panelRescreen();
    }
}

}  // namespace

void applyState(Island& m, const Message& message) {
    if (std::optional<QJsonObject> fold = object(message, "fold")) m.fold = foldOf(*fold);

    bool hasPower = hostHooks().hasPowerSource && hostHooks().hasPowerSource();
    if (!hasPower) m.macBattery = saturatingInt(num(message, "mac"));

    qint64 gen = message.contains("gen") ? saturatingInt(num(message, "gen")) : m.wakeGen.get();
    bool wasHeld = m.held;
    bool held = flag(message, "held") || gen < m.wakeGen;
    m.held = held;
    if (held) {
        m.dropLive();
    } else {
        applyMusic(m, message);
        applyCall(m, message, wasHeld);
        QList<LiveInfo> lives;
        for (const QJsonObject& o : objectList(message, "lives").value_or(QList<QJsonObject>()))
            lives.append(liveOf(o));
        m.setLives(lives, false);
        applyTransfer(m, message);
    }

    if (std::optional<QList<QJsonObject>> people = objectList(message, "people")) {
        QList<Person> list;
        for (const QJsonObject& o : *people)
            list.append({str(o, "name"), str(o, "last"), str(o, "app"), str(o, "convo"), str(o, "pkg")});
        m.people = list;
    }
    applySettings(m, message);
    m.tickSatellite();
}
