#include "plugins/questionnaires/Ebrinthal/parts.h"

namespace ebrinthal {

void AddTableResources(orn::res::Table&) {}

} // namespace ebrinthal
