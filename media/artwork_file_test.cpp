// Artwork addresses: only local regular files and inline data holding an image are read.
#include "media/artwork_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Exercises readArtwork through real files in a temporary directory and through inline data. Each
// sample is a recognisable image start followed by filler, so the tests cover recognition and
// unchanged bytes, not decoding. The fixture's write stores a sample and returns its file address,
// which goes straight into readArtwork. The inline tests touch no files and do without the
// fixture.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'p');
const QByteArray kJpeg = QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(40, 'j');
// The explicit length of 16 is needed because of the zero bytes: without it the array would end
// after five bytes and lack the WEBP mark.
const QByteArray kWebp = QByteArray("RIFF\x20\0\0\0WEBPVP8 ", 16) + QByteArray(20, 'w');
const QByteArray kGif = QByteArray("GIF89a") + QByteArray(20, 'g');

class ArtworkFile : public ::testing::Test {
protected:
    // The file is closed, and so flushed, when the function returns, before a test reads the
    // address. EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a
    // value.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(path).toString();
    }
    // Each test gets its own directory, removed with the fixture.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ArtworkFile, ReadsTheFourImageKindsFromFiles) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString mime;
    } cases[] = {{"a.png", kPng, "image/png"},
                 {"a.jpg", kJpeg, "image/jpeg"},
                 {"a.webp", kWebp, "image/webp"},
                 {"a gif", kGif, "image/gif"}};  // the blank arrives percent-encoded
    for (const auto& c : cases) {
        Artwork art = readArtwork(write(c.name, c.bytes));
        EXPECT_EQ(art.bytes, c.bytes) << c.name;
        EXPECT_EQ(art.mime, c.mime) << c.name;
    }
}

TEST_F(ArtworkFile, RefusesWhatIsNotALocalImageFile) {
    // This image is acceptable by itself, so the link, the foreign host and the bare path built on
    // it can only be refused for their form.
    const QString png = write("cover.png", kPng);
    const QString pngPath = QUrl(png).toLocalFile();
    const QString link = dir.filePath("link.png");
    ASSERT_TRUE(QFile::link(pngPath, link));
    const QString fifo = dir.filePath("fifo.png");
    // Nobody opens the writing end, so a blocking open would hang the test here.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray big = kPng;
    // The PNG start is kept and the size is 8388609, so the size alone is the reason to refuse it.
    big.resize(kMaxArtworkBytes + 1, 'x');

    const QString refused[] = {
        write("cover.txt", "not an image at all"),
        write("empty.png", ""),
        write("big.png", big),
        QUrl::fromLocalFile(link).toString(),  // a link, even to an image
        QUrl::fromLocalFile(fifo).toString(),  // must not block either
        QUrl::fromLocalFile(dir.path()).toString(),
        QUrl::fromLocalFile(dir.filePath("missing.png")).toString(),
        "file://elsewhere" + pngPath,
        "http://127.0.0.1:1/cover.png",
        "https://example.invalid/cover.png",
        pngPath,  // a bare path is not an address
        "",
    };
    for (const QString& address : refused)
        EXPECT_TRUE(readArtwork(address).bytes.isEmpty()) << address.toStdString();

    // The other side of the limit: exactly 8388608 bytes must still be read, so the size
    // comparison has to include the limit.
    QByteArray largest = kPng;
    largest.resize(kMaxArtworkBytes, 'x');
    EXPECT_EQ(readArtwork(write("largest.png", largest)).bytes.size(), kMaxArtworkBytes);
}

TEST(ArtworkData, ReadsInlineImagesOnly) {
    Artwork art = readArtwork("data:image/png;base64," + QString::fromLatin1(kPng.toBase64()));
    EXPECT_EQ(art.bytes, kPng);
    EXPECT_EQ(art.mime, "image/png");
    // The type comes from the bytes, not from what the address claims.
    EXPECT_EQ(readArtwork("data:text/plain;base64," + QString::fromLatin1(kGif.toBase64())).mime,
              "image/gif");
    // Neither a type nor ";base64" stands before the comma, so the payload is percent-decoded:
    // %FF%D8%FF%E0 gives the first four bytes back.
    EXPECT_EQ(readArtwork("data:," + QString::fromLatin1(kJpeg.toPercentEncoding())).bytes, kJpeg);

    // One case for each way to fail: characters outside the base64 alphabet, valid base64 that
    // holds no image, and an address without a comma.
    const QString refused[] = {
        "data:image/png;base64,%%%notbase64",
        "data:image/png;base64," + QString::fromLatin1(QByteArray("plain text").toBase64()),
        "data:image/png;base64",
    };
    for (const QString& address : refused)
        EXPECT_TRUE(readArtwork(address).bytes.isEmpty()) << address.toStdString();
}
