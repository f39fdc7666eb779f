#include "querymng.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CIQueryMng, CObject)

CIQueryMng* AsQueryMng(CObject* object) {
    if (!object) return nullptr;
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, "CIQueryMng") == 0)
            return static_cast<CIQueryMng*>(object);
    return nullptr;
}
