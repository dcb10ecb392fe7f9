// The glance: the phone's and the computer's battery gauges and how the phone is linked, or in the
// Mac-only edition the time and the shelf, with the hint how to search.
#pragma once

#include <QLocale>
#include <QString>
#include <QTime>
#include <QtGlobal>

#include "island/kit/view.h"

namespace ostrel {

class Island;
struct FoldInfo;

struct GlanceView {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes
};

// One device's battery: a ring with the device's symbol (the bolt while charging), the level and a label.
struct Gauge {
    QString label;
    qint64 v = -1;  // negative: no reading
    bool charging = false;
    QString icon;
    operator kit::View() const;  // NOLINT
};

// How the phone is linked, in the words of the first rule that applies.
QString linkText(const FoldInfo& fold);

// The hours and minutes of a time in the locale's short style, without the seconds some locales add.
QString clockTime(const QTime& time, const QLocale& locale = QLocale());

}  // namespace ostrel
