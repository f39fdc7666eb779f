/*
 * Builds the menu under menuId, which the grid's Attach must also receive for ShowMenu to find it.
 */
#include "certtable.h"

#include <utility>

#include "certgrid.h"

namespace orn::accountcert {

orn::res::Table TableModuleResources(std::vector<orn::res::DialogTemplate> dialogs, UINT menuId,
                                     UINT iconId) {
    orn::res::Table t;
    t.dialogs = std::move(dialogs);
    t.menus = {TableMenu(menuId)};
    t.icons = {{iconId, 32, 32, {}}};
    return t;
}

} // namespace orn::accountcert
