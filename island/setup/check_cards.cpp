// The number check: the pairing number shown large, and the card after a refusal.
#include "island/core/theme.h"
#include "island/setup/setup_cards.h"

namespace ostrel {

using namespace kit;

namespace {

// One text per character as the user sees it, so that an emoji or a combined letter stays whole; a
// gap before the fourth makes a six-digit code two groups of three.
View number(const QString& code) {
    std::vector<View> glyphs;
    for (const QString& character : characters(code)) {
        const int index = int(glyphs.size());
        View glyph = Text(character).tag(QStringLiteral("setup.digit:%1").arg(index));
        if (index == 3) glyph = glyph.padding(leadingEdge, 16);
        glyphs.push_back(glyph);
    }
    return HStack(std::move(glyphs), 0)
        .font(Font::system(56, Font::semibold, FontDesign::serif).monoDigits())
        .foreground(Color::from(accent));
}

}  // namespace

View sameCard(const Card& c) {
    return VStack(
        {Card::title(QStringLiteral("Same number on both?")),
         Card::lead(c.info.phone + QStringLiteral(" wants to pair. Only say yes if your phone shows this.")),
         number(c.info.code),
         HStack({c.go(QStringLiteral("Yes, pair"), Card::send(QStringLiteral("yes"))),
                 c.go(QStringLiteral("No"), Card::send(QStringLiteral("no")), true)},
                12)},
        12, HAlign::leading);
}

View declinedCard(const Card& c) {
    return VStack(
        {Card::title(QStringLiteral("Not paired.")),
         Card::lead(QStringLiteral("Nothing was shared. Tap this Mac on your phone to get a new number.")),
         Card::waiting(QStringLiteral("Listening")),
         c.link(QStringLiteral("Back"), Card::send(QStringLiteral("back")))},
        12, HAlign::leading);
}

}  // namespace ostrel
