// Files handed to the host for the phone.
#pragma once

#include <QList>
#include <QUrl>

namespace ostrel {

// Writes {"e":"send","paths":[…]} with the files' paths in order; returns whether it was written.
bool sendFiles(const QList<QUrl>& files);

}  // namespace ostrel
