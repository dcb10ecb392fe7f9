// The toast face.
#include "island/activity/toast_view.h"

#include <optional>

#include "island/core/theme.h"
#include "island/model/island.h"

namespace ostrel {

using namespace kit;

namespace {

// Draws the toast as a 40-point accent disc with its symbol, beside two texts of one line each.
// The conversion to View keeps the last toast in a state cell, because the model clears its own
// toast while the face is still being taken away. It picks the toast to draw in a fixed order: the
// model's present one, then the one in the cell, then a bare checkmark.
View face(const ToastInfo& shown) {
    const View disc =
        ZStack({Fill(Shape::circle(), Color::from(accent)), Symbol(shown.icon)
                                                                .font(Font::system(18, Font::semibold))
                                                                .foreground(Color::from(onAccent))
                                                                .tag("toast.icon")})
            .frame(40, 40)
            .tag("toast.disc");
    const View lines =
        VStack({Text(shown.title).font(Font::system(14, Font::semibold)).lineLimit(1).tag("toast.title"),
                Text(shown.sub)
                    .font(Font::system(12))
                    .foreground(Color::white(1, 0.6))
                    .lineLimit(1)
                    .tag("toast.sub")},
               2, HAlign::leading);
    return HStack({disc, lines, Spacer(0)}, 12, VAlign::center).padding(horizontal, 20);
}

}  // namespace

ToastView::operator View() const {
    // The closures hold the model's address and not this, since a ToastView is usually a temporary
    // that is gone once it has been converted.
    Island* model = &m;
    return Stateful([model](StateCells& cells) {
        const auto last = cells.box<std::optional<ToastInfo>>(std::nullopt);
        const std::optional<ToastInfo>& now = model->toast;
        // A present toast is drawn straight from the model, so a new one shows even before the
        // cell has been set to it.
        const ToastInfo shown = now ? *now : last->v() ? *last->v() : ToastInfo{QStringLiteral("checkmark")};
        return face(shown)
            .onAppear([model, last] { last->set(model->toast); })
            // A cleared toast leaves the last one in place until the face has gone.
            .onChange(now, [model, last] {
                if (model->toast) last->set(model->toast);
            });
    });
}

}  // namespace ostrel
