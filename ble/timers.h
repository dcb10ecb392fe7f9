// Delayed steps on the main thread: the real ones run on precise Qt timers, a fake runs them as a test
// advances.
#pragma once

#include <QObject>
#include <chrono>
#include <functional>

namespace ble {

class Timers {
public:
    virtual ~Timers() = default;
    virtual void after(std::chrono::milliseconds delay, std::function<void()> step) = 0;
};

class QtTimers : public Timers {
public:
    void after(std::chrono::milliseconds delay, std::function<void()> step) override;

private:
    QObject context_;
};

}  // namespace ble
