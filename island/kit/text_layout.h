// Text measurement and drawing through QTextLayout, with line limits, truncation and equal digit cells.
#pragma once

#include <QFont>
#include <QPainter>
#include <QTextLayout>
#include <cstdint>
#include <memory>
#include <vector>

#include "island/kit/style.h"

namespace kit {

// The Qt font for a kit font at one point size, from the bundled families.
QFont qfont(const Font& font, double size);
// Loads the families once; safe to call often.
void loadFonts();

struct TextStyle {
    Font font;
    int lineLimit = -1;
    TruncationMode truncation = TruncationMode::tail;
    TextAlign align = TextAlign::leading;
    double minimumScale = 1;
    double tracking = 0;
    double lineSpacing = 0;  // extra points between lines
    bool operator==(const TextStyle&) const = default;
};

// A text laid out for one width. Reused while the text, style and width stay the same.
class TextBlock {
public:
    // Returns whether the text or its style changed.
    bool set(const std::vector<TextSpan>& spans, const TextStyle& style);
    // The size for a proposal; an unset width lays out without wrapping. Lines that do not fit
    // maxHeight are dropped, the last one kept cut.
    QSizeF measure(double width, double maxHeight = unset);
    // Lays out for the final frame width and reports whether the text was cut.
    void arrange(double width, double height);
    bool truncated() const { return truncated_; }
    double firstBaseline();
    void paint(QPainter& p, const QRectF& frame, const QColor& color) const;
    // Equal-cell digits changing from old: only the characters that differ roll, by progress q in the
    // direction dir (-1 up). False when the two texts cannot be matched cell by cell.
    bool paintRoll(QPainter& p, const QRectF& frame, const QColor& color, const TextBlock& old, double q,
                   double dir) const;
    const QString& plain() const { return plain_; }
    const TextStyle& style() const { return style_; }
    // The character position nearest to a point relative to the frame's top-left.
    int positionAt(QPointF local) const;
    void paintSelection(QPainter& p, const QRectF& frame, int from, int to, const QColor& color) const;

private:
    struct Line {
        QString text;  // set when the line is drawn on its own (elided, or equal digit cells)
        qreal x = 0, y = 0, width = 0;
        int start = 0, length = 0;
        std::shared_ptr<QTextLayout> emphasized;  // an elided line that keeps its bold and italic runs
    };
    // Bold and italic per character of the plain text.
    enum Emphasis : std::uint8_t { plainRun = 0, boldRun = 1, italicRun = 2 };
    struct Result {
        double width = unset;
        double maxHeight = unset;
        double scale = 1;
        QSizeF size;
        bool truncated = false;
        std::vector<Line> lines;
    };
    Result layoutAt(double width, double maxHeight) const;
    Result layoutOnce(double width, double maxHeight, double scale) const;
    Result layoutCells(double width, double maxHeight, double scale) const;
    // The last kept line cut to width with an ellipsis, its emphasis kept.
    void elide(Line& last, double width, const QFont& font) const;
    QFont emphasized(const QFont& base, std::uint8_t emphasis) const;
    std::uint8_t emphasisAt(int index) const;
    void ensureLayout(double scale) const;
    const QFont& paintFont() const;
    void paintCells(QPainter& p, const QRectF& frame) const;
    double lineHeight(double scale) const;
    // The height of that many lines of height lh with the style's spacing between them (one at least).
    double linesHeight(size_t lines, double lh) const;

    std::vector<TextSpan> spans_;
    TextStyle style_;
    QString plain_;
    std::vector<std::uint8_t> emphasis_;  // per character; empty when the text has no emphasis
    mutable std::unique_ptr<QTextLayout> layout_;
    mutable double layoutScale_ = -1;
    mutable double layoutWidth_ = -2;  // what layout_ was last laid out for
    mutable double layoutHeight_ = -2;
    std::vector<Result> cache_;  // recent measurements
    mutable QFont paintFont_;
    mutable double paintFontScale_ = -1;
    double baseline_ = 0;
    double baselineScale_ = -1;  // the scale baseline_ was measured at; -1: none
    Result arranged_;
    bool truncated_ = false;
};

}  // namespace kit
