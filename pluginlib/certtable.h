// The resource table of a plug-in whose form holds an account table
// (certgrid.h): its dialogs, the table's context menu and the module's
// 32 by 32 icon.
#pragma once
#include <vector>

#include "platform/win/resources/resources.h"

namespace orn::accountcert {

orn::res::Table TableModuleResources(std::vector<orn::res::DialogTemplate> dialogs, UINT menuId, UINT iconId);

} // namespace orn::accountcert
