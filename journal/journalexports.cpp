// The exports of the journal module: the journal windows for the host and
// the other modules, the parameters window of one query, the export of
// answers, and the class broker's entry for the query manager. No export
// lets an exception out.
#include <cstdio>
#include <cstring>

#include "childframe.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "dialogs.h"
#include "edition.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "querydoc.h"
#include "querymngimpl.h"
#include "queryview.h"
#include "resource.h"
#include "pluginlib/textfuncs.h"
#include "pluginlib/typelists.h"
#include "platform/win/module.h"

// Opens journal windows for callers in other modules. A journal export settles the period, builds
// a title and a kind string, and gives OpenJournal a lambda that makes the document once its frame
// exists; OpenJournal then joins frame, document and view and returns the frame. A cancelled
// period dialog, a window that cannot be created and a caught exception all come back as null, so
// a caller cannot tell them apart. Between calls the code keeps one thing, the library handle in
// g_deal, which Raventhal replaces and the destructor frees.
#define RAVENTHAL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The outside deal-message library, loaded by the first journal of type 555.
struct DealLibrary {
    // Owned here: null until a load succeeds, then replaced by Raventhal on later loads and freed
    // with this object.
    HMODULE handle = nullptr;
    ~DealLibrary() {
        if (handle) FreeLibrary(handle);
    }
} g_deal;

// Gives null on a thread without a CWinThread object, and the callers pass that null on as the
// main window.
CWnd* MainWindowOfThread() {
    CWinThread* thread = AfxGetThread();
    return thread ? thread->m_pMainWnd : nullptr;
}

// The period of a journal: from the operational date back by IntervalDay (or
// today), to no end; the user may change it when asked.
bool Period(BOOL ask, BOOL today, Date& from, Date& to) {
    // With an operational day numbered 45000 and IntervalDay 30 the period starts on day 44970;
    // with today set it starts on day 45000.
    const GlobalData* g = GetGlobalData();
    from = Date(g->OperDate.ToLong() - (today ? 0 : g->IntervalDay));
    to = Date(0L);
    if (!ask) return true;
    // A cancel leaves the computed dates in from and to, but the false result makes the callers
    // give up before a frame or document is made.
    CQueryPeriodDlg dialog(nullptr);
    if (dialog.DoModal() != IDOK) return false;
    from = dialog.m_DateFrom;
    to = dialog.m_DateTo;
    return true;
}

// Differs from Period in two ways: NotShowInputFilter overrides ask and closes the period on the
// operational date, and the dialog starts with the computed dates filled in.
bool RibbonPeriod(BOOL ask, BOOL today, Date& from, Date& to) {
    const GlobalData* g = GetGlobalData();
    from = Date(g->OperDate.ToLong() - (today ? 0 : g->IntervalDay));
    if (g->NotShowInputFilter) {
        to = g->OperDate;
        return true;
    }
    to = Date(0L);
    if (!ask) return true;
    CQueryPeriodDlg dialog(nullptr);
    dialog.m_DateFrom = from;
    dialog.m_DateTo = to;
    if (dialog.DoModal() != IDOK) return false;
    from = dialog.m_DateFrom;
    to = dialog.m_DateTo;
    return true;
}

// Frame, document and view of one journal window.
template <class MakeDoc>
CQueryChildFrame* OpenJournal(const CString& title, const CString& kind, MakeDoc makeDoc) {
    // Declared first and released at the return, so the frame's creation, its first update and the
    // loading of its keys run while this guard is in place.
    CModuleResourceManage resources(JournalModule());
    const JournalEdition& edition = Edition();
    // An edition may bring its own frame factory, which receives the title alone; the kind string
    // reaches just the default frame.
    CQueryChildFrame* frame = edition.newFrame
                                  ? edition.newFrame(title)
                                  : new CQueryChildFrame(1, IDR_QUERY_MENU, title, JournalModule(), 0, kind);
    // The frame has to exist before the document, whose constructor takes it.
    CQueryDocument* doc = makeDoc(frame);
    frame->m_pDocument = doc;
    // The context tells Create which view class to build and which document to attach it to, so it
    // must be filled before that call.
    CCreateContext context;
    context.m_pNewViewClass = edition.viewClass ? edition.viewClass : RUNTIME_CLASS(CQueryView);
    context.m_pCurrentDoc = doc;
    if (!frame->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                       nullptr, &context)) {
        // A failed Create leaves the document without an owner, so it is deleted here; the frame
        // pointer must not be used after this point.
        delete doc;
        return nullptr; // the frame deletes itself when its window fails
    }
    // This sends the view its OnInitialUpdate, so it has to follow a successful Create and the
    // linking of the document.
    frame->InitialUpdateFrame(doc, TRUE);
    frame->LoadAccelTable(MAKEINTRESOURCE(edition.accelId));
    return frame;
}

CQueryChildFrame* RunQueryImpl(sQueryType type, CWnd* mainWnd, BOOL ask, BOOL today) {
    Date from(0L), to(0L);
    if (!Period(ask, today, from, to)) return nullptr;
    CString kind;
    // Query type 4 gives the kind "CQueryView4", so journals of different types get different
    // kinds.
    kind.Format("CQueryView%ld", type.QueryType);
    return OpenJournal(type.Name, kind, [&](CQueryChildFrame* frame) {
        return new CQueryDocument(frame, mainWnd, type, from, to, 0);
    });
}

CQueryChildFrame* MainRunAllQueryImpl(CWnd* mainWnd, BOOL ask) {
    Date from(0L), to(0L);
    // FALSE for today makes this period reach back by IntervalDay, unlike the journals of one
    // type, whose callers choose.
    if (!Period(ask, FALSE, from, to)) return nullptr;
    return OpenJournal("Все запросы", "CQueryViewAll", [&](CQueryChildFrame* frame) {
        return new CQueryDocument(frame, mainWnd, from, to, 0);
    });
}

} // namespace

RAVENTHAL_EXPORT CFrameWnd* RunQuery(sQueryType type, CWnd* mainWnd, BOOL askPeriod, BOOL today) {
    try {
        return RunQueryImpl(type, mainWnd, askPeriod, today);
    } catch (...) {
        return nullptr;
    }
}

// Opens a journal of one type for one account. The account's text is found first, because both the
// title and the kind string are built from it.
RAVENTHAL_EXPORT CFrameWnd* RunQueryByAccount(sQueryType type, CWnd* mainWnd, Account account, BOOL askPeriod,
                                              BOOL rubAccounts, BOOL curAccounts, BOOL today) {
    try {
        Date from(0L), to(0L);
        const GlobalData* g = GetGlobalData();
        if (Edition().ribbon) {
            // The ribbon journal ends the period on the operational date when
            // no filter is asked for, and offers the period it computed.
            if (!RibbonPeriod(askPeriod, today, from, to)) return nullptr;
        } else if (!Period(askPeriod, today, from, to)) {
            return nullptr;
        }
        char text[64] = {};
        long currency = 0;
        // In IbanMode 1 an account with a client takes its text and currency from SelectIBAN.
        // Otherwise the account's own text is used and currency stays 0.
        if (g->IbanMode == 1 && account.GetClient() > 0) {
            IBAN::SelectIBAN(account.GetClient(), text, 51, currency, MainConnection, account.GetKey());
        } else {
            account.ToStr(text, 0);
        }
        IBAN iban(text);
        CString title;
        if (rubAccounts || curAccounts || Edition().ribbon) {
            title.Format("%s", type.Name);
        } else {
            char printable[257] = {};
            iban.Get(printable, sizeof printable, 1);
            CString setting;
            bool open = true;
            // A setting that cannot be read counts as open and empty; atol then gives 0, and the
            // title comes out without the currency.
            if (!ReadBankSettingName(31, setting, open)) open = true, setting.Empty();
            if (open && std::atol(setting) != 2)
                title.Format("%s по счету %s", type.Name, printable);
            else
                title.Format("%s по счету %s (%d)", type.Name, printable, static_cast<int>(currency));
        }
        // The kind takes the other printed form of the IBAN, so two accounts of one query type get
        // separate kinds.
        char electronic[257] = {};
        iban.Get(electronic, sizeof electronic, 0);
        CString kind;
        kind.Format("CQueryView%ld_%s", type.QueryType, electronic);
        // Capturing by reference is sound because OpenJournal calls the lambda before it returns.
        return OpenJournal(title, kind, [&](CQueryChildFrame* frame) {
            return new CQueryDocument(frame, mainWnd, type, account, from, to, 0, rubAccounts, curAccounts,
                                      today);
        });
    } catch (...) {
        return nullptr;
    }
}

RAVENTHAL_EXPORT CFrameWnd* MainRunAllQuery(CWnd* mainWnd, BOOL askPeriod) {
    try {
        return MainRunAllQueryImpl(mainWnd, askPeriod);
    } catch (...) {
        return nullptr;
    }
}

// The waiting queries' journal lists what the user's rights on the types
// show him anyway: whatever opens it (the exit check, the browser) opens it;
// the menu keeps the task its entry has.
RAVENTHAL_EXPORT CFrameWnd* MainRunBuildQuery(CWnd* mainWnd) {
    try {
        return OpenJournal("Запросы ожидающие обработки", "CQueryViewBuild",
                           [&](CQueryChildFrame* frame) { return new CQueryDocument(frame, mainWnd, 1L); });
    } catch (...) {
        return nullptr;
    }
}

RAVENTHAL_EXPORT CFrameWnd* RunAllQuery() {
    try {
        return MainRunAllQueryImpl(MainWindowOfThread(), GetGlobalData()->NotShowInputFilter == 0);
    } catch (...) {
        return nullptr;
    }
}

// Lets the user pick a query type and opens its journal, or runs the outside library for type 555.
// Zero means a cancel or a failure; otherwise the result is the frame's address or whatever the
// library's entry returned.
RAVENTHAL_EXPORT long Raventhal() {
    try {
        CModuleResourceManage resources(JournalModule());
        CWnd* mainWnd = MainWindowOfThread();
        CQueryTypeSelectDlg dialog(nullptr);
        if (dialog.DoModal() != IDOK) return 0;
        if (dialog.m_Chosen.QueryType == 555) {
            HMODULE deal = LoadLibrary("Emberlisk.dll");
            if (!deal) {
                ::MessageBox(nullptr, "Не могу загрузить динамическую библиотеку Emberlisk.dll", "Ошибка!",
                             MB_OK | MB_ICONERROR);
                return 0;
            }
            // The new handle is taken before the old one is freed. Windows counts loads, so for
            // the same library the count goes from 1 to 2 and back to 1, and it stays loaded
            // throughout.
            if (g_deal.handle) FreeLibrary(g_deal.handle);
            g_deal.handle = deal;
            using PFN_EMBERLISK = long (*)(long, long);
            auto entry = reinterpret_cast<PFN_EMBERLISK>(GetProcAddress(deal, "Emberlisk"));
            // The handle is already in g_deal here, so a library without the entry is still freed
            // later and needs no FreeLibrary on this path.
            if (!entry) {
                ::MessageBox(nullptr, "Не могу найти в Emberlisk.dll функцию Emberlisk", "Ошибка!",
                             MB_OK | MB_ICONERROR);
                return 0;
            }
            return entry(0, 0);
        }
        // The frame's address travels as a number, which needs a long as wide as a pointer.
        return reinterpret_cast<long>(
            RunQueryImpl(dialog.m_Chosen, mainWnd, GetGlobalData()->NotShowInputFilter == 0, FALSE));
    } catch (...) {
        return 0;
    }
}

RAVENTHAL_EXPORT int ExternImportQuery(void* request) {
    try {
        struct Request {
            long context;
            CWnd* parent;
        };
        // Just the two leading fields are read here, so a caller's block must begin with them; the
        // whole block goes on to ExecImport. A null request gives context 0 and no parent.
        auto* r = static_cast<Request*>(request);
        CQueryDocument doc(r ? r->parent : nullptr);
        return doc.ExecImport(r ? r->context : 0, r ? r->parent : nullptr, request);
    } catch (...) {
        return 0;
    }
}

// For a name other than CQueryMng both outputs stay untouched, so the caller must set runtimeClass
// beforehand to recognise a refusal.
RAVENTHAL_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className != "CQueryMng") return;
    runtimeClass = RUNTIME_CLASS(CQueryMng);
    if (description) *description = "Класс работы с запросами";
}
