// Pictures from what the model knows: application icons, phone app icons, file icons, the music's
// artwork and the symbols of transfer kinds.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "island/kit/view.h"

namespace ostrel {

class Island;

namespace AppIcon {
// The icon of the installed application with this desktop-entry id, as a 64-point picture of
// 128 × 128 pixels; none for an invalid id or an application that is not installed. Each valid id
// is looked up once per run.
std::optional<QImage> of(const QString& id);
}  // namespace AppIcon

// The icon of a phone app that the host saved as an image file, or a rounded square in its colour.
struct PhoneAppIcon {
    QString path;
    kit::Color color;
    double size = 0;
    operator kit::View() const;  // NOLINT: used where a view goes

    // The picture in the file; none when it is not a readable image. A failed path is tried again
    // at most once a second.
    static std::optional<QImage> image(const QString& path);
};

// A file's icon: the icon theme's picture for its type (judged by its name, cached per type), else a
// plain page; size points square.
struct FileIcon {
    QString path;
    double size = 0;
    operator kit::View() const;  // NOLINT: used where a view goes
};

// The artwork of what is playing, else the Mac player's icon, else a music note; clipped to a
// rounded rectangle of size high and width (or size) wide.
kit::View ArtView(Island& m, double size, double radius, std::optional<double> width = std::nullopt);

// The symbol of a transfer kind.
QString kindIcon(const QString& kind);

}  // namespace ostrel
