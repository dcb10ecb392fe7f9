// What a media player's bus name says about the player.
#pragma once

#include <QString>

inline constexpr char kPlayerNamePrefix[] = "org.mpris.MediaPlayer2.";

bool isPlayerName(const QString& busName);
// The name after the player prefix, without an instance suffix: "vlc" for
// "org.mpris.MediaPlayer2.vlc.instance4242".
QString bundleOf(const QString& busName);
