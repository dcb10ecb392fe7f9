// The built-in screen's backlight: its level read from the kernel's backlight folder, changed only
// through the session manager, so that nothing here ever writes the device itself.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <memory>
#include <optional>

namespace ostrel {

class Backlight {
public:
    // Hands a raw brightness of a backlight device to whoever may set it.
    class Writer {
    public:
        virtual ~Writer() = default;
        // Whether anybody takes the writes at all.
        virtual bool available() = 0;
        virtual void write(const QString& device, quint32 brightness) = 0;
    };

    explicit Backlight(std::unique_ptr<Writer> writer,
                       QString folder = QStringLiteral("/sys/class/backlight"));

    // A device exists and its writes are taken.
    bool works();
    // brightness / max_brightness of the device; 0 without one.
    double level();
    // Writes round(level × max_brightness), the level clamped to 0 to 1; nothing without a device or
    // for a level that is not finite.
    void setLevel(double level);

private:
    struct Device {
        QString name;
        qint64 brightness = 0;
        qint64 maximum = 0;
    };
    // Read afresh each time: firmware interfaces before platform ones before raw ones.
    std::optional<Device> device() const;

    std::unique_ptr<Writer> writer_;
    QString folder_;
};

// The writer of logind's Session.SetBrightness, on the session this process belongs to (else the one of
// $XDG_SESSION_ID). It finds the session once; without logind it is not available and logs one line.
std::unique_ptr<Backlight::Writer> makeLogindBrightness(QDBusConnection systemBus = QDBusConnection::systemBus());

}  // namespace ostrel
