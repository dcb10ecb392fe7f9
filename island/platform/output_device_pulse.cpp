// The default output read from the sound server: the default sink's description, its bus and volume.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "island/core/log.h"
#include "island/core/main_queue.h"
#include "island/platform/output_device.h"
#include "island/platform/pulse_connection.h"

namespace ostrel {

namespace {

bool isBluetooth(const pa_proplist* props) {
    const char* bus = pa_proplist_gets(props, PA_PROP_DEVICE_BUS);
    const char* api = pa_proplist_gets(props, PA_PROP_DEVICE_API);
    return (bus && QByteArray(bus) == "bluetooth") || (api && QByteArray(api).startsWith("bluez"));
}

class PulseOutputDevice : public OutputDevice {
public:
    ~PulseOutputDevice() override { *alive_ = false; }

    bool connect() {
        if (!connection_.connect()) return false;
        loop_ = connection_.loop();
        context_ = connection_.context();
        {
            PulseConnection::Lock lock(connection_);
            pa_context_set_subscribe_callback(context_, &PulseOutputDevice::changed, this);
            pa_operation* op = pa_context_subscribe(
                context_, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SINK),
                nullptr, nullptr);
            if (op) pa_operation_unref(op);
        }
        last_ = query();
        return true;
    }

    OutputRoute current() override {
        if (!context_) return {};
        return query();
    }

    double volume() override {
        if (!context_) return 0;
        Query q{this};
        pa_threaded_mainloop_lock(loop_);
        read(q);
        pa_threaded_mainloop_unlock(loop_);
        if (!q.found) return 0;
        return std::min(1.0, double(pa_cvolume_avg(&q.volume)) / PA_VOLUME_NORM);
    }

    void setVolume(double volume) override {
        if (!context_ || std::isnan(volume)) return;
        const auto level = pa_volume_t(std::lround(std::clamp(volume, 0.0, 1.0) * PA_VOLUME_NORM));
        Query q{this};
        pa_threaded_mainloop_lock(loop_);
        read(q);
        if (q.found) {
            pa_cvolume all;
            pa_cvolume_set(&all, q.volume.channels, level);
            wait(pa_context_set_sink_volume_by_name(context_, q.sink.constData(), &all,
                                                    &PulseOutputDevice::done, loop_));
        }
        pa_threaded_mainloop_unlock(loop_);
    }

private:
    struct Query {
        PulseOutputDevice* self;
        QByteArray sink;
        OutputRoute route;
        pa_cvolume volume{};
        bool found = false;
    };

    OutputRoute query() {
        Query q{this};
        pa_threaded_mainloop_lock(loop_);
        read(q);
        pa_threaded_mainloop_unlock(loop_);
        return q.found ? q.route : OutputRoute{};
    }

    // With the loop locked: the default sink as the server has it now.
    void read(Query& q) {
        if (pa_context_get_state(context_) != PA_CONTEXT_READY) return;
        wait(pa_context_get_server_info(context_, &PulseOutputDevice::serverInfo, &q));
        if (!q.sink.isEmpty())
            wait(pa_context_get_sink_info_by_name(context_, q.sink.constData(), &PulseOutputDevice::sinkInfo,
                                                  &q));
    }

    // With the loop locked: until the operation has run its callbacks.
    void wait(pa_operation* op) {
        if (!op) return;
        while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(loop_);
        pa_operation_unref(op);
    }

    static void done(pa_context*, int, void* loop) {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }

    static void serverInfo(pa_context*, const pa_server_info* info, void* data) {
        auto* q = static_cast<Query*>(data);
        if (info && info->default_sink_name) q->sink = info->default_sink_name;
        pa_threaded_mainloop_signal(q->self->loop_, 0);
    }

    static void sinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data) {
        auto* q = static_cast<Query*>(data);
        if (info && !eol) {
            q->found = true;
            QString name = QString::fromUtf8(info->description ? info->description : info->name);
            q->route.name = name.isEmpty() ? QStringLiteral("This Mac") : name;
            q->route.bluetooth = isBluetooth(info->proplist);
            q->volume = info->volume;
        }
        pa_threaded_mainloop_signal(q->self->loop_, 0);
    }

    // On the server's thread: the check itself needs the loop, so it runs on the main thread.
    static void changed(pa_context*, pa_subscription_event_type_t, uint32_t, void* data) {
        auto* self = static_cast<PulseOutputDevice*>(data);
        if (self->checkPosted_) return;
        self->checkPosted_ = true;
        std::shared_ptr<bool> alive = self->alive_;
        post([self, alive] {
            if (!*alive) return;
            self->checkPosted_ = false;
            OutputRoute now = self->query();
            if (now == self->last_) return;
            self->last_ = now;
            if (self->onChange) self->onChange();
        });
    }

    PulseConnection connection_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    OutputRoute last_;
    std::atomic<bool> checkPosted_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Without a server every reading is "This Mac" at volume 0 and nothing ever changes.
class NoOutputDevice : public OutputDevice {
public:
    OutputRoute current() override { return {}; }
    double volume() override { return 0; }
    void setVolume(double) override {}
};

}  // namespace

std::unique_ptr<OutputDevice> makeOutputDevice() {
    auto device = std::make_unique<PulseOutputDevice>();
    if (device->connect()) return device;
    logLine("output device: no sound server, the output is \"This Mac\"");
    return std::make_unique<NoOutputDevice>();
}

}  // namespace ostrel
