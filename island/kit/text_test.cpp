// Text: truncation answers, line limits, shrinking, equal digit cells and spans.
#include <QFontMetricsF>

#include "island/kit/kit_fixture.h"
#include "island/kit/text_layout.h"

namespace kit {
namespace {

using testing::frameOf;

// Checks text through whole stages and rendered images rather than by calling the layout class.
// Most tests build a small view, tag the text and compare its frame, its cut state or the text
// read back from it. Where a frame cannot show the result, as with emphasis inside a cut line or
// coloured glyphs, pixels are counted instead. Expectations are mostly relative, either to another
// text or to Qt's metrics for the same font, so they do not depend on exact glyph widths.
class TextTest : public testing::KitTest {};

TEST_F(TextTest, AnswersWhetherTheTextWasCut) {
    struct Case {
        const char* name;
        QString text;
        double width;
        int lines;
        double minScale;
        bool cut;
    };
    // The same long text serves four cases, so the width and the line limit alone decide whether
    // it is cut: three lines are enough at 200, two are too few at 100, and with no limit even 60
    // cuts nothing.
    const QString longText = QStringLiteral("The quick brown fox jumps over the lazy dog again and again");
    const Case cases[] = {
        {"fits on one line", "Hello", 200, 1, 1, false},
        {"too long for one line", longText, 100, 1, 1, true},
        {"wraps within the limit", longText, 200, 3, 1, false},
        {"more lines than the limit", longText, 100, 2, 1, true},
        {"unlimited lines never cut", longText, 60, -1, 1, false},
        {"shrinks instead of cutting", "Hello wide world", 70, 1, 0.5, false},
    };
    for (const auto& c : cases) {
        // Since cut starts as false, a callback that never ran would look like a correct answer in
        // the uncut cases; answered tells the two apart.
        bool answered = false, cut = false;
        // The tag sits inside the frame modifier, so the query returns the text's own frame and
        // not the fixed width around it.
        Stage stage([&] {
            return Text(c.text)
                .lineLimit(c.lines)
                .minimumScaleFactor(c.minScale)
                .tag("t")
                .frame(c.width, unset, Alignment::leading)
                .onTruncation([&](bool v) {
                    answered = true;
                    cut = v;
                });
        });
        EXPECT_TRUE(answered) << c.name;
        EXPECT_EQ(cut, c.cut) << c.name;
        EXPECT_EQ(stage.query("t")->truncated, c.cut) << c.name;
        EXPECT_LE(frameOf(stage, "t").width(), c.width + 1e-9) << c.name;
    }
}

TEST_F(TextTest, AProbeReadsTheTextsAndSymbolsBelowTheView) {
    bool second = true;
    Stage stage([&] {
        return HStack({Symbol("play.fill"), Text("Lumen"), second ? Text(" · Music").id(1) : View(),
                       Text({TextSpan{"bo", true}, TextSpan{"ld"}}), Symbol("music.note")})
            .tag("row");
    });
    // Texts are joined in view order with nothing between them, and the spans "bo" and "ld" read
    // as one word although only the first is bold. Symbols are listed apart and add nothing to the
    // text.
    EXPECT_EQ(stage.query("row")->text, "Lumen · Musicbold");
    EXPECT_EQ(stage.query("row")->symbols, QStringList({"play.fill", "music.note"}));
    withAnimation(Animation::linear(1), [&] {
        noteChange();
        second = false;
    });
    // Time has not been advanced since the one-second animation began, so this reads the row at
    // the very start of the removal.
    EXPECT_EQ(stage.query("row")->text, "Lumenbold") << "a leaving text no longer counts";
}

TEST_F(TextTest, AShortFrameHeightDropsLines) {
    const QString text = QStringLiteral("one two three four five six seven eight nine ten");
    const double lh = QFontMetricsF(qfont(Font::system(13), 13)).height();
    // Room for two and a half lines: the half line is dropped, and the text's frame shrinks to the
    // two kept lines instead of filling the height.
    Stage stage([&] { return Text(text).tag("t").frame(60, lh * 2.5); });
    EXPECT_TRUE(stage.query("t")->truncated);
    EXPECT_NEAR(frameOf(stage, "t").height(), lh * 2, 0.01);
}

TEST_F(TextTest, MonospacedDigitsTakeEqualCells) {
    const Font f = Font::system(12, Font::medium).monoDigits();
    // Both strings have four digits and one colon, so their widths can differ only through the
    // digits. The proportional text further down shows that a plain "1" is narrower than a cell.
    Stage ones([&] { return Text("11:11").font(f).tag("t"); });
    Stage eights([&] { return Text("88:88").font(f).tag("t"); });
    EXPECT_DOUBLE_EQ(frameOf(ones, "t").width(), frameOf(eights, "t").width());
    Stage proportional([&] { return Text("11:11").font(Font::system(12, Font::medium)).tag("t"); });
    EXPECT_LT(frameOf(proportional, "t").width(), frameOf(ones, "t").width());
}

TEST_F(TextTest, EmphasisSurvivesTheCutAndEqualCells) {
    // Summed alpha stands for the amount of ink: heavier strokes cover more pixels, so a bold run
    // raises the sum.
    auto ink = [](const QImage& img) {
        long sum = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) sum += img.pixelColor(x, y).alpha();
        return sum;
    };
    // A cut last line keeps its bold run.
    const auto line = [](bool bold) {
        return Text(std::vector<TextSpan>{{"Plain "}, {"emphasised words that run long", bold}})
            .lineLimit(1)
            .frame(140, unset, Alignment::leading);
    };
    // Were the bold run lost when the line is cut, both images would hold the same ink; the factor
    // of 1.1 asks for a clear difference.
    EXPECT_GT(ink(render(line(true), 140, 2)), ink(render(line(false), 140, 2)) * 1.1);
    // Equal digit cells take their runs' weight, and wrap within a line limit.
    const Font mono = Font::system(14).monoDigits();
    Stage plain([&] { return Text(std::vector<TextSpan>{{"12:"}, {"34"}}).font(mono).tag("t"); });
    Stage bold([&] { return Text(std::vector<TextSpan>{{"12:"}, {"34", true}}).font(mono).tag("t"); });
    EXPECT_GT(frameOf(bold, "t").width(), frameOf(plain, "t").width());
    const double lh = QFontMetricsF(qfont(mono, 14)).height();
    // The width forces wrapping and the four times need more than two lines, so the limit must
    // both stop the height at 2 * lh and report a cut.
    Stage limited([&] { return Text("12:34 56:78 90:12 34:56").font(mono).lineLimit(2).tag("t").frame(60, unset); });
    EXPECT_NEAR(frameOf(limited, "t").height(), 2 * lh, 0.01);
    EXPECT_TRUE(limited.query("t")->truncated);
}

TEST_F(TextTest, EmojiDrawInColour) {
    const QImage img = render(Text(QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x8E\x89")).font(Font::system(24)), 80, 2);
    int coloured = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // White, grey and black have nearly equal red and blue, so a difference above 60
            // singles out real colour. The alpha test leaves out the faint edge pixels.
            coloured += c.alpha() > 200 && std::abs(c.red() - c.blue()) > 60;
        }
    EXPECT_GT(coloured, 200) << "a white box or a monochrome face has no colour";
}

TEST_F(TextTest, BoldSpansAreWiderAndFamiliesAreOurs) {
    Stage plain([&] { return Text(std::vector<TextSpan>{{"Hello "}, {"world"}}).tag("t"); });
    Stage bold([&] { return Text(std::vector<TextSpan>{{"Hello "}, {"world", true}}).tag("t"); });
    EXPECT_GT(frameOf(bold, "t").width(), frameOf(plain, "t").width());
    // QFontInfo reports the font actually matched, not the one asked for, so a family that failed
    // to load would show up here under its substitute's name.
    EXPECT_EQ(QFontInfo(qfont(Font::system(13), 13)).family(), "Inter");
    EXPECT_EQ(QFontInfo(qfont(Font::system(13, 400, FontDesign::rounded), 13)).family(), "Comfortaa");
    EXPECT_EQ(QFontInfo(qfont(Font::system(13, 400, FontDesign::serif), 13)).family(), "Noto Serif");
}

TEST_F(TextTest, LetterSpacingAnimatesAndTheLayoutFollows) {
    double tracking = 18;
    Stage stage([&] {
        // The stack's own spacing is 0, so the neighbour's left edge must equal the text's right
        // edge at every moment of the animation.
        return HStack({Text("Pelloran").font(Font::system(32, Font::bold)).tracking(tracking).tag("t"),
                       View(Color::white()).frame(4, 4).tag("after")},
                      0);
    });
    const double wide = frameOf(stage, "t").width();
    EXPECT_EQ(stage.query("t")->text, "Pelloran");
    withAnimation(Animation::linear(1), [&] {
        noteChange();
        tracking = -0.3;
    });
    // Half of a linear second puts the tracking midway, at (18 - 0.3) / 2 = 8.85, hence a width
    // midway between the ends. The later 0.6 brings the total to 1.1 seconds, past the end.
    advance(0.5);
    const double half = frameOf(stage, "t").width();
    EXPECT_EQ(frameOf(stage, "after").left(), frameOf(stage, "t").right()) << "its neighbour moves along";
    advance(0.6);
    const double narrow = frameOf(stage, "t").width();
    // The tracking drops by 18 - (-0.3) = 18.3 per letter, 146.4 in all. Spacing only between
    // letters would give 7 * 18.3 = 128.1, well outside the tolerance of 1, so the last letter
    // counts too.
    EXPECT_NEAR(wide - narrow, 8 * 18.3, 1) << "the spacing follows each of the eight letters";
    EXPECT_NEAR(half, (wide + narrow) / 2, 2);
    EXPECT_FALSE(stage.animating());
}

}  // namespace
}  // namespace kit
