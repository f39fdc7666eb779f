// The entry points of an acquiring application's module: AddEditQuery runs
// the host over the module's form, CheckQuery checks a stored application;
// both with the module's resources switched. The module offers nothing else.
#pragma once
#include <vector>

#include "acquiring.h"
#include "pluginlib/entrypoints.h"

namespace acquiring {

struct ModuleSetup {
    HINSTANCE (*resources)();
    UINT hostTemplate;
    long queryType;
    CAcqForm* (*makeForm)(CAcqHostDlg* host);
    int (*check)(CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control);
    // As HostSetup's.
    const char* storeWarning = nullptr;
    UINT icon = 0;
};

template <class Form> CAcqForm* MakeFormOf(CAcqHostDlg* host) {
    return new Form(host);
}

int AddEditEntry(const ModuleSetup& module, int mode, std::vector<CParam>* params, Account* account, long id,
                 long status, CWnd* parent);
long CheckEntry(const ModuleSetup& module, CLIENT_SQUERY::sQuery* query, CWnd* parent);

} // namespace acquiring

#define ORN_ACQUIRING_ENTRIES(module)                                                                        \
    ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,     \
                                       long status, CWnd* parent) {                                          \
        return acquiring::AddEditEntry(module, mode, params, account, id, status, parent);                   \
    }                                                                                                        \
    ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {                          \
        return acquiring::CheckEntry(module, query, parent);                                                 \
    }
