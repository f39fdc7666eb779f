// The entry points of the SWIFT transfer plug-ins, one source for both: the
// plug-in's entrypoints.cpp defines kEdition and includes this file once. No
// exception leaves an entry point.
#pragma once
#include <cstdlib>
#include <vector>

#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "plugins/payments/common/guardedentry.h"
#include "plugins/payments/common/linkedmessage.h"
#include "plugins/payments/common/swiftcheck.h"
#include "plugins/payments/common/swiftform.h"

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                                   CWnd* parent) {
    CModuleResourceManage resources(swift::ModuleInstance());
    try {
        if (!params || !id || !status) return 2;
        return swift::RunTransferForm(kEdition, mode, params, account, id, status, parent);
    } catch (...) {
        payments::ShowUnexpected("NewEditQuery");
    }
    return 2;
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                                   CWnd* parent) {
    // The new ID and status stay here.
    return NewEditQuery(mode, params, account, &id, &status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    try {
        int focus = 0;
        return swift::CheckQueryInternal(kEdition, query, parent, &focus, 1);
    } catch (...) {
        payments::ShowUnexpected("CheckQuery");
    }
    return swift::kRefused;
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, CLIENT_SQUERY::sQuery*, CWnd*) {
    return 1;
}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, CLIENT_SQUERY::sQuery* query, int newState, CWnd*) {
    if (kEdition != swift::Edition::Cindravel || !query) return 1;
    try {
        return swift::PrefStateTransfer(*query, newState);
    } catch (...) {
        query->Err.ErrorText = "Неизвестное исключение в PrefStateQuery";
    }
    return 0;
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    if (!query) return;
    try {
        // The text message made for the transfer goes with it.
        CModuleResourceManage resources(swift::ModuleInstance());
        CString message;
        query->GetParam("RefJolvaneID", message);
        linkedmsg::DeleteLinkedMessage(std::atol(message), parent);
    } catch (...) {
        payments::ShowUnexpected("PostDelQuery");
    }
}

ORN_PLUGIN_EXPORT void PostStateQuery(int, CLIENT_SQUERY::sQuery*, int, CWnd*) {}
