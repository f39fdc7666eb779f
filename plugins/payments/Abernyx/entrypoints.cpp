// The entry points of the rouble payment order: the form, the check without
// the form, and the rules that keep an order consistent with the salary list
// it may be attached to. No exception leaves an entry point.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <vector>

#include "classloader.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "interfaces.h"
#include "passport.h"
#include "paycheck_order.h"
#include "paylist.h"
#include "print.h"
#include "querymng.h"
#include "resources.h"
#include "plugins/payments/common/salarylinks.h"
#include "squery.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/filewatch.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/ui/driver.h"

using CLIENT_SQUERY::sQuery;

int RunPaymentOrderForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                        CWnd* parent);

namespace {

constexpr long kSalaryListType = 61;

CString ParamValue(const sQuery& q, const char* name, bool last) {
    return SalaryLinkParam(q, name, last);
}

long ParamNumber(const sQuery& q, const char* name, bool last) {
    return SalaryLinkNumber(q, name, last);
}

// The salary list hooks are shared with the currency order; this order's
// refusal text is its own string.
int PrefDel(sQuery& q) {
    return SalaryLinkPrefDel(
        q, GetBankNo(), PaymentOrderSalaryLinks(abernyx::LoadModuleString(abernyx::IDS_DELETE_LIST_SENT)));
}

void PostDel(sQuery& q) {
    SalaryLinkPostDel(q, GetBankNo(), PaymentOrderSalaryLinks(""));
}

// The printable form of an account, as the bank's lists show it.
CString PrintableAccount(const char* text) {
    char printable[IBAN::PrintSize] = {};
    IBAN(text).Get(printable, sizeof printable, IBAN_PRINTABLE);
    return printable;
}

// Edition 2: an order to one of the bank's salary accounts (bank 742, the
// accounts of analytic type 594) goes to the bank only attached to its list.
int SalaryAccountNeedsList(sQuery& q) {
    CString bic, payee, listId;
    q.GetParam("MFO2", bic);
    q.GetParam("KorAcc", payee);
    q.GetParam("RefSalaryID", listId);
    long bank = CBankDict::GetCodebyBIC(bic.GetString());
    if (bank < 1) bank = std::atol(bic.GetString()) % 1000;
    if (bank != 742 || std::atol(listId.GetString()) != 0) return 1;
    std::vector<sChoiceAnalytic> accounts;
    LoadChoiceAnalytics(accounts, 594, nullptr, 1);
    const CString printablePayee = PrintableAccount(payee.GetString());
    for (sChoiceAnalytic& a : accounts) {
        char value[sChoiceAnalytic::kContentsPartSize] = {};
        a.GetContentsPart(1, value, sizeof value);
        // An empty value would be found in every account.
        const CString printable = PrintableAccount(value);
        if (printable.IsEmpty() || printablePayee.Find(printable) < 0) continue;
        q.Err.ErrorText.Format(
            "Для отправки в банк платежное поручение (Тип %d, ID: %d) необходимо прикрепить к "
            "ведомости начисленных выплат.",
            static_cast<int>(q.QueryType), static_cast<int>(q.ID));
        return 0;
    }
    return 1;
}

int PrefState(sQuery& q, int newState) {
    int edition = GetBankNo();
    if ((edition == 1 || edition == 17) && newState == 16) {
        long listId = ParamNumber(q, "RefSalaryID", true);
        if (listId == 0) return 1;
        sQuery list;
        list.ID = listId;
        if (list.Load(nullptr, 1, 1, 1, nullptr) != 1 || list.QueryType != kSalaryListType) return 1;
        if (list.Err.Status != 16) {
            q.Err.ErrorText = abernyx::LoadModuleString(abernyx::IDS_STATE_LIST_PREPARED);
            return 0;
        }
        return 1;
    }
    if (edition == 2 && newState == 17) return SalaryAccountNeedsList(q);
    if (edition == 9 && newState == 17) {
        CString code = ParamValue(q, "Plat1", true);
        if (!code.IsEmpty() && std::atol(code.GetString()) == 4701) {
            CString message;
            if (!abernyx::CheckPayListParams(q, message)) {
                CString number = ParamValue(q, "N_plt", true);
                q.Err.ErrorText.Format("%s\r\nПлатежное поручение № %s.", message.GetString(),
                                       number.GetString());
                return 0;
            }
        }
    }
    return 1;
}

void PostState(sQuery& q, int previous) {
    if (GetBankNo() != 2) return;
    long listId = ParamNumber(q, "RefSalaryID", true);
    if (listId <= 0) return;
    long target = q.Err.Status;
    if (target == 28) target = previous == 16 ? 17 : previous == 17 ? 16 : target;
    sQuery list;
    list.ID = listId;
    if (list.Load(nullptr, 1, 1, 1, nullptr) != 1 || list.QueryType == 0 || list.Err.Status == target) return;
    long before = list.Err.Status;
    CClassLoader loader;
    if (!loader.LoadClass("CQueryMng", "Raventhal.dll")) return;
    auto* mng = loader.Get<CIQueryMng>();
    if (!mng || !mng->IsChangeState(0, &list, static_cast<int>(target), 0)) return;
    if (target == 17) {
        CPluginModule jorrinth("Jorrinth.dll");
        typedef int (*PFN_CREATESIGNQUERY)(sQuery*, void**, long*, char*, char*, int);
        auto create = jorrinth ? jorrinth.Entry<PFN_CREATESIGNQUERY>("CreateSignQuery") : nullptr;
        if (!create) return;
        void* buffer = nullptr;
        long size = 0;
        char text[1024] = {}, shortText[256] = {};
        int rc = create(&list, &buffer, &size, text, shortText, 3);
        if (buffer && size > 0) std::free(buffer);
        if (rc != 1) return;
    }
    list.Err.Status = target;
    list.Err.ErrorType = 0;
    list.Err.Error = 0;
    if (list.Update(0, nullptr, 1) != 1) return;
    list.Load(nullptr, 1, 1, 1, nullptr);
    const char* format = nullptr;
    if (list.Err.Status == 17)
        format = "Ведомость начисленных выплат (Тип %d, ID: %d), к которой прикреплено платежное поручение "
                 "(Тип %d, "
                 "ID: %d),\nтакже переведена в состояние \"Готов к отправке\".";
    else if (list.Err.Status == 16)
        format = "Ведомость начисленных выплат (Тип %d, ID: %d), к которой прикреплено платежное поручение "
                 "(Тип %d, "
                 "ID: %d),\nтакже переведена в состояние \"Отложен\".";
    else if (list.Err.Status == 28 && before == 16)
        format = "Ведомость начисленных выплат (Тип %d, ID: %d), к которой прикреплено платежное поручение "
                 "(Тип %d, "
                 "ID: %d),\nтакже подписана.";
    else if (list.Err.Status == 28 && before == 17)
        format = "С ведомости начисленных выплат (Тип %d, ID: %d), к которой прикреплено платежное поручение "
                 "(Тип %d, "
                 "ID: %d),\nтакже снята подпись.";
    if (!format) return;
    CString t;
    t.Format(format, static_cast<int>(list.QueryType), static_cast<int>(list.ID),
             static_cast<int>(q.QueryType), static_cast<int>(q.ID));
    ::MessageBox(nullptr, t, "Сообщение", MB_OK | MB_ICONINFORMATION);
}

} // namespace

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    CModuleResourceManage resources(abernyx::Instance());
    try {
        if (!params || !id || !status) return 2;
        return RunPaymentOrderForm(mode, params, account, id, status, parent);
    } catch (const std::exception& e) {
        ::MessageBox(nullptr, e.what(), "Ошибка", MB_OK | MB_ICONERROR);
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в NewEditQuery", "Ошибка", MB_OK | MB_ICONERROR);
    }
    return 2;
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    // What the form writes back stays here.
    return NewEditQuery(mode, params, account, &id, &status, parent);
}

namespace {

// The room of the parameters the last check replaced: the next check's copy
// of an order takes it, so that a check neither allocates nor frees a list of
// parameters of its own. Kept in a plain static (a thread's own would hold
// the plug-in loaded until the thread ends), taken and given back under a lock.
std::mutex& SpareLock() {
    static std::mutex lock;
    return lock;
}

std::vector<sInputParam>& SpareParams() {
    static std::vector<sInputParam> spare;
    return spare;
}

std::vector<sInputParam> TakeSpare() {
    std::vector<sInputParam> taken;
    std::lock_guard hold(SpareLock());
    taken.swap(SpareParams());
    return taken;
}

void KeepForNextCheck(std::vector<sInputParam>&& params) {
    constexpr size_t kKept = 256; // the room of a long list is not held between checks
    if (params.capacity() > kKept) return;
    params.clear();
    std::lock_guard hold(SpareLock());
    if (SpareParams().capacity() == 0) SpareParams().swap(params);
}

// A copy of the query for the check to work on, its parameters in the spare room.
sQuery WorkCopy(sQuery& query) {
    std::vector<sInputParam> params;
    params.swap(query.InputParams);
    struct Back {
        sQuery& query;
        std::vector<sInputParam>& params;
        ~Back() { query.InputParams.swap(params); }
    } back{query, params};
    sQuery work = query;
    work.InputParams = TakeSpare();
    work.InputParams.insert(work.InputParams.end(), params.begin(), params.end());
    return work;
}

} // namespace

ORN_PLUGIN_EXPORT long CheckQuery(sQuery* query, CWnd* parent) {
    CModuleResourceManage resources(abernyx::Instance());
    try {
        if (!query) return abernyx::CHECK_REFUSED;
        long focusControl = 0, focusPage = -1;
        sQuery work = WorkCopy(*query);
        // The check's reads look at the database together, and its looks at
        // the settings files go by one state of them.
        MarvoSql::SharedReads reads(MainConnection);
        orn::watch::Moment moment;
        const long rc = abernyx::CheckQueryInternal(&work, parent, focusControl, focusPage, 0, 1);
        abernyx::KeepCallersLinkAndPurpose(*query, work);
        // sQuery has no move assignment: the parameters are moved apart, so
        // that their names are not copied back byte by byte.
        std::vector<sInputParam> params = std::move(work.InputParams), given;
        work.InputParams.clear();
        given.swap(query->InputParams);
        *query = work;
        query->InputParams = std::move(params);
        KeepForNextCheck(std::move(given));
        return rc;
    } catch (...) {
        if (query) query->Err.ErrorText = "Неизвестное исключение в CheckQuery";
    }
    return abernyx::CHECK_REFUSED;
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int, sQuery* query, CWnd*) {
    CModuleResourceManage resources(abernyx::Instance());
    try {
        return query ? PrefDel(*query) : 0;
    } catch (...) {
        if (query) query->Err.ErrorText = "Неизвестное исключение в PrefDelQuery";
    }
    return 0;
}

ORN_PLUGIN_EXPORT void PostDelQuery(int, sQuery* query, CWnd*) {
    CModuleResourceManage resources(abernyx::Instance());
    try {
        if (query) PostDel(*query);
    } catch (...) {
    }
}

ORN_PLUGIN_EXPORT int PrefStateQuery(int, sQuery* query, int newState, CWnd*) {
    CModuleResourceManage resources(abernyx::Instance());
    try {
        return query ? PrefState(*query, newState) : 0;
    } catch (...) {
        if (query) query->Err.ErrorText = "Неизвестное исключение в PrefStateQuery";
    }
    return 0;
}

ORN_PLUGIN_EXPORT void PostStateQuery(int, sQuery* query, int state, CWnd*) {
    CModuleResourceManage resources(abernyx::Instance());
    try {
        if (query) PostState(*query, state);
    } catch (...) {
    }
}

// ------------------------------------------------------------------ classes

using abernyx::CQueryPrint;

ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CQueryPrint") {
        runtimeClass = RUNTIME_CLASS(CQueryPrint);
        if (description) *description = "Класс просмотра запроса";
    }
}
