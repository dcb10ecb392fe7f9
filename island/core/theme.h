// The accent colour the host chooses and the fixed theme colours the views draw with.
#pragma once

#include <QColor>
#include <QString>

namespace ostrel {

extern QColor accent;
extern QColor accentDeep;
extern QColor onAccent;
extern QString accentHex;  // the hex text last applied, "" at start
extern const QColor good;
extern const QColor bad;
extern const QColor sysBlue;

// Six hex digits, with or without "#"; digits beyond 24 bits are ignored, longer numbers saturate.
QColor hexColor(const QString& hex);
// Applies a new accent (lightened when too dark). Returns false when the text is empty or
// already applied; on true the caller bumps the model's theme tick so the views redraw.
bool setAccent(const QString& hex);
// The colour, lightened when it is too dark for the black island.
QColor vivid(const QColor& color);
// `from` mixed toward `to` by the fraction (0 gives from, 1 gives to), in plain sRGB.
QColor blend(const QColor& from, const QColor& to, double fraction);

}  // namespace ostrel
