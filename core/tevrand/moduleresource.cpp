#include "moduleresource.h"

#include "platform/win/resources/resources.h"

CModuleResourceManage::CModuleResourceManage(HINSTANCE module) : m_hSaved(AfxGetResourceHandle()) {
    AfxSetResourceHandle(module);
}

CModuleResourceManage::~CModuleResourceManage() {
    AfxSetResourceHandle(m_hSaved);
}
