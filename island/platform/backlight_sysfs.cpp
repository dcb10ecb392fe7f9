// The backlight read from /sys/class/backlight: the preferred device, its brightness and maximum.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>

#include "island/platform/backlight.h"

namespace ostrel {

namespace {

// A non-negative whole number alone on its line; nothing for anything else.
std::optional<qint64> numberIn(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    bool ok = false;
    // At most 32 bytes are read, and trimming drops the line's end: "120\n" gives 120, while
    // "bright" or an empty file leaves ok false.
    qint64 value = file.read(32).trimmed().toLongLong(&ok);
    if (!ok || value < 0) return std::nullopt;
    return value;
}

// Lower is preferred; devices of another type are no screen backlight we know.
int rank(const QString& folder) {
    QFile file(folder + QStringLiteral("/type"));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray type = file.read(32).trimmed();
    if (type == "firmware") return 0;
    if (type == "platform") return 1;
    if (type == "raw") return 2;
    return -1;
}

}  // namespace

Backlight::Backlight(std::unique_ptr<Writer> writer, QString folder)
    : writer_(std::move(writer)), folder_(std::move(folder)) {}

std::optional<Backlight::Device> Backlight::device() const {
    std::optional<Device> best;
    // One past the worst rank, so the first usable device of a known type is taken.
    int bestRank = 3;
    // Sorted by name, so that among devices of one type the choice does not depend on the folder's
    // own order.
    const QStringList names = QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString path = folder_ + '/' + name;
        const int r = rank(path);
        // An equal rank is passed over too, which leaves the first name of a type in place.
        if (r < 0 || r >= bestRank) continue;
        std::optional<qint64> brightness = numberIn(path + QStringLiteral("/brightness"));
        std::optional<qint64> maximum = numberIn(path + QStringLiteral("/max_brightness"));
        // level() divides by the maximum, so 0 must not get through. Skipping before bestRank
        // changes lets an unreadable firmware device give way to a readable raw one.
        if (!brightness || !maximum || *maximum == 0) continue;
        // Capped at the maximum, which keeps level() within 0 to 1.
        best = Device{name, std::min(*brightness, *maximum), *maximum};
        bestRank = r;
    }
    return best;
}

bool Backlight::works() {
    return device() && writer_->available();
}

double Backlight::level() {
    std::optional<Device> d = device();
    return d ? double(d->brightness) / double(d->maximum) : 0;
}

void Backlight::setLevel(double level) {
    // std::clamp passes NaN through, and rounding that to an integer has no defined result.
    if (!std::isfinite(level)) return;
    std::optional<Device> d = device();
    if (!d) return;
    // With a maximum of 480, 0.3 gives 144 and 1.7 is clamped to give 480.
    writer_->write(d->name, quint32(std::llround(std::clamp(level, 0.0, 1.0) * double(d->maximum))));
}

}  // namespace ostrel
