// Desktop entries by id: where an application's entry file is, its keys, and its command line.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace ostrel {

// The XDG data folders, the user's own first: $XDG_DATA_HOME (or ~/.local/share), then $XDG_DATA_DIRS.
QStringList xdgDataDirs();

// The first "<id>.desktop" in the application folders of $XDG_DATA_HOME, then of $XDG_DATA_DIRS;
// empty when the id is not a valid desktop-entry id or no folder has it.
QString desktopEntryPath(const QString& desktopId);

// The ids of every "<id>.desktop" in those application folders, each once, in the order of the folders.
QStringList desktopEntryIds();

// The keys of the [Desktop Entry] group of an entry file of at most 64 KiB, values unescaped as
// string values ("\s", "\n", "\t", "\r", "\\"); the first of a repeated key wins. Empty when unreadable.
QHash<QString, QString> desktopEntryKeys(const QString& path);

// An Exec value (as desktopEntryKeys gives it) split into the program and its arguments by the
// desktop entry quoting rules, field codes removed and "%%" read as "%". None when it is empty or
// malformed: an open quote, a lone "%" or an unknown field code.
std::optional<QStringList> execArguments(const QString& exec);

}  // namespace ostrel
