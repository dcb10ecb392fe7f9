// Delayed steps on precise Qt timers of the main thread.
#include "ble/timers.h"

#include <QTimer>

namespace ble {

void QtTimers::after(std::chrono::milliseconds delay, std::function<void()> step) {
    QTimer::singleShot(delay, Qt::PreciseTimer, &context_, std::move(step));
}

}  // namespace ble
