// The earbuds face.
#include "island/activity/pods_view.h"

#include "island/blocks/ring.h"
#include "island/core/format.h"
#include "island/core/theme.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

// Turns the island's earbuds record into one row: a picture chosen from the device's name, then
// that name above its battery levels. PodsView copies the record out of the model, picks the
// symbol through podsPicture and builds a PodLevel for each part that reported. A PodLevel draws
// its own ring and text, so the row only decides which parts appear and in what order.
QString podsPicture(const QString& name) {
    // Plain substrings, in this order: "pro" wins over a brand named after it.
    static const std::pair<const char*, const char*> rules[] = {
        {"max", "airpodsmax"}, {"pro", "airpodspro"}, {"airpods", "airpods"}, {"beats", "beats.headphones"}};
    // The rules are written in lower case, so the name is lowered first and "AIRPODS" still
    // matches.
    const QString lower = name.toLower();
    for (const auto& [part, picture] : rules)
        if (lower.contains(QLatin1String(part))) return QLatin1String(picture);
    return QStringLiteral("headphones");
}

PodLevel::operator View() const {
    // 21 is the first good level; 20 still draws in the bad colour.
    const Color color = Color::from(v < 21 ? bad : good);
    const QString text = label.isEmpty() ? percent(v) : label + QLatin1Char(' ') + percent(v);
    // The ring takes a fraction, so 55 becomes 0.55. Without the cast, integer division would turn
    // every level below 100 into 0.
    return HStack({View(Ring{double(v) / 100, 3, Color::white(1, 0.15), color}).frame(18, 18).tag("pod.ring"),
                   Text(text)
                       .font(Font::system(11.5, Font::medium).monoDigits())
                       .foreground(Color::white(1, 0.75))
                       .tag("pod.text")},
                  5, VAlign::center);
}

PodsView::operator View() const {
    // With no record the defaults stand in: an empty name, the plain headphones and "Connected".
    const PodsInfo pods = m.pods ? *m.pods : PodsInfo{};
    std::vector<View> levels;
    auto add = [&](const QString& label, qint64 v, const char* tag) {
        // A negative level means the part did not report. 0 is a real reading and keeps its ring.
        if (v >= 0) levels.push_back(View(PodLevel{label, v}).tag(QLatin1String(tag)));
    };
    add(QString(), pods.single, "pods.single");
    add(QStringLiteral("L"), pods.left, "pods.left");
    add(QStringLiteral("R"), pods.right, "pods.right");
    add(QStringLiteral("Case"), pods.case_, "pods.case");
    // The case alone does not say the buds are there.
    if (pods.left < 0 && pods.right < 0 && pods.single < 0)
        levels.push_back(Text(QStringLiteral("Connected"))
                             .font(Font::system(12))
                             .foreground(Color::white(1, 0.6))
                             .tag("pods.connected"));
    const View picture = Symbol(podsPicture(pods.name))
                             .font(Font::system(40))
                             .foreground(Color::white())
                             .symbolBounce(pods.stamp)
                             .frame(64, unset)
                             .tag("pods.picture");
    const View text =
        VStack({Text(pods.name).font(Font::system(15, Font::semibold)).lineLimit(1).tag("pods.name"),
                HStack(std::move(levels), 14, VAlign::center)},
               8, HAlign::leading);
    return HStack({picture, text, Spacer(0)}, 16, VAlign::center).padding(horizontal, 22);
}

}  // namespace ostrel
