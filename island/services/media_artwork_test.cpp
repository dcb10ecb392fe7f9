// Artwork addresses of the player fallback: local files and inline data of known picture kinds only.
#include "island/services/media_artwork.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

using namespace ostrel;

namespace {

// Sends a table of addresses through artOfAddress and checks which ones give a picture. The inline
// cases use bytes that encoded() writes with Qt itself, so the PNG and the BMP are both real
// pictures and differ only in kind. The file cases share one cover saved in a temporary directory.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(MediaArtwork, AddressesThatGiveAPicture) {
    QTemporaryDir dir;
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(dir.filePath("cover.png")));
    // Makes "file:cover.png" name a file that does exist from here, so that case fails for its
    // relative form and not for a missing file.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QByteArray png = encoded(image, "PNG");
    // The case over 8 MiB adds 9 MiB of zeros to a valid PNG: the leading bytes are still right,
    // and the length alone, over 12.5 million Base64 characters, gets it refused.
    struct Case {
        const char* name;
        QString address;
        bool picture;
    } cases[] = {
        {"a local file", QUrl::fromLocalFile(dir.filePath("cover.png")).toString(), true},
        {"a local file on localhost", "file://localhost" + dir.filePath("cover.png"), true},
        {"a file on another host", "file://elsewhere" + dir.filePath("cover.png"), false},
        {"a relative file", "file:cover.png", false},
        {"a missing file", QUrl::fromLocalFile(dir.filePath("none.png")).toString(), false},
        {"a web address", "https://example.com/cover.png", false},
        {"inline Base64", "data:image/png;base64," + QString::fromLatin1(png.toBase64()), true},
        {"inline percent-encoded", "data:image/png," + QString::fromLatin1(png.toPercentEncoding()), true},
        {"inline Base64 with a stray mark", "data:image/png;base64,*" + QString::fromLatin1(png.toBase64()),
         false},
        {"inline picture of an unknown kind",
         "data:image/bmp;base64," + QString::fromLatin1(encoded(image, "BMP").toBase64()), false},
        {"inline data over 8 MiB",
         "data:image/png;base64," + QString::fromLatin1((png + QByteArray(9 << 20, '\0')).toBase64()), false},
        {"no address", "", false},
    };
    for (const Case& c : cases) {
        const std::optional<QImage> art = artOfAddress(c.address);
        // EXPECT and not ASSERT, so one failing address does not hide the results of the rest; the
        // name tells which it was.
        EXPECT_EQ(art.has_value(), c.picture) << c.name;
        if (art) {
            // Size is compared only when there is a picture, as the refused cases have none.
            EXPECT_EQ(art->size(), QSize(24, 16)) << c.name;
        }
    }
}

}  // namespace
