// The entry points of a document plug-in, found by name (GetProcAddress) in the
// plug-in's module: the journal, the mail engine and the other modules call a
// plug-in only through these. A plug-in defines the ones it answers with
// ORN_PLUGIN_EXPORT (extern "C", visible although the plug-in hides the rest)
// and never lets an exception out of one.
//
//   AddEditQuery      the form; 1 when the query was stored, 2 when cancelled
//   NewEditQuery      the same, writing a new query's ID and status back
//   CheckQuery        checks a stored or imported query without the form; 1 = valid
//   PrefDelQuery      may the query be deleted? 0 refuses, reason in Err.ErrorText
//   PostDelQuery      the query was deleted; a non-empty Err.ErrorText is a failure
//   PrefStateQuery    may the query change to the new state? 0 refuses
//   PostStateQuery    the state changed (the state before the change is passed)
//   AddEditQueryBank  the bank's side edits a query held as a tagged text
//   ClassInfo         the classes the module offers by name (class broker)
//   SetQueryType      optional: the query type, before AddEditQuery
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "cparam.h"
#include "squery.h"
#include "querytype.h"
#include "platform/win/cstring.h"
#include "platform/win/module.h"
#include "platform/win/object.h"
#include "platform/win/types.h"

class Account;
class CWnd;
class CView;
class CTextExchange;
class CDocShowArray;

#define ORN_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// The deletion and state hooks of a plug-in that asks nothing when its query
// is deleted or changes state: every deletion and change is allowed.
#define ORN_PLUGIN_ALLOW_DELETE_AND_STATE()                                                                  \
    ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {                                 \
        return 1;                                                                                            \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {}                               \
    ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {                          \
        return 1;                                                                                            \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}

// Modes of the form entry points.
enum { QUERY_MODE_NEW = 0, QUERY_MODE_EDIT = 1, QUERY_MODE_COPY = 2 };

typedef int (*PFN_ADDEDITQUERY)(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                                CWnd* parent);
typedef int (*PFN_NEWEDITQUERY)(int mode, std::vector<CParam>* params, Account* account, long* id,
                                long* status, CWnd* parent);
typedef long (*PFN_CHECKQUERY)(CLIENT_SQUERY::sQuery* query, CWnd* parent);
typedef int (*PFN_PREFDELQUERY)(int mode, CLIENT_SQUERY::sQuery* query, CWnd* parent);
typedef void (*PFN_POSTDELQUERY)(int mode, CLIENT_SQUERY::sQuery* query, CWnd* parent);
typedef int (*PFN_PREFSTATEQUERY)(int mode, CLIENT_SQUERY::sQuery* query, int newState, CWnd* parent);
typedef void (*PFN_POSTSTATEQUERY)(int mode, CLIENT_SQUERY::sQuery* query, int state, CWnd* parent);
typedef int (*PFN_ADDEDITQUERYBANK)(int mode, CTextExchange* text, Account* account, long id, long status,
                                    CWnd* parent);
typedef void (*PFN_SETQUERYTYPE)(long queryType);
// Answers a modeless window that shows the query, or null.
typedef CWnd* (*PFN_PREVIEWQUERYBEFOREPRINT)(CLIENT_SQUERY::sQuery* query, CDocShowArray* values, long state,
                                             CView* view);
// The program-wide parameter check ("Kestlewin.dll"): 1 accepted, else a
// negative code with the findings in message (1024 characters).
typedef LONG (*PFN_KESTLEWIN)(DWORD queryType, std::vector<sInputParam>* params, LONG mode, char* message);
// Calls the parameter check of the module at path, which must stay loaded
// until the call returns: an exception from it is caught here, while its code
// is still there, and becomes the refusal -11 with a text naming the module.
// message holds 1024 bytes and always ends with a zero.
LONG CallParamCheck(PFN_KESTLEWIN check, const char* path, DWORD queryType, std::vector<sInputParam>* params,
                    LONG mode, char* message);
// ClassInfo: see PFN_CLASSINFO of the class broker.

// Names of the exports, as the callers look them up.
#define ENTRY_ADDEDITQUERY "AddEditQuery"
#define ENTRY_NEWEDITQUERY "NewEditQuery"
#define ENTRY_CHECKQUERY "CheckQuery"
#define ENTRY_PREFDELQUERY "PrefDelQuery"
#define ENTRY_POSTDELQUERY "PostDelQuery"
#define ENTRY_PREFSTATEQUERY "PrefStateQuery"
#define ENTRY_POSTSTATEQUERY "PostStateQuery"
#define ENTRY_ADDEDITQUERYBANK "AddEditQueryBank"
#define ENTRY_CLASSINFO "ClassInfo"
#define ENTRY_SETQUERYTYPE "SetQueryType"
#define ENTRY_PREVIEWQUERYBEFOREPRINT "PreviewQueryBeforePrint"

// A plug-in module loaded for the length of a call and freed on every way out.
class CPluginModule {
public:
    CPluginModule() = default;
    explicit CPluginModule(const char* path) { Load(path); }
    ~CPluginModule() { Free(); }
    CPluginModule(const CPluginModule&) = delete;
    CPluginModule& operator=(const CPluginModule&) = delete;

    // Loads the file (freeing what was held); false when it cannot be loaded.
    bool Load(const char* path);
    void Free();
    HMODULE Handle() const { return m_module; }
    explicit operator bool() const { return m_module != nullptr; }
    // The export of that name, or null.
    template <class F> F Entry(const char* name) const { return reinterpret_cast<F>(Find(name)); }

private:
    FARPROC Find(const char* name) const;
    HMODULE m_module = nullptr;
};

// The check modules of a run that checks many queries one after another (an
// import): each module is loaded at the first query that needs it and kept
// until this object goes, instead of being loaded and freed for every query.
class CCheckModules {
public:
    CCheckModules();
    ~CCheckModules();
    CCheckModules(const CCheckModules&) = delete;
    CCheckModules& operator=(const CCheckModules&) = delete;
    // The module at path, loaded now or at an earlier call; null when it
    // cannot be loaded (tried again at the next call).
    CPluginModule* Get(const CString& path);
    // The module name of a query type's record as a check of the run read it
    // first: false when no check has read that type's record yet.
    bool TypeModule(long queryType, CString& module) const;
    void KeepTypeModule(long queryType, const CString& module);

private:
    std::vector<std::pair<CString, std::unique_ptr<CPluginModule>>> m_modules;
    std::vector<std::pair<long, CString>> m_typeModules;
};

// The plug-in module of a query type: the program folder's "Res" folder, then
// the program folder. The error texts are the journal's:
//   "Невозможно загрузить модуль %s.\r\nПроверьте его наличие в каталоге Res рабочей папки Ортана."
//   "Не найдена экспортируемая функция %s для запроса № %d."
// LoadQueryPlugin answers false with error set when the module or one of the
// five journal entry points (NewEditQuery ... PostStateQuery) is missing.
// A name with a folder part or ".." is refused with the not-loadable text:
// the name comes from the database and must not lead out of those folders.
bool LoadQueryPlugin(CPluginModule& module, const char* moduleName, long queryType, CString& error);

// True for a bare module file name: not empty, no "\", "/" or ":", no "..".
bool IsPlainModuleName(const char* moduleName);

// A module that a setting of the database names (the passport's crypto
// module, a query type's module) is loaded only by its plain file name, from
// the program folder or its "Res": whoever may write the setting must not
// make every workstation load a library of his from elsewhere. False, with
// error naming the module and the setting ("Passport.CryptDLL",
// "OrnQueryTypes.Module"), for a name with a folder part or ".."; an empty
// name passes, for the caller to report as a missing module.
bool CheckModuleSetting(const char* moduleName, const char* setting, CString& error);
