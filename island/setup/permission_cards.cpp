// After pairing: the switches card that lights the phone's granted permissions, and the look card
// (notch or not, accent dot, light or dark).
#include "island/core/theme.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/model/start_values.h"
#include "island/setup/setup_cards.h"
#include "island/setup/setup_flow.h"
#include "island/setup/setup_qr.h"

namespace ostrel {

using namespace kit;

namespace {

// Bit i of perms lights chip i; bits above the seven names never count.
QList<bool> litChips(qint64 perms) {
    // With perms at 5, binary 101, chips 0 and 2 are lit. A negative value means that nothing is
    // known yet and lights none; without that test -1, which has all its bits set, would light
    // every chip. The list is as long as setupPerms, so flags and names match by index.
    QList<bool> lit;
    for (qsizetype i = 0; i < setupPerms.size(); ++i) lit << (perms >= 0 && ((perms >> i) & 1));
    return lit;
}

// "2 of 7 on · 64%", either part left out when the host has no value for it.
QString status(const SetupInfo& info, const QList<bool>& lit) {
    // Below zero means no value, while 0 is a real one and gives "0 of 7 on". The count is taken
    // from the lit chips and not from the raw bits, so it agrees with what is drawn. The 7 is part
    // of the text and has to follow the length of setupPerms. With neither value the result is an
    // empty string.
    QStringList parts;
    if (info.perms >= 0) parts << QStringLiteral("%1 of 7 on").arg(lit.count(true));
    // Only %1 is replaced; the second percent sign stays as the unit, so 64 becomes "64%".
    if (info.battery >= 0) parts << QStringLiteral("%1%").arg(info.battery);
    return parts.join(QStringLiteral(" · "));
}

Frame fillWidth() {
    Frame f;
    f.maxWidth = infinity;
    f.alignment = Alignment::leading;
    return f;
}

// The switch keeps no state: it draws useNotch, and a tap only asks for the opposite. The knob
// moves once the card is built again with the new value. With its padding the knob is 24 points
// wide in a 40-point track, so it travels 16.
View notchSwitch(const Card& c) {
    const bool on = c.info.useNotch;
    Island* m = &c.m;
    return ZStack({Fill(Shape::capsule(), on ? Color::from(accent) : Color::white(1, 0.18)).frame(40, 24),
                   Fill(Shape::circle(), Color::white()).frame(20, 20).padding(2)},
                  on ? Alignment::trailing : Alignment::leading)
        .frame(40, 24)
        .animation(defaultSpring, on)
        .contentShape(Shape::capsule())
        .onTapGesture([m, on] {
            m->effects().playSound(QStringLiteral("tick"), 0, 1);
            // `on` is the value from when the card was built. Two quick taps before the next build
            // therefore ask for the same thing twice and do not cancel each other out.
            setupEvent(QStringLiteral("notch"), on ? QStringLiteral("0") : QStringLiteral("1"));
        })
        .accessibilityLabel(QStringLiteral("Use the notch"))
        .accessibilityValue(on ? QStringLiteral("On") : QStringLiteral("Off"))
        .tag(QStringLiteral("setup.notch"));
}

// The two texts follow different facts: the title depends on whether the screen has a notch, the
// line below it on whether the island may use the top of the screen.
View notchRow(const Card& c) {
    const bool on = c.info.useNotch;
    const View texts = VStack(
        {Text(c.m.hasNotch ? QStringLiteral("Use the notch") : QStringLiteral("Use the top of the screen"))
             .font(Font::system(13.5, Font::semibold)),
         Card::lead(on ? QStringLiteral("Calls, music, notifications and transfers land here")
                       : QStringLiteral("Everything stays in a window. Turn it on any time in Settings"))},
        2, HAlign::leading);
    return HStack({texts, Spacer(), notchSwitch(c)});
}

// Marked: a white ring 4 points out from the dot, and the whole a little larger.
View dot(const Card& c, int index, const QStringList& strings) {
    // The first string is the accent's id, compared here and sent on a tap; the second is its
    // colour in hex. Both are read without a check, so the caller must pass at least two strings,
    // as colourRow does.
    const bool marked = strings[0] == c.info.accent;
    Island* m = &c.m;
    const QString id = strings[0];
    StrokeStyle ring;
    // An unmarked dot keeps its ring at width 0, so both states have the same views and differ
    // only in numbers.
    ring.width = marked ? 2 : 0;
    return Fill(Shape::circle(), Color::from(hexColor(strings[1])))
        .frame(22, 22)
        .overlay(StrokeBorder(Shape::circle(), Color::white(), ring).padding(-4))
        .tag(QStringLiteral("setup.dot:%1").arg(index))
        .scaleEffect(marked ? 1.12 : 1)
        .animation(defaultSpring, marked)
        .onTapGesture([m, id] {
            m->effects().playSound(QStringLiteral("tick"), 0, 1);
            setupEvent(QStringLiteral("accent"), id);
        })
        // Two dots with the same strings stay two views.
        .id(std::make_pair(index, strings));
}

// The entries are the values the host knows, in lower case, and the label is made from them:
// "auto" is shown as "Auto" but sent as "auto". If look matches none of the three, no segment is
// highlighted.
View lookSegment(const Card& c) {
    std::vector<View> choices;
    for (const QString& entry : {QStringLiteral("auto"), QStringLiteral("light"), QStringLiteral("dark")}) {
        const bool chosen = c.info.look == entry;
        choices.push_back(Text(entry.at(0).toUpper() + entry.mid(1))
                              .font(Font::system(12, Font::semibold))
                              .padding(horizontal, 10)
                              .padding(vertical, 5)
                              .background(Fill(Shape::roundedRectangle(7, CornerStyle::continuous),
                                               chosen ? Color::white(1, 0.2) : Color::clear()))
                              .contentShape(Shape::rectangle())
                              .onTapGesture([entry] { setupEvent(QStringLiteral("look"), entry); })
                              .tag(QStringLiteral("setup.look:") + entry));
    }
    return HStack(std::move(choices), 2)
        .padding(2)
        .background(Fill(Shape::roundedRectangle(9, CornerStyle::continuous), Color::white(1, 0.09)));
}

View colourRow(const Card& c) {
    std::vector<View> row;
    // A dot keeps its position in info.dots even when an earlier one is left out. If the second of
    // three has no colour, the tags are setup.dot:0 and setup.dot:2.
    for (qsizetype i = 0; i < c.info.dots.size(); ++i) {
        // A dot without a colour cannot be drawn; it is left out.
        if (c.info.dots[i].size() >= 2) row.push_back(dot(c, int(i), c.info.dots[i]));
    }
    row.push_back(Spacer());
    row.push_back(lookSegment(c));
    return HStack(std::move(row), 11);
}

QString lookTitle(const Card& c) {
    // The notch is tested first, so on a screen without one the title stays the same whichever way
    // the switch is set.
    if (!c.m.hasNotch) return QStringLiteral("Make it yours.");
    return c.info.useNotch ? QStringLiteral("Make this notch yours.") : QStringLiteral("No notch, then.");
}

}  // namespace

View switchesCard(const Card& c) {
    // Worked out once and used three times, for the count in the head, the chips and the button's
    // label, so the three cannot disagree. The first lit chip turns "Skip for now" into
    // "Continue"; the button sends "next" in either case.
    const QList<bool> lit = litChips(c.info.perms);
    const View head = HStack({Card::title(c.info.phone), Spacer(),
                              Text(status(c.info, lit))
                                  .font(Font::system(12.5, Font::bold))
                                  .foreground(Color::from(accent))
                                  .contentTransition(ContentTransition::numericUp)
                                  .tag(QStringLiteral("setup.status"))},
                             defaultSpacing, VAlign::firstBaseline)
                          .frame(fillWidth());
    return VStack(
        {head,
         Card::lead(QStringLiteral(
             "Paired. Now switch on, on the phone, what this Mac may do. Each one lights up here.")),
         SetupChips{setupPerms, lit},
         c.go(lit.contains(true) ? QStringLiteral("Continue") : QStringLiteral("Skip for now"),
              Card::send(QStringLiteral("next")))},
        12, HAlign::leading);
}

// The switch, the dots and the segments each send their choice as it is tapped. "Continue"
// therefore carries no values, and "Back" does not undo any choice here.
View lookCard(const Card& c) {
    return VStack({Card::title(lookTitle(c)), notchRow(c).frame(fillWidth()), colourRow(c).frame(fillWidth()),
                   HStack({c.go(QStringLiteral("Continue"), Card::send(QStringLiteral("next"))),
                           c.link(QStringLiteral("Back"), Card::send(QStringLiteral("back")))},
                          16)},
                  14, HAlign::leading);
}

}  // namespace ostrel
