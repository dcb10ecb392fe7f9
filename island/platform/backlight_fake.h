// For tests: a backlight folder in a temporary tree, and a writer that records what it is given and
// stores it into the tree the way the screen takes it.
#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "island/platform/backlight.h"

namespace ostrel {

class FakeBacklightTree {
public:
    // Adds a device folder with these file contents (an empty text leaves the file out).
    void add(const QString& name, const QString& type, const QString& brightness, const QString& maximum) {
        const QString folder = dir.filePath(name);
        QDir().mkpath(folder);
        put(folder + "/type", type);
        put(folder + "/brightness", brightness);
        put(folder + "/max_brightness", maximum);
    }
    QString path() const { return dir.path(); }

    class Writer : public Backlight::Writer {
    public:
        Writer(FakeBacklightTree& tree) : tree_(tree) {}
        bool available() override { return tree_.writerAvailable; }
        void write(const QString& device, quint32 brightness) override {
            tree_.writes << device + ' ' + QString::number(brightness);
            put(tree_.dir.filePath(device) + "/brightness", QString::number(tree_.takes(brightness)));
        }

    private:
        FakeBacklightTree& tree_;
    };
    std::unique_ptr<Backlight::Writer> writer() { return std::make_unique<Writer>(*this); }

    bool writerAvailable = true;
    // What the screen makes of a written brightness: exactly that unless replaced.
    std::function<quint32(quint32)> takes = [](quint32 b) { return b; };
    QStringList writes;  // "device brightness"

private:
    static void put(const QString& path, const QString& text) {
        if (text.isEmpty()) return;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text.toUtf8() + '\n');
    }
    QTemporaryDir dir;
};

}  // namespace ostrel
