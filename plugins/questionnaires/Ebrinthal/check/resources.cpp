#include "plugins/questionnaires/Ebrinthal/parts.h"

namespace ebrinthal {

void AddCheckResources(orn::res::Table&) {}

} // namespace ebrinthal
