// Creating an object of a class that another module offers through its
// "ClassInfo" export: the holder keeps the object and its module together.
#pragma once
#include <memory>

#include "platform/win/cstring.h"
#include "platform/win/object.h"
#include "platform/win/types.h"

class CClassLoader {
public:
    CClassLoader() = default;
    ~CClassLoader() { Release(); }
    CClassLoader(const CClassLoader&) = delete;
    CClassLoader& operator=(const CClassLoader&) = delete;

    // Releases what the holder had, loads the module (a relative name is taken
    // in the program folder; nothing process-wide such as the current folder
    // changes) and creates the class. 1 with the object held, else 0 with the
    // reason in the error text.
    int LoadClass(const char* className, const char* moduleName);

    CObject* GetObject() const { return m_object.get(); }
    template <class T> T* Get() const { return dynamic_cast<T*>(m_object.get()); }
    const CString& GetErrorText() const { return m_error; }
    HMODULE GetModule() const { return m_module; }

private:
    // The object always goes before its module.
    void Release();

    std::unique_ptr<CObject> m_object;
    CString m_error;
    HMODULE m_module = nullptr;
};
