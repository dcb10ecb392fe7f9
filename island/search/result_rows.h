// The search panel's result rows with the highlight that slides to the selected one.
#pragma once

#include <QList>

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

// One 40-point row per result; the pointer selects a row and a click runs it.
kit::View ResultRows(Island& m, const QList<Row>& rows);

}  // namespace ostrel
