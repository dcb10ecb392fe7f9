// Theme colours: the host's accent turned into the three accent colours, and colour mixing.
#include "island/core/theme.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ostrel {

namespace {

// Constant-initialised, so records made during another file's static start-up see these values.
constexpr QColor srgb(double r, double g, double b) {
    // Adding 0.5 before the cut to an integer rounds to the nearest step: 0.5 becomes 32768 and 1
    // becomes 65535. Inputs must lie in 0 to 1.
    auto unit = [](double c) { return ushort(c * 65535 + 0.5); };
    return QColor(QColor::Rgb, 0xFFFF, unit(r), unit(g), unit(b));
}

}  // namespace

constinit QColor accent = srgb(0.5, 0.89, 0.84);
constinit QColor accentDeep = srgb(0.09, 0.56, 0.53);
constinit QColor onAccent = srgb(0.01, 0.19, 0.16);
constinit QString accentHex;
constinit const QColor good = srgb(0.37, 0.88, 0.54);
constinit const QColor bad = srgb(1, 0.42, 0.42);
constinit const QColor sysBlue = srgb(0.04, 0.52, 1);

namespace {

struct Rgb {
    double r, g, b;
    // The weights add up to 1, so a grey's luminance is its own level. They are applied to the
    // sRGB values directly, without linearising.
    double luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Leading white space skipped, an optional 0x, digits up to the first non-digit; too many
// digits saturate instead of wrapping.
uint64_t scanHex(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    // The prefix is skipped only when a hex digit follows it; a bare "0x" reads as the digit 0 and
    // stops at the x.
    if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        hexDigit(text[i + 2]) >= 0)
        i += 2;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0) break;
        // Tested before the shift, which would push the top four bits out. Once saturated the
        // value stays so, and its low 24 bits give white.
        value = value > (UINT64_MAX >> 4) ? UINT64_MAX : (value << 4) | uint64_t(digit);
    }
    return value;
}

Rgb hexRgb(const QString& hex) {
    QString digits = hex;
    // Removes every "#", wherever it stands: "4f#8c#ff" reads as 4f8cff.
    digits.remove(QChar(u'#'));
    const uint64_t v = scanHex(digits);
    return {double((v >> 16) & 0xFF) / 255, double((v >> 8) & 0xFF) / 255, double(v & 0xFF) / 255};
}

QColor colorOf(const Rgb& c) {
    return QColor::fromRgbF(float(c.r), float(c.g), float(c.b));
}

}  // namespace

QColor hexColor(const QString& hex) {
    return colorOf(hexRgb(hex));
}

bool setAccent(const QString& hex) {
    // The texts are compared, not the colours, so "ff8800" after "#ff8800" is applied again.
    if (hex.isEmpty() || hex == accentHex) return false;
    accentHex = hex;
    Rgb c = hexRgb(hex);
    double l = c.luminance();
    if (l < 0.38) {
        // Mixing toward white by f gives luminance l + (1 - l) * f, which this f makes exactly
        // 0.38. Pure blue has l = 0.0722, so f is about 0.332 and the result about (0.332, 0.332,
        // 1).
        const double f = (0.38 - l) / (1 - l);
        c = {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f};
        l = c.luminance();
    }
    accent = colorOf(c);
    accentDeep = colorOf({0.55 * c.r, 0.55 * c.g, 0.55 * c.b});
    // Uses the luminance after lightening, so a lightened accent, at about 0.38, gets white.
    onAccent = l > 0.55 ? colorOf({0.12 * c.r, 0.12 * c.g, 0.12 * c.b}) : QColor::fromRgbF(1, 1, 1);
    return true;
}

QColor vivid(const QColor& color) {
    if (!color.isValid()) return color;
    const QColor rgb = color.toRgb();
    const double l = Rgb{rgb.redF(), rgb.greenF(), rgb.blueF()}.luminance();
    if (l >= 0.32) return color;
    // The darker the colour, the stronger the mix: just over half at the 0.32 threshold, 0.82 for
    // black.
    return blend(rgb, QColor::fromRgbF(0.85f, 0.85f, 0.85f), std::min(0.82 - l, 0.85));
}

QColor blend(const QColor& from, const QColor& to, double fraction) {
    if (!from.isValid() || !to.isValid()) return from;
    // NaN has to be caught first, because clamp would pass it through; it counts as 0 and gives
    // `from`.
    const double t = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
    const QColor a = from.toRgb(), b = to.toRgb();
    auto mix = [t](double x, double y) { return float(x + (y - x) * t); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                            mix(a.alphaF(), b.alphaF()));
}

}  // namespace ostrel
