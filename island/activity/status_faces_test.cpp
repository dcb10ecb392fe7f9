// The charging and transfer faces beside the notch: their levels, fills and words.
#include "island/activity/charge_view.h"
#include "island/activity/transfer_view.h"
#include "island/blocks/view_fixture.h"

using namespace ostrel;
using namespace kit;

namespace {

// Covers the compact charging and transfer views, plus the percentage rule the transfer relies on.
// Each view case sets one optional record in the model, shows the view at a fixed size and probes
// its tagged parts. An empty record is tested next to real ones, to pin down what the faces show
// without data.
class StatusTest : public ViewTest {};

TEST_F(StatusTest, ChargingShowsTheLevelAndItsFill) {
    struct Case {
        std::optional<qint64> level;
        const char* text;
        double fill;
    };
    // The fill has 21 points to grow in, the 25-point battery less 2 at each side, so 50 gives
    // 10.5. No level reads the same as 0.
    const Case cases[] = {{50, "50%", 10.5}, {100, "100%", 21}, {0, "0%", 0}, {std::nullopt, "0%", 0}};
    for (const Case& c : cases) {
        m->charging = c.level;
        show([this] { return View(ChargeView{*m}); }, QSizeF(396, 32));
        EXPECT_EQ(probe("charge.level").text, c.text);
        const QRectF battery = frameOf("charge.battery"), fill = frameOf("charge.fill");
        EXPECT_EQ(battery.size(), QSizeF(25, 12)) << c.text;
        EXPECT_NEAR(fill.width(), c.fill, 1e-9) << c.text;
        EXPECT_NEAR(fill.left() - battery.left(), 2, 1e-9) << c.text;
        EXPECT_NEAR(fill.center().y(), battery.center().y(), 1e-9) << c.text;
    }
}

TEST(TransferPercent, IsCutNotRounded) {
    // 0.29 × 100 comes out just under 29 in binary floating point, so cutting gives 28.
    const std::pair<double, qint64> cases[] = {{0, 0}, {0.29, 28}, {0.5, 50}, {0.999, 99}, {1, 100}};
    for (const auto& [p, percent] : cases) EXPECT_EQ(transferPercent(p), percent) << p;
}

TEST_F(StatusTest, TransferShowsKindWayAndPercent) {
    struct Case {
        std::optional<TransferInfo> transfer;
        const char *icon, *way, *percent;
    };
    // An unknown kind falls back to the document symbol, and so does a missing transfer, which
    // also reads as going to the phone at 0%.
    const Case cases[] = {
        {TransferInfo{.kind = "apk", .p = 0.29}, "shippingbox.fill", "To phone", "28%"},
        {TransferInfo{.kind = "odd", .p = 0.999, .toFold = false}, "doc.fill", "From phone", "99%"},
        {std::nullopt, "doc.fill", "To phone", "0%"},
    };
    for (const Case& c : cases) {
        m->transfer = c.transfer;
        show([this] { return View(TransferCompact{*m}); }, QSizeF(386, 32));
        EXPECT_EQ(probe("transfer.icon").symbols, QStringList({c.icon})) << c.percent;
        EXPECT_EQ(probe("transfer.way").text, c.way) << c.percent;
        EXPECT_EQ(probe("transfer.percent").text, c.percent) << c.percent;
    }
}

}  // namespace
