// The burst self-test: notes through the host dispatcher 0.12 s apart, then a watchdog's verdict.
#include "island/demo/burst.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "island/core/log.h"
#include "island/core/time_source.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/program/dispatcher.h"

namespace ostrel {

// Sends sample notes through apply at 0.12 s intervals and logs the model after each one. The
// first c notes share one key, and the last two carry keys of their own. The headless run adds a
// poll every half second that waits until the model shows nothing and holds no queue, then prints
// one JSON line and ends the process. The two sides meet only in model(): the notes change it, the
// poll reads it.
QJsonObject burstNote(int i, int c) {
    bool first = i < c;
    return QJsonObject{
        {"t", "note"},
        {"key", first ? QStringLiteral("w") : "s" + QString::number(i)},
        {"app", first ? "WhatsApp" : "Signal"},
        {"title", first ? "Family" : "Suvi"},
        {"text", first ? QString("Burst message %1 of %2").arg(i + 1).arg(c)
                       : QString("Signal message %1").arg(i - c + 1)},
        {"reply", first},
        {"color", first ? "#25d366" : "#4f8cff"},
    };
}

QString burstLine(int step, const Island& m) {
    QStringList waiting;
    for (const auto& group : m.noteQueue.get()) waiting.append(QString::number(group.size()));
    return QString("burst %1: showing %2 \u00b7 stack %3 \u00b7 waiting [%4]")
        .arg(step + 1)
        .arg(m.note ? m.note->text : QStringLiteral("-"))
        .arg(m.stack->size())
        .arg(waiting.join(", "));
}

QString burstVerdict(int shown, double seconds) {
    // The shortest form that reads back, with at least one digit after the point.
    QString s = QString::number(seconds, 'g', QLocale::FloatingPointShortest);
    // A whole 12 is formatted as "12" and becomes "12.0"; an exponent form already reads as
    // floating point and stays as it is.
    if (!s.contains('.') && !s.contains('e')) s += ".0";
    return QString("{\"sent\":12,\"shown\":%1,\"ok\":%2,\"seconds\":%3}")
        .arg(shown)
        .arg(shown == 12 ? "true" : "false")
        .arg(s);
}

void burstTest(int n) {
    int c = n < 2 ? 1 : std::min(n, 50);
    // The bound is inclusive, so c + 2 notes go out: for 10 that is 12, the last at 11 * 0.12 =
    // 1.32 s.
    for (int i = 0; i <= c + 1; ++i)
        timeSource().after(i * 0.12, [i, c] {
            apply(burstNote(i, c));
            logLine(burstLine(i, model()));
        });
}

void runBurstHeadless() {
    burstTest(10);
    auto elapsed = std::make_shared<double>(0);
    timeSource().every(0.5, [elapsed] {
        *elapsed += 0.5;
        Island& m = model();
        // The model is just as idle before the first note as after the last, so an empty one
        // counts only after 3 s, well past the last note at 1.32 s.
        bool settled = !m.note && m.noteQueue->isEmpty() && *elapsed > 3;
        // A run that never settles is judged at the first tick past 40, which is 40.5.
        if (!settled && *elapsed <= 40) return;
        int shown = m.shownCount;
        std::printf("%s\n", burstVerdict(shown, *elapsed).toUtf8().constData());
        endProcess(shown == 12 ? 0 : 1);
    });
}

}  // namespace ostrel
