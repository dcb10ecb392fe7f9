// The opened music panel: artwork and source line, seek bar, transport, output and volume, and the
// output and source chooser, over a wash of the artwork's colours.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "island/blocks/view_parts.h"
#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

class NowPlayingView {
public:
    explicit NowPlayingView(Island& m) : m_(m) {}
    operator kit::View() const;  // NOLINT: used where a view goes

    // The panel's view state; it starts closed and empty each time the panel is built.
    struct State {
        std::shared_ptr<Box<std::optional<double>>> drag;     // seek fraction while dragging
        std::shared_ptr<Box<bool>> volOpen;                   // the volume slider shows
        std::shared_ptr<Box<std::optional<double>>> volDrag;  // level under the pointer while dragging
        std::shared_ptr<Box<bool>> outOpen;                   // the chooser shows
        std::shared_ptr<Box<double>> lastVolSend;             // monotonic seconds of the last throttled send
        std::shared_ptr<Box<bool>> releasedOutside;           // a slider drag ended off the control
    };

    // What the panel shows: the model's shown item, else an empty phone item.
    static NowPlayingInfo shownItem(const Island& m);
    static bool isMac(const NowPlayingInfo& item) { return item.source == QLatin1String("mac"); }
    // Mac artwork more than 1.3 times as wide as high is drawn 120 points wide.
    static bool wideArt(const Island& m, const NowPlayingInfo& item);
    // The second line under the title: the artist and where it plays.
    static kit::View sourceLine(const NowPlayingInfo& item);
    static QString openHelp(const NowPlayingInfo& item);

    // The elapsed time, the track and the remaining time; a drag seeks on release.
    static kit::View seekBar(Island& m, const NowPlayingInfo& item, const State& state);

    // The output symbol for an output name, by earbuds and headphones first, then by the source.
    static QString outIcon(const NowPlayingInfo& item, const QString& outputName);
    static QString volumeIcon(double level);
    // The output button's text: the name without any " Speakers".
    static QString shortOutputName(const QString& outputName);
    static kit::View outButton(Island& m, const NowPlayingInfo& item, const State& state);
    // The chooser's rows: the current output, then the sources when both have a titled item.
    static kit::View outMenu(Island& m, const NowPlayingInfo& item, const State& state);
    // The speaker symbol that opens into a slider on hover or click.
    static kit::View volume(Island& m, const State& state);

private:
    Island& m_;
};

}  // namespace ostrel
