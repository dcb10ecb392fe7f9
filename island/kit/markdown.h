// Emphasis marks in a text: the small part of Markdown that short texts of the island use.
#pragma once

#include <QString>
#include <vector>

#include "island/kit/style.h"

namespace kit {

// Reads "**bold**", "*italic*", "***both***" and "_italic_" into runs; every other mark (links,
// code, backslashes, underscores inside words, marks with no partner) stays literal text.
// An opening mark is followed by a non-blank, a closing one follows a non-blank.
std::vector<TextSpan> markdown(const QString& source);

}  // namespace kit
