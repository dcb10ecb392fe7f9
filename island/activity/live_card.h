// The large card of one live activity: badge, app and title, live value, detail, track and buttons.
#pragma once

#include <QString>

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

// A tap on the card opens the app on the phone; its buttons hand an action back or dismiss it.
kit::View LiveCard(Island& m, const LiveInfo& a);

// Asks the host to open the activity's app on the phone.
void openLiveApp(const LiveInfo& a);

// User-perceived characters (grapheme clusters) of a text.
int characterCount(const QString& text);

}  // namespace ostrel
