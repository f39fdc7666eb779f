// Dynamic creation of an object that must be of a given kind (a document, a frame, a view):
// an object of another kind is deleted at once and the answer is nullptr.
#pragma once

#include "platform/win/object.h"

namespace orn::mfc::detail {

template <class T> T* CreateAs(const CRuntimeClass* cls) {
    CObject* obj = cls->CreateObject();
    auto* made = dynamic_cast<T*>(obj);
    if (!made) delete obj;
    return made;
}

} // namespace orn::mfc::detail
