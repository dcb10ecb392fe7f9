// The "macNp" event: its signature, its fields and its small artwork.
#include "island/services/mac_np_out.h"

#include <QBuffer>
#include <QJsonObject>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "island/core/wire.h"
#include "island/model/island.h"

namespace ostrel {

// Turns the model's current item into a "macNp" event, but only when the signature built from it
// differs from the one kept in last_. Position and duration stay out of that signature, so a seek
// alone sends nothing, yet both travel with the next event that goes out. An absent item, or one
// with an empty title, becomes a bare event with an empty title. Artwork is redrawn and encoded
// only once the signature check has passed, which keeps repeated stores cheap.
void MacNPOut::send() {
    const std::optional<NowPlayingInfo>& item = m_.macNP;
    const bool hasArt = item && m_.art;
    // A browser item without an artist is sent with its site as the artist, so the site counts as well.
    const QString artist = !item ? QString() : item->artist.isEmpty() ? item->site : item->artist;
    // With no item the signature is empty and equals the initial last_, so nothing is sent before
    // a first item has been reported.
    const QString signature = !item ? QString()
                                    : QStringList{item->title, artist, item->playing ? "true" : "false",
                                                  item->app, hasArt ? "true" : "false"}
                                          .join(u'|');
    if (signature == last_) return;
    // Recorded ahead of the early return below, so that an empty item is also sent only once.
    last_ = signature;
    if (!item || item->title.isEmpty()) {
        Wire::send(QJsonObject{{"e", "macNp"}, {"title", ""}});
        return;
    }
    QJsonObject event{{"e", "macNp"},     {"title", item->title},     {"artist", artist},
                      {"app", item->app}, {"playing", item->playing}, {"pos", item->pos},
                      {"dur", item->dur}};
    if (hasArt)
        if (const std::optional<QByteArray> jpeg = smallJPEG(*m_.art, 120))
            event["art"] = QString::fromLatin1(jpeg->toBase64());
    Wire::send(event);
}

std::optional<QByteArray> MacNPOut::smallJPEG(const QImage& image, double longest) {
    if (image.width() <= 0 || image.height() <= 0) return std::nullopt;
    // 1200x600 with a longest side of 120 gives 0.1 and so 120x60; 60x40 would give 2, which is
    // capped at 1.
    const double scale = std::min(longest / std::max(image.width(), image.height()), 1.0);
    // The cast cuts fractions off: the height of a 1000x5 image becomes 0.6, then 0, and is raised
    // to 1.
    const QSize size(std::max(1, int(image.width() * scale)), std::max(1, int(image.height() * scale)));
    QImage small(size, QImage::Format_RGB32);
    small.fill(Qt::black);
    {
        // The inner scope ends the painter before the image it paints on is saved.
        QPainter painter(&small);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!small.save(&buffer, "JPEG", 80)) return std::nullopt;
    return bytes;
}

}  // namespace ostrel
