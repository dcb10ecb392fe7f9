// The setup cards, one function per step, each the whole content stack of its card.
#pragma once

#include "island/setup/setup_card.h"

namespace ostrel {

// Pairing: greeting, the app's QR code, the app already there, and what to check when the Mac is
// not found.
kit::View wakeCard(const Card& c);
kit::View codeCard(const Card& c);
kit::View haveCard(const Card& c);
kit::View lostCard(const Card& c);
// The number check and its refusal.
kit::View sameCard(const Card& c);
kit::View declinedCard(const Card& c);
// The phone's permissions and the island's look.
kit::View switchesCard(const Card& c);
kit::View lookCard(const Card& c);
// The trust the volume keys need.
kit::View accessCard(const Card& c);
// Wireless debugging: the offer, the QR code and the typed code.
kit::View liveCard(const Card& c);
kit::View adbCard(const Card& c);
kit::View digitsCard(const Card& c);
// The live screen ready, and the last card with its demo note.
kit::View readyCard(const Card& c);
kit::View doneCard(const Card& c);

}  // namespace ostrel
