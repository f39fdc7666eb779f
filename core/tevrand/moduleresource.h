// A scoped switch of the current resource module: an exported function of a
// module that loads its own dialogs, strings or bitmaps makes one on entry,
// naming its module; the previous resource module comes back at scope end.
// The switch belongs to the calling thread. Switches nest and must end in
// reverse order of creation; one never outlives the call that made it.
#pragma once
#include "platform/win/types.h"

class CModuleResourceManage {
public:
    explicit CModuleResourceManage(HINSTANCE module);
    CModuleResourceManage(const CModuleResourceManage&) = default;
    CModuleResourceManage& operator=(const CModuleResourceManage&) = default;
    virtual ~CModuleResourceManage();

private:
    HINSTANCE m_hSaved;
};
