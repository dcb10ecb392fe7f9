// The glance face and its gauges.
#include "island/activity/glance_view.h"

#include <QDateTime>
#include <QRegularExpression>

#include "island/blocks/ring.h"
#include "island/core/format.h"
#include "island/core/power_state.h"
#include "island/core/theme.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

namespace {

// shelfHint returns this text as it stands when the shelf is empty and otherwise repeats its
// wording in lower case after the count, so a change to the gesture or the shortcut has to be made
// in both.
const QString searchHint = QStringLiteral("Pull down or \u2325Space to search");

View hint(const QString& text) {
    return Text(text).font(Font::system(11.5)).foreground(Color::white(1, 0.5)).tag("glance.hint");
}

View linkLine(const FoldInfo& fold) {
    // The dot follows home alone, while linkText lets word win over it. A fold with a word but
    // home false therefore shows that word beside the amber dot.
    const Color dot = fold.home ? Color::from(good) : Color::rgb(0.95, 0.75, 0.43);
    return HStack({Fill(Shape::circle(), dot).frame(6, 6).tag("glance.dot"),
                   Text(linkText(fold)).font(Font::system(12.5, Font::semibold)).tag("glance.link")},
                  6, VAlign::center);
}

// The time in the locale's short format, current on every minute while the face shows.
View timeOfDay() {
    return TimelineView(Schedule::aligned(60), [](double now) {
        // The schedule hands over seconds as a double. Multiplying before the cast keeps the
        // fraction as milliseconds: 90.5 becomes 90500.
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64(now * 1000));
        return Text(clockTime(at.time()))
            .font(Font::system(15, Font::semibold, FontDesign::rounded).monoDigits())
            .tag("glance.time");
    });
}

QString shelfHint(qsizetype files) {
    // An empty shelf drops the count, so the line never reads "0 on the shelf".
    if (files < 1) return searchHint;
    return QString::number(files) + QStringLiteral(" on the shelf \u00B7 pull down or \u2325Space to search");
}

}  // namespace

QString clockTime(const QTime& time, const QLocale& locale) {
    // Matches a colon or dot followed by one or two s, so "HH:mm:ss" becomes "HH:mm" and "h:mm:ss
    // AP" keeps its AP. A format without seconds passes through unchanged. Being static, the
    // pattern is built once.
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?"));
    return locale.toString(time, locale.timeFormat(QLocale::ShortFormat).remove(seconds));
}

QString linkText(const FoldInfo& fold) {
    // The order decides: a word hides both other fields, and home hides net. "On LTE data" thus
    // needs an empty word, home false and net "LTE".
    if (!fold.word.isEmpty()) return fold.word;
    if (fold.home) return QStringLiteral("Same Wi-Fi");
    if (!fold.net.isEmpty()) return QStringLiteral("On ") + fold.net + QStringLiteral(" data");
    return QStringLiteral("Away");
}

Gauge::operator View() const {
    // Charging overrides a low level: 21 gives the accent, 20 gives bad, and 15 on the charger
    // gives the accent again.
    const Color arc = Color::from(v > 20 || charging ? accent : bad);
    // A missing reading of -1 is raised to 0 so that the ring gets no negative fraction; 64
    // becomes 0.64. The cast comes before the division, which would otherwise cut every level
    // below 100 to 0.
    const View ring = ZStack({View(Ring{double(std::max<qint64>(v, 0)) / 100, 4, Color::white(1, 0.14), arc}),
                              Symbol(charging ? QStringLiteral("bolt.fill") : icon)
                                  .font(Font::system(11, Font::semibold))
                                  .foreground(Color::white(1, 0.85))
                                  .tag("gauge.icon")})
                          .frame(38, 38)
                          .tag("gauge.ring");
    // Zero is a real reading and shows as a percentage; a negative one shows an en dash.
    const QString value = v >= 0 ? percent(v) : QStringLiteral("\u2013");
    const View text =
        VStack({Text(value)
                    .font(Font::system(15, Font::semibold, FontDesign::rounded).monoDigits())
                    .tag("gauge.value"),
                Text(label).font(Font::system(10.5)).foreground(Color::white(1, 0.5)).lineLimit(1)},
               1, HAlign::leading);
    return HStack({ring, text}, 9, VAlign::center);
}

GlanceView::operator View() const {
    const FoldInfo& fold = m.fold;
    const qint64 macBattery = m.macBattery;
    std::vector<View> row;
    if (!macOnly)
        row.push_back(View(Gauge{fold.model, fold.battery, fold.charging, QStringLiteral("iphone.gen3")})
                          .tag("glance.phone"));
    // Beside the phone this gauge stays even without a reading, showing the dash. In the Mac-only
    // edition a negative level leaves it out, and the time and hint stand alone.
    if (!macOnly || macBattery >= 0)
        row.push_back(View(Gauge{QStringLiteral("This Mac"), macBattery, power::lastAC,
                                 QStringLiteral("laptopcomputer")})
                          .tag("glance.mac"));
    if (macOnly)
        row.push_back(VStack({timeOfDay(), hint(shelfHint(m.shelf->size()))}, 3, HAlign::leading));
    else
        row.push_back(VStack({linkLine(fold), hint(searchHint)}, 3, HAlign::leading));
    // Held to the leading edge by its frame rather than a trailing spacer, whose 16 points of spacing
    // would make the hint wrap in fonts a little wider than the design's.
    Frame leading;
    leading.maxWidth = infinity;
    leading.alignment = Alignment::leading;
    return HStack(std::move(row), 16, VAlign::center).frame(leading).padding(horizontal, 22);
}

}  // namespace ostrel
