// The setup view: the card chooser, the width table and the card's frame and transition.
#include "island/setup/setup_view.h"

#include "island/model/island.h"
#include "island/setup/setup_cards.h"

namespace ostrel {

using namespace kit;

namespace {

struct Step {
    const char* name;
    double width;
    View (*card)(const Card&);
};

// Every other step, the empty one included, draws an empty card 440 points wide.
constexpr Step steps[] = {
    {"wake", 300, wakeCard},         {"code", 640, codeCard}, {"have", 440, haveCard},
    {"lost", 500, lostCard},         {"same", 480, sameCard}, {"declined", 480, declinedCard},
    {"switches", 560, switchesCard}, {"look", 610, lookCard}, {"access", 520, accessCard},
    {"live", 540, liveCard},         {"adb", 660, adbCard},   {"digits", 480, digitsCard},
    {"ready", 460, readyCard},       {"done", 440, doneCard},
};

const Step* stepOf(const QString& name) {
    for (const Step& s : steps)
        if (name == QLatin1String(s.name)) return &s;
    return nullptr;
}

// In: 10 points up from below and faded in, a moment late; out: a quick fade.
Transition cardTransition() {
    Transition in = Transition::offset(0, 10).combined(Transition::opacity());
    in.insertionAnimation = Animation::spring(0.42, 0.86).delay(0.06);
    Transition out = Transition::opacity();
    out.removalAnimation = Animation::easeOut(0.14);
    return Transition::asymmetric(in, out);
}

}  // namespace

double SetupView::width(const std::optional<SetupInfo>& info, bool waiting) {
    const Step* s = stepOf(info ? info->step : QString());
    if (!s) return 440;
    if (info->step == QLatin1String("access") && waiting) return 400;
    return s->width;
}

View SetupView::body() const {
    Island* model = &m;
    return Stateful([model](StateCells& cells) {
        const SetupState state = SetupState::in(cells);
        const SetupInfo info = model->setup ? *model->setup : SetupInfo();
        const Step* step = stepOf(info.step);
        const View content = step ? step->card(Card{*model, info, state}) : View();
        Frame frame;
        frame.width = width(model->setup, model->setupAsked && !model->setupTrusted);
        frame.alignment = Alignment::leading;
        return content.padding(horizontal, 36)
            .padding(bottomEdge, 10)
            .frame(frame)
            .tag(QStringLiteral("setup.card"))
            .transition(cardTransition())
            .id(info.step);
    });
}

SetupView::operator View() const {
    return body();
}

}  // namespace ostrel
