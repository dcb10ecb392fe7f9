// Builds the benchmark's host messages with values that change from one message to the next, so that
// every message has something to apply.
#include "mixes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace bench {

namespace {

std::string lineOf(const QJsonObject& message) {
    // Compact JSON has no line breaks of its own and escapes those inside strings, so the added
    // line feed is the only one and ends the message.
    return QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString() + "\n";
}

const char* const apps[] = {"Signal", "Messages", "Gmail", "Slack", "Calendar"};
// `textOf` takes its index modulo 12, so that number must change with the length of this list.
const char* const words[] = {"harbour", "glass",   "morning", "train",  "late",   "coffee",
                             "meeting", "tonight", "photo",   "ticket", "almond", "window"};

// A sentence of about `length` characters that differs with `seed`.
QString textOf(size_t seed, int length) {
    QString text;
    // Whole words are added until the length is reached. Seed 0 with length 40 alternates
    // "harbour" and "train", stops at 42 characters and is trimmed to 41.
    for (size_t i = seed; text.size() < length; i = i * 7 + 3) text += QString(words[i % 12]) + ' ';
    return text.trimmed();
}

// The fields change at different rates with `i`: the position at each step, the people's texts
// every 50, the track every 200, the battery every 1000. Title and position turn over together:
// 399 gives Track 1 at 199, 400 gives Track 2 at 0.
QJsonObject state(size_t i) {
    QJsonArray people;
    for (size_t p = 0; p < 4; ++p)
        people.append(QJsonObject{{"name", QString("Person %1").arg(p)},
                                  {"last", textOf(i / 50 + p, 40)},
                                  {"app", apps[p % 5]},
                                  {"convo", QString("c%1").arg(p)},
                                  {"pkg", "org.example.chat"}});
    QJsonObject message{
        {"t", "state"},
        {"fold", QJsonObject{{"battery", int(90 - (i / 1000) % 60)},
                             {"charging", (i / 5000) % 2 == 0},
                             {"model", "Joss's Z Fold8"},
                             {"home", true},
                             {"net", "5G"}}},
        {"mac", 64},
        {"np", QJsonObject{{"title", QString("Track %1").arg(i / 200)},
                           {"artist", "Lumen Fields"},
                           {"app", "Player"},
                           {"pkg", "org.example.player"},
                           {"playing", (i / 700) % 4 != 3},
                           {"pos", double(i % 200)},
                           {"dur", 200},
                           {"vol", 60}}},
        {"people", people},
    };
    // The key is present for 300 indexes out of every 900 and left out entirely for the rest. At
    // 95 the ride shows "6 min" and progress 0.95.
    if ((i / 300) % 3 == 0)
        message["lives"] = QJsonArray{QJsonObject{{"key", "ride"},
                                                  {"app", "Rides"},
                                                  {"kind", "ride"},
                                                  {"title", "Driver arriving"},
                                                  {"text", QString("%1 min").arg(9 - (i / 30) % 9)},
                                                  {"progress", double(i % 100) / 100},
                                                  {"color", "#4f8cff"}}};
    return message;
}

// Keys repeat every 40 indexes. As 40 is a multiple of both 5 and 2, a repeated key keeps its app,
// text length setting and reply flag, while its title changes: k0 is Person 0 at index 0 and
// Person 5 at 40.
QJsonObject noteObject(size_t i) {
    return QJsonObject{{"key", QString("k%1").arg(i % 40)},
                       {"app", apps[i % 5]},
                       {"title", QString("Person %1").arg(i % 7)},
                       {"text", textOf(i, 80 + int(i % 5) * 60)},
                       {"color", "#4f8cff"},
                       {"reply", i % 2 == 0}};
}

QJsonObject note(size_t i) {
    QJsonObject message = noteObject(i);
    message["t"] = "note";
    return message;
}

QJsonObject notes(size_t i) {
    QJsonArray list;
    // Twelve consecutive indexes are fewer than the 40 keys, so no key occurs twice in one list.
    for (size_t n = 0; n < 12; ++n) {
        QJsonObject item = noteObject(i + n);
        // Adding `n` gives the items of one list distinct, rising values, and the step of 1000 per
        // index keeps a later list's values above them.
        item["at"] = double(1772355600000 + i * 1000 + n);
        if (n % 4 == 0) item["lines"] = QJsonArray{"first line", "second line", "third line"};
        list.append(item);
    }
    return QJsonObject{{"t", "notes"}, {"list", list}};
}

// Built once, since a ping carries nothing that depends on the index.
const std::string ping = lineOf(QJsonObject{{"t", "ping"}});

// Fills a mix from a pattern of kinds repeated in order: 's' state, 'l' notes list, 'n' note, 'p' ping.
Mix mixOf(const std::string& name, const std::string& pattern, size_t count) {
    Mix mix{name, {}, 0};
    mix.lines.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // The index runs over the whole mix, not per kind, so a kind sees only the indexes at its
        // own places in the pattern. The shares are exact when `count` is a multiple of the
        // pattern's length.
        switch (pattern[i % pattern.size()]) {
            case 's':
                mix.lines.push_back(lineOf(state(i)));
                break;
            case 'l':
                mix.lines.push_back(lineOf(notes(i)));
                break;
            case 'n':
                mix.lines.push_back(lineOf(note(i)));
                break;
            default:
                mix.lines.push_back(ping);
                // The count must match the ping lines exactly, because the benchmark waits for
                // this many pongs plus one for its own final ping.
                ++mix.pings;
        }
    }
    return mix;
}

}  // namespace

Mix pingMix(size_t count) {
    return mixOf("pings", "p", count);
}

Mix realisticMix(size_t count) {
    // Single notes fall on indexes ending in 2 or 7, so they all ask for 200 characters; the lists
    // cover the lengths from 80 to 320.
    return mixOf("realistic", "spnslpsnsp", count);
}

Mix stateMix(size_t count) {
    // The benchmark's `--mix state` finds this mix by the end of its name, so the name must keep
    // that last word.
    return mixOf("90 % state", "sssssssssp", count);
}

}  // namespace bench
