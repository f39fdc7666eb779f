// Journal commands served by other modules: the bank's messages on a letter
// of credit or guarantee, a paid payment's window, applications to change
// terms, a query's parameters window, print form look-up, the IBAN print
// layout, and the recall applications made from a payment request or a
// card-index document.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "childframe.h"
#include "edition.h"
#include "classloader.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/extparam.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "platform/win/ini.h"
#include "dictionaries/wolvane/extparamdb.h"
#include "docview/docshowarray.h"
#include "inoutparams.h"
#include "kartdoc.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "querydoc.h"
#include "querymng.h"
#include "querymngimpl.h"
#include "queryview.h"
#include "resource.h"
#include "squery.h"
#include "textfuncs.h"
#include "viewtools.h"
#include "platform/win/module.h"
#include "platform/win/path.h"

using CLIENT_SQUERY::sQuery;

namespace {

using PFN_MESSAKKREDLETTERS = int (*)(long, CWnd*);
using PFN_VIEWQUERY = CWnd* (*)(CWnd*, sQuery*);
using PFN_GETDOCKART800 = int (*)(CWnd*, sQuery*, sKartDoc*);

void ViewOthersError(const CString& text) {
    ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
}

CString ViewOthersProgramFile(const char* name) {
    return orn::path::ProgramFolder() + "\\" + name;
}

// The amount in words is built with the main database connection, so one must be open.
CString ViewOthersWords(double amount) {
    char words[kSumInWordsSize] = {};
    SumInWords(Money(amount), words, 0, nullptr, 0, MainConnection, 1, 1, ",");
    return words;
}

// Builds the single row of the _Table parameter as name=value pairs, each closed by a tilde:
// number 15 and amount 100.00 appear as NumDoc=15~ and SumDoc=100.00~. Both recall applications
// below use it, so a renamed field changes both.
CString ViewOthersTable(const char* document, const CString& number, const CString& date,
                        const CString& amount, const CString& words) {
    CString table;
    table.Format("Npp=1~NameDoc=%s~NumDoc=%s~DateDoc=%s~SumDoc=%s~SumDocStr=%s~", document,
                 number.GetString(), date.GetString(), amount.GetString(), words.GetString());
    return table;
}

// Format 3 is also used for the document date in OnNewKart800Recall, so the two dates in that
// application look alike.
CString ViewOthersToday() {
    char buffer[64] = {};
    Date().ToStr(buffer, sizeof buffer, static_cast<sDateFormat>(3));
    return buffer;
}

// Creates a recall application of the type through the journal module's own
// query manager, as a module of its own would.
void ViewOthersNewRecall(long type, sQuery& header, sQuery& source, const char* module) {
    // The manager is obtained through this local loader and is used only inside this function; do
    // not keep the pointer.
    CClassLoader loader;
    CIQueryMng* mng = loader.LoadClass("CQueryMng", module) == 1 ? loader.Get<CIQueryMng>() : nullptr;
    CString text;
    if (!mng) {
        text.Format(
            "Невозможно загрузить менеджер запросов.\r\nВы можете сформировать запрос %ld типа вручную.",
            type);
        ViewOthersError(text);
        return;
    }
    mng->NewCopy(&header, &source, 0);
    // Failure is recognised by a non-empty error text, since the result of NewCopy is not looked
    // at.
    if (mng->GetErrorText()[0]) {
        text.Format("Невозможно создать запрос %ld типа.\r\nВы можете сформировать запрос вручную.", type);
        ViewOthersError(text);
    }
}

CString ViewOthersTrim(const char* text) {
    CString s = text;
    s.Trim(" ");
    return s;
}

} // namespace

// Goes through the keys in the given order and returns the first difference as -1 or 1. Keys
// without a case count as equal, and an empty list gives 0.
int sKartDoc::Compare(const sKartDoc& o, const std::vector<long>& keys) const {
    // Needs only the less-than operator, so dates, texts, numbers and amounts can share it.
    auto order = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    for (long key : keys) {
        int c = 0;
        switch (key) {
        case 1:
            c = order(DocDate, o.DocDate);
            break;
        case 2:
            c = order(Date2, o.Date2);
            break;
        case 3:
            c = order(Date3, o.Date3);
            break;
        case 4:
            // The conversion to std::string matters: passed as they are, the character arrays
            // would be compared by address.
            c = order(std::string(Number), std::string(o.Number));
            break;
        case 5:
            // In IBAN mode the bank is compared as text, otherwise as a number. For 9 and 10 the
            // number puts 9 first, while text would put 10 first.
            c = GetGlobalData()->IbanMode == 1 ? order(std::string(ReceiverBank), std::string(o.ReceiverBank))
                                               : order(std::atol(ReceiverBank), std::atol(o.ReceiverBank));
            break;
        // This key returns at once, so keys listed after it have no effect.
        case 6:
            // The account decides on its own.
            return ReceiverAccount.CompareAlpha(o.ReceiverAccount) < 0 ? -1 : 1;
        case 7:
            c = order(std::string(ReceiverName), std::string(o.ReceiverName));
            break;
        case 8:
            c = order(Amount1, o.Amount1);
            break;
        case 9:
            c = order(Amount, o.Amount);
            break;
        default:
            break;
        }
        if (c != 0) return c;
    }
    return 0;
}

void CQueryView::OnPrintAkkredLetters() {
    const CString path = ViewOthersProgramFile("Xandelor.dll");
    HMODULE module = LoadLibrary(path);
    CString text;
    if (!module) {
        text.Format("Не могу загрузить модуль %s!\nПросмотр сообщений не возможен.", path.GetString());
        ViewOthersError(text);
        return;
    }
    // The name must match the module's export letter for letter, so its spelling has to stay as it
    // is here and in the message below.
    auto show = reinterpret_cast<PFN_MESSAKKREDLETTERS>(GetProcAddress(module, "MessAkrredLetters"));
    if (!show) {
        FreeLibrary(module);
        text.Format("В модуле %s не найдена функция MessAkrredLetters!\nПросмотр сообщений не возможен.",
                    path.GetString());
        ViewOthersError(text);
        return;
    }
    sQuery q;
    // The current query and the right to see it are checked only now, so a missing module is
    // reported even when no query is selected.
    if (CurrentQuery(q) && CommandAllowed(ID_Q_AKKRED_LETTERS)) show(q.ID, this);
    // The module is unloaded as soon as the call returns, so the function must have finished with
    // its windows by then.
    FreeLibrary(module);
}

void CQueryView::ShowPaidPayment() {
    CQueryDocument* doc = GetDoc();
    sQuery q;
    if (!doc || !CurrentQuery(q)) return;
    const CString path = orn::path::ProgramFolder() + "\\res\\Rovantel.dll";
    FARPROC address = nullptr;
    // The full path is loaded, while messages show the short one. Failures have been reported by
    // the time null comes back.
    HMODULE module = LoadModuleExport(path, ".\\res\\Rovantel.dll", "ViewQuery", address);
    if (!module) return;
    // The module stays while its window lives.
    KeepModuleWindow(doc, reinterpret_cast<PFN_VIEWQUERY>(address)(this, &q), module);
}

// Makes a new query of the matching type that refers to the selected one only by its ID: 164 leads
// to 167 with _CopyFrom164ID, and 36 leads to 38 with _CopyFrom36ID. Other types end without any
// action.
void CQueryView::OnChangeTermsApplication() {
    CQueryDocument* doc = GetDoc();
    sQuery q;
    if (!doc || !CurrentQuery(q) || !CommandAllowed(Edition().changeTermsCommand)) return;
    sQuery made;
    CString id;
    id.Format("%d", static_cast<int>(q.ID));
    if (q.QueryType == 164) {
        made.QueryType = 167;
        made.AddParam(sInputParam(0, 0, "_CopyFrom164ID", id));
    } else if (q.QueryType == 36) {
        made.QueryType = 38;
        made.AddParam(sInputParam(0, 0, "_CopyFrom36ID", id));
    } else {
        return;
    }
    // No source query is passed, so the ID parameter is the new query's only link to the old one.
    if (CIQueryMng* mng = doc->QueryMng()) mng->NewCopy(&made, nullptr, 0);
}

void CQueryView::OnInOutParams() {
    CQueryDocument* doc = GetDoc();
    sQuery q;
    // A query without a positive ID is turned away, because the window is opened by ID.
    if (!doc || !CurrentQuery(q) || q.ID <= 0 || !CommandAllowed(Edition().inOutCommand)) return;
    // Stays in force to the end of the method, as the frame and the accelerator table are created
    // further down.
    CModuleResourceManage resources(JournalModule());
    CString title;
    if (Edition().ribbon)
        title.Format("Входные/выходные параметры запроса ID=%ld", q.ID);
    else
        title.Format("Параметры документа \"%s\" (ID: %ld)", q.TypeName, q.ID);
    // An edition may supply its own frame; otherwise the journal's standard child frame is made.
    CQueryChildFrame* frame = Edition().newFrame ? Edition().newFrame(title)
                                                 : new CQueryChildFrame(1, 0, title, JournalModule(), 0, "");
    auto* params = new CInOutParamsDoc(frame, this, q.ID);
    // The context tells the frame which view class to create and attaches it to the parameters
    // document, not to the journal's.
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CInOutParamsView);
    context.m_pCurrentDoc = params;
    if (!frame->Create(nullptr, title, 0x50CF0000, CFrameWnd::rectDefault, nullptr, &context)) {
        delete params;
        return;
    }
    frame->m_pDocument = doc;
    frame->InitialUpdateFrame(params, TRUE);
    frame->LoadAccelTable(MAKEINTRESOURCE(Edition().accelId));
    // Registered with a null module because the window's code is the journal's own and there is no
    // library to unload when it closes.
    doc->m_ModuleWindows.emplace_back(frame->GetSafeHwnd(), nullptr);
}

// Returns 1 only if forms.ini names a file for the key and that file exists. A value of pay.rtf is
// looked for in forms\RTF under FineReport and directly in forms otherwise.
int CQueryView::IsPrintFormPresent(const char* key) {
    CString folder = orn::path::ProgramFolder() + "\\forms\\";
    // Built before the folder may gain RTF\, because both modes read the same forms.ini in the
    // forms folder.
    const CString ini = folder + "forms.ini";
    char value[256] = {};
    if (GetGlobalData()->FineReport) {
        GetPrivateProfileString("formsfine", key, "", value, sizeof value, ini);
        folder += "RTF\\";
    } else {
        GetPrivateProfileString("forms", key, "", value, sizeof value, ini);
    }
    if (!value[0]) return 0;
    std::error_code ec;
    // With the error code form, a path that cannot be examined counts as absent and does not
    // throw.
    return std::filesystem::is_regular_file(orn::path::NativeString(folder + value), ec) ? 1 : 0;
}

// The text is returned unchanged on every path; the real result is the rewritten IBANs in the
// list. The layout comes from the type's PrintIBANFormat parameter if usable, otherwise from bank
// setting 32, and without either the list stays as it was.
const char* CQueryView::FormatIBANsForPrint(const char* text, CDocShowArray* list) {
    CQueryDocument* doc = GetDoc();
    if (!text || !list || !doc) return text;
    CString layout;
    CClassLoader loader;
    if (loader.LoadClass("CDtExtParam", "Wolvane.dll") == 1) {
        // The class of another module: called through its interface only.
        auto* params = static_cast<CIDtStdExtParam*>(loader.GetObject());
        const long type = doc->m_QueryType.QueryType;
        sExtParam found;
        // The parameter's code is the type plus 5000, so type 89 is looked up under 5089.
        if (params->GetParamByCode(type + 5000, type, "PrintIBANFormat", &found) &&
            found.Value.Find('X') >= 0) {
            int xs = 0;
            for (int i = 0; i < found.Value.GetLength(); ++i)
                xs += found.Value[i] == 'X';
            // The layout needs exactly 28 X, one for each character of the IBANs picked below.
            // With any other count the bank setting is tried instead.
            if (xs == 28) layout = found.Value;
        }
    }
    if (layout.IsEmpty()) {
        char setting[1024] = {};
        if (GetBankSetting(32, setting, MainConnection) != 1) return text;
        // The trimmed copy serves only to recognise a blank setting; the layout itself keeps its
        // leading blanks.
        CString s = setting;
        s.TrimLeft(" ");
        if (s.IsEmpty()) return text;
        layout = setting;
    }
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        sItemDocShow& item = list->ElementAt(i);
        // Only values of exactly 28 characters starting with BY are tried, so other texts in the
        // list stay untouched.
        if (item.strValue.GetLength() != 28 || item.strValue.Left(2) != "BY") continue;
        IBAN iban;
        try {
            // A value that only looks like an IBAN, whether rejected, invalid or throwing, keeps
            // its text, and the loop goes on.
            if (!iban.Set(item.strValue) || !iban.IsValid(1)) continue;
        } catch (...) {
            continue;
        }
        // A layout of any length is printed whole: never into a fixed 34 characters.
        char printed[1024] = {};
        // The item changes only if the formatting succeeds.
        if (iban.Get(printed, sizeof printed, layout.GetString())) item.strValue = printed;
    }
    return text;
}

void CQueryView::OnNewTamborel2() {
    sQuery q;
    if (!CurrentQuery(q)) return;
    sQuery source;
    const Passport* p = GetPassport();
    source.AddParam(sInputParam(0, 0, "003", ViewOthersToday()));
    source.AddParam(sInputParam(0, 0, "ClientName", p->NameFirma));
    source.AddParam(sInputParam(0, 0, "BankName", p->BankName));
    CString number, date;
    Money amount(0.0);
    // Translates the request's parameters into those of the recall. One that is missing is simply
    // not added; number and date then stay empty and the amount stays 0.
    for (const auto& param : q.InputParams) {
        const CString name = param.Name;
        if (name == "MFO2") {
            source.AddParam(sInputParam(0, 0, "BIC", param.Value));
            // The MFO is taken from the last three characters of the bank code: AAAABY2X153 gives
            // 153.
            source.AddParam(sInputParam(0, 0, "MFO", param.Value.Right(3)));
        } else if (name == "KorAcc") {
            source.AddParam(sInputParam(0, 0, "AccPlat", param.Value));
        } else if (name == "KorName") {
            source.AddParam(sInputParam(0, 0, "NamePlat", param.Value));
        } else if (name == "N_plt") {
            number = param.Value;
            number.TrimLeft(" ");
        } else if (name == "DatePlt") {
            date = param.Value;
            date.TrimLeft(" ");
        } else if (name == "004") {
            // The conversion may throw on text that is no amount. The error is logged, and the
            // application is still made with a sum of 0.
            try {
                amount = Money(param.Value.GetString());
            } catch (...) {
                CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CQueryView::OnNewTamborel2",
                                    "Ошибка при преобразовании параметра в тип Money");
                amount = Money(0.0);
            }
        }
    }
    source.AddParam(sInputParam(0, 0, "Version", "2"));
    char printed[64] = {};
    amount.ToStrN(printed);
    // The figure and the words come from the same amount, so they cannot disagree.
    source.AddParam(sInputParam(
        0, 0, "_Table",
        ViewOthersTable("Платежное требование", number, date, printed, ViewOthersWords(amount.ToDouble()))));
    sQuery header;
    header.QueryType = 94;
    header.Account = q.Account;
    // The recall of a payment demand comes from this journal's own module.
    ViewOthersNewRecall(94, header, source, Edition().moduleFile);
}

// Lets the user choose a card-index document in another module, then builds an application of type
// 89 from that document, the passport and the journal's account.
void CQueryView::OnNewKart800Recall() {
    CQueryDocument* doc = GetDoc();
    sQuery q;
    if (!doc || !CurrentQuery(q)) return;
    FARPROC address = nullptr;
    HMODULE module = LoadModuleExport("Castrelle.dll", "Castrelle.dll", "GetDocKart800", address);
    if (!module) return;
    auto choose = reinterpret_cast<PFN_GETDOCKART800>(address);
    sKartDoc chosen;
    if (choose(this, &q, &chosen) != 1) {
        // The chooser marks an empty card index by the number "empty". Any other result than 1
        // ends without a message.
        if (std::strcmp(chosen.Number, "empty") == 0)
            ::MessageBox(nullptr, "Сведения о документах находящихся в картотеке - отсутствуют", "Сообщение",
                         MB_OK | MB_ICONINFORMATION);
        FreeLibrary(module);
        return;
    }
    sQuery source;
    const Passport* p = GetPassport();
    source.AddParam(sInputParam(0, 0, "003", ViewOthersToday()));
    char account[64] = {};
    // In IBAN mode the account text is looked up by the journal account's client; otherwise the
    // account is printed directly. The limit of 51 stays within the 64-character buffer.
    if (GetGlobalData()->IbanMode == 1) {
        long out = 0;
        IBAN::SelectIBAN(doc->m_JournalAccount.GetClient(), account, 51, out, MainConnection, 0);
    } else {
        doc->m_JournalAccount.ToStr(account, 1);
    }
    source.AddParam(sInputParam(0, 0, "Acc", account));
    source.AddParam(sInputParam(0, 0, "ClientName", p->NameFirma));
    source.AddParam(sInputParam(0, 0, "BankName", p->BankName));
    char date[64] = {};
    chosen.DocDate.ToStr(date, sizeof date, static_cast<sDateFormat>(3));
    CString amount;
    amount.Format("%.2f", chosen.Amount);
    source.AddParam(sInputParam(0, 0, "_Table",
                                ViewOthersTable("Платежный документ", ViewOthersTrim(chosen.Number), date,
                                                amount, ViewOthersWords(chosen.Amount))));
    char receiver[80] = {};
    // The ribbon journal writes the receiver's IBAN in its grouped print form.
    chosen.ReceiverAccount.Get(receiver, sizeof receiver, Edition().ribbon ? 1 : 0);
    source.AddParam(sInputParam(0, 0, "ReceiverAcc", receiver));
    CString bank = chosen.ReceiverBank;
    // A document without a receiver's bank gets the BIC that belongs to the global MFO. If the
    // dictionary has none, an empty text is sent.
    if (bank.IsEmpty()) {
        const char* bic = CBankDict::GetBICbyCode(GetGlobalData()->MFO);
        bank = bic ? bic : "";
    }
    source.AddParam(sInputParam(0, 0, "ReceiverBank", bank));
    source.AddParam(sInputParam(0, 0, "ReceiverName", chosen.ReceiverName));
    sQuery header;
    header.QueryType = 89;
    // The query's own account comes first; a query whose account equals the default value uses the
    // journal's.
    header.Account = q.Account != Account() ? q.Account : doc->m_JournalAccount;
    ViewOthersNewRecall(89, header, source, "Raventhal.dll");
    FreeLibrary(module);
}
