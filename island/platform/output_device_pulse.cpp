// The default output read from the sound server: the default sink's description, its bus, volume and mute.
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
        context_ = connection_.context();
        {
            PulseConnection::Lock lock(connection_);
            pa_context_set_subscribe_callback(context_, &PulseOutputDevice::changed, this);
            pa_operation* op = pa_context_subscribe(
                context_, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SINK),
                nullptr, nullptr);
            if (op) pa_operation_unref(op);
        }
        last_ = current();
        return true;
    }

    OutputRoute current() override {
        Sink sink = read();
        return sink.found ? sink.route : OutputRoute{};
    }

    double volume() override {
        Sink sink = read();
        if (!sink.found) return 0;
        return std::min(1.0, double(pa_cvolume_avg(&sink.volume)) / PA_VOLUME_NORM);
    }

    void setVolume(double volume) override {
        if (!std::isfinite(volume)) return;
        const auto level = pa_volume_t(std::lround(std::clamp(volume, 0.0, 1.0) * PA_VOLUME_NORM));
        change([level](pa_context* c, const Sink& sink, pa_context_success_cb_t done, void* data) {
            pa_cvolume all;
            pa_cvolume_set(&all, sink.volume.channels, level);
            return pa_context_set_sink_volume_by_name(c, sink.name.constData(), &all, done, data);
        });
    }

    bool muted() override {
        Sink sink = read();
        return sink.found && sink.muted;
    }

    void setMuted(bool muted) override {
        change([muted](pa_context* c, const Sink& sink, pa_context_success_cb_t done, void* data) {
            return pa_context_set_sink_mute_by_name(c, sink.name.constData(), muted, done, data);
        });
    }

    bool settable() override { return read().found; }

private:
    struct Sink {
        bool found = false;
        QByteArray name;
        OutputRoute route;
        pa_cvolume volume{};
        bool muted = false;
    };

    // What one exchange with the server has come back with so far.
    struct Exchange {
        pa_threaded_mainloop* loop;
        Sink sink;
        bool answered = false;
    };

    Sink read() {
        if (!context_) return {};
        PulseConnection::Lock lock(connection_);
        return readLocked(pa_rtclock_now() + PA_USEC_PER_SEC);
    }

    // Reads the default sink, then hands it to the request; the whole call takes at most a second.
    template <class Request>
    void change(Request request) {
        if (!context_) return;
        PulseConnection::Lock lock(connection_);
        const pa_usec_t deadline = pa_rtclock_now() + PA_USEC_PER_SEC;
        Sink sink = readLocked(deadline);
        if (!sink.found) return;
        Exchange x{connection_.loop()};
        finish(request(context_, sink, &PulseOutputDevice::done, &x), x, deadline);
    }

    // With the loop locked: the default sink as the server has it now.
    Sink readLocked(pa_usec_t deadline) {
        if (pa_context_get_state(context_) != PA_CONTEXT_READY) return {};
        Exchange server{connection_.loop()};
        if (!finish(pa_context_get_server_info(context_, &PulseOutputDevice::serverInfo, &server), server,
                    deadline) ||
            server.sink.name.isEmpty())
            return {};
        Exchange sink{connection_.loop()};
        if (!finish(pa_context_get_sink_info_by_name(context_, server.sink.name.constData(),
                                                     &PulseOutputDevice::sinkInfo, &sink),
                    sink, deadline))
            return {};
        return sink.sink;
    }

    // With the loop locked: until the operation has answered; one the server leaves unanswered past
    // the deadline is cancelled, so that its late answer finds nobody waiting.
    bool finish(pa_operation* op, Exchange& x, pa_usec_t deadline) {
        if (!op) return false;
        bool answered = connection_.waitUntil([&] { return x.answered; }, deadline);
        if (!answered) pa_operation_cancel(op);
        pa_operation_unref(op);
        return answered;
    }

    static void done(pa_context*, int, void* data) {
        auto* x = static_cast<Exchange*>(data);
        x->answered = true;
        pa_threaded_mainloop_signal(x->loop, 0);
    }

    static void serverInfo(pa_context*, const pa_server_info* info, void* data) {
        auto* x = static_cast<Exchange*>(data);
        if (info && info->default_sink_name) x->sink.name = info->default_sink_name;
        x->answered = true;
        pa_threaded_mainloop_signal(x->loop, 0);
    }

    static void sinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data) {
        auto* x = static_cast<Exchange*>(data);
        if (info && !eol) {
            Sink& s = x->sink;
            s.found = true;
            s.name = info->name;
            const QString name = QString::fromUtf8(info->description);
            s.route.name = name.isEmpty() ? QStringLiteral("This Mac") : name;
            s.route.bluetooth = isBluetooth(info->proplist);
            s.volume = info->volume;
            s.muted = info->mute;
        }
        // The list ends with a call of its own; a missing sink comes as that end alone.
        if (eol) x->answered = true;
        pa_threaded_mainloop_signal(x->loop, 0);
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
            OutputRoute now = self->current();
            if (now == self->last_) return;
            self->last_ = now;
            if (self->onChange) self->onChange();
        });
    }

    PulseConnection connection_;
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
    bool muted() override { return false; }
    void setMuted(bool) override {}
    bool settable() override { return false; }
};

}  // namespace

std::unique_ptr<OutputDevice> makeOutputDevice() {
    auto device = std::make_unique<PulseOutputDevice>();
    if (device->connect()) return device;
    logLine("output device: no sound server, the output is \"This Mac\"");
    return std::make_unique<NoOutputDevice>();
}

}  // namespace ostrel
