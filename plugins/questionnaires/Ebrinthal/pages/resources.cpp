#include "plugins/questionnaires/Ebrinthal/parts.h"

namespace ebrinthal {

void AddPageResources(orn::res::Table&) {}

} // namespace ebrinthal
