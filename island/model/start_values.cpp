// The process-wide values of start_values.h with their start values.
#include "island/model/start_values.h"

namespace ostrel {

bool devBuild = false;

const kit::Animation defaultSpring = kit::Animation::spring(0.4, 0.84);
const kit::Animation openSpring = kit::Animation::spring(0.44, 0.8);
const kit::Animation closeSpring = kit::Animation::spring(0.36, 0.92);

}  // namespace ostrel
