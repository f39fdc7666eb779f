// Redirecting, inside the running process, the calls that a module and the
// application libraries it needs make to one function of one library.
//
// On this system a module's imports are the entries of its global offset
// table (the slots the PLT and the data references go through), and the
// libraries it imports from are its DT_NEEDED entries. The changer rewrites,
// in every module of the walk that needs the named library, each slot that
// holds the intercepted function's address (or, with lazy binding, a slot for
// that function's name that is not bound yet). System libraries (under /lib,
// /lib64, /usr/lib, /usr/lib64, the loader and the vDSO) are never walked or
// changed. What it cannot do: redirect calls made inside the library itself,
// calls through addresses a caller took and kept before the change, or calls
// of modules loaded after it.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CImportFuncEntriesChanger {
public:
    // Only the functions' addresses matter.
    typedef int (*FuncAddr)();

    CImportFuncEntriesChanger() = default;
    CImportFuncEntriesChanger(const CImportFuncEntriesChanger&) = default;
    CImportFuncEntriesChanger& operator=(const CImportFuncEntriesChanger&) = default;

    // Null module: the program. The library is named by its file name
    // ("X.dll" means "X.so"), in any case. Answers 1.
    int ReplaceEntry(HMODULE module, LPCSTR libraryName, FuncAddr intercepted, FuncAddr replacement);
    // Puts the intercepted function's address back where the replacement is. Answers 1.
    int RestoreEntry();

protected:
    int ChangeAllEntries(HMODULE module, LPCSTR libraryName, FuncAddr find, FuncAddr write);
    // The module's dynamic section (its table of imports), or null.
    const void* GetImportDescriptor(HMODULE module);

    int m_bReplaced = 0;
    FuncAddr m_pIntercepted = nullptr;
    FuncAddr m_pReplacement = nullptr;
    HMODULE m_hModule = nullptr;
    CString m_strLibraryName;
};

// The replacement for the lifetime of the object.
class CImportFuncEntriesChangerWrap {
public:
    CImportFuncEntriesChangerWrap(HMODULE module, LPCSTR libraryName,
                                  CImportFuncEntriesChanger::FuncAddr intercepted,
                                  CImportFuncEntriesChanger::FuncAddr replacement);
    ~CImportFuncEntriesChangerWrap();
    CImportFuncEntriesChangerWrap(const CImportFuncEntriesChangerWrap&) = delete;
    CImportFuncEntriesChangerWrap& operator=(const CImportFuncEntriesChangerWrap&) = delete;

private:
    CImportFuncEntriesChanger m_changer;
};
