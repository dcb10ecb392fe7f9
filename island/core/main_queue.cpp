// The main queue on the application object's event loop, with one FIFO of our own so that
// tests without an event loop can run it by hand and both ways keep one order.
#include "island/core/main_queue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <deque>
#include <mutex>

namespace ostrel {

namespace {

struct Item {
    unsigned long long seq;
    std::function<void()> fn;
};

std::mutex queueLock;
std::deque<Item> queue;
unsigned long long lastSeq = 0;

// Runs the items up to and including `seq`, oldest first. Each queued call names its own item,
// so work posted before the application existed still runs no later than newer work.
void runThrough(unsigned long long seq) {
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard<std::mutex> hold(queueLock);
            if (queue.empty() || queue.front().seq > seq) return;
            fn = std::move(queue.front().fn);
            queue.pop_front();
        }
        fn();
    }
}

}  // namespace

void post(std::function<void()> fn) {
    unsigned long long seq;
    {
        std::lock_guard<std::mutex> hold(queueLock);
        seq = ++lastSeq;
        queue.push_back({seq, std::move(fn)});
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [seq] { runThrough(seq); }, Qt::QueuedConnection);
}

void drainMainQueue() {
    unsigned long long seq;
    {
        std::lock_guard<std::mutex> hold(queueLock);
        seq = lastSeq;
    }
    runThrough(seq);
}

}  // namespace ostrel
