// The serial queue as one thread over a locked FIFO.
#include "island/services/serial_queue.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace ostrel {

namespace {

// Callers append work to a deque under lock_ and signal wake_, and the one worker thread takes
// items from the front and calls them with the lock released. It sleeps while there is neither
// work nor a stop request. The destructor sets stopping_ and empties the deque under the same
// lock, then joins the thread, so it must not run on the worker itself.
class WorkerQueue : public SerialQueue {
public:
    explicit WorkerQueue(const char* label) : label_(label), thread_([this] { run(); }) {}

    ~WorkerQueue() override {
        {
            std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
            work_.clear();
        }
        wake_.notify_one();
        thread_.join();
    }

    void async(std::function<void()> work) override {
        {
            std::lock_guard<std::mutex> hold(lock_);
            work_.push_back(std::move(work));
        }
        wake_.notify_one();
    }

private:
    void run() {
        // Linux refuses a thread name of more than 15 bytes outright, so a longer label is cut to
        // fit.
        pthread_setname_np(pthread_self(), label_.substr(0, 15).c_str());
        for (;;) {
            std::function<void()> next;
            {
                std::unique_lock<std::mutex> hold(lock_);
                wake_.wait(hold, [this] { return stopping_ || !work_.empty(); });
                // Checked before front(), because a stopping queue has an empty deque.
                if (stopping_) return;
                next = std::move(work_.front());
                work_.pop_front();
            }
            // Called without the lock, so an item may itself call async.
            next();
        }
    }

    std::string label_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    bool stopping_ = false;
    std::thread thread_;  // last, so that it starts once everything else is there
};

}  // namespace

std::unique_ptr<SerialQueue> makeSerialQueue(const char* label) {
    return std::make_unique<WorkerQueue>(label);
}

}  // namespace ostrel
