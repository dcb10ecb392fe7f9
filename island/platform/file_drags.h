// Drags in other programs: who offers a drag and what, and the left button and pointer meanwhile.
#pragma once

#include <QPointF>
#include <QStringList>
#include <functional>
#include <memory>

namespace ostrel {

class FileDrags {
public:
    virtual ~FileDrags() = default;

    // Grows by one whenever the drag offer changes hands (a new drag starts or an old one ends).
    virtual quint64 changeCount() = 0;
    // The types the current drag offers, as MIME names; files come as "text/uri-list".
    virtual QStringList types() = 0;

    // On the main thread, also while another program holds the pointer: the left button went down,
    // the pointer moved with it held (global point in Qt's coordinates, points), the button came up.
    std::function<void()> onPress;
    std::function<void(QPointF)> onDrag;
    std::function<void()> onRelease;
};

// X11: XFixes owner changes of XdndSelection and the owner's type list, XInput2 raw button and motion
// events, the pointer read at most 60 times a second. Without X11 it logs once and stays silent.
std::unique_ptr<FileDrags> makeFileDrags();

}  // namespace ostrel
