// Draws the morph's layer tree with QPainter as it shows at one moment, in the canvas window's
// top-left points; the tree itself is in bottom-left points of a canvas `height` points high.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QRegion>

#include "island/panel/morph_layer.h"

namespace ostrel {

void paintLayers(QPainter& p, const Layer& root, double now, double height);
// What painting the tree at now touches, shadows included (window points).
QRectF paintedBounds(const Layer& root, double now, double height);
// The shapes the tree draws, without shadows (window points).
QRegion drawnArea(const Layer& root, double now, double height);

}  // namespace ostrel
