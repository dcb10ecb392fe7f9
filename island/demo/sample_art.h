// The two sample pictures of the music scenes: the album cover and a frame of the playing video.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace ostrel {

// Each draws into the rectangle (in y-down painter coordinates) and returns true.
bool coverArt(QPainter& p, const QRectF& rect);
bool videoFrameArt(QPainter& p, const QRectF& rect);

// The pictures at their sample sizes: the cover 300 × 300, the video frame 480 × 270.
QImage sampleCover();
QImage sampleVideoFrame();

}  // namespace ostrel
