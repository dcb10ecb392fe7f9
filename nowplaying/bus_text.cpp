// Text from the phone made safe for the bus: valid UTF-8 without NUL characters.
#include "nowplaying/bus_text.h"

QString busText(std::string_view bytes) {
    // Invalid sequences decode to U+FFFD; NUL is valid UTF-8 but the bus refuses it inside strings.
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.remove(QChar(u'\0'));
    return text;
}
