// The recording canvas of tests: remembers its requests and paints into an image when asked.
#include "island/platform/canvas_window_fake.h"

#include <QPainter>

namespace ostrel {

void RecordingCanvasWindow::open(const QRect& f, unsigned b) {
    frame = f;
    below = b;
    opened = true;
    ++openCount;
}

QImage RecordingCanvasWindow::render() const {
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (paint) {
        QPainter p(&image);
        paint(p);
    }
    return image;
}

}  // namespace ostrel
