// The journal's menu and keys, which both journal modules register under
// their own command numbers.
#pragma once
#include "edition.h"
#include "platform/win/resources/resources.h"

orn::res::MenuTemplate JournalMenu(UINT id, const JournalEdition& edition);
orn::res::AcceleratorTable JournalKeys(UINT id, const JournalEdition& edition);
