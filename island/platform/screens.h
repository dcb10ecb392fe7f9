// The connected screens, in the desktop's order, and word when they change.
#pragma once

#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace ostrel {

struct ScreenInfo {
    QString id;                                      // the RandR output id in decimal, "" when unknown
    QString name;                                    // what the user calls the screen
    QRectF frame;                                    // global, Qt's top-left coordinates, in points
    double topInset = 0;                             // height of a camera notch; 0 on every Linux screen
    double leftAreaWidth = -1, rightAreaWidth = -1;  // menu-bar areas beside a notch; -1 when absent
    double barThickness = 0;                         // the desktop's top bar, 0 when there is none
};

class Screens {
public:
    virtual ~Screens() = default;
    virtual std::vector<ScreenInfo> list() = 0;
    // Called once per turn of the event loop after any number of changes.
    std::function<void()> onChange;
};

// QScreen with RandR output ids, and the top strut of docked bars.
std::unique_ptr<Screens> makeScreens();

// For tests and demo renders: a fixed list, changed by hand.
class FixedScreens : public Screens {
public:
    explicit FixedScreens(std::vector<ScreenInfo> screens) : screens_(std::move(screens)) {}
    std::vector<ScreenInfo> list() override { return screens_; }
    void set(std::vector<ScreenInfo> screens) {
        screens_ = std::move(screens);
        if (onChange) onChange();
    }

private:
    std::vector<ScreenInfo> screens_;
};

}  // namespace ostrel
