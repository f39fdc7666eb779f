// CObject and run-time class information with dynamic creation.
#pragma once
#include "platform/win/types.h"

class CObject;
class CArchive;

// A class is identified by the address of its record, not by its name: IsDerivedFrom compares
// pointers, so two records with equal names are different classes.
struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    // 0xFFFF marks a class that is not serializable, so IMPLEMENT_SERIAL needs some other value
    // for IsSerializable to answer TRUE.
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    // Null ends the walk of IsDerivedFrom, as in CObject's own record.
    CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when the class cannot be created dynamically.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    // A class registered in this process by its name (case-sensitive), or null.
    static CRuntimeClass* FromName(const char* className);
    // Null can mean an unknown name or a class without a creation function.
    static CObject* CreateObject(const char* className);
};

// Registers a run-time class under its name at load time and removes it at unload.
struct AFX_CLASSINIT {
    // Keeps the pointer, and the destructor reads the name through it again, so the record must
    // outlive this object.
    explicit AFX_CLASSINIT(CRuntimeClass* cls);
    ~AFX_CLASSINIT();
    CRuntimeClass* m_cls;
};

class CObject {
public:
    static CRuntimeClass classCObject;
    virtual CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    virtual ~CObject() = default;
    // The virtual GetRuntimeClass picks the record, so a class without a DECLARE macro answers as
    // its nearest base that has one.
    BOOL IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
    BOOL IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }
    virtual void Serialize(CArchive&) {}
    virtual void AssertValid() const {}

protected:
    CObject() = default;
    // Protected, so a plain CObject cannot be copied from outside, while derived classes stay
    // copyable unless they delete it.
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Members written after the macro are public until the next access specifier.
#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static CRuntimeClass class##class_name;                                                                  \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// Belongs in one source file per class, with an unqualified class name, because the name is pasted
// into identifiers. The base may be defined in another file: only the address of its record is
// taken.
#define ORN_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnNew)                              \
    CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), schema, pfnNew,          \
                                                   RUNTIME_CLASS(base_class_name)};                          \
    static AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));                                      \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                                     \
        return RUNTIME_CLASS(class_name);                                                                    \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    ORN_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    ORN_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Differs from IMPLEMENT_DYNCREATE only in the schema it stores.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                               \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    ORN_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

// Evaluates object more than once, so pass a variable and not a call with side effects. A null
// object or one of another class gives null.
#define DYNAMIC_DOWNCAST(class_name, object)                                                                 \
    ((object) && (object)->IsKindOf(RUNTIME_CLASS(class_name)) ? static_cast<class_name*>(object) : nullptr)
// Does no run-time check: the caller must already know the object's class.
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
