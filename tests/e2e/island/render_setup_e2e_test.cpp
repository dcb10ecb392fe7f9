// ostrelisland --render-setup IN OUT: the card's picture at its width, the QR codes it holds, and the
// exit status and the one line of each failure.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>

#include "program.h"
#include "quiet_env.h"
#include "tools.h"

using namespace e2e;

namespace {

struct Outcome {
    int status;
    std::string errors;
};

// Each test gets a new fixture, so its inputs, its pictures and the program's home and runtime
// folders share one fresh directory that is removed with it. File names need to differ only within
// a test.
class RenderSetup : public ::testing::Test {
protected:
    // Opening for writing truncates, so a second call with the same name replaces the first file.
    // The file is closed when the function returns, so a program started afterwards reads the
    // whole content.
    QString input(const QByteArray& content, const QString& name = "in.json") {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }
    Outcome render(const QString& in, const QString& out, std::vector<std::string> before = {}) {
        std::vector<std::string> args = std::move(before);
        args.insert(args.end(), {"--render-setup", in.toStdString(), out.toStdString()});
        Program p(binPath("ostrelisland"), {.args = args, .env = quietEnv(dir), .limit = 60s});
        const int status = p.wait(50s);
        return {status, p.errors()};
    }
    // What zbarimg reads in the picture, one "QR-Code:…" line per symbol ("" for none).
    std::string decoded(const QString& png) {
        // With -q zbarimg leaves out its summary, so the text holds just the symbols and can be
        // compared whole.
        Program zbar(findTool("zbarimg"), {.args = {"-q", png.toStdString()}});
        std::string text;
        while (auto line = zbar.readLine()) text += *line + "\n";
        zbar.wait();
        return text;
    }

    QTemporaryDir dir;
};

TEST_F(RenderSetup, AnEmptyObjectDrawsTheEmptyCardOnTheTeal) {
    const QString out = dir.filePath("empty.png");
    const Outcome run = render(input("{}"), out);
    ASSERT_EQ(run.status, 0) << run.errors;
    const QImage png(out);
    ASSERT_EQ(png.size(), QSize(912, 188)) << "(440 + 16) × 2 by (10 + 84) × 2";
    // This point is near the lower left corner, in the last row but one of 188, and lies outside
    // the island. The next one is on the middle column, 912 / 2 = 456.
    EXPECT_EQ(png.pixelColor(2, 186), QColor(46, 112, 94));
    EXPECT_EQ(png.pixelColor(456, 100), QColor(Qt::black)) << "the island's black";
}

TEST_F(RenderSetup, EachStepDrawsAtItsCardsWidth) {
    // The widths follow the empty card's sum, (card + 16) × 2: 632 is a card of 300 and 1352 one
    // of 660. Step names are case-sensitive, so "Wake" falls back to the empty card just as
    // "bogus" does.
    const std::pair<const char*, int> widths[] = {
        {"wake", 632},     {"code", 1312},  {"lost", 1032},     {"same", 992},
        {"declined", 992}, {"digits", 992}, {"switches", 1152}, {"look", 1252},
        {"access", 1072},  {"live", 1112},  {"adb", 1352},      {"ready", 952},
        {"have", 912},     {"done", 912},   {"Wake", 912},      {"bogus", 912},
    };
    for (const auto& [step, width] : widths) {
        const QString out = dir.filePath(QStringLiteral("%1.png").arg(step));
        const QJsonObject message{{"step", step}};
        const Outcome run =
            render(input(QJsonDocument(message).toJson(), QStringLiteral("%1.json").arg(step)), out);
        EXPECT_EQ(run.status, 0) << step << run.errors;
        EXPECT_EQ(QImage(out).width(), width) << step;
        // "have" and "done" are 912 wide like the empty card, so the width cannot tell them from
        // an unknown step. The height does: a known step must be taller than 188.
        const bool empty = QLatin1String(step) == "Wake" || QLatin1String(step) == "bogus";
        if (empty)
            EXPECT_EQ(QImage(out).height(), 188) << step;
        else
            EXPECT_GT(QImage(out).height(), 188) << step;
    }
}

TEST_F(RenderSetup, TheQrCodesReadBackAsSent) {
    REQUIRE_TOOL("zbarimg");
    // The prefix has 21 characters, and 21 + 279 = 300.
    const QString long300 = "https://example.test/" + QString(279, 'a');
    ASSERT_EQ(long300.size(), 300);
    // The two steps differ when their text is left out: "code" still draws a symbol, which reads
    // back as empty, while "adb" draws none at all.
    const std::pair<QJsonObject, std::string> cases[] = {
        {{{"step", "code"}, {"mac", "Studio"}, {"url", "https://example.test/get?x=1"}},
         "QR-Code:https://example.test/get?x=1\n"},
        {{{"step", "code"}}, "QR-Code:\n"},
        {{{"step", "code"}, {"url", long300}}, "QR-Code:" + long300.toStdString() + "\n"},
        {{{"step", "adb"}, {"qr", "WIFI:T:ADB;S:studio-123;P:987654;;"}},
         "QR-Code:WIFI:T:ADB;S:studio-123;P:987654;;\n"},
        {{{"step", "adb"}}, ""},
    };
    int n = 0;
    for (const auto& [message, want] : cases) {
        // A picture name per case keeps an earlier case's code from being read again. The input
        // file can be reused because each run has ended before the next one is written.
        const QString out = dir.filePath(QStringLiteral("qr%1.png").arg(n++));
        const QByteArray json = QJsonDocument(message).toJson(QJsonDocument::Compact);
        ASSERT_EQ(render(input(json), out).status, 0) << json.constData();
        EXPECT_EQ(decoded(out), want) << json.constData();
    }
}

TEST_F(RenderSetup, ABadInputExitsTwoAndWritesNothing) {
    const QString out = dir.filePath("never.png");
    // This is well-formed JSON with a known step, so its length, a little over 17 MiB, is what
    // gets it refused.
    const QString big =
        input(QByteArray("{\"step\":\"wake\",\"mac\":\"") + QByteArray(17 << 20, 'x') + "\"}", "big.json");
    // The files are written while the list is built, before the first run. The inputs cover a path
    // that does not exist, JSON that is not an object, broken JSON, a folder and the oversized
    // file.
    for (const QString& in : {dir.filePath("missing.json"), input("[1,2]", "array.json"),
                              input("\"x\"", "string.json"), input("{bad", "broken.json"), dir.path(), big}) {
        const Outcome run = render(in, out);
        EXPECT_EQ(run.status, 2) << in.toStdString();
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_FALSE(QFileInfo::exists(out)) << in.toStdString();
    }
}

TEST_F(RenderSetup, AnOutputItCannotWriteExitsOneAndSaysSo) {
    // The input is good and the parent folders do not exist, so status 1 stands for a failed
    // write, apart from status 2 for a bad input.
    const Outcome run = render(input(R"({"step":"wake"})"), dir.filePath("no/such/folder/card.png"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_NE(run.errors.find("card.png"), std::string::npos) << run.errors;
}

TEST_F(RenderSetup, WithOneArgumentTheOptionIsIgnored) {
    // The option is given an input but no output path, so the burst test named before it has to
    // run as if it stood alone.
    Program burst(binPath("ostrelisland"),
                  {.args = {"--burst-test", "--render-setup", input("{}").toStdString()},
                   .env = quietEnv(dir),
                   .limit = 60s});
    const std::optional<std::string> verdict = burst.readLine(50s);
    ASSERT_TRUE(verdict);
    // A line that is not JSON, or one without "shown", gives 0 here and so fails the comparison.
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(*verdict)).object().value("shown").toInt(),
              12)
        << *verdict;
    EXPECT_EQ(burst.wait(), 0);
}

}  // namespace
