// The earbuds face: the device's picture, its name and one battery ring per part that reported.
#pragma once

#include <QString>
#include <QtGlobal>

#include "island/kit/view.h"

namespace ostrel {

class Island;

struct PodsView {
    Island& m;
    operator kit::View() const;  // NOLINT: used where a view goes
};

// One part's ring and its percentage, after the label when there is one.
struct PodLevel {
    QString label;
    qint64 v = 0;
    operator kit::View() const;  // NOLINT
};

// The device's picture from its name, by the first rule that matches.
QString podsPicture(const QString& name);

}  // namespace ostrel
