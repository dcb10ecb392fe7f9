// The island's panel: which screen it is on, where it hangs, hover tracking, click-through,
// dismissal by clicks and Escape elsewhere, and keyboard focus.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

#include "island/core/records.h"
#include "island/core/time_source.h"
#include "island/platform/panel_window.h"
#include "island/platform/raw_input.h"
#include "island/platform/screens.h"

class QWidget;

namespace ostrel {

class Island;

class Panel {
public:
    struct Parts {
        std::unique_ptr<PanelWindow> window;
        std::unique_ptr<Screens> screens;
        std::unique_ptr<RawInput> rawInput;  // may be null
        std::function<QPointF()> pointer;    // global pointer, Qt coordinates
    };

    Panel(Island& model, QSizeF size, Parts parts);
    ~Panel();

    // The one panel of the process, once start-up has built it; null before.
    static Panel* shared;
    // "PELLORAN_PILL_TEST" is "1": the pill look on a notched screen, hanging below the notch.
    static bool pillTest();

    void build();
    void rescreen();
    void track();
    void takeKeys(bool on);
    // A click in the island's own window at a global point (Qt coordinates); true when it dismissed
    // and must be swallowed.
    bool ownClick(QPointF globalQt);
    // Escape typed into the island; true when it dismissed and must not reach a text field.
    bool ownEscape();
    // Routes the content widget's own clicks and Escape through ownClick and ownEscape first.
    void watchOwnInput(QWidget* content);

    // Everything below is in the bottom-left global coordinates of the island's rules.
    std::optional<ScreenInfo> screen() const { return screen_; }
    QRectF screenFrame() const;
    // The first screen's frame in Qt's coordinates (empty without a screen): the host's origin.
    QRectF primaryFrame() const;
    // The island's hit rectangle, with room for the satellites when bubbles is set.
    QRectF zone(bool bubbles) const;
    PanelWindow& window() { return *parts_.window; }

private:
    ScreenInfo pick(const std::vector<ScreenInfo>& list) const;
    void measure();
    void place();
    QRectF zoneFor(Mode mode, QSizeF size, qsizetype bubbleCount) const;
    double lift() const;

    Island& model_;
    QSizeF size_;
    Parts parts_;
    bool built_ = false;
    std::optional<ScreenInfo> screen_;
    std::vector<ScreenInfo> screens_;
    TimerHandle ticker_;

    bool wantsKeys_ = false;
    std::optional<double> enterAt_, leaveAt_;
    double openedAt_ = -1e18;
    std::optional<bool> lastIgnore_;
    Mode lastMode_ = Mode::idle;
    bool parked_ = false;
};

}  // namespace ostrel
