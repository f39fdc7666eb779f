// The register's print: the shown rows as one list of coded fields (a head,
// a block per row, the end mark and the totals of the query type), shown by
// the viewer through the form the list names; for two bank editions the
// register of rouble orders fills an RTF form of modules instead.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "docview/feldrin.h"
#include "outside/tarvimole/report.h"
#include "outside/ulcander/ulcander.h"
#include "plugins/shared/printform/printform.h"
#include "pluginlib/passport.h"
#include "platform/marvosql/marvosql.h"
#include "reestr.h"

using CLIENT_SQUERY::sQuery;

namespace {

CString PrintParam(const sQuery& q, const char* name) {
    CString value;
    q.GetParam(name, value);
    return value;
}

CString AmountStr(double value) {
    char buffer[Money::StrSize] = {};
    return Money(value).ToStr(buffer);
}

// Formats through ToStrN and adds "=", where AmountStr uses ToStr and adds nothing.
CString AmountStrN(double value) {
    char buffer[Money::StrSize] = {};
    return CString(Money(value).ToStrN(buffer)) + "=";
}

// Rounds to a whole number and adds "=", so 1234.00 prints as "1234=".
CString WholeEq(double value) {
    CString text;
    text.Format("%.0lf=", value);
    return text;
}

// The amount parameter of a row of the type, or none for a type that sums nothing.
const char* AmountParam(long type) {
    switch (type) {
    case 9:
    case 25:
    case 29:
    case 62:
        return "004";
    case 18:
    case 48:
    case 49:
        return "005";
    case 20:
        return "Amount2";
    }
    return nullptr;
}

// The currency a query's amount is in, as its parameters name it; empty when they do not.
CString CurrencyOf(const sQuery& q) {
    // The first parameter in this order that is not blank wins, so "026" takes precedence over the
    // others.
    for (const char* name : {"026", "ISO", "Val", "I32"}) {
        CString value = PrintParam(q, name);
        value.Trim();
        if (!value.IsEmpty()) return value;
    }
    return CString();
}

CString DirectorName() {
    sChoiceAnalytic a;
    a.AnalyticType = 810;
    a.AnalyticCode = 1;
    bool found = false;
    // The stored name is used only if the entry is read, found and open; in any other case the
    // general title below is printed.
    if (a.Select(0, MainConnection, &found) == 1 && found && a.IsOpen) return a.AnalyticName;
    return "Директор";
}

} // namespace

// The edition follows from the bank name in the passport; without a passport this is false, as is
// the next test.
bool ReestrEdition9Text() {
    const Passport* p = GetPassport();
    return p && GetBankNoByName(p->BankName) == 9;
}

bool ReestrEdition7or17() {
    const Passport* p = GetPassport();
    if (!p) return false;
    const int n = GetBankNoByName(p->BankName);
    return n == 17 || n == 7;
}

// Builds the whole print as one flat list, owned by the caller: the form, the head, the rows,
// "EndPril" and the totals. The order matters, because PrintRtfForm splits the list at "Step" and
// "EndPril". On return steps is the number of "Step" items, which stays 0 for registers that are
// not printed in steps.
std::unique_ptr<CDocShowArray> CReestrDoc::BuildPrintList(int& steps) {
    steps = 0;
    const long type = m_view ? m_view->QueryType() : m_sel.QueryType;
    const sReestrPrintForm* form = PrintForm(m_sel.QueryType);
    const Passport* passport = GetPassport();
    auto list = std::make_unique<CDocShowArray>();

    // The first item carries the form's identifier in its value, or an empty text when the type
    // has no print form.
    list->Add(sItemDocShow(-1, "", form ? form->FormId : CString()));
    char date[128] = {};
    AddField(*list, "003", Date().ToStr(date, sizeof date, static_cast<sDateFormat>(25)));
    AddField(*list, "Period", ReestrPeriodText(m_sel.From, m_sel.To));
    AddField(*list, "Name", passport ? passport->NameFirma : "");
    AddField(*list, "_AppFace1", DirectorName());
    AddField(*list, "_Face1", passport ? passport->FirstFace : "");
    AddField(*list, "_Face2", passport ? passport->SecondFace : "");
    CString count;
    count.Format("%d", static_cast<int>(m_shown.size()));
    if (ReestrEdition9Text() || m_kind == kReestrRequests) AddField(*list, "AllCountDoc", count);

    auto currencyItems = [&](const sQuery& q) {
        char name[256] = {};
        const CString iso = PrintParam(q, "026");
        AddField(*list, "Val", FindAnalyticName(4, std::atol(iso.GetString()), name, 255));
        AddField(*list, "ValISO", iso);
    };
    auto storedAcc = [&](const sQuery& q) {
        char iban[64] = {};
        q.IBAN.Get(iban, sizeof iban, IBAN_STORED);
        AddField(*list, "Acc", iban);
    };
    // The head fields for the account and currency come from the first shown row and stand for the
    // whole register. An empty register leaves them out.
    if (!m_shown.empty()) {
        const sQuery& first = *m_shown.front();
        switch (type) {
        case 9:
        case 29:
            AddField(*list, "ValCode", PrintParam(first, "ISO"));
            break;
        case 25:
            AddField(*list, "ValCode", PrintParam(first, "Val"));
            break;
        case 17:
            storedAcc(first);
            break;
        case 18:
            storedAcc(first);
            currencyItems(first);
            break;
        case 62:
        case 63:
            // These types may come without an account, and a zero account adds neither the account
            // nor the currency fields.
            if (first.Account.GetBalance() || first.Account.GetClient() || first.Account.GetKey()) {
                storedAcc(first);
                currencyItems(first);
            }
            break;
        }
        if (m_bankNo == 17 && (type == 48 || type == 49)) currencyItems(first);
    }

    const bool stepped = ReestrEdition7or17() && type == 9;
    // Without a passport the limit is 0, so no positive amount falls below it and such sums go to
    // biss.
    const double limit = passport ? passport->ExtrBISLimit : 0;
    double total = 0, biss = 0, clir = 0;
    int number = 0;
    std::set<std::string> currencies; // the register adds amounts of one currency only
    CString unread;                   // the rows whose amount does not read
    for (sQuery* q : m_shown) {
        // Each row is collected apart, because its "Step" item is added to the main list later in
        // the loop and yet must stand before the row's own fields.
        CDocShowArray block;
        CString n;
        n.Format("%d", ++number);
        AddField(block, "N", n);
        for (const sInputParam& p : q->InputParams)
            AddField(block, p.Name, p.Value);
        // The form's builder runs after the input parameters are added, so it receives a block
        // that already holds them.
        if (form && form->Builder) form->Builder(*q, block);
        if (const char* name = AmountParam(type)) {
            double amount = 0;
            // An amount that does not read counts as 0 and the print goes on. Its row number is
            // collected for the warning after the loop; failures in rows 3 and 7 give "3, 7".
            try {
                const CString text = PrintParam(*q, name);
                if (!text.IsEmpty()) amount = Money(text.GetString()).ToDouble();
            } catch (const MoneyStrError&) {
                CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CReestrDoc::PrintReestrPlt",
                                    "Ошибка при преобразовании параметра в тип Money");
                amount = 0;
                unread += (unread.IsEmpty() ? "" : ", ") + n;
            }
            // A row that names no currency is not counted as a different one, so it does not by
            // itself prevent a total.
            if (const CString currency = CurrencyOf(*q); !currency.IsEmpty())
                currencies.insert(currency.GetString());
            total += amount;
            // Requests of type 29 are settled as orders of type 9 are, so
            // that their register prints real settlement sums.
            if (type == 9 || type == 29) (Money(amount) < limit ? clir : biss) += amount;
        }
        char state[1024] = {};
        FindAnalyticName(550, q->Err.Status, state, 255);
        AddField(block, "Status", state);
        if (stepped) {
            char step[1024] = {};
            AddField(*list, "Step", FindAnalyticName(550, q->Err.Status, step, 1023));
            ++steps;
        }
        for (INT_PTR i = 0; i < block.GetSize(); ++i)
            list->Add(block[i]);
    }
    // Everything added after this item belongs to the closing part, so the totals must follow it.
    AddField(*list, "EndPril", "");

    const bool denomination = IsDenomination(MainConnection) == 1;
    // Amounts of different currencies make no total: the register prints none.
    const bool oneCurrency = currencies.size() <= 1;
    if (!unread.IsEmpty() && AmountParam(type)) {
        CString text;
        text.Format("Сумма документа в строке %s реестра не распознана и в итог не включена.",
                    unread.GetString());
        ::MessageBox(m_owner ? m_owner->GetSafeHwnd() : nullptr, text, "Внимание", MB_OK | MB_ICONWARNING);
    }
    // The total fields are still sent, with empty values, under all the names that the cases below
    // use. The switch then gets 0, which matches no case.
    if (!oneCurrency)
        for (const char* field : {"AmountBISS", "AmountCLIR", "AmountTotal", "TotalAmount"})
            AddField(*list, field, "");
    switch (oneCurrency ? type : 0) {
    case 9:
    case 29:
        // With denomination amounts are printed by AmountStr; without it they are printed as whole
        // numbers with "=".
        AddField(*list, "AmountBISS", denomination ? AmountStr(biss) : WholeEq(biss));
        AddField(*list, "AmountCLIR", denomination ? AmountStr(clir) : WholeEq(clir));
        if (ReestrEdition9Text())
            AddField(*list, "AmountTotal", denomination ? AmountStr(total) : AmountStrN(total));
        else
            AddField(*list, "AmountTotal", denomination ? AmountStr(total) : WholeEq(total));
        break;
    case 25:
        AddField(*list, "AmountTotal", denomination ? AmountStr(total) : AmountStrN(total));
        break;
    case 18:
    case 20: {
        CString text;
        text.Format("%.2lf", Money(total).ToDouble());
        AddField(*list, "TotalAmount", text);
        break;
    }
    case 48:
    case 49:
    case 62:
        AddField(*list, "AmountTotal", AmountStr(total));
        break;
    }
    AddField(*list, "CountDocs", count);
    return list;
}

void CReestrDoc::PrintReestrPlt() {
    CModuleResourceManage resources(BelvorantInstance());
    CWaitCursor wait;
    // The rows are the worker's while it loads; a print waits for the list.
    if (IsBusy() || m_shown.empty()) return;
    int steps = 0;
    std::unique_ptr<CDocShowArray> list = BuildPrintList(steps);
    const long type = m_view ? m_view->QueryType() : m_sel.QueryType;
    // The edition and type must be the same as those that make BuildPrintList add "Step" items,
    // since PrintRtfForm needs at least one step. Without the FineReport setting the same list
    // goes to the viewer.
    if (ReestrEdition7or17() && type == 9 && GetGlobalData()->FineReport) {
        CString text;
        PrintRtfForm(list.get(), m_frame, text, steps, 1, nullptr);
        // The copy gives DocShowBuffer text that can be written to, with a zero byte at its end.
        std::string buffer(text.GetString(), static_cast<size_t>(text.GetLength()));
        buffer.push_back('\0');
        DocShowBuffer(buffer.data(), 1, m_owner, 1);
    } else {
        // The viewer's document takes the list over and frees it.
        DocShowDialog(list.release(), m_frame, 1);
    }
}

// Sorts the list into report modules, fills the RTF form with them and either returns the result
// in out or prints it. The list is only read and stays with the caller. With toText set out
// receives the RTF text; otherwise out is left empty and a null printer name is passed on as "".
void CReestrDoc::PrintRtfForm(CDocShowArray* list, CWnd* parent, CString& out, int steps, int toText,
                              const char* printer) {
    CReport report(CQNString(""), CQNString(""), 0, CQNString("UNKNOWN FORM"), 0, 0, 1, 1, 0);
    report.CleanReportData();
    report.BeginReportModule(CQNString("BeginDesc"));
    // While mark differs from steps the loop is before the closing part; reaching "EndPril" makes
    // them equal. This works only if steps is not 0, otherwise the first item would already open
    // the closing module.
    int mark = 0;
    bool endOpened = false;
    // These point at items inside the list, which therefore must not change during the loop.
    const sItemDocShow *face1 = nullptr, *face2 = nullptr, *appFace = nullptr;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        const sItemDocShow& item = list->ElementAt(i);
        const CString& code = item.strCode;
        if (mark != steps) {
            // Each step opens a module of its own for the row that follows. Two rows give
            // BeginDesc, BeginPril, BeginPril and EndPril, in that order.
            if (code == "Step") {
                report.BeginReportModule(CQNString("BeginPril"));
            } else if (code == "EndPril") {
                mark = steps;
            } else if (code == "_AppFace1") {
                appFace = &item;
            } else if (code == "_Face1") {
                face1 = &item;
            } else if (code == "_Face2") {
                face2 = &item;
            }
            report.AddGapValue(code, item.strValue);
            continue;
        }
        // The first item after "EndPril" opens the closing module. The signatories were met in the
        // head, so their values are added again here to be available in this module too.
        if (!endOpened) {
            report.BeginReportModule(CQNString("EndPril"));
            report.AddGapValue(code, item.strValue);
            endOpened = true;
            for (const sItemDocShow* face : {appFace, face1, face2})
                if (face) report.AddGapValue(face->strCode, face->strValue);
            continue;
        }
        report.AddGapValue(code, item.strValue);
    }
    CString form;
    LoadPrintFormText(list, form);
    // The RTF engine belongs to a window, so one of zero size is created just to host it. It must
    // last until the text is saved or printed, and is destroyed after that.
    CRTFWnd window;
    window.Create(CRect(0, 0, 0, 0), parent, 1000, FALSE);
    out.Empty();
    CRTFCore* engine = window.GetCore();
    // The form text and all modules must be complete by now, as this call takes both together.
    engine->ParseRtfStr(form.GetString(), report.Modules(), parent);
    if (toText) {
        CQNString text;
        engine->SaveRtfText(text, nullptr, nullptr);
        out = text;
    } else {
        engine->OnFilePrint(0, CString(printer ? printer : ""));
    }
    if (window.GetSafeHwnd()) window.DestroyWindow();
}
