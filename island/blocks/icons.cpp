// Application and phone app icons with their caches, the artwork view and the transfer symbols.
#include "island/blocks/icons.h"

#include <QHash>
#include <QMimeDatabase>
#include <QPainter>

#include "island/core/time_source.h"
#include "island/model/island.h"
#include "island/platform/desktop_apps.h"

namespace ostrel {

using namespace kit;

namespace {

// Redrawn once into a double-density bitmap so that redraws never scale the original again.
QImage reduced(const QImage& icon) {
    QImage bitmap(128, 128, QImage::Format_ARGB32_Premultiplied);
    // A QImage is null when its memory could not be had; the icon is then used at its own size.
    if (bitmap.isNull()) return icon;
    bitmap.fill(Qt::transparent);
    {
        // The block ends the painter before the bitmap is changed further and returned.
        QPainter p(&bitmap);
        // Source mode writes the icon's pixels with their own alpha instead of blending them over
        // the fill.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The target is always the full square, so an icon that is not square is stretched to it.
        p.drawImage(QRectF(0, 0, 128, 128), icon);
    }
    // Set only after drawing: with a ratio of 2 already in place, the painter would take the
    // 128-wide rectangle as 256 pixels and a quarter of the icon would fill the bitmap.
    bitmap.setDevicePixelRatio(2);
    return bitmap;
}

// Limits the loaded pictures and the failed paths separately.
constexpr qsizetype phoneCacheLimit = 256;
constexpr double retryAfter = 1;  // seconds before a failed path is read again

}  // namespace

std::optional<QImage> AppIcon::of(const QString& id) {
    if (!validDesktopId(id)) return std::nullopt;
    // Misses are kept as well as pictures, and nothing is ever removed: an application installed
    // after its id was first asked for stays without an icon until the next run.
    static QHash<QString, std::optional<QImage>> cache;
    if (auto it = cache.constFind(id); it != cache.constEnd()) return *it;
    std::optional<QImage> icon = desktopApps().icon(id);
    if (icon && !icon->isNull())
        icon = reduced(*icon);
    else
        icon = std::nullopt;
    cache.insert(id, icon);
    return icon;
}

std::optional<QImage> PhoneAppIcon::image(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    static QHash<QString, QImage> cache;
    static QHash<QString, double> failedAt;
    if (auto it = cache.constFind(path); it != cache.constEnd()) return *it;
    const double now = timeSource().monotonic();
    // A path that failed at 10.0 gives none at 10.9 without touching the file, and is read again
    // from 11.0 on.
    if (auto it = failedAt.constFind(path); it != failedAt.constEnd() && now - *it < retryAfter)
        return std::nullopt;
    std::optional<QImage> loaded = readImageFile(path);
    if (!loaded) {
        // Dropping all failures at the limit costs no more than an early second read of some
        // paths.
        if (failedAt.size() >= phoneCacheLimit) failedAt.clear();
        failedAt.insert(path, now);
        return std::nullopt;
    }
    failedAt.remove(path);
    // Bounded: the host names a new file per app, so a full cache starts over rather than grow.
    if (cache.size() >= phoneCacheLimit) cache.clear();
    // Keyed by path alone: a file rewritten under the same name keeps showing its old picture
    // until the cache starts over.
    cache.insert(path, *loaded);
    return loaded;
}

PhoneAppIcon::operator View() const {
    if (const auto picture = image(path)) return Image(*picture, ImageFit::stretch).frame(size, size);
    return Fill(Shape::roundedRectangle(0.27 * size, CornerStyle::continuous), color).frame(size, size);
}

FileIcon::operator View() const {
    static const QMimeDatabase types;
    static QHash<QString, std::optional<QImage>> cache;
    // Matching by extension takes the type from the name, so the file is not opened and need not
    // exist.
    const QString type = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    auto it = cache.constFind(type);
    if (it == cache.constEnd()) {
        // The first file of a type settles the icon for every later file of that type; a failed
        // lookup is kept too and leads to the plain page.
        std::optional<QImage> icon = fileTypeIcon(path);
        it = cache.insert(type, icon && !icon->isNull() ? std::optional(reduced(*icon)) : std::nullopt);
    }
    if (*it) return Image(**it, ImageFit::fit).frame(size, size);
    return Symbol(QStringLiteral("doc.fill"))
        .font(Font::system(0.8 * size))
        .foreground(Color::white(0.85))
        .frame(size, size);
}

View ArtView(Island& m, double size, double radius, std::optional<double> width) {
    const auto diagonal = [](double from, double to) {
        return Gradient::linear({Color::white(from), Color::white(to)}, UnitPoint::topLeading,
                                UnitPoint::bottomTrailing);
    };
    std::vector<View> layers;
    const std::optional<NowPlayingInfo> playing = m.playing();
    // Declared out here because the condition below assigns it. The application is looked up only
    // when there is no cover and the source is the Mac.
    std::optional<QImage> appIcon;
    if (const std::optional<QImage> cover = m.cover()) {
        layers.push_back(Image(*cover, ImageFit::fill));
    } else if (playing && playing->source == QLatin1String("mac") && (appIcon = AppIcon::of(playing->pkg))) {
        layers.push_back(Fill(Shape::rectangle(), diagonal(0.22, 0.12)));
        // The icon leaves a margin of the gradient around it: at size 40 it is 28.8 wide, with 5.6
        // free on each side.
        layers.push_back(Image(*appIcon, ImageFit::stretch).frame(0.72 * size, 0.72 * size));
    } else {
        layers.push_back(Fill(Shape::rectangle(), diagonal(0.24, 0.13)));
        layers.push_back(Symbol(QStringLiteral("music.note"))
                             .font(Font::system(0.4 * size, Font::medium))
                             .foreground(Color::white(1, 0.5)));
    }
    // The frame comes before the clip, so a cover that fills beyond the box is cut to the box and
    // its rounded corners.
    return ZStack(std::move(layers))
        .frame(width.value_or(size), size)
        .clipShape(Shape::roundedRectangle(radius, CornerStyle::continuous));
}

// The comparison is exact and respects case; an unknown or empty kind gets the document symbol.
QString kindIcon(const QString& kind) {
    if (kind == QLatin1String("image")) return QStringLiteral("photo");
    if (kind == QLatin1String("apk")) return QStringLiteral("shippingbox.fill");
    if (kind == QLatin1String("link")) return QStringLiteral("link");
    if (kind == QLatin1String("text")) return QStringLiteral("text.alignleft");
    return QStringLiteral("doc.fill");
}

}  // namespace ostrel
