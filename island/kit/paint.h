// Inside the painter: the leaf painters and the colour of an element's colour slots.
#pragma once

#include <QPainter>

#include "island/kit/runtime.h"

namespace kit {

// The presented colour in e's four colour slots starting at first.
QColor colorAt(Element& e, size_t first);

void paintShape(Element& e, QPainter& p);
void paintText(Element& e, QPainter& p);
void paintSymbol(Element& e, QPainter& p);
void paintImage(Element& e, QPainter& p);

}  // namespace kit
