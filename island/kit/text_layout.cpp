// Text measurement and drawing: wrapping, line limits, truncation, shrinking and equal digit cells.
#include "island/kit/text_layout.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLine>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace kit {
namespace {

// Measures, arranges and paints blocks of styled text. set() stores the runs and drops what was
// derived from them, measure() answers size proposals from a small cache, and arrange() fixes the
// lines that painting, hit testing and selection then read, so it has to come before them.
// Ordinary text goes through one QTextLayout shared by measuring and arranging; text with equal
// digit widths is laid out and drawn character by character. Both ways cut what does not fit with
// an ellipsis, and layoutAt() first tries smaller scales where the style allows it.
QString familyOf(FontDesign d) {
    switch (d) {
        case FontDesign::rounded:
            return QStringLiteral("Comfortaa");
        case FontDesign::serif:
            return QStringLiteral("Noto Serif");
        case FontDesign::monospaced:
            return QStringLiteral("DejaVu Sans Mono");
        case FontDesign::system:
            break;
    }
    return QStringLiteral("Inter");
}

// Qt fonts are sized in points at the default resolution; the kit sizes in its own points (pixels at scale
// 1).
double pointsPerPixel() {
    // Worked out once, on first use. A large pixel size keeps rounding small: at 96 dots per inch
    // 1000 pixels are 750 points, a ratio of 0.75, which is also the fallback when the font
    // reports no usable size.
    static const double ratio = [] {
        QFont f;
        f.setPixelSize(1000);
        return QFontInfo(f).pointSizeF() / 1000.0;
    }();
    return ratio > 0 ? ratio : 0.75;
}

// Only ASCII digits get equal cells; digits of other scripts keep their natural widths.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

void loadFonts() {
    // Fonts are registered once per process, and threads that arrive during the first call wait
    // until it has finished.
    static std::once_flag once;
    std::call_once(once, [] {
        const char* dirs[] = {"/usr/share/fonts/opentype/inter", "/usr/share/fonts/truetype/comfortaa",
                              "/usr/share/fonts/truetype/material-design-icons-iconfont",
                              "/usr/share/fonts/truetype/dejavu"};
        for (const char* d : dirs) {
            for (const QString& f : QDir(QString::fromLatin1(d)).entryList({"*.otf", "*.ttf"})) {
                // Inter Display duplicates the text family's names; it is not one of ours.
                if (f.startsWith(QLatin1String("InterDisplay"))) continue;
                if (QLatin1String(d).endsWith(QLatin1String("dejavu")) &&
                    !f.startsWith(QLatin1String("DejaVuSansMono")))
                    continue;
                QFontDatabase::addApplicationFont(QString::fromLatin1(d) + QLatin1Char('/') + f);
            }
        }
        // The colour emoji font stands behind every family for the characters those lack.
        for (const char* f : {"NotoSerif-Regular.ttf", "NotoSerif-Bold.ttf", "NotoSerif-Italic.ttf",
                              "NotoSerif-BoldItalic.ttf", "NotoColorEmoji.ttf"})
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/noto/") +
                                              QString::fromLatin1(f));
    });
}

QFont qfont(const Font& font, double size) {
    loadFonts();
    QFont f(familyOf(font.design));
    f.setFamilies({familyOf(font.design), QStringLiteral("Noto Color Emoji")});
    // At a ratio of 0.75 a size of 13 becomes 9.75 points. The floor matters because Qt refuses
    // point sizes of zero or less.
    f.setPointSizeF(std::max(0.5, size) * pointsPerPixel());
    f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Without hinting, glyph advances are not rounded to whole pixels, so line widths keep their
    // proportions when painting is scaled.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    f.setKerning(true);
    return f;
}

bool TextBlock::set(const std::vector<TextSpan>& spans, const TextStyle& style) {
    QString plain;
    for (const auto& s : spans) plain += s.text;
    bool same = style == style_ && plain == plain_ && spans.size() == spans_.size();
    for (size_t i = 0; same && i < spans.size(); ++i)
        same = spans[i].bold == spans_[i].bold && spans[i].italic == spans_[i].italic &&
               spans[i].text == spans_[i].text;
    // Returning early keeps the layout and the cached measurements; true tells the caller that
    // both were dropped.
    if (same) return false;
    spans_ = spans;
    style_ = style;
    baselineScale_ = -1;
    plain_ = plain;
    // QTextLayout breaks lines at this separator. The swap is one character for one, so offsets
    // counted over the spans still fit plain_.
    plain_.replace(QLatin1Char('\n'), QChar::LineSeparator);
    emphasis_.clear();
    for (const auto& span : spans) {
        if (!span.bold && !span.italic) continue;
        // One entry per character of plain_, created only if some run is emphasised; an empty
        // vector means plain throughout.
        emphasis_.assign(static_cast<size_t>(plain_.size()), plainRun);
        break;
    }
    if (!emphasis_.empty()) {
        size_t at = 0;
        for (const auto& span : spans)
            for (qsizetype i = 0; i < span.text.size(); ++i, ++at)
                emphasis_[at] = static_cast<std::uint8_t>((span.bold ? boldRun : 0) | (span.italic ? italicRun : 0));
    }
    layout_.reset();
    // No real scale is negative, so -1 forces the next use to build the layout and the font again.
    layoutScale_ = -1;
    paintFontScale_ = -1;
    cache_.clear();
    arranged_ = {};
    truncated_ = false;
    return true;
}

// Spacing goes between lines and not after the last: three lines of 16 with a spacing of 4 make 3
// * 16 + 2 * 4 = 56. No lines count as one, so empty text keeps its height.
double TextBlock::linesHeight(size_t lines, double lh) const {
    const double n = static_cast<double>(std::max<size_t>(1, lines));
    return n * lh + (n - 1) * style_.lineSpacing;
}

double TextBlock::lineHeight(double scale) const {
    return QFontMetricsF(qfont(style_.font, style_.font.size * scale)).height();
}

void TextBlock::ensureLayout(double scale) const {
    // Scale alone decides whether the layout can be reused, because set() throws it away when text
    // or style changes.
    if (layout_ && layoutScale_ == scale) return;
    QFont f = qfont(style_.font, style_.font.size * scale);
    if (style_.tracking != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, style_.tracking * scale);
    layout_ = std::make_unique<QTextLayout>(plain_, f);
    QList<QTextLayout::FormatRange> formats;
    int at = 0;
    for (const auto& s : spans_) {
        if (s.bold || s.italic) {
            QTextLayout::FormatRange r;
            r.start = at;
            r.length = static_cast<int>(s.text.size());
            if (s.bold) r.format.setFontWeight(QFont::Bold);
            if (s.italic) r.format.setFontItalic(true);
            formats.push_back(r);
        }
        at += static_cast<int>(s.text.size());
    }
    layout_->setFormats(formats);
    layoutScale_ = scale;
    // Marks the fresh layout as not yet broken into lines for any frame.
    layoutWidth_ = -2;
}

// Breaks the text into lines at one scale and reports whether something had to be cut. Though
// const, it leaves its lines in layout_, and paint() later draws from them.
TextBlock::Result TextBlock::layoutOnce(double width, double maxHeight, double scale) const {
    Result r;
    r.width = width;
    r.scale = scale;
    const QFont f = qfont(style_.font, style_.font.size * scale);
    const QFontMetricsF fm(f);
    const double lh = fm.height();
    if (style_.font.monospacedDigits) return layoutCells(width, maxHeight, scale);
    ensureLayout(scale);
    layoutWidth_ = width;
    layoutHeight_ = maxHeight;
    // An unset or infinite width breaks lines only at separators.
    const bool wrap = isSet(width) && std::isfinite(width);
    QTextOption opt;
    opt.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout_->setTextOption(opt);
    layout_->beginLayout();
    const int limit = style_.lineLimit > 0 ? style_.lineLimit : 1 << 20;
    double y = 0, maxW = 0;
    while (true) {
        QTextLine line = layout_->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(wrap ? std::max(0.0, width) : 1e6);
        // The first line stays however low the height is. With lines of 16, no spacing and a
        // height of 40, lines at 0 and 16 are kept and one at 32 would end at 48, so it is cut.
        const bool overHeight = isSet(maxHeight) && !r.lines.empty() && y + lh > maxHeight + 0.01;
        if (static_cast<int>(r.lines.size()) >= limit || overHeight) {
            r.truncated = true;
            break;
        }
        line.setPosition(QPointF(0, y));
        // The text is left empty on purpose: paint() takes that as the sign to draw the line
        // straight from layout_.
        Line l{QString(), 0, y, line.naturalTextWidth(), line.textStart(), line.textLength()};
        r.lines.push_back(l);
        y += lh + style_.lineSpacing;
        maxW = std::max(maxW, l.width);
    }
    layout_->endLayout();
    // Even breaking inside words cannot narrow a single glyph that is wider than the frame, so the
    // overflow counts as a cut.
    if (!r.lines.empty() && wrap && r.lines.back().width > width + 0.01) r.truncated = true;
    if (r.truncated && !r.lines.empty()) {
        // The last kept line takes the rest of the text and is cut with an ellipsis.
        Line& last = r.lines.back();
        QString rest = plain_.mid(last.start);
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        QFont ef = f;
        if (style_.tracking != 0) ef.setLetterSpacing(QFont::AbsoluteSpacing, style_.tracking * scale);
        last.text = rest;
        elide(last, std::max(0.0, width), ef);
        // The shortened line has a new width, so the widest line is looked up again.
        maxW = 0;
        for (const Line& l : r.lines) maxW = std::max(maxW, l.width);
    }
    if (wrap) maxW = std::min(maxW, std::max(0.0, width));
    // Rounded up to a thousandth, 100.0004 to 100.001, so a frame of the reported size is not
    // narrower than its widest line.
    r.size = QSizeF(std::ceil(maxW * 1000) / 1000, linesHeight(r.lines.size(), lh));
    return r;
}

std::uint8_t TextBlock::emphasisAt(int index) const {
    if (emphasis_.empty()) return plainRun;
    // Clamping lets a position past the end, such as an added ellipsis, take the emphasis of the
    // last character.
    return emphasis_[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(emphasis_.size()) - 1))];
}

QFont TextBlock::emphasized(const QFont& base, std::uint8_t emphasis) const {
    QFont f = base;
    if (emphasis & boldRun) f.setWeight(QFont::Bold);
    if (emphasis & italicRun) f.setItalic(true);
    return f;
}

void TextBlock::elide(Line& last, double width, const QFont& font) const {
    const QString rest = last.text;
    const Qt::TextElideMode mode = style_.truncation == TruncationMode::middle ? Qt::ElideMiddle
                                   : style_.truncation == TruncationMode::head ? Qt::ElideLeft
                                                                               : Qt::ElideRight;
    bool anyEmphasis = false;
    for (qsizetype i = 0; i < rest.size() && !anyEmphasis; ++i) anyEmphasis = emphasisAt(last.start + static_cast<int>(i));
    // Without emphasis in the cut part, Qt's own eliding does. It can return nothing when not even
    // the ellipsis fits; one is shown then all the same.
    if (!anyEmphasis) {
        last.text = QFontMetricsF(font).elidedText(rest, mode, width);
        if (last.text.isEmpty()) last.text = QString(QChar(0x2026));
        last.width = QFontMetricsF(font).horizontalAdvance(last.text);
        return;
    }
    // With bold or italic runs the cut is found on the laid-out runs: the most characters kept whose
    // line, ellipsis included, fits.
    const auto n = static_cast<int>(rest.size());
    // How many of the k kept characters stand before the ellipsis. For k = 5 that is 5 when the
    // tail is cut, 3 for the middle and 0 for the head.
    auto keepLeft = [&](int k) {
        if (mode == Qt::ElideLeft) return 0;
        return mode == Qt::ElideMiddle ? (k + 1) / 2 : k;
    };
    // Lays out the line with k characters kept and returns its width; when asked, it also hands
    // over the finished layout.
    auto candidate = [&](int k, std::shared_ptr<QTextLayout>* out) {
        const int left = keepLeft(k), right = k - left;
        const QString text = rest.left(left) + QChar(0x2026) + rest.right(right);
        QList<QTextLayout::FormatRange> formats;
        auto add = [&](int at, int from) {  // character at of text shows character from of rest
            const std::uint8_t e = emphasisAt(last.start + std::clamp(from, 0, n - 1));
            if (!e) return;
            QTextLayout::FormatRange r;
            r.start = at;
            r.length = 1;
            if (e & boldRun) r.format.setFontWeight(QFont::Bold);
            if (e & italicRun) r.format.setFontItalic(true);
            formats.push_back(r);
        };
        for (int i = 0; i < left; ++i) add(i, i);
        // The ellipsis looks like the character before it, or like the first kept one after it
        // when nothing stands before.
        add(left, left > 0 ? left - 1 : n - right);
        for (int i = 0; i < right; ++i) add(left + 1 + i, n - right + i);
        auto layout = std::make_shared<QTextLayout>(text, font);
        layout->setFormats(formats);
        QTextOption opt;
        opt.setWrapMode(QTextOption::NoWrap);
        layout->setTextOption(opt);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, 0));
        layout->endLayout();
        if (out) *out = layout;
        return line.naturalTextWidth();
    };
    // A binary search, relying on the line growing with k. If 6 of 10 characters fit, it tries 5,
    // 8, 6 and 7 and ends at 6. Rounding mid up makes lo = mid move forward each time; ending at 0
    // leaves the ellipsis alone.
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (candidate(mid, nullptr) <= width + 0.01)
            lo = mid;
        else
            hi = mid - 1;
    }
    // Never keep half of a surrogate pair.
    if (lo > 0 && lo < n && mode == Qt::ElideRight && rest.at(lo - 1).isHighSurrogate()) --lo;
    // Laid out once more because the last trial may have had another length; the layout is kept
    // for paint().
    last.width = candidate(lo, &last.emphasized);
    last.text = last.emphasized->text();
}

TextBlock::Result TextBlock::layoutCells(double width, double maxHeight, double scale) const {
    // Equal digit cells: the widest digit of each run's font sets its cells. Lines wrap at spaces (or
    // anywhere in a word longer than the line) and stop at the line limit and the height, the last one
    // kept cut with an ellipsis.
    Result r;
    r.width = width;
    r.scale = scale;
    const QFont base = qfont(style_.font, style_.font.size * scale);
    // Indexed by the emphasis bits: plain, each flag alone, and both together.
    QFontMetricsF metrics[4] = {QFontMetricsF(emphasized(base, 0)), QFontMetricsF(emphasized(base, 1)),
                                QFontMetricsF(emphasized(base, 2)), QFontMetricsF(emphasized(base, 3))};
    double cells[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k)
        for (char c = '0'; c <= '9'; ++c) cells[k] = std::max(cells[k], metrics[k].horizontalAdvance(QLatin1Char(c)));
    // Characters are measured singly, without kerning between them. paintCells() advances by the
    // same sums, so the two have to change together or lines will not match their measured widths.
    auto advance = [&](int index, QChar c) {
        const std::uint8_t e = emphasisAt(index);
        return (isDigit(c) ? cells[e] : metrics[e].horizontalAdvance(c)) + style_.tracking * scale;
    };
    const double lh = metrics[0].height();
    const bool wrap = isSet(width) && std::isfinite(width);
    const int limit = style_.lineLimit > 0 ? style_.lineLimit : 1 << 20;
    const auto n = static_cast<int>(plain_.size());
    int at = 0;
    double y = 0, maxW = 0;
    // Empty text still goes through once and yields one empty line.
    while (at < n || r.lines.empty()) {
        // Asks whether another line would fit below this one. With lines of 16, a spacing of 4 and
        // a height of 40, the line at 0 needs 36 and may be followed, while the one at 20 would
        // need 56 and is the last.
        const bool lastAllowed = static_cast<int>(r.lines.size()) + 1 >= limit ||
                                 (isSet(maxHeight) && y + 2 * lh + style_.lineSpacing > maxHeight + 0.01);
        int end = at, breakAt = -1;
        double w = 0, wAtBreak = 0;
        while (end < n && plain_.at(end) != QChar::LineSeparator) {
            const double a = advance(end, plain_.at(end));
            // At least one character is taken per line, so the loop advances even when the width
            // is smaller than a glyph.
            if (wrap && w + a > width + 0.01 && end > at) break;
            if (plain_.at(end) == QLatin1Char(' ')) {
                breakAt = end;
                // The width before the space, so a line broken here does not count its trailing
                // space.
                wAtBreak = w;
            }
            w += a;
            ++end;
        }
        const bool more = end < n && plain_.at(end) != QChar::LineSeparator;
        Line line{QString(), 0, y, w, at, end - at, nullptr};
        // A separator is skipped, as it belongs to neither line.
        int next = end < n && plain_.at(end) == QChar::LineSeparator ? end + 1 : end;
        // If five characters of "12 345" fit, the line stops at the space as "12" and the next
        // starts at 3, past the space. A space in first position is no use as a break, since it
        // would leave an empty line.
        if (more && breakAt > at) {
            line.length = breakAt - at;
            line.width = wAtBreak;
            next = breakAt + 1;
        }
        if (lastAllowed && next < n) {
            // The rest does not get a line of its own: this one takes it, cut.
            r.truncated = true;
            line.length = n - at;
            QString text;
            double tw = 0;
            const double ell = metrics[emphasisAt(at)].horizontalAdvance(QChar(0x2026));
            for (int i = at; i < n; ++i) {
                const QChar c = plain_.at(i) == QChar::LineSeparator ? QLatin1Char(' ') : plain_.at(i);
                const double a = advance(i, c);
                // Room for the ellipsis is held back at every step, so adding it afterwards does
                // not push the line past the width.
                if (wrap && tw + a + ell > width + 0.01) break;
                text += c;
                tw += a;
            }
            line.text = text + QChar(0x2026);
            line.width = tw + ell;
            r.lines.push_back(line);
            maxW = std::max(maxW, line.width);
            break;
        }
        line.text = plain_.mid(at, line.length);
        r.lines.push_back(line);
        maxW = std::max(maxW, line.width);
        y += lh + style_.lineSpacing;
        at = next;
        if (at >= n) break;
    }
    if (wrap) maxW = std::min(maxW, std::max(0.0, width));
    r.size = QSizeF(std::ceil(maxW * 1000) / 1000, linesHeight(std::max<size_t>(1, r.lines.size()), lh));
    return r;
}

TextBlock::Result TextBlock::layoutAt(double width, double maxHeight) const {
    Result r = layoutOnce(width, maxHeight, 1);
    if (!r.truncated || style_.minimumScale >= 1) return r;
    // Shrinks in steps of 0.02 and takes the first scale at which nothing is cut: a minimum of
    // 0.95 tries 0.98, 0.96 and finally 0.95 itself, cut or not. The small tolerance absorbs
    // rounding from the repeated subtraction.
    for (double s = 0.98; s >= style_.minimumScale - 1e-9; s -= 0.02) {
        Result t = layoutOnce(width, maxHeight, s);
        if (!t.truncated) return t;
        r = t;
    }
    return layoutOnce(width, maxHeight, std::max(0.01, style_.minimumScale));
}

QSizeF TextBlock::measure(double width, double maxHeight) {
    // Unset proposals are NaN and would never match by == alone, so two unset values are treated
    // as equal.
    auto same = [](double a, double b) { return a == b || (!isSet(a) && !isSet(b)); };
    for (const Result& r : cache_)
        if (same(r.width, width) && same(r.maxHeight, maxHeight)) return r.size;
    Result r = layoutAt(width, maxHeight);
    // The layout functions leave this field alone, and without it the cache could not tell
    // proposals of different heights apart.
    r.maxHeight = maxHeight;
    // Holds eight results at most; the oldest goes first.
    if (cache_.size() >= 8) cache_.erase(cache_.begin());
    cache_.push_back(r);
    return r.size;
}

void TextBlock::arrange(double frameWidth, double height) {
    // A frame as wide as a measurement gets that measurement's lines: wrapping again at the
    // narrower measured width could break the lines differently.
    double width = frameWidth;
    for (const Result& r : cache_)
        if (std::abs(r.size.width() - frameWidth) < 0.01 && r.size.height() <= height + 0.01) {
            // The width offered at measuring, not the resulting one: text measured as 143.2 wide
            // under an offer of 200 is wrapped at 200 again.
            width = r.width;
            break;
        }
    auto same = [](double a, double b) { return a == b || (!isSet(a) && !isSet(b)); };
    // Matching arrangement alone is not enough to skip the work. A measure() in between may have
    // broken layout_ for another width, and paint() would then draw the wrong lines.
    if (same(arranged_.width, width) && same(arranged_.maxHeight, height) &&
        arranged_.scale == layoutScale_ &&
        (style_.font.monospacedDigits ||
         (layout_ && same(layoutWidth_, width) && same(layoutHeight_, height))))
        return;
    arranged_ = layoutAt(width, height);
    // Re-run at the chosen scale so the kept QTextLayout holds these lines.
    if (!style_.font.monospacedDigits) arranged_ = layoutOnce(width, height, arranged_.scale);
    arranged_.maxHeight = height;
    // Lines are aligned within the real frame, even where they were wrapped at the measured width.
    // A line of 100 in a frame of 140 starts at 20 when centred and at 40 when trailing.
    width = frameWidth;
    truncated_ = arranged_.truncated;
    for (Line& l : arranged_.lines) {
        const double free = width - l.width;
        if (style_.align == TextAlign::center)
            l.x = free / 2;
        else if (style_.align == TextAlign::trailing)
            l.x = free;
    }
}

double TextBlock::firstBaseline() {
    const double s = isSet(arranged_.width) ? arranged_.scale : 1;
    // Kept: rows aligned by baseline ask on every layout pass, and a font lookup is dear.
    if (baselineScale_ != s) {
        baseline_ = QFontMetricsF(qfont(style_.font, style_.font.size * s)).ascent();
        baselineScale_ = s;
    }
    return baseline_;
}

// Kept between paints and rebuilt when the arranged scale changes or set() has run. Callers hold a
// reference to the member, not a copy.
const QFont& TextBlock::paintFont() const {
    if (paintFontScale_ != arranged_.scale) {
        paintFont_ = qfont(style_.font, style_.font.size * arranged_.scale);
        if (style_.tracking != 0)
            paintFont_.setLetterSpacing(QFont::AbsoluteSpacing, style_.tracking * arranged_.scale);
        paintFontScale_ = arranged_.scale;
    }
    return paintFont_;
}

// Draws a change between two single lines of equal length, with differing characters sliding and
// fading past each other. Returns false before drawing anything if the texts do not suit, so the
// caller can show the change another way.
bool TextBlock::paintRoll(QPainter& p, const QRectF& frame, const QColor& color, const TextBlock& old,
                          double q, double dir) const {
    if (!style_.font.monospacedDigits || arranged_.lines.size() != 1 || old.arranged_.lines.size() != 1)
        return false;
    const QString& now = arranged_.lines[0].text;
    const QString& before = old.arranged_.lines[0].text;
    if (now.size() != before.size()) return false;
    const QFont& f = paintFont();
    const QFontMetricsF fm(f);
    double cell = 0;
    for (char c = '0'; c <= '9'; ++c) cell = std::max(cell, fm.horizontalAdvance(QLatin1Char(c)));
    // Only the fade is limited to 0 through 1. The slide uses q as it is, so a value past 1
    // carries the characters a little beyond their places.
    const double shift = fm.height() * 0.8, qc = std::clamp(q, 0.0, 1.0);
    p.save();
    p.setClipRect(frame.adjusted(-2, -1, 2, 1), Qt::IntersectClip);
    p.setFont(f);
    p.setPen(color);
    // The fades multiply the painter's opacity at entry, so a view that is itself half transparent
    // stays so.
    const double base = p.opacity();
    double x = frame.left() + arranged_.lines[0].x;
    const double y = frame.top() + fm.ascent();
    for (qsizetype i = 0; i < now.size(); ++i) {
        const QChar c = now.at(i), o = before.at(i);
        auto draw = [&](QChar ch, double dy, double opacity) {
            p.setOpacity(base * opacity);
            const double gx = isDigit(ch) ? x + (cell - fm.horizontalAdvance(ch)) / 2 : x;
            p.drawText(QPointF(gx, y + dy), QString(ch));
        };
        if (c == o) {
            draw(c, 0, 1);
        } else {
            // With dir 1 and q 0.25 the old character is 0.2 line heights below its place at
            // opacity 0.75, and the new one 0.6 above at 0.25.
            draw(o, dir * q * shift, 1 - qc);
            draw(c, -dir * (1 - q) * shift, qc);
        }
        x += (isDigit(c) ? cell : fm.horizontalAdvance(c)) + style_.tracking * arranged_.scale;
    }
    p.restore();
    return true;
}

void TextBlock::paintCells(QPainter& p, const QRectF& frame) const {
    const QFont& base = paintFont();
    for (const Line& l : arranged_.lines) {
        double x = frame.left() + l.x;
        for (qsizetype i = 0; i < l.text.size(); ++i) {
            const QChar c = l.text.at(i);
            // The ellipsis takes the emphasis of what it follows.
            const std::uint8_t e = emphasisAt(l.start + static_cast<int>(std::min<qsizetype>(i, l.length - 1)));
            const QFont f = e ? emphasized(base, e) : base;
            const QFontMetricsF fm(f);
            double cell = 0;
            for (char d = '0'; d <= '9'; ++d) cell = std::max(cell, fm.horizontalAdvance(QLatin1Char(d)));
            const double adv = isDigit(c) ? cell : fm.horizontalAdvance(c);
            // A narrow digit is centred in its cell, so changing digits do not move their
            // neighbours.
            const double glyphX = isDigit(c) ? x + (cell - fm.horizontalAdvance(c)) / 2 : x;
            if (e) p.setFont(f);
            p.drawText(QPointF(glyphX, frame.top() + l.y + fm.ascent()), QString(c));
            if (e) p.setFont(base);
            x += adv + style_.tracking * arranged_.scale;
        }
    }
}

void TextBlock::paint(QPainter& p, const QRectF& frame, const QColor& color) const {
    const QFont& f = paintFont();
    const QFontMetricsF fm(f);
    p.setPen(color);
    p.setFont(f);
    if (style_.font.monospacedDigits) {
        paintCells(p, frame);
        return;
    }
    // Without an ordinary layout there are no lines to draw; the digit path above does not need
    // one.
    if (!layout_) return;
    for (size_t i = 0; i < arranged_.lines.size(); ++i) {
        const Line& l = arranged_.lines[i];
        // Three kinds of line: one cut with emphasis brings its own layout, one cut without it
        // carries plain text, and an uncut one is drawn from layout_.
        if (l.emphasized) {
            l.emphasized->draw(&p, QPointF(frame.left() + l.x, frame.top() + l.y));
            continue;
        }
        if (!l.text.isEmpty()) {
            // drawText expects the baseline, hence the ascent; the layouts in the other branches
            // are placed by their top.
            p.drawText(QPointF(frame.left() + l.x, frame.top() + l.y + fm.ascent()), l.text);
            continue;
        }
        QTextLine line = layout_->lineAt(static_cast<int>(i));
        if (!line.isValid()) continue;
        // The line already carries its own y from layoutOnce(), so adding l.y here would count it
        // twice.
        line.draw(&p, QPointF(frame.left() + l.x, frame.top()));
    }
}

}  // namespace kit

namespace kit {

// Turns a point in the block into a character offset in plain_. Text with digit cells has no
// QTextLayout lines to ask, so it answers 0.
int TextBlock::positionAt(QPointF local) const {
    if (!layout_ || arranged_.lines.empty() || style_.font.monospacedDigits) return 0;
    // The distance between the first two lines includes the spacing. With 20 per line, a y of 47
    // falls on index 2; points above or below go to the first or last line.
    const double lh =
        arranged_.lines.size() > 1 ? arranged_.lines[1].y - arranged_.lines[0].y : arranged_.size.height();
    const int index = std::clamp(static_cast<int>(local.y() / std::max(1.0, lh)), 0,
                                 static_cast<int>(arranged_.lines.size()) - 1);
    const QTextLine line = layout_->lineAt(index);
    if (!line.isValid()) return 0;
    return line.xToCursor(local.x() - arranged_.lines[static_cast<size_t>(index)].x);
}

void TextBlock::paintSelection(QPainter& p, const QRectF& frame, int from, int to,
                               const QColor& color) const {
    if (!layout_ || from >= to || style_.font.monospacedDigits) return;
    for (size_t i = 0; i < arranged_.lines.size(); ++i) {
        const Line& l = arranged_.lines[i];
        // Cuts the range, whose end is exclusive, down to this line: 5 to 20 on a line of ten
        // characters starting at 12 leaves 12 to 20. Lines outside the range are skipped.
        const int a = std::max(from, l.start), b = std::min(to, l.start + l.length);
        if (a >= b) continue;
        const QTextLine line = layout_->lineAt(static_cast<int>(i));
        const double x1 = line.cursorToX(a), x2 = line.cursorToX(b);
        p.fillRect(QRectF(frame.left() + l.x + x1, frame.top() + l.y, x2 - x1, line.height()), color);
    }
}

}  // namespace kit
