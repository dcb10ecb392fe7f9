// The sample data of the scene renders.
#include "island/demo/samples.h"

#include <algorithm>
#include <cmath>

#include "island/core/theme.h"
#include "island/program/dispatcher.h"

namespace ostrel {

namespace samples {

namespace {

// Notes made without a time get 0, which newestFirst would put after every note with a real one.
NoteInfo note(const QString& key, const QString& app, const QString& title, const QString& text, bool reply,
              const char* color, double at = 0) {
    return {.key = key,
            .app = app,
            .title = title,
            .text = text,
            .reply = reply,
            .color = hexColor(QString::fromLatin1(color)),
            .at = at};
}

// The base that the music samples start from: a playing track 80 s into 240, a third of the way.
// Callers overwrite what differs, so a change here reaches all of them.
NowPlayingInfo song(const QString& source, const QString& app) {
    NowPlayingInfo s;
    s.title = QStringLiteral("Glass Harbour");
    s.artist = QStringLiteral("Lumen Fields");
    s.playing = true;
    s.source = source;
    s.app = app;
    s.pos = 80;
    s.dur = 240;
    return s;
}

// A list with the note of this key changed; the order and every other note stay.
template <class Change>
QList<NoteInfo> changed(QList<NoteInfo> notes, const QString& key, Change change) {
    // The list came in by value, so writing to it detaches a copy and the caller's list stays as
    // it was. A key that occurs twice is changed twice, and one that is absent changes nothing.
    for (NoteInfo& n : notes) {
        if (n.key == key) change(n);
    }
    return notes;
}

}  // namespace

// All four notes share the key "w" and leave the time at 0, so neither tells them apart; only
// their place in the list gives the order of the chat. The texts are UTF-16 because one has a
// curly apostrophe.
QList<NoteInfo> familyNotes() {
    QList<NoteInfo> notes;
    for (const char16_t* text :
         {u"Mum: Dinner at ours on Sunday?", u"Dad: I\u2019ll do the roast",
          u"Vesna: Can we make it 7:30? Train gets in at 7", u"Mum: 7:30 works, see you all then"})
        notes << note("w", "WhatsApp", "Family", QString::fromUtf16(text), false, "#25d366");
    return notes;
}

NoteInfo quillNote() {
    return note("s", "Messages", "Quill", "On my way! Grabbing coffee first, want one?", true, "#34c759");
}

NoteInfo cafeNote() {
    return note("l", "Messages", QStringLiteral(u"Corner Caf\u00e9"),
                "Hi! Your table for 4 is booked for Friday at 8 pm. We kept the window seats for you. "
                "Parking is behind the building, and the side door is open after 7. Reply here if "
                "anything changes, and see you then.",
                true, "#34c759");
}

// The times are ages subtracted from now, in seconds. Notes "4" and "5" are written out of order
// on purpose of the data: 1500 s is older than 1200 s, so sorting puts "5" before "4". Other
// functions and the tests look notes up by these keys.
QList<NoteInfo> notesList(double now) {
    return newestFirst({
        note("1", "WhatsApp", "Thursday crew", "Orrin: ok 7:30 at the usual place", true, "#25d366",
             now - 120),
        note("2", "WhatsApp", "Thursday crew", "Vesna: the usual place?", true, "#25d366", now - 240),
        note("3", "Signal", "Quill", "what time are you home?", true, "#3a76f0", now - 480),
        note("4", "WhatsApp", "Avery", "Sent a photo", true, "#25d366", now - 1500),
        note("5", "Messages", "Pharmacy", "Your order is ready for pickup.", false, "#34c759", now - 1200),
        note("6", "Day", QStringLiteral(u"Tomorrow 9:00 \u00b7 Dentist"), "Bring the insurance card", false,
             "#ff7a45", now - 3600),
        note("7", "WhatsApp", "Family", "Dad: Dinner Sunday?", true, "#25d366", now - 3700),
        note("8", "Mail", "Landlord", "Lease renewal: please sign by Friday", false, "#1e90ff", now - 10800),
        note("9", "Day", QStringLiteral(u"Today \u00b7 Gym"), "Leg day at 18:00", false, "#ff7a45",
             now - 11000),
    });
}

// The comparison must stay strict: with >= two equal times would each come before the other, which
// std::stable_sort does not allow.
QList<NoteInfo> newestFirst(QList<NoteInfo> notes) {
    std::stable_sort(notes.begin(), notes.end(),
                     [](const NoteInfo& a, const NoteInfo& b) { return a.at > b.at; });
    return notes;
}

// Depends on notesList giving the lease the key "8"; without such a note the list comes back
// unchanged.
QList<NoteInfo> withLongLease(const QList<NoteInfo>& notes) {
    return changed(notes, "8", [](NoteInfo& n) {
        n.text = QStringLiteral(
            "Lease renewal: please sign by Friday. The new rent starts in March, and the parking spot "
            "stays included. Drop the signed copy in the mailbox or reply with a photo of it.");
    });
}

// The lines are written oldest first, and the last repeats the note's own text. Every note goes
// through expandThread, which appends to the result, so the thread's notes land where the single
// note stood and the others keep their places.
QList<NoteInfo> withQuillThread(const QList<NoteInfo>& notes) {
    QList<NoteInfo> expanded;
    for (const NoteInfo& n : changed(notes, "3", [](NoteInfo& n) {
             n.lines = {
                 {{}, "bring the charger pls"}, {{}, "and the switch"}, {{}, "what time are you home?"}};
         }))
        expandThread(expanded, n);
    return expanded;
}

// The key is the app, the character U+0002 and the title, so it has to follow the app and title
// that notesList gives the note. If either changes there, this key no longer finds the group.
QString quillGroup() {
    return QStringLiteral("Signal") + QChar(0x0002) + QStringLiteral("Quill");
}

QString thursdayCrewGroup() {
    return QStringLiteral("WhatsApp") + QChar(0x0002) + QStringLiteral("Thursday crew");
}

NowPlayingInfo phoneSong() {
    NowPlayingInfo s = song("fold", "Spotify");
    s.pkg = QStringLiteral("com.spotify.music");
    s.vol = 0.6;
    s.out = QStringLiteral("Galaxy Buds3 Pro");
    return s;
}

NowPlayingInfo macOnlySong() {
    return song("mac", "Music");
}

NowPlayingInfo macSong() {
    return song("mac", "Spotify");
}

// Replaces the song's title, artist and times: 754 s is 12:34 into a video of 3611 s, or 1:00:11.
NowPlayingInfo macVideo() {
    NowPlayingInfo v = song("mac", "Safari");
    v.title = QStringLiteral("Rainy Tokyo night walk, 4K");
    v.artist = QStringLiteral("Midnight Strolls");
    v.pos = 754;
    v.dur = 3611;
    v.pkg = QStringLiteral("com.apple.Safari");
    v.site = QStringLiteral("YouTube");
    return v;
}

// levelName builds names from kind and value alone, so no two entries may share both; the muted
// flag would not keep them apart.
QList<HudInfo> levels() {
    return {{.kind = "volume", .value = 0, .muted = true},
            {.kind = "volume", .value = 0.5},
            {.kind = "brightness", .value = 0},
            {.kind = "keyboard", .value = 0.75},
            {.kind = "fixed", .value = 1}};
}

// Rounding guards against products that fall just short in floating point: 0.29 * 100 gives
// 28.999…, which truncation would turn into 28. A value of 0.5 for "volume" gives "hud-volume-50".
QString levelName(const HudInfo& hud) {
    return "hud-" + hud.kind + "-" + QString::number(std::lround(hud.value * 100));
}

// The clock here is in milliseconds, unlike the seconds that notesList and the calls take; passing
// seconds would make every offset below a thousand times too long.
QList<std::pair<QString, LiveInfo>> lives(double nowMs) {
    // Fills the fields that every activity has, with the time set to now. Progress, stage, end and
    // actions are set afterwards where an activity has them.
    auto live = [&](const QString& key, const QString& pkg, const QString& app, const QString& kind,
                    const QString& title, const QString& text, const QColor& color) {
        LiveInfo l;
        l.key = key;
        l.pkg = pkg;
        l.app = app;
        l.kind = kind;
        l.title = title;
        l.text = text;
        l.at = nowMs;
        l.color = color;
        return l;
    };
    LiveInfo ride =
        live("r", "com.ubercab", "Uber", "ride", "Your driver is on the way",
             QStringLiteral(u"Toyota Camry \u00b7 ABC 123 \u00b7 Tobin"), vivid(hexColor("#000000")));
    // The end lies 4 minutes ahead and the time 6 minutes back, so now is 6 minutes into a span of
    // 10, or 60 %. The food, flight and nav samples set the same pair of fields.
    ride.endsAt = nowMs + 240000;
    ride.at = nowMs - 360000;
    ride.actions = {"Contact", "Share trip"};

    LiveInfo food = live("f", "com.dd.doordash", "DoorDash", "food", "Order from Pizza Nova",
                         "Dasher is heading to you", hexColor("#ff3008"));
    food.stage = 2;
    // 15 minutes back and 12 ahead: now is 15 minutes into 27.
    food.endsAt = nowMs + 720000;
    food.at = nowMs - 900000;
    food.actions = {"Contact Dasher"};

    const QString amazon = QStringLiteral("com.amazon.mShop.android.shopping");
    // This parcel and the delivered one below share the key "evt:a", as two states of one
    // activity. Only the scene ids "parcel-out" and "parcel-done" tell them apart, so a lookup by
    // key would not do.
    LiveInfo out = live("evt:a", amazon, "Amazon", "parcel", "Out for delivery",
                        "Your package is 6 stops away", hexColor("#ff9900"));
    out.progress = 0.66;
    out.stage = 2;
    out.short_ = QStringLiteral("Out today");
    out.sticky = true;

    LiveInfo done = live("evt:a", amazon, "Amazon", "parcel", "Delivered", "Left at your front door",
                         hexColor("#ff9900"));
    done.progress = 1;
    done.stage = 3;
    done.short_ = QStringLiteral("Delivered");
    done.sticky = true;
    done.done = true;

    LiveInfo timer = live("t", "com.sec.android.app.clockpackage", "Clock", "timer", "Pasta", "Timer",
                          hexColor("#ff9f0a"));
    // 431 s leaves 7:11 on the timer. Its time stays at now, so the whole span is still ahead.
    timer.endsAt = nowMs + 431000;
    timer.actions = {"Pause", "Cancel"};

    LiveInfo sport = live("s", "com.fivemobile.thescore", "theScore", "sport",
                          QStringLiteral(u"Raptors 98 \u2013 95 Celtics"),
                          QStringLiteral(u"Q4 \u00b7 2:31 left"), hexColor("#3478f6"));
    sport.short_ = QStringLiteral(u"98\u201395");

    LiveInfo flight = live("a", "com.aircanada", "Air Canada", "flight", "AC 123 to Vancouver",
                           "Boarding at gate D42", hexColor("#d22630"));
    // 25 minutes on either side of now puts the flight halfway through its span.
    flight.endsAt = nowMs + 1500000;
    flight.at = nowMs - 1500000;

    LiveInfo nav = live("n", "com.google.android.apps.maps", "Maps", "nav", "Turn right onto King St W",
                        QStringLiteral(u"4.2 km \u00b7 arrive 7:42 PM"), hexColor("#34a853"));
    nav.endsAt = nowMs + 720000;
    nav.at = nowMs - 600000;

    // A list of pairs rather than a map keeps the activities in this order.
    return {{"ride", ride},   {"food", food},   {"parcel-out", out}, {"parcel-done", done},
            {"timer", timer}, {"sport", sport}, {"flight", flight},  {"nav", nav}};
}

TransferInfo photoTransfer() {
    return {.id = "t", .name = "Photo.heic", .kind = "file", .p = 0.6, .state = "sending", .toFold = true};
}

// Carries its progress as a plain fraction, 0.4, and sets no times, so it needs no clock.
LiveInfo rideBubble() {
    LiveInfo l;
    l.key = QStringLiteral("u");
    l.app = QStringLiteral("Uber");
    l.kind = QStringLiteral("ride");
    l.title = QStringLiteral("Uber");
    l.text = QStringLiteral("4 min");
    l.progress = 0.4;
    l.color = accent;
    return l;
}

// Takes seconds but stores milliseconds: with now = 1000 the call began at (1000 - 83) * 1000 =
// 917000, so it has run for 1:23.
CallInfo activeCall(double now) {
    return {.state = "active", .name = "Idris Valen", .since = (now - 83) * 1000};
}

// Uses the same conversion to milliseconds, with no time elapsed yet.
CallInfo ringingCall(double now) {
    return {.state = "ringing", .name = "Idris Valen", .since = now * 1000};
}

// The name matches the PDF that makeSampleFiles creates.
TransferInfo tripTransfer() {
    return {
        .id = "t", .name = "Trip plan.pdf", .kind = "file", .p = 0.46, .state = "sending", .toFold = true};
}

// Unlike the other single banner notes this one carries a time, in seconds.
NoteInfo bakeryNote(double now) {
    return note("p", "Messages", "Suvi", "On my way, ten minutes. Want anything from the bakery?", true,
                "#34c759", now);
}

}  // namespace samples

}  // namespace ostrel
