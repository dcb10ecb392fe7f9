// For tests: host messages written as JSON text.
#pragma once

#include <QJsonDocument>

#include "island/core/wire.h"

namespace ostrel {

// The object the text holds; an empty message when it holds none.
inline Message hostMessage(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

}  // namespace ostrel
