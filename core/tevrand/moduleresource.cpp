#include "moduleresource.h"

#include "win/resources/resources.h"

CModuleResourceManage::CModuleResourceManage(HINSTANCE module) : m_hSaved(AfxGetResourceHandle()) {
    AfxSetResourceHandle(module);
}

CModuleResourceManage::~CModuleResourceManage() {
    AfxSetResourceHandle(m_hSaved);
}
