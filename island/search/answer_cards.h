// The four answer cards' contents, each drawn inside a Card by AnswerView.
#pragma once

#include <QString>
#include <memory>

#include "island/core/records.h"
#include "island/core/time_source.h"
#include "island/kit/box.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

// The levels as drawn; both start at 0 and sweep up when the card comes into view.
struct DrawnLevels {
    std::shared_ptr<kit::Box<double>> phone, mac;
};
kit::View batteryCard(Island& m, const DrawnLevels& drawn);

kit::View findCard(Island& m);

// askLater holds the pending request for a query typed while the card stays; it is not view state.
kit::View photoCard(Island& m, const QString& query, const std::shared_ptr<TimerHandle>& askLater);

kit::View personCard(Island& m, const Answer& a, const std::shared_ptr<kit::Box<QString>>& reply);

}  // namespace ostrel
