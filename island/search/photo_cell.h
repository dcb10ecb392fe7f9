// One phone photo of the photo answer: its thumbnail, popping in after the cells before it, dragged out
// as the photo's file.
#pragma once

#include "island/core/records.h"
#include "island/kit/view.h"

namespace ostrel {

struct PhotoCell {
    PhotoInfo p;
    int i = 0;                   // the photo's place in the host's list
    operator kit::View() const;  // NOLINT: used where a view goes
};

}  // namespace ostrel
