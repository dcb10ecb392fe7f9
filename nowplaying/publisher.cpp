// The program's work: host lines go to the now-playing centre, remote commands come back as words.
#include "nowplaying/publisher.h"

#include "nowplaying/input_line.h"

namespace {

// Turns split input lines into calls on the centre, and commands from the centre into words for
// the writer. The constructor hands the centre a handler that owns the writer and does not refer
// to the Publisher. The centre is held by reference and must outlive it. Lines that do not read as
// a command are dropped without touching the centre.
std::string_view commandWord(RemoteCommand command) {
    switch (command) {
        case RemoteCommand::play:
            return "play";
        case RemoteCommand::pause:
            return "pause";
        case RemoteCommand::toggle:
            return "toggle";
        case RemoteCommand::next:
            return "next";
        case RemoteCommand::prev:
            return "prev";
    }
    return {};
}

}  // namespace

Publisher::Publisher(NowPlayingCentre& centre, WordWriter writeWord) : centre_(centre) {
    centre_.onCommand(
        [writeWord = std::move(writeWord)](RemoteCommand command) { writeWord(commandWord(command)); });
}

void Publisher::apply(const std::vector<std::string>& fields) {
    std::optional<LineCommand> command = readCommand(fields);
    if (!command) return;
    if (auto* set = std::get_if<SetCommand>(&*command)) {
        // The item goes first so that the new state is announced for the new track and its
        // position, not for the previous one.
        centre_.setItem(set->item);
        centre_.setState(set->state);
    } else {
        centre_.clearItem();
        // clearItem leaves the state alone, so without this the controls would go on showing the
        // last one.
        centre_.setState(PlaybackState::stopped);
    }
}
