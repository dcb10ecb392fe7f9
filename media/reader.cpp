// Reader: refreshes may overlap; each writes from its own read, in the order the reads answer.
#include "media/reader.h"

#include "media/command.h"

MediaReader::MediaReader(NowPlayingSource& source, std::function<void(const QByteArray&)> out)
    : source_(source), out_(std::move(out)) {
    tick_.setInterval(2000);
    tick_.setTimerType(Qt::CoarseTimer);
    connect(&tick_, &QTimer::timeout, this, &MediaReader::refresh);
}

void MediaReader::start() {
    source_.onChange = [this] { refresh(); };
    tick_.start();
    refresh();
}

void MediaReader::refresh() {
    source_.read([this](const NowPlayingItem& item) {
        for (const QByteArray& line : lines_.build(item)) out_(line);
    });
}

void MediaReader::command(const QByteArray& line) {
    const Command command = parseCommand(std::string_view(line.constData(), size_t(line.size())));
    switch (command.kind) {
        case Command::Kind::Play:
            source_.send(Transport::Play);
            break;
        case Command::Kind::Pause:
            source_.send(Transport::Pause);
            break;
        case Command::Kind::Toggle:
            source_.send(Transport::Toggle);
            break;
        case Command::Kind::Next:
            source_.send(Transport::Next);
            break;
        case Command::Kind::Previous:
            source_.send(Transport::Previous);
            break;
        case Command::Kind::Seek:
            source_.setElapsed(command.seconds);
            break;
        case Command::Kind::Refresh:
            lines_.forget();
            break;
        case Command::Kind::None:
            break;
    }
    QTimer::singleShot(250, this, &MediaReader::refresh);
}
