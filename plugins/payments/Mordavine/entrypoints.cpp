// Mordavine: the currency payment order (query type 18). The journal loads it
// by the module name of the type and calls these entry points; no exception
// leaves one of them.
#include <exception>
#include <vector>

#include "check.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "form.h"
#include "passport.h"
#include "plugins/payments/common/salarylinks.h"
#include "squery.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/ui/driver.h"
#include "plugins/payments/common/guardedentry.h"

using CLIENT_SQUERY::sQuery;
using payments::ShowUnexpected;

namespace {

constexpr long kSalaryListType = 61;


// Edition 17: an order may become "Подготовлен" only while its salary list is.
int PrefState(sQuery& q, int newState) {
    // A result of 1 lets the change go on, 0 stops it. The list is read only in edition 17 and
    // only for a move to state 16. A link number of 0 means the order hangs on no salary list, so
    // nothing holds it back.
    if (GetBankNo() != 17 || newState != 16) return 1;
    const long listId = SalaryLinkNumber(q, "RefSalaryID", true);
    if (listId == 0) return 1;
    sQuery list;
    list.ID = listId;
    // The refusal needs three things together: the list loads, it has the salary list type and its
    // own state is not 16. The reason goes into ErrorText of the order, because that is the query
    // the caller holds; the list is a local that ends here.
    if (list.Load(nullptr, 1, 1, 1, nullptr) == 1 && list.QueryType == kSalaryListType &&
        list.Err.Status != 16) {
        q.Err.ErrorText = mordavine::LoadModuleString(2013);
        return 0;
    }
    return 1;
}

// PrefDelQuery and PostDelQuery both take their options from here, so the two steps of one
// deletion work on the same links.
sSalaryLinkOptions Links() {
    sSalaryLinkOptions o = CurrencyOrderSalaryLinks();
    o.listSentText = mordavine::LoadModuleString(2012);
    return o;
}

} // namespace

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    CModuleResourceManage resources(mordavine::Instance());
    try {
        // The account is not required: for a null one the form looks up the payer with an empty
        // Account.
        if (!params || !id || !status) return 2;
        return mordavine::RunCurrencyOrderForm(mode, params, account, id, status, parent);
    } catch (const std::exception& e) {
        ::MessageBox(nullptr, e.what(), "Ошибка", MB_OK | MB_ICONERROR);
    } catch (...) {
        ShowUnexpected("NewEditQuery");
    }
    // RunCurrencyOrderForm gives the same 2 for a dialog not closed with OK, so after a failure
    // the caller goes on as after a cancelled form.
    return 2;
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    // What the form writes back stays here.
    return NewEditQuery(mode, params, account, &id, &status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(sQuery* query, CWnd* parent) {
    try {
        int controlId = 0, page = -1;
        return mordavine::CheckCurrencyOrder(query, parent, &controlId, &page, 1);
    } catch (...) {
        // An exception becomes a text in the query and kRefused, so an order whose check broke off
        // does not count as checked.
        if (query) query->Err.ErrorText = "Неизвестное исключение в CheckQuery";
    }
    return mordavine::kRefused;
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, sQuery* query, CWnd*) {
    CModuleResourceManage resources(mordavine::Instance());
    try {
        return query ? SalaryLinkPrefDel(*query, GetBankNo(), Links()) : 0;
    } catch (...) {
        if (query) query->Err.ErrorText = "Неизвестное исключение в PrefDelQuery";
    }
    return 0;
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, sQuery* query, CWnd*) {
    try {
        if (query) SalaryLinkPostDel(*query, GetBankNo(), Links());
    } catch (...) {
    }
}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, sQuery* query, int newState, CWnd*) {
    CModuleResourceManage resources(mordavine::Instance());
    try {
        return query ? PrefState(*query, newState) : 0;
    } catch (...) {
        if (query) query->Err.ErrorText = "Неизвестное исключение в PrefStateQuery";
    }
    return 0;
}

ORN_PLUGIN_EXPORT void PostStateQuery(int, sQuery*, int, CWnd*) {}
