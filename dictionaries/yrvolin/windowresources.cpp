#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "yrvolinres.h"
#include "yrvolinresources.h"

void AppendWindowResources(orn::res::Table& t) {
}
