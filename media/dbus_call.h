// Asynchronous method calls whose answer is handled on the loop thread, or not at all once its owner is gone.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <functional>

inline constexpr int kCallTimeoutMs = 3000;

void callAsync(QDBusConnection& bus, const QDBusMessage& call, QObject* owner,
               std::function<void(const QDBusMessage& reply)> done);
