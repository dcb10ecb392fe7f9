// When the answer of a call is handled: on a later turn of the loop, and never after its owner is gone.
#include "dbus/pending.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusError>
#include <memory>

namespace {

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "dbus_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance = new QCoreApplication(argc, argv);
    return *instance;
}

QDBusPendingCall failedCall() {
    return QDBusPendingCall::fromError(QDBusError(QDBusError::ServiceUnknown, QStringLiteral("nobody")));
}

// Answers reach their handler two queued hops after the call ended.
void runTheLoop() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

TEST(WhenAnswered, TheAnswerArrivesOnALaterTurnWithOrWithoutAnOwner) {
    app();
    QObject owner;
    QStringList answers;
    dbus::whenAnswered(failedCall(), &owner, [&](const QDBusMessage& a) { answers << a.errorMessage(); });
    dbus::whenAnswered(failedCall(), nullptr, [&](const QDBusMessage& a) { answers << a.errorName(); });
    EXPECT_TRUE(answers.isEmpty());
    runTheLoop();
    EXPECT_EQ(answers, (QStringList{"nobody", "org.freedesktop.DBus.Error.ServiceUnknown"}));
}

TEST(WhenAnswered, NothingRunsOnceTheOwnerIsGone) {
    app();
    auto gone = std::make_unique<QObject>();
    QObject staying;
    QStringList ran;
    dbus::whenAnswered(failedCall(), gone.get(), [&](const QDBusMessage&) { ran << "gone"; });
    dbus::whenAnswered(failedCall(), &staying, [&](const QDBusMessage&) { ran << "staying"; });
    gone.reset();
    runTheLoop();
    EXPECT_EQ(ran, QStringList{"staying"});
}

}  // namespace
