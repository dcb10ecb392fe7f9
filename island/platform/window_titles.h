// The titles of an application's top-level windows, as the window system shows them.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace ostrel {

class WindowTitles {
public:
    virtual ~WindowTitles() = default;
    // From one worker thread only. The windows of the process when pid > 0, else those whose class
    // is appClass ignoring case; at most 64 of them, each title cut at 1 KiB. Windows that have not
    // answered when `seconds` have passed are left out.
    virtual QStringList of(qint64 pid, const QString& appClass, double seconds) = 0;
};

// The X11 windows on $DISPLAY over a connection of the caller's thread; without a display, nothing.
std::unique_ptr<WindowTitles> makeWindowTitles();

}  // namespace ostrel
