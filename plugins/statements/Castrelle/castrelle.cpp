// Castrelle's entry points: the windows of received statement and card-index
// queries, the temporary folder and the class list.
#include <cstring>
#include <cstdio>
#include <exception>

#include "castrelle.h"
#include "core/tevrand/moduleresource.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "resource.h"
#include "vpskarchive.h"
#include "vpskframe.h"
#include "vpskprint.h"
#include "journal/kartdoc.h"
#include "kartoteka.h"

using CLIENT_SQUERY::sQuery;

namespace {

// An own CString per call lets the callers build texts from several parameters in one expression.
CString Param(const sQuery& q, const char* name) {
    CString value;
    q.GetParam(name, value);
    return value;
}

// Null for a query type with no window here or when the frame's window cannot be made. The
// opener's handle may be null; it is handed on so that the window can report back to it.
CBaseChildFrame* OpenWindow(CWnd* caller, const sQuery& q) {
    const UINT menu = GetBankNoByName(GetPassport()->BankName) == 9 ? IDR_VPSK_MENU9 : IDR_VPSK_MENU;
    char account[51] = {};
    q.IBAN.Get(account, sizeof account, IBAN_PRINTABLE);
    const HWND opener = caller ? caller->GetSafeHwnd() : nullptr;
    switch (q.QueryType) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 400:
    case 600: {
        // "Date" serves as both ends of the period, then "Date1" and "Date2" each replace their
        // own end when given. With Date = 5 and only Date1 = 1 the title reads from 1 to 5.
        CString first = Param(q, "Date"), last = first;
        const CString date1 = Param(q, "Date1"), date2 = Param(q, "Date2");
        if (!date1.IsEmpty()) first = date1;
        if (!date2.IsEmpty()) last = date2;
        CString title;
        title.Format("Приложения к выписке по счету %s за период c %s по %s", account, first.GetString(),
                     last.GetString());
        auto* frame = new CVpskChildFrame(1, menu, "Полученные документы", CastrelleInstance(), 0,
                                          "CVpskChildFrame", q, opener);
        if (!frame->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                           CFrameWnd::rectDefault, nullptr, nullptr)) {
            // A frame whose window never came to be is not deleted by its window.
            if (!frame->m_hWnd) delete frame;
            return nullptr;
        }
        frame->InitialUpdateFrame(nullptr, TRUE);
        frame->LoadAccelTable(IDR_VPSK_ACCEL);
        return frame;
    }
    case 800:
    case 900: {
        // In these types "Date" is the end of the period and "Date1" its start. A start that is
        // empty or a single space counts as none, and the title then names the end alone.
        const CString first = Param(q, "Date1"), last = Param(q, "Date");
        CString title;
        if (first != " " && !first.IsEmpty())
            title.Format("Документы полученные из картотеки по счету %s за период c %s по %s", account,
                         first.GetString(), last.GetString());
        else
            title.Format("Документы полученные из картотеки по счету %s по %s", account, last.GetString());
        auto* frame = new CBaseChildFrame(1, menu, "Полученные документы", CastrelleInstance(), 0, nullptr);
        const bool state = q.QueryType == 900;
        // The state variant goes with its own view class; document and view have to be chosen by
        // the same flag.
        CKartotekaDoc* doc = state ? new CKembrinDoc : new CKartotekaDoc;
        // Comes before the frame is created and updated: the view's first update takes the opener
        // from the document and starts the read with its query. The 1 lets the read unpack the
        // attachments.
        doc->Init(frame, q, opener, 1);
        CCreateContext context;
        context.m_pNewViewClass = state ? RUNTIME_CLASS(CKembrinView) : RUNTIME_CLASS(CKartotekaView);
        context.m_pCurrentDoc = doc;
        if (!frame->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                           CFrameWnd::rectDefault, nullptr, &context)) {
            if (!frame->m_hWnd) delete frame;
            // A document that got a view is left to that view's end; one without a view has no
            // other owner and is deleted here.
            if (doc->GetFirstViewPosition() == nullptr) delete doc;
            return nullptr;
        }
        frame->InitialUpdateFrame(doc, TRUE);
        frame->LoadAccelTable(IDR_VPSK_ACCEL);
        return frame;
    }
    default:
        return nullptr;
    }
}

} // namespace

// Exceptions end here as a message and a null result, so that none crosses the module's boundary
// into the host.
ORN_PLUGIN_EXPORT CBaseChildFrame* OrnDocApplication(CWnd* caller, sQuery* query) {
    try {
        if (!query) return nullptr;
        CModuleResourceManage resources(CastrelleInstance());
        return OpenWindow(caller, *query);
    } catch (const std::exception& e) {
        ::MessageBox(nullptr, e.what(), "Ошибка!", MB_OK | MB_ICONERROR);
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в OrnDocApplication", "Ошибка!", MB_OK | MB_ICONERROR);
    }
    return nullptr;
}

ORN_PLUGIN_EXPORT char* GetTmpDir() {
    return const_cast<char*>(VpskTmpDir());
}

// For another class name both outputs stay untouched, so the caller has to set them beforehand.
// The description may be null.
ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className != "CVpskPrint") return;
    runtimeClass = RUNTIME_CLASS(CVpskPrint);
    if (description) *description = "Класс просмотра запросов 5,6 и 600";
}

// Returns 2 for a null argument or an exception, else the result of the choice; the whole of out
// is filled at 1 alone.
ORN_PLUGIN_EXPORT int GetDocKart800(CWnd* caller, sQuery* query, sKartDoc* out) {
    try {
        if (!query || !out) return 2;
        CModuleResourceManage resources(CastrelleInstance());
        CKartotekaDoc doc;
        // The document lives on the stack, so it must not delete itself when a view detaches from
        // it.
        doc.m_bAutoDelete = FALSE;
        doc.Init(nullptr, *query, caller ? caller->GetSafeHwnd() : nullptr, 0);
        // Reads on this thread and unpacks no attachments; a failed read has been shown to the
        // user when it returns.
        doc.LoadNow();
        sKartotekaRow chosen;
        const int result = ChooseCardIndexDocument(doc, chosen);
        // The number is written for each result of the choice, the other fields after the check
        // below.
        std::snprintf(out->Number, sizeof out->Number, "%s", chosen.Number.GetString());
        if (result != 1) return result;
        out->DocDate = chosen.DocDate;
        out->Date2 = chosen.PutDate;
        out->Date3 = chosen.TermDate;
        std::snprintf(out->ReceiverBank, sizeof out->ReceiverBank, "%s", chosen.MFO.GetString());
        out->ReceiverAccount = chosen.Account;
        // The two sums are easily swapped: Amount1 takes the unpaid sum and Amount the sum placed
        // in the card index.
        out->Amount1 = chosen.Amount;
        out->Amount = chosen.Placed;
        out->Value3 = chosen.Code;
        std::snprintf(out->ReceiverName, sizeof out->ReceiverName, "%s", chosen.Name.GetString());
        return 1;
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в GetDocKart800", "Ошибка!", MB_OK | MB_ICONERROR);
    }
    return 2;
}
