// Picture files: only regular, bounded files decode, scaled to cover their frame; nothing blocks.
#include "island/platform/picture_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ostrel {
namespace {

class PictureFileTest : public ::testing::Test {
protected:
    QString png(const QString& name, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PictureFileTest, ALargePictureIsDecodedJustLargeEnoughToCoverTheFrame) {
    const struct {
        int w, h;
        QSize want;
    } cases[] = {
        {400, 300, {168, 126}},   // the width decides
        {300, 600, {168, 336}},   // the width decides for a tall one too
        {1000, 200, {560, 112}},  // a wide one: the height decides
        {100, 50, {100, 50}},     // a small one keeps its size
    };
    for (const auto& c : cases) {
        const std::optional<QImage> got = readPictureCovering(png("p.png", c.w, c.h), {168, 112}, 1 << 20);
        ASSERT_TRUE(got) << c.w << "x" << c.h;
        EXPECT_EQ(got->size(), c.want) << c.w << "x" << c.h;
    }
}

TEST_F(PictureFileTest, AnythingButABoundedRegularPictureFileIsRefusedWithoutBlocking) {
    const QString fifo = dir.filePath("fifo.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = png("big.png", 200, 200);
    const struct {
        QString path;
        bool candidate;
    } cases[] = {
        {fifo, false},                            // no writer ever comes: an open that waited would hang
        {file("empty.png", {}), false},           //
        {dir.path(), false},                      // a folder
        {dir.filePath("missing.png"), false},     //
        {file("notes.txt", "some text"), false},  // no image format claims it
        {png("line.png", 1, 50), true},           // one pixel wide: only the decoding refuses it
        {big, true},                              // more bytes than allowed below
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pictureCandidate(c.path, 1 << 20), c.candidate) << c.path.toStdString();
        const qint64 cap = c.path == big ? QFileInfo(big).size() - 1 : 1 << 20;
        EXPECT_FALSE(readPictureCovering(c.path, {168, 112}, cap)) << c.path.toStdString();
    }
}

}  // namespace
}  // namespace ostrel
