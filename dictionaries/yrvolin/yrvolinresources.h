// The resources of the dictionary's windows, added to the module's table.
#pragma once
namespace orn::res {
struct Table;
}
void AppendWindowResources(orn::res::Table& table);
