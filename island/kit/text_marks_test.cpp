// Marks on texts: the emphasis of short Markdown, underlines and extra space between lines.
#include <QFontMetricsF>

#include "island/kit/kit_fixture.h"
#include "island/kit/markdown.h"
#include "island/kit/text_layout.h"

namespace kit {
namespace {

using testing::frameOf;

// Checks how marked-up text is split, drawn and spaced. The Markdown test needs no view: it
// flattens the parsed spans back into a readable string and compares that. The other tests go
// through real layout, one reading pixels of rendered images, the other asking a stage for the
// frame and cut state of a tagged text. Expected positions and heights come from Qt's metrics for
// the same font, so no pixel numbers are fixed.
class TextMarksTest : public testing::KitTest {};

// Spans written as text with [b]old and [i]talic runs marked, e.g. "[b:Same Wi-Fi] on both.".
QString spelled(const std::vector<TextSpan>& spans) {
    QString out;
    for (const TextSpan& s : spans) {
        if (!s.bold && !s.italic) {
            out += s.text;
            continue;
        }
        // Both values are filled in by one arg call, so a percent sign followed by a digit inside
        // the span's text is not taken for a placeholder.
        out += QStringLiteral("[%1:%2]").arg(s.bold && s.italic ? "bi" : s.bold ? "b" : "i", s.text);
    }
    return out;
}

TEST_F(TextMarksTest, MarkdownReadsEmphasisAndLeavesEverythingElseLiteral) {
    const std::pair<QString, QString> cases[] = {
        {"**Same Wi-Fi** on both.", "[b:Same Wi-Fi] on both."},
        {"Then tap **Studio**.", "Then tap [b:Studio]."},
        {"*one* and _two_", "[i:one] and [i:two]"},
        {"***both*** ends", "[bi:both] ends"},
        {"**bold *and italic* bold**", "[b:bold ][bi:and italic][b: bold]"},
        {"*a **b** c*", "[i:a ][bi:b][i: c]"},
        {"snake_case_name stays", "snake_case_name stays"},
        {"2 * 3 * 4", "2 * 3 * 4"},
        {"** spaced** and **unclosed", "** spaced** and **unclosed"},
        {"__double__ and ****", "__double__ and ****"},
        {"[a link](https://example.test) `code` \\*", "[a link](https://example.test) `code` \\*"},
        {"", ""},
    };
    for (const auto& [source, want] : cases) {
        const std::vector<TextSpan> spans = markdown(source);
        EXPECT_EQ(spelled(spans), want) << source.toStdString();
        // An empty source spells as an empty string whether it gives no span or one empty span, so
        // the count is checked apart.
        EXPECT_FALSE(spans.empty()) << "a text always has one span";
    }
}

// Whether any pixel of the row has ink.
bool inked(const QImage& image, int row) {
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, row).alphaF() > 0.3) return true;
    return false;
}

TEST_F(TextMarksTest, AnUnderlineRunsUnderTheWholeText) {
    // "mmm" has nothing below its baseline: only the underline inks the rows under it.
    const Font font = Font::system(40);
    const QFontMetricsF fm(qfont(font, 40));
    // The baseline lies one ascent below the top and underlinePos counts down from it; the sum is
    // used directly as an image row.
    const int under = int(fm.ascent() + fm.underlinePos());
    const QImage plain = render(Text("mmm").font(font), 200, 1);
    const QImage lined = render(Text("mmm").font(font.underlined()), 200, 1);
    // The same row is read in both images, which only compares like with like while the underline
    // leaves the size unchanged.
    ASSERT_EQ(plain.size(), lined.size());
    EXPECT_FALSE(inked(plain, under));
    EXPECT_TRUE(inked(lined, under));
    int ink = 0;
    for (int x = 0; x < lined.width(); ++x) ink += lined.pixelColor(x, under).alphaF() > 0.3;
    EXPECT_GT(ink, fm.horizontalAdvance("mmm") * 0.9) << "the line spans the word, gaps included";
}

TEST_F(TextMarksTest, LineSpacingGoesBetweenLinesOnly) {
    const double lh = QFontMetricsF(qfont(Font::system(13), 13)).height();
    struct Case {
        const char* name;
        QString text;
        bool digits;
        double height;
    } cases[] = {
        {"one line gets none", "one", false, lh},
        {"three lines get two gaps", "one\ntwo\nthree", false, 3 * lh + 2 * 5},
        {"equal digit cells too", "12\n34", true, 2 * lh + 5},
    };
    for (const Case& c : cases) {
        Font font = Font::system(13);
        if (c.digits) font = font.monoDigits();
        Stage stage([&] { return Text(c.text).font(font).lineSpacing(5).tag("t").frame(300, unset); });
        EXPECT_NEAR(frameOf(stage, "t").height(), c.height, 0.01) << c.name;
    }
    // A frame too short for the spaced lines keeps those that fit.
    Stage cut([&] {
        // The height holds exactly two lines and one gap; a third line would need 3 * lh + 10. No
        // font is set, so the expectation also relies on the default font having the line height
        // of system 13.
        return Text("one two three four five six seven").lineSpacing(5).tag("t").frame(40, 2 * lh + 5);
    });
    EXPECT_TRUE(cut.query("t")->truncated);
    EXPECT_NEAR(frameOf(cut, "t").height(), 2 * lh + 5, 0.01);
}

}  // namespace
}  // namespace kit
