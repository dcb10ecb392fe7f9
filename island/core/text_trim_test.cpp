// Trimming of typed text.
#include "island/core/text_trim.h"

#include <gtest/gtest.h>

using namespace ostrel;

// Each end is trimmed up to its first non-blank character. A line break is one, so blanks behind
// it would stay too.
TEST(TrimBlanks, SpaceSeparatorsGoLineBreaksStay) {
    struct Case {
        const char* name;
        QString in, out;
    };
    const Case cases[] = {
        {"spaces and tabs", QStringLiteral("  \tsee you \t "), QStringLiteral("see you")},
        {"inner blanks kept", QStringLiteral(" a  b "), QStringLiteral("a  b")},
        {"no-break and ideographic spaces", QStringLiteral("\u00A0hi\u3000"), QStringLiteral("hi")},
        {"thin and em spaces", QStringLiteral("\u2009\u2003hi\u2002"), QStringLiteral("hi")},
        {"line breaks stay", QStringLiteral(" \nhi\r\n "), QStringLiteral("\nhi\r\n")},
        {"blanks only", QStringLiteral(" \t\u00A0 "), QString()},
        {"empty", QString(), QString()},
    };
    // QString compares null and empty as equal, so the last two rows don't depend on which of them
    // comes back.
    for (const Case& c : cases) EXPECT_EQ(trimBlanks(c.in), c.out) << c.name;
}
