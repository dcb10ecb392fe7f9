// Small building blocks the island's views share: state boxes, the two-wing layout, pressed buttons,
// round buttons, avatars, level bars and the expanding ring.
#pragma once

#include <QString>
#include <functional>

#include "island/core/theme.h"
#include "island/kit/box.h"
#include "island/kit/view.h"

namespace ostrel {

// A view's private state value; views get theirs from kit::Stateful.
template <class T>
using Box = kit::Box<T>;

// Two contents kept apart by a clear middle of gap points (the notch, or the pill's middle).
struct Wings {
    double gap = 0;
    kit::View left;
    kit::View right;
    operator kit::View() const;  // NOLINT: used where a view goes
};

// The label shrinks to 90% while pressed, on a short spring.
kit::ButtonStyle Pressy();

// A round icon button that clicks before it acts.
struct Round {
    QString icon;
    kit::Color bg;
    kit::Color fg = kit::Color::white();
    double size = 40;
    std::function<void()> action;
    operator kit::View() const;  // NOLINT

    // The click every round button plays before its action; the program sets it at start, tests replace it.
    static std::function<void()> clickSound;
};

// A contact's initial on a gradient whose hue comes from the name.
struct Avatar {
    QString name;
    double size = 0;
    operator kit::View() const;  // NOLINT

    // The hue in [0, 1) in steps of 1/360; the same name gives the same hue throughout a run.
    static double hue(const QString& name);
    // The first character after blanks, upper-cased; "?" when nothing is left.
    static QString letter(const QString& name);
};

// Music level bars: a wave while playing, at most 12 redraws a second; 3-point stubs at rest.
struct Bars {
    bool playing = false;
    kit::Color color = kit::Color::from(accent);
    int count = 7;
    operator kit::View() const;  // NOLINT

    // The height of bar i at t seconds since 1 January 2001 UTC.
    static double height(int i, double t, bool playing);
};

// A ring that grows to 1.45 times its frame while fading out, every 1.4 seconds.
struct Pulse {
    kit::Color color;
    operator kit::View() const;  // NOLINT

    // The phase 0…1 at t seconds since 1 January 2001 UTC.
    static double phase(double t);
};

// Seconds from 1970 to 1 January 2001 UTC, the reference date of the bars' and the pulse's time.
constexpr double referenceDate = 978307200;

}  // namespace ostrel
