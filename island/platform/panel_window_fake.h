// For tests: a panel window that records what was asked of it.
#pragma once

#include <QRect>

#include "island/platform/panel_window.h"

namespace ostrel {

// Keeps the last frame, click-through state and key state it was given in public fields for a test
// to read. It has no native window: the id is 0 and cuts to a picture are ignored.
class RecordingPanelWindow : public PanelWindow {
public:
    void place(const QRect& f) override { frame = f; }
    void orderFront() override { ++frontCount; }
    void setClickThrough(bool through) override {
        clickThrough = through;
        ++clickThroughWrites;
    }
    void takeKeys() override { hasKeys = true; }
    void giveBackKeys() override { hasKeys = false; }
    bool cutsToPicture() const override { return false; }
    void cutTo(const QImage&) override {}
    unsigned windowId() const override { return 0; }

    QRect frame;
    int frontCount = 0;
    bool clickThrough = false;
    // Repeated writes of the same value count too, so a test can see redundant calls.
    int clickThroughWrites = 0;
    bool hasKeys = false;
};

}  // namespace ostrel
