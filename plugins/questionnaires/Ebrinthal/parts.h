// What each part of the guarantor questionnaire adds to the plug-in's resource
// table: the tables' row dialogs, the company and entrepreneur pages, the
// check's messages. The table itself is built once, in resources.cpp.
#pragma once
#include "platform/win/resources/resources.h"

namespace ebrinthal {
void AddTableResources(orn::res::Table& table); // tables/resources.cpp
void AddPageResources(orn::res::Table& table);  // pages/resources.cpp
void AddCheckResources(orn::res::Table& table); // check/resources.cpp
} // namespace ebrinthal
