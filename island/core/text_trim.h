// The island's one trimming of typed text: replies, chats and search queries.
#pragma once

#include <QString>

namespace ostrel {

// The text without spaces, tabs and other Unicode space separators at either end; line breaks stay.
QString trimBlanks(const QString& text);

}  // namespace ostrel
