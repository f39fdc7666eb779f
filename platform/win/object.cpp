/*
 * Keeps a process-wide table from class names to CRuntimeClass records, so that an object can be
 * made from a name. AFX_CLASSINIT objects fill and empty the table, and FromName reads it, under
 * one mutex. IsDerivedFrom needs no table: it follows the base pointers from record to record.
 */
#include "platform/win/object.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

namespace {
struct ObjectRegistry {
    std::mutex lock;
    // A multimap, because two modules may each register a class of the same name; the destructor
    // therefore looks for its own record among the equal names.
    std::multimap<std::string, CRuntimeClass*> classes;
};
ObjectRegistry& TheRegistry() {
    static ObjectRegistry* r = new ObjectRegistry; // outlives every module's static destructors
    return *r;
}
} // namespace

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* cls) : m_cls(cls) {
    auto& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    r.classes.emplace(cls->m_lpszClassName, cls);
}

AFX_CLASSINIT::~AFX_CLASSINIT() {
    auto& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    auto range = r.classes.equal_range(m_cls->m_lpszClassName);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == m_cls) {
            r.classes.erase(it);
            break;
        }
}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* className) {
    if (!className) return nullptr;
    auto& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.classes.find(className);
    return it == r.classes.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* className) {
    CRuntimeClass* c = FromName(className);
    return c ? c->CreateObject() : nullptr;
}
