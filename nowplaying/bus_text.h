// Text from the phone made safe for the bus: valid UTF-8 without NUL characters.
#pragma once

#include <QString>
#include <string_view>

QString busText(std::string_view bytes);
