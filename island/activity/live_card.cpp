// The live card.
#include "island/activity/live_card.h"

#include <QJsonObject>
#include <QTextBoundaryFinder>

#include "island/activity/live_glyph.h"
#include "island/activity/live_rules.h"
#include "island/activity/ride_track.h"
#include "island/activity/stage_track.h"
#include "island/blocks/view_parts.h"
#include "island/core/theme.h"
#include "island/core/time_source.h"
#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/model/start_values.h"

namespace ostrel {

using namespace kit;

namespace {

View header(const LiveInfo& a) {
    const View names = VStack({Text(a.app)
                                   .font(Font::system(11, Font::medium))
                                   .foreground(Color::white(1, 0.5))
                                   .lineLimit(1)
                                   .tag(QStringLiteral("live.card.app")),
                               Text(a.title)
                                   .font(Font::system(14, Font::semibold))
                                   .foreground(Color::white())
                                   .lineLimit(2)
                                   .tag(QStringLiteral("live.card.title"))},
                              1, HAlign::leading);
    const Color tint = a.done ? Color::from(good) : Color::white();
    // The record and the tint are captured by value because LiveValue may call the closure after
    // header has returned. The font is chosen inside it, since the size depends on the text handed
    // in.
    const View shown = LiveValue(a, [a, tint](const QString& v) {
        // "Delivered" has nine characters and gets 22 points; "Delivered!" has ten and gets 14.
        // Counting clusters keeps accented text from being taken for longer than it looks.
        const double size = characterCount(v) <= 9 ? 22 : 14;
        const View t = Text(v)
                           .font(Font::system(size, Font::bold, FontDesign::rounded).monoDigits())
                           .foreground(tint)
                           .lineLimit(1)
                           .minimumScaleFactor(0.6)
                           .tag(QStringLiteral("live.card.value"));
        return rolling(a, t, v);
    });
    Frame room;
    // The cap stops a long value from squeezing the names. Text that is still too wide may shrink
    // to 0.6 of its size, so 22 points can go down to 13.2.
    room.maxWidth = 130;
    room.alignment = Alignment::trailing;
    return HStack({LiveGlyph{a, 34}, names, Spacer(6), shown.frame(room)}, 10);
}

// A press style and 28 points of capsule under a label.
View capsuleButton(const View& label, const Color& fill, std::function<void()> action, const QString& tag) {
    Frame height;
    height.height = 28;
    return Button(label.padding(horizontal, 12)
                      .frame(height)
                      .background(Fill(Shape::capsule(CornerStyle::continuous), fill)),
                  std::move(action), Pressy())
        .tag(tag);
}

View buttons(Island& m, const LiveInfo& a) {
    // The button actions run later, so they hold this pointer and their own copies of key and
    // label rather than the references. The Island must outlive the buttons.
    Island* model = &m;
    const Font font = Font::system(12, Font::semibold);
    std::vector<View> row;
    // At most three actions get a button; with six, the last three are left out. The index is part
    // of the tag, so tags follow the position and not the label.
    for (qsizetype i = 0; i < std::min<qsizetype>(a.actions.size(), 3); ++i) {
        const QString label = a.actions.at(i);
        row.push_back(capsuleButton(
            Text(label).font(font).foreground(Color::white()).lineLimit(1), Color::white(1, 0.12),
            [model, key = a.key, label] {
                model->effects().playSound(QStringLiteral("tap"), 0, 1);
                // The strings go in as JSON values, so quotes or line breaks in a key or label
                // cannot change the shape of the message.
                Wire::send(QJsonObject{{"e", "liveAction"}, {"key", key}, {"label", label}});
            },
            QStringLiteral("live.action.%1").arg(i)));
    }
    // Both flags are needed: a sticky activity that is still running gets no dismiss button, and
    // neither does a finished one that is not sticky.
    if (a.sticky && a.done) {
        const View label = HStack({Symbol(QStringLiteral("checkmark")), Text(QStringLiteral("Got it"))}, 4)
                               .font(font)
                               .foreground(Color::rgb(0, 0, 0, 0.8));
        row.push_back(capsuleButton(
            label, Color::from(good),
            [model, key = a.key] {
                model->effects().playSound(QStringLiteral("drop"), 0, 1);
                Wire::send(QJsonObject{{"e", "liveDrop"}, {"key", key}});
                // The card's list is updated at once, without waiting for a reply. Filtering by
                // key removes every record that shares it and keeps the others in their order.
                QList<LiveInfo> kept;
                for (const LiveInfo& l : model->lives.get())
                    if (l.key != key) kept << l;
                // The assignment happens inside withAnimation so that the change it causes in the
                // views is animated.
                withAnimation(defaultSpring, [&] { model->lives = kept; });
            },
            QStringLiteral("live.gotit")));
    }
    // Takes up the rest of the width, which keeps the buttons at the leading edge.
    row.push_back(Spacer(0));
    return HStack(std::move(row), 8);
}

}  // namespace

void openLiveApp(const LiveInfo& a) {
    Wire::send(QJsonObject{{"e", "liveOpen"}, {"pkg", a.pkg}, {"app", a.app}});
}

int characterCount(const QString& text) {
    // The finder starts at position 0, and each successful step passes one cluster. An empty text
    // has no further boundary and gives 0, while an e with a combining accent is passed in one
    // step and counts once.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    while (clusters.toNextBoundary() != -1) ++n;
    return n;
}

View LiveCard(Island& m, const LiveInfo& a) {
    std::vector<View> rows{header(a)};
    // A detail that repeats the title would add a line without adding anything, so it is left out
    // like an empty one.
    if (!a.text.isEmpty() && a.text != a.title)
        rows.push_back(Text(a.text)
                           .font(Font::system(12.5))
                           .foreground(Color::white(1, 0.7))
                           .lineLimit(4)
                           .tag(QStringLiteral("live.card.detail")));
    // A stage wins over times for a parcel or food. Food at stage -1 falls through to the ride
    // track if along() finds a position, whereas a ride at stage 2 with neither progress nor times
    // gets no track.
    if (a.stage >= 0 && (isKind(a, "parcel") || isKind(a, "food")))
        rows.push_back(StageTrack(a).tag(QStringLiteral("stage.track")));
    else if (along(a, timeSource().wallTime()) >= 0 && !isKind(a, "timer") && !isKind(a, "sport"))
        rows.push_back(RideTrack(a).tag(QStringLiteral("ride.track")));
    // The same conditions that fill the row are tested here, since an empty row would still take
    // up 9 points of spacing in the stack.
    if (!a.actions.isEmpty() || (a.sticky && a.done)) rows.push_back(buttons(m, a));
    return VStack(std::move(rows), 9, HAlign::leading)
        .contentShape(Shape::rectangle())
        .onTapGesture([a] { openLiveApp(a); })
        .tag(QStringLiteral("live.card"));
}

}  // namespace ostrel
