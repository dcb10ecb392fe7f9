// The one table from symbol names to icon-font glyphs.
#pragma once

#include <QString>

namespace kit {

struct SymbolGlyph {
    char16_t code = 0;
    double rotation = 0;  // degrees, where the icon's direction differs from the named picture
};

// nullptr for an unknown name: it draws nothing.
const SymbolGlyph* symbolGlyph(const QString& name);

}  // namespace kit
