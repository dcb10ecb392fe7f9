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

namespace ostrel {

namespace {

// The value when it is an object; nothing otherwise.
std::optional<QJsonObject> object(const Message& message, const QString& key) {
    // A missing key gives an undefined value, so missing, null and mistyped entries all count as
    // nothing.
    QJsonValue value = message.value(key);
    if (!value.isObject()) return std::nullopt;
    return value.toObject();
}

// Unlike flagField, which gives a plain bool, this tells a missing or mistyped value from false,
// so applySettings can choose its own default.
std::optional<bool> boolean(const Message& message, const QString& key) {
    QJsonValue value = message.value(key);
    if (!value.isBool()) return std::nullopt;
    return value.toBool();
}

// Starts from an empty FoldInfo, so a field missing from the message falls back to its default
// rather than keeping the value of the message before.
FoldInfo foldOf(const QJsonObject& o) {
    FoldInfo fold;
    // Fractions are cut: 82.9 becomes 82. A missing number is read as -1.
    fold.battery = saturatingInt(numberField(o, "battery"));
    fold.charging = flagField(o, "charging");
    fold.home = flagField(o, "home");
    fold.dnd = flagField(o, "dnd");
    fold.hotspot = flagField(o, "hotspot");
    QString model = textField(o, "model");
    fold.model = model.isEmpty() ? QStringLiteral("Phone") : model;
    fold.net = textField(o, "net");
    fold.seen = textField(o, "seen");
    fold.word = textField(o, "word");
    return fold;
}

// A message without "np" takes the music away. The animation runs only if there was an item, so
// repeated empty messages cause no update.
void applyMusic(Island& m, const Message& message) {
    std::optional<QJsonObject> o = object(message, "np");
    if (!o) {
        if (m.np) kit::withAnimation(defaultSpring, [&] { m.np = std::nullopt; });
        return;
    }
    NowPlayingInfo info;
    info.title = textField(*o, "title");
    info.artist = textField(*o, "artist");
    info.app = textField(*o, "app");
    info.pkg = textField(*o, "pkg");
    info.out = textField(*o, "out");
    info.playing = flagField(*o, "playing");
    // A missing or negative position is raised to 0, and so is the duration.
    info.pos = std::max(numberField(*o, "pos"), 0.0);
    info.dur = std::max(numberField(*o, "dur"), 0.0);
    double vol = numberField(*o, "vol");
    // The host sends percent: 150 becomes 1.5, without an upper limit. Anything below 0, including
    // the -1 of a missing number, becomes exactly -1 rather than -0.01.
    info.vol = vol < 0 ? -1 : vol / 100;
    info.source = "fold";
    info.at = timeSource().wallTime();
    info.site.clear();

    // From here on the item returned by heldItem counts, not the one just read: its play state and
    // title decide about lastPlayed and the animation.
    NowPlayingInfo shown = m.heldItem(info);
    if (shown.playing) m.lastPlayed = timeSource().wallTime();
    // With the same title and play state, only details such as the position have moved on, and
    // these are written without a spring.
    if (m.np && m.np->playing == shown.playing && m.np->title == shown.title)
        m.np = shown;
    else
        kit::withAnimation(defaultSpring, [&] { m.np = shown; });
}

// A missing "call" is read as an empty object and so as "idle", which ends a running call. wasHeld
// must be the hold as it was before this message.
void applyCall(Island& m, const Message& message, bool wasHeld) {
    QJsonObject o = object(message, "call").value_or(QJsonObject());
    CallInfo call;
    QString state = textField(o, "state");
    call.state = state.isEmpty() ? QStringLiteral("idle") : state;
    call.name = textField(o, "name");
    call.since = numberField(o, "since");
    call.muted = flagField(o, "muted");
    call.speaker = flagField(o, "speaker");

    QString old = m.call->state;
    // Within one state, the name, mute and speaker are refreshed without a sound or animation, and
    // the focus stays.
    if (call.state == old) {
        m.call = call;
        return;
    }
    m.focus = std::nullopt;
    // The first message after a hold may report a change that took place during the hold, so it
    // stays silent.
    if (!wasHeld) {
        // Any change to "active" sounds as connected. "ended" follows only an active or dialing
        // call: dialing to idle plays it, ringing to idle does not, and neither does active to
        // dialing.
        if (call.state == "active")
            m.effects().playSound("connected", 0, 1);
        else if ((old == "active" || old == "dialing") && call.state != "dialing" && call.state != "ringing")
            m.effects().playSound("ended", 0, 1);
    }
    kit::withAnimation(defaultSpring, [&] { m.call = call; });
}

LiveInfo liveOf(const QJsonObject& o) {
    LiveInfo live;
    live.key = textField(o, "key");
    live.pkg = textField(o, "pkg");
    live.app = textField(o, "app");
    live.kind = textField(o, "kind");
    live.title = textField(o, "title");
    live.text = textField(o, "text");
    live.short_ = textField(o, "short");
    // The raw values are kept so their type can be tested: -1 marks no progress or stage, and a
    // stage sent as the string "2" counts as none.
    QJsonValue progress = o.value("progress"), stage = o.value("stage");
    live.progress = progress.isDouble() ? progress.toDouble() : -1;
    live.stage = stage.isDouble() ? saturatingInt(stage.toDouble()) : -1;
    live.endsAt = numberField(o, "endsAt");
    live.since = numberField(o, "since");
    live.at = numberField(o, "at");
    live.sticky = flagField(o, "sticky");
    live.done = flagField(o, "done");
    live.color = vivid(hexColor(textField(o, "color")));
    // A list with a wrong entry is refused as a whole: ["Stop", 3] leaves no actions, not one.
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
    t.id = textField(*o, "id");
    t.name = textField(*o, "name");
    t.kind = textField(*o, "kind");
    t.state = textField(*o, "state");
    // Keeps the share between 0 and 1: a missing value, read as -1, becomes 0, and 1.4 becomes 1.
    t.p = std::clamp(numberField(*o, "p"), 0.0, 1.0);
    t.toFold = flagField(*o, "toFold");
    m.setTransfer(t);
}

// Two kinds of default apply. Sound and the two ask settings turn on when missing or mistyped; the
// pill and the display keep their present value.
void applySettings(Island& m, const Message& message) {
    HostHooks& hooks = hostHooks();
    m.sound = boolean(message, "sound").value_or(true);
    // The Mac-only edition keeps both ask settings off, whatever the host sends.
    m.askShots = !macOnly && boolean(message, "askShots").value_or(true);
    m.askSaves = !macOnly && boolean(message, "askSaves").value_or(true);
    std::optional<bool> pill = boolean(message, "pill");
    if (pill && *pill != m.showPill) {
        kit::withAnimation(defaultSpring, [&] { m.showPill = *pill; });
        // The model is written first, so the panel finds the new value. The hook may be empty, as
        // in tests, and calling an empty std::function would throw.
        if (hooks.panelTrack) hooks.panelTrack();
    }
    QJsonValue display = message.value("display");
    if (display.isString() && display.toString() != m.display) {
        m.display = display.toString();
        if (hooks.panelRescreen) hooks.panelRescreen();
    }
}

}  // namespace

// Phone status, people and settings apply even while the message is held; music, call, lives and
// transfer do not. A message without "fold" keeps the last phone status.
void applyState(Island& m, const Message& message) {
    if (std::optional<QJsonObject> fold = object(message, "fold")) m.fold = foldOf(*fold);

    bool hasPower = hostHooks().hasPowerSource && hostHooks().hasPowerSource();
    // A message without "mac" sets the battery to -1, unless the machine has its own reading.
    if (!hasPower) m.macBattery = saturatingInt(numberField(message, "mac"));

    // Without "gen" the message takes the model's present generation and so is never stale. With
    // the model at 2, a message of generation 1 is held.
    qint64 gen = message.contains("gen") ? saturatingInt(numberField(message, "gen")) : m.wakeGen.get();
    // Read before the next write replaces it, because applyCall needs the former value to decide
    // about its sounds.
    bool wasHeld = m.held;
    bool held = flagField(message, "held") || gen < m.wakeGen;
    m.held = held;
    if (held) {
        // This takes the place of the four live parts, so what a held message says about them is
        // ignored.
        m.dropLive();
    } else {
        applyMusic(m, message);
        applyCall(m, message, wasHeld);
        // The list is built anew each time: activities missing from the message disappear, and no
        // "lives" at all clears them.
        QList<LiveInfo> lives;
        for (const QJsonObject& o : objectList(message, "lives").value_or(QList<QJsonObject>()))
            lives.append(liveOf(o));
        m.setLives(lives, false);
        applyTransfer(m, message);
    }

    // Here a missing list keeps the people shown so far, unlike "lives".
    if (std::optional<QList<QJsonObject>> people = objectList(message, "people")) {
        QList<Person> list;
        for (const QJsonObject& o : *people)
            list.append({textField(o, "name"), textField(o, "last"), textField(o, "app"),
                         textField(o, "convo"), textField(o, "pkg")});
        m.people = list;
    }
    applySettings(m, message);
    // Comes last, so that it sees everything this message has written.
    m.tickSatellite();
}

}  // namespace ostrel
