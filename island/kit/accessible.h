// What assistive technologies learn of a stage, and the host widget's answer to them through Qt's
// accessibility interfaces (AT-SPI on Linux).
#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "island/kit/stage.h"

namespace kit {

struct AccessibleItem {
    enum class Role { text, button };
    Role role = Role::text;
    QString name;
    QString value;
    QRectF frame;  // in stage points
};

// In drawing order: each labelled view, each button or tappable view (named by its label, else by the
// texts inside it) and each other text. Leaving views are not read.
std::vector<AccessibleItem> accessibleItems(Stage& stage);

// Lets every HostWidget answer for the views it draws; the widget does it when it is made.
void installAccessibility();

}  // namespace kit
