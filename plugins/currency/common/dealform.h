// The part of a currency deal form its plug-in names once: the dialog, the
// query type and its record, the refusal value, the resources and the check.
// A plug-in's form derives from DealForm over its DealPlugin (defined beside
// its entry points) and keeps the fields, the exchange and the handlers of its
// own.
#pragma once
#include <vector>

#include "core/tevrand/moduleresource.h"
#include "plugins/currency/common/dealentries.h"
#include "plugins/currency/common/dealfields.h"
#include "plugins/shared/dealframe/dealframe.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "querytype.h"
#include "squery.h"

namespace currency {

// What a deal plug-in names once for its form.
struct DealPlugin {
    UINT templateId;
    long queryType;
    int refused;
    HINSTANCE (*resources)();
    // The module's record of the type, loaded when the form is made.
    sQueryType& (*type)();
    // The name the check's faults are reported under.
    const char* checkPlace;
    // The check that serves both CheckQuery and OK; a form whose check takes
    // more gives none here, declares its own Check and overrides
    // CheckQueryInternal.
    int (*check)(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control) = nullptr;
    // The form switches to the resources itself while it is open (its entry
    // point names none).
    bool modalResources = false;
};

template <const DealPlugin& P>
class DealForm : public CDealDialog {
public:
    DealForm(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent)
        : CDealDialog(P.templateId, mode, params, account, id, status, parent) {
        P.type();
    }

    INT_PTR DoModal() override {
        if (!P.modalResources) return CDialog::DoModal();
        CModuleResourceManage resources(P.resources());
        return CDialog::DoModal();
    }

    long QueryType() const override { return P.queryType; }

    // The check without a form (CheckQuery) and on OK.
    static int Check(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page) {
        return RunCheck(query, control, page,
                        [&](CLIENT_SQUERY::sQuery& q, int& focus) { return P.check(q, parent, focus); });
    }
    // (A form without the plug-in's check overrides this.)
    int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page) override {
        return P.check ? Check(query, parent, control, page) : P.refused;
    }

    CString GetNextNumber() { return currency::GetNextNumber(P.queryType); }
    // The next number and today's date of a new application or a copy, the
    // date at midnight unless told otherwise.
    void NumberAnew(CString& num, Date& date, bool midnight = true) {
        num = GetNextNumber();
        date = Date();
        if (midnight) date.ResetZeroTime();
    }

protected:
    // A check of the query under the plug-in's resources, refusal value and name.
    template <class Run>
    static int RunCheck(CLIENT_SQUERY::sQuery* query, int* control, int* page, Run check) {
        return RunDealCheck(query, control, page, P.refused, P.resources, P.checkPlace, check);
    }

    // The rows of a stored application read on edit or copy (the rows marked
    // kEditOnly on edit alone); the reader goes on with the form's own reads
    // and reports.
    DealParamReader ReadFields(const DealFields& fields) {
        DealParamReader read(*m_params);
        ReadDealFields(fields, read, m_mode == kModeEdit);
        return read;
    }

    // The rows written under the plug-in's resources, then the entries
    // without a name dropped: 1; 0 after showing the writer's refusal.
    int SaveFields(const DealFields& fields) {
        CModuleResourceManage resources(P.resources());
        DealParamWriter w(*m_params);
        if (!WriteDealFields(fields, w)) {
            w.Report(this);
            return 0;
        }
        w.DropUnnamed();
        return 1;
    }
};

} // namespace currency
