// The entry points of the card limits plug-ins: the form (AddEditQuery, and
// NewEditQuery with the caller's ID and status), the check, and the delete
// and state entry points, which allow everything. A plug-in expands the
// macro once with its CertPlugin.
#pragma once
#include "accountcert.h"
#include "entrypoints.h"

#define ORN_CARD_LIMIT_ENTRY_POINTS(plugin)                                                                    \
    ORN_CERT_ENTRY_POINTS(plugin)                                                                              \
    ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,      \
                                       long* status, CWnd* parent) {                                           \
        return orn::accountcert::NewEditQuery(plugin, mode, params, account, id, status, parent);             \
    }                                                                                                          \
    ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {                                   \
        return 1;                                                                                              \
    }                                                                                                          \
    ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {                            \
        return 1;                                                                                              \
    }                                                                                                          \
    ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {}                                 \
    ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}
