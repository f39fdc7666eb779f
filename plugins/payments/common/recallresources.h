// The resources of a recall plug-in: its form (129, by the kind's fields), the
// picker (135), the picker's progress (132), the picker's menu (131, the
// rouble order recall's) and the module's message texts.
#pragma once
#include "platform/win/resources/resources.h"
#include "recallkind.h"

namespace recall {

orn::res::Table RecallResources(const sRecallKind& kind);

} // namespace recall
