// The island's outlines (notch body and floating pill), content height fitting and the content cross-fade.
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <optional>

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

// The body hanging from the notch: 8-point concave shoulders at the top, bottom corners of radius r.
// With bar set, the radius grows with the drawn height instead (12 at the bar height, 30 at 56 below).
QPainterPath notchPath(const QRectF& rect, double r, std::optional<double> bar);
kit::Shape NotchShape(double r, std::optional<double> bar);

// The pill: continuous corners of the smallest of half the width, half the height and 32.
double pillRadius(const QRectF& rect);
kit::Shape PillClip();

// The preference that carries a fitted content's height up; the largest wins.
const kit::PreferenceKey& HKey();

// Measures the natural height of a fitted mode's content into the model's measured heights; heights
// within 20 points of the panel's height are not taken.
kit::View Fit(const kit::View& content, Mode mode, Island& m, double panelHeight);

// The look of content that comes or goes with a mode change: faded out, blurred by 6 and scaled to
// 0.97 about its top centre when displaced.
kit::Transition Soft();

}  // namespace ostrel
