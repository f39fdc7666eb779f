// Viewing and printing one query: the print values built from its parameters,
// its print form (by the type's version, the full form of payment orders), its
// answers and the bank's fields, handed to the statement printer, the type's
// preview or print class, or the document viewer.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "answerdlgs.h"
#include "classloader.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/stdlog.h"
#include "docview/docshowarray.h"
#include "docview/feldrin.h"
#include "entrypoints.h"
#include "interfaces.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "printvalues.h"
#include "querydoc.h"
#include "queryview.h"
#include "squery.h"
#include "platform/win/module.h"
#include "platform/win/path.h"

using CLIENT_SQUERY::sQuery;

namespace {

// The value text of the first print value of the code text; exists tells whether there is one.
CString PpValue(CDocShowArray& list, const char* code, bool* exists = nullptr) {
    sItemDocShow* item = list.GetItemByCodeStr(code, 0);
    if (exists) *exists = item != nullptr;
    return item ? item->strValue : CString();
}

// Changes an existing item only; unlike PayPrintSet it adds nothing when the code is missing.
void PpSet(CDocShowArray& list, const char* code, const CString& value) {
    if (sItemDocShow* item = list.GetItemByCodeStr(code, 0)) item->strValue = value;
}

// An item with an empty value counts as present.
bool PpHas(CDocShowArray& list, const char* code) {
    return list.GetItemByCodeStr(code, 0) != nullptr;
}

// Reads the query itself, not the print list, so it returns the stored text without the changes
// made for printing.
CString PpParam(const sQuery& q, const char* name) {
    CString value;
    q.GetParam(name, value);
    return value;
}

// An amount read from a text; a text that is not an amount reads as 0.
double PpAmount(const CString& text) {
    try {
        return Money(text.GetString()).ToDouble();
    } catch (...) {
        return 0;
    }
}

// A date read from a parameter; an unreadable one is logged and counts as empty.
Date PpDate(const CString& text) {
    // Date(0L) stands for "no date"; callers test it with ToLong() != 0.
    Date d(0L);
    if (text.IsEmpty()) return d;
    try {
        d = text.GetString();
    } catch (...) {
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CQueryView::PrintParam",
                            "Ошибка при преобразовании параметра в тип Date");
        // Set again, so nothing of a failed conversion is left in the result.
        d = Date(0L);
    }
    return d;
}

bool PpIn(long v, std::initializer_list<long> set) {
    for (long s : set)
        if (v == s) return true;
    return false;
}

// The saved print options restored on every way out of the command.
struct PpPrintOptionsScope {
    // The member is initialised before the constructor's body runs, so it holds the old marker and
    // not 42. Scopes may nest: the one in PrintParam, called from OnPrint, saves and restores 42,
    // and the outer one brings back the original.
    LONG saved = GetGlobalData()->PrintMarker;
    PpPrintOptionsScope() { GetGlobalData()->PrintMarker = 42; }
    ~PpPrintOptionsScope() { GetGlobalData()->PrintMarker = saved; }
};

} // namespace

// Makes a print item of each input parameter. The export form gets the values without the special
// type handling and without the joined purpose text.
void CQueryView::LoadInParam(const sQuery& q, CDocShowArray* list, BOOL exportForm) {
    CQueryDocument* doc = GetDoc();
    for (const auto& p : q.InputParams) {
        const CString name = p.Name;
        // Keeps the currency code as stored, since CheckItemIsSpecialType may change the value of
        // "026" just below.
        if (name == "026") list->Add(sItemDocShow(0, "CurrCode", p.Value));
        sItemDocShow item(0, name, p.Value);
        if (!exportForm && doc)
            CheckItemIsSpecialType(&item, 1, list, &doc->m_Lists.Params, &doc->m_QueryType);
        // For names starting with "@" a zero prints as blank; a text that is not an amount reads
        // as 0 and is blanked too.
        const bool zeroAmount = name.Left(1) == "@" && Money(PpAmount(item.strValue)) == 0.0;
        if (zeroAmount) item.strValue.Empty();
        list->Add(item);
        // The mark may stand anywhere in the name; such a parameter gets a companion item, its
        // name followed by "ByWords". When both marks occur, BYR decides how the sum is spelled.
        const bool byr = name.Find("BYR") >= 0, cur = name.Find("CUR") >= 0;
        if (byr || cur) {
            char words[Money::SpellSize] = {};
            // A zero amount under an "@" name keeps its companion, with an empty text.
            if (!zeroAmount) Money(PpAmount(item.strValue)).Spell(words, sizeof words, byr ? nullptr : " ");
            list->Add(sItemDocShow(0, name + "ByWords", words));
        }
    }
    if (exportForm) return;
    const bool hasNazn = PpHas(*list, "NaznText");
    // The parts are read from the query again, so the joined purpose is made of stored texts; a
    // missing part adds nothing.
    if (hasNazn)
        PpSet(*list, "NaznText", PpParam(q, "NaznText") + PpParam(q, "NaznText1") + PpParam(q, "NaznText2"));
    // The payment orders and requests keep the payee's additional
    // information ("NaznText2", the VAT phrases) in a box of its own: their
    // forms print the purpose without it, and it apart.
    if (PpIn(q.QueryType, {9, 29, 229, 62}))
        list->Add(
            sItemDocShow(0, "NaznText0_1", hasNazn ? PpParam(q, "NaznText") + PpParam(q, "NaznText1") : ""));
}

// With no document the type and the parameter list are passed as null.
void CQueryView::LoadOutParam(const sQuery& q, CDocShowArray* list, BOOL exportForm) {
    CQueryDocument* doc = GetDoc();
    FillDocShowAnswers(q, list, exportForm ? 1 : 0, doc ? &doc->m_QueryType : nullptr,
                       doc ? &doc->m_Lists.Params : nullptr);
}

// Chooses the form's name in three steps: the type's own, then the one stored for the query's
// version, then "_full" for some payment orders. The result goes into the list as item -1.
void CQueryView::SetPrintForm(const sQuery& q, CDocShowArray* list) {
    CQueryDocument* doc = GetDoc();
    const sQueryType* type = doc ? doc->FindQueryTypePtr(q.QueryType) : nullptr;
    // An unknown type falls back on the one the document is set to at the moment.
    if (!type && doc) type = &doc->m_QueryType;
    // The array may be filled to its last byte without a closing zero, so the length is bounded by
    // its size.
    CString form =
        type ? CString(type->PrintForm, static_cast<int>(strnlen(type->PrintForm, sizeof type->PrintForm)))
             : CString();
    const CString version = PpParam(q, "Version");
    // An empty version is not a number, and one character that is no digit rules the text out.
    bool digits = !version.IsEmpty();
    for (int i = 0; i < version.GetLength(); ++i)
        digits = digits && std::isdigit(static_cast<unsigned char>(version[i]));
    // Version 1, or none, keeps the type's own form and needs no database call.
    if (digits && std::atol(version) > 1 && MainConnection) {
        long task = 0, queryType = q.QueryType, queryVersion = std::atol(version), t = 0, qt = 0, qv = 0;
        char name[256] = {};
        CString found;
        MainConnection->SetProcCmd("OrnPrintFormQuerySelect");
        MainConnection->SetParam("@Task", &task);
        MainConnection->SetParam("@QueryType", &queryType);
        MainConnection->SetParam("@QueryVersion", &queryVersion);
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                MainConnection->Flush();
                // Columns are bound by position: three numbers first, the form's name fourth.
                MainConnection->Bind(&t), MainConnection->Bind(&qt), MainConnection->Bind(&qv);
                MainConnection->Bind(name, 255);
                // Reads on to the last row although only the first name is kept, so the result is
                // used up before the next Exec.
                while (MainConnection->Fetch())
                    if (found.IsEmpty()) found = name;
            }
        // The form is replaced only when the procedure returns 1 and gave a name; otherwise the
        // type's own stays.
        if (MainConnection->GetReturnValue() == 1 && !found.IsEmpty()) form = found;
    }
    if (q.QueryType == 9) {
        const IBAN receiver(PpParam(q, "KorAcc").GetString());
        char balance[8] = {};
        // A shorter account leaves balance empty, so it cannot match either balance account below.
        const CString iban = PpParam(q, "KorAcc");
        // The balance account is the four digits after the country, the check digits and the bank.
        if (iban.GetLength() >= 12) std::snprintf(balance, sizeof balance, "%s", iban.Mid(8, 4).GetString());
        // For an account "BY00BANK1702..." the four characters from index 8 are "1702", which
        // calls for the full form.
        const bool fullByAccount = std::strcmp(balance, "1702") == 0 || std::strcmp(balance, "1722") == 0;
        const bool fullByBank = CBankDict::GetCodebyBIC(PpParam(q, "MFO2")) == 111;
        const bool fullByDetails = !PpParam(q, "PltDetail").IsEmpty() || !PpParam(q, "PSPField").IsEmpty() ||
                                   !PpParam(q, "AccComm").IsEmpty();
        // Unreadable dates are logged; the form does not depend on them.
        const Date paid = PpDate(PpParam(q, "DatePlt"));
        PpDate(PpParam(q, "SrokPlt"));
        (void)paid;
        (void)receiver;
        // One of the three reasons is enough. The suffix goes on the form chosen so far, so a
        // version's form "pay2" becomes "pay2_full".
        if (fullByAccount || fullByBank || fullByDetails) form += "_full";
    }
    list->Add(sItemDocShow(-1, "", form));
}

// Decides how the current query is printed: straight away, or after a dialog asking which answer
// is wanted. The choice travels to PrintParam in m_nPrintMode, so it has to be set before that
// call.
void CQueryView::OnPrint() {
    CQueryDocument* doc = GetDoc();
    if (!doc || !doc->TryLock()) return;
    // The lock was only a test that the document is free; it is not held during the dialogs or the
    // print.
    doc->Unlock();
    PpPrintOptionsScope options;
    sQuery q;
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || !CurrentQuery(q) || !CommandAllowed(ID_Q_PRINT)) return;
    const long b = doc->m_BankNo, t = q.QueryType, s = q.Err.Status;
    const bool statement = t >= 3 && t <= 6;
    bool answerDialog = false;
    if (b == 9 && statement && s == 12) answerDialog = true;
    // Mode 2 makes PrintParam hand a statement to the "Vpsk" printer instead of its own form.
    if (IsBankNoInSet(b) && statement && s == 12) m_nPrintMode = 2;
    if (PpIn(b, {1, 2, 4, 7, 8, 13, 14, 15, 16}) && s == 12 && statement) m_nPrintMode = 2;
    if (b == 8 && s == 12 && (t == 80 || t == 82)) m_nPrintMode = 2;
    if (b == 15 && t == 292 && s == 12) {
        // Leaves without PrintParam; the print marker is still restored, by the scope object.
        ShowPaidPayment();
        return;
    }
    if (!answerDialog && s == 12 && (PpIn(t, {400, 600, 900}) || (t == 800 && b != 8))) answerDialog = true;
    if (!answerDialog) {
        PrintParam(row, 1, nullptr);
        return;
    }
    int choice = 0;
    if (b == 9) {
        CAnswerAccountChoiceDlg dlg(this);
        if (dlg.DoModal() != IDOK) return;
        choice = dlg.m_Choice;
    } else {
        CAnswerChoiceDlg dlg(this);
        if (dlg.DoModal() != IDOK) return;
        choice = dlg.m_Choice;
        // For bank 15 the dialog's choice 0 means the same as 2.
        if (b == 15 && choice == 0) choice = 2;
    }
    m_nPrintMode = choice;
    // "Документы полученные на запрос": the window of what the bank sent for it.
    if (choice == 1)
        CallDocApplication();
    else
        PrintParam(row, 1, nullptr);
}

// Prints one query: it gathers all values in one list, then offers the list to the statement
// printer, the type's preview, the type's print class and finally the viewer, until one takes it.
// A nonzero mode ends in the viewer's dialog, zero in the file given by path. The gathering steps
// depend on their order, as later ones read or complete what earlier ones added.
void CQueryView::PrintParam(ROWCOL row, long mode, const char* path) {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    CWaitCursor wait;
    sQuery q;
    // A row that stands for no query maps below zero and prints nothing.
    if (RowToIndex(row) < 0 || !doc->GetQuery(RowToIndex(row), &q)) return;
    q.Load(nullptr, 1, 1, 1, nullptr);
    if (!doc->PrepareForQueryType(q.QueryType, q.Account)) return;
    const GlobalData* g = GetGlobalData();
    // Its destructor runs on every return below, so with IbanMode 1 the document's query account
    // goes back to the journal's however the print ends.
    struct AccountBack {
        CQueryDocument* doc;
        ~AccountBack() {
            if (GetGlobalData()->IbanMode == 1) doc->m_QueryAccount = doc->m_JournalAccount;
        }
    } back{doc};
    const long b = doc->m_BankNo, t = q.QueryType;
    const bool statementType = t >= 3 && t <= 6;
    PpPrintOptionsScope options;
    // The viewer or the print class takes the list and frees it.
    auto owned = std::make_unique<CDocShowArray>();
    // Refers to the object held by owned; once release() has handed that over, list must not be
    // used.
    CDocShowArray& list = *owned;
    // One edition prints some types without their input parameters (the type's third option).
    if (!(b == 2 && doc->m_QueryType.Option3 != 0)) LoadInParam(q, &list, FALSE);
    SetPrintForm(q, &list);
    // The day the query was made: the date of a document that has none of its own.
    {
        char made[Date::StrSize] = {};
        list.Add(sItemDocShow(0, "_QueryDate", q.DateCreate.ToStr(made, sizeof made, Date::GetFormat())));
    }
    // The short code is the last three digits: 123456789 gives 789.
    const long bankCode = g->MFO % 1000;
    // The bank's fields.
    CString bank, bankShort;
    if (g->IbanMode == 1) {
        // May be null for a code without a BIC; the formats below then print an empty text.
        const char* bic = CBankDict::GetBICbyCode(g->MFO);
        bank.Format("%s, БИК %s", g->BankName, bic ? bic : "");
        bankShort.Format("%s", bic ? bic : "");
    } else {
        bool named = false;
        if (b == 11) {
            sChoiceAnalytic code;
            code.AnalyticType = 3;
            code.AnalyticCode = g->MFO;
            bool found = false;
            code.Select(0, MainConnection, &found);
            const long bicField = std::atol(code.Field01);
            // Without a dictionary entry, a name or a nonzero BIC field, named stays false and the
            // line falls back on the "код:" form.
            if (found && code.AnalyticName[0] && bicField != 0) {
                bank.Format("%s, БИК %ld", g->BankName, bicField);
                named = true;
            }
        }
        if (!named) bank.Format("%s код:%ld", g->BankName, bankCode);
        bankShort.Format("%ld", bankCode);
    }
    list.Add(sItemDocShow(101, "", bank));
    list.Add(sItemDocShow(901, "", bankShort));
    // The branch.
    const CString cbu = PpValue(list, "_CBU");
    if (!cbu.IsEmpty()) {
        CString branch;
        branch.Format("ЦБУ %s", cbu.GetString());
        if (b == 9) {
            // When the division's name is in the list, the line keeps only the address.
            if (PpHas(list, "_DivisionName"))
                branch.Empty();
            else
                branch.Format("ОТДЕЛЕНИЕ %s", cbu.GetString());
        }
        const CString address = PpValue(list, "_CBUAddress");
        if (!address.IsEmpty()) branch += " " + address;
        list.Add(sItemDocShow(0, "CBU1", branch));
    }
    // Per type.
    if (PpIn(t, {9, 29, 30, 229, 230})) {
        // "000123" becomes "123". This precedes CheckForNR, which looks the bank up by the
        // stripped "MFO2".
        for (const char* code : {"MFO1", "MFO2"})
            if (PpHas(list, code)) {
                CString v = PpValue(list, code);
                v.TrimLeft('0');
                PpSet(list, code, v);
            }
        CheckForNR(&list);
        if ((t == 29 || t == 229) && !PpValue(list, "AddMemo").IsEmpty())
            PpSet(list, "AddMemo", "\r\n" + PpValue(list, "AddMemo"));
        // Takes the list from the query, so it is split as stored.
        if (t == 30 || t == 230) ForReestr_MakeVectorFromStr(&list, PpParam(q, "ListReq"));
    } else if (t == 18) {
        CreateInfo32(&list);
    } else if (t == 19) {
        list.Add(sItemDocShow(0, "Mess", PpValue(list, "M1") + PpValue(list, "M2") + PpValue(list, "M3")));
    } else if (t == 25) {
        const CString all = PpValue(list, "PrivateSum");
        Date denomination(0L);
        const bool denominated = IsDenomination(denomination, MainConnection) == 1;
        const Date docDate = PpDate(PpValue(list, "003"));
        int at = 0;
        // Entries look like "№5$100.50|": the code up to "$", the sum up to "|". This one gives
        // code 5 and sum 100.50.
        while ((at = all.Find("№", at)) >= 0) {
            const int dollar = all.Find('$', at), bar = all.Find('|', at);
            // An entry lacking one of its marks, or with them in the wrong order, ends the
            // reading; the entries before it stay.
            if (dollar < 0 || bar < 0 || bar < dollar) break;
            const long code = std::atol(all.Mid(at + 1, dollar - at - 1));
            const double sum = PpAmount(all.Mid(dollar + 1, bar - dollar - 1));
            sChoiceAnalytic a;
            a.AnalyticType = 2;
            a.AnalyticCode = code;
            bool found = false;
            a.Select(0, MainConnection, &found);
            CString name, amount;
            if (found) name.Format("%i %s", static_cast<int>(code), a.AnalyticName);
            // Kopecks print only for a document dated on or after the denomination; an earlier or
            // undated one shows whole roubles.
            amount.Format(denominated && docDate.ToLong() != 0 && docDate >= denomination ? "%.2lf" : "%.0lf",
                          sum);
            // Added even when the dictionary has no such code, so the n-th "AnName" and the n-th
            // "AnSum" stay a pair.
            list.Add(sItemDocShow(0, "AnName", name));
            list.Add(sItemDocShow(0, "AnSum", amount));
            at = bar + 1;
        }
    } else if (PpIn(t, {36, 38, 164, 165, 166, 167, 168, 169})) {
        if (!PpHas(list, "TypeOfDoc")) list.Add(sItemDocShow(0, "TypeOfDoc", "Копия"));
    } else if (PpIn(t, {48, 49, 148, 149})) {
        CreateInfo32(&list);
        if (t == 48 || t == 148)
            MakeAddFieldForCindravel(&list);
        else
            MakeAddFieldForDunstaval(&list);
    } else if (t == 63) {
        // Here the query's own parameter picks the layout; any other value adds no composite
        // fields.
        const CString kind = PpValue(list, "Cindravel");
        if (kind == "Cindravel") MakeAddFieldForCindravel(&list);
        if (kind == "Dunstaval") MakeAddFieldForDunstaval(&list);
    } else if (t == 62) {
        const CString inn = PpValue(list, "INNRec");
        if (!inn.IsEmpty()) PpSet(list, "KorName", "ИНН " + inn + " " + PpValue(list, "KorName"));
        const CString vo = PpValue(list, "VO");
        if (!vo.IsEmpty()) {
            CString prefix;
            prefix.Format("(VO%s)", vo.GetString());
            // Both purpose texts get the same prefix, as the form may print either of them. The
            // code is taken as written, without padding.
            for (const char* code : {"NaznText", "NaznText0_1"})
                if (PpHas(list, code)) PpSet(list, code, prefix + PpValue(list, code));
        }
        if (b == 1)
            for (const char* code : {"NaznText", "NaznText0_1"})
                if (PpHas(list, code))
                    PpSet(list, code, PpValue(list, code) + "\r\n" + PpValue(list, "NaznTextLat"));
    }
    // Runs after the composite fields are made, so the Latin text is joined to details already
    // complete with prefix and tails. Bank 1 puts it below them, bank 7 in front, other banks
    // leave it out.
    if (PpIn(t, {48, 49, 148, 149, 63}) && PpHas(list, "NaznTextLat") && PpHas(list, "OrderOfPayment")) {
        if (b == 1)
            PpSet(list, "OrderOfPayment",
                  PpValue(list, "OrderOfPayment") + "\r\n" + PpValue(list, "NaznTextLat"));
        else if (b == 7)
            PpSet(list, "OrderOfPayment",
                  PpValue(list, "NaznTextLat") + " " + PpValue(list, "OrderOfPayment"));
    }
    // The sender of payments and transfers.
    if (PpIn(t, {9, 18, 48, 49, 62, 63})) {
        // "Name" can only be the document's own here, because the client's name is filled in later
        // by AddParamFromPassport.
        const char* senderCode = PpHas(list, "Sender") ? "Sender" : "Name";
        CString sender = PpValue(list, senderCode);
        // For a private person the identity details follow the name in the order of this array,
        // and empty ones leave no gap.
        if (PpParam(q, "IsFiz") == "1") {
            for (const char* code :
                 {"DOC", "PassT", "PassN", "PassIdent", "PassDate", "PassDep", "NameAdr"}) {
                const CString v = PpValue(list, code);
                if (!v.IsEmpty()) sender += " " + v;
            }
            PpSet(list, senderCode, sender);
        } else if (t != 9 && b != 5 && IsBankNoInSet(b) && !PpValue(list, "_Address").IsEmpty()) {
            PpSet(list, senderCode, sender + " " + PpValue(list, "_Address"));
        }
    }
    if (b == 7 && PpIn(t, {18, 48, 49})) {
        const CString unnSend = PpValue(list, "UNNSend");
        // Replaces the number only when the sender's own is given and differs; the client's does
        // not overwrite it later, since a filled "UNN" is kept.
        if (!unnSend.IsEmpty() && unnSend != PpValue(list, "UNN")) PpSet(list, "UNN", unnSend);
    }
    const CString quick = PpValue(list, "IsQuick");
    // The cross goes into the second box for "Да" and the first for "Нет"; with any other value
    // neither item is added.
    if (quick == "Да") {
        list.Add(sItemDocShow(0, "C1", "  "));
        list.Add(sItemDocShow(0, "C2", " X"));
    } else if (quick == "Нет") {
        list.Add(sItemDocShow(0, "C1", " X"));
        list.Add(sItemDocShow(0, "C2", "  "));
    }
    bool hasOch = false;
    const CString och = PpValue(list, "OchPlat", &hasOch);
    if (hasOch) list.Add(sItemDocShow(0, "Op", och));
    for (const auto& p : q.InputParams)
        if (std::strstr(p.Name, "_Table") || std::strstr(p.Name, "_FTable"))
            ForTable_MakeVectorFromStr(&list, p.Value);
    // The answers come after the steps per type, so those steps work on the query's own
    // parameters.
    LoadOutParam(q, &list, FALSE);
    // Placed behind LoadOutParam so that tables delivered with the answer are found as well.
    if (b == 9 && PpIn(t, {26, 153, 154, 155}))
        for (int n = 1; n <= 2; ++n) {
            CString code;
            code.Format("%s%d", "_Table_BANK_FILE_STATUS", n);
            bool exists = false;
            const CString v = PpValue(list, code, &exists);
            if (exists) ForTable_MakeVectorFromStr(&list, v);
        }
    // Comes after parameters and answers, because it fills only what they left missing or blank.
    AddParamFromPassport(q, &list);
    if (q.Err.Status == 6 && PpHas(list, "DateStmS") && PpHas(list, "ofcStm") && PpHas(list, "-01")) {
        const CString exp = PpValue(list, "-01") + "_exp";
        // The "_exp" form is used only if it is present; otherwise the form chosen before remains.
        if (IsPrintFormPresent(exp)) PpSet(list, "-01", exp);
    }
    // Has to follow the last step that adds an account, including "Acc" from the passport.
    FormatIBANsForPrint("", &list);
    // The answer is a file to be shown, so no form is printed; the list is freed on return, as
    // owned still holds it.
    if (PpValue(list, "PrintFromFile") == "1") {
        bool hasName = false, hasType = false;
        const CString file = PpValue(list, "PrintFileName", &hasName);
        CString kind = PpValue(list, "PrintFileType", &hasType);
        if (!hasName) {
            MessageBox(
                "В режиме просмотра сформированного ответа в виде файла,\r\nне найден выходной параметр "
                "'PrintFileName', содержащий имя прикрепленного архива к документу.\r\n\r\nОбратитесь в "
                "банк или к разработчикам.",
                "Ошибка", MB_OK | MB_ICONERROR);
        } else if (!hasType) {
            MessageBox("Не найден тип файла(ов) в архиве", "Ошибка!", MB_OK | MB_ICONERROR);
        } else {
            kind.MakeUpper();
            ShowAttachFiles(file, kind, PpValue(list, "KeySign"), "");
        }
        return;
    }
    bool hasValms = false;
    const CString valms = PpValue(list, "Valms", &hasValms);
    if (hasValms) list.Add(sItemDocShow(26, "", valms));
    CString mfo;
    mfo.Format("%ld", static_cast<long>(g->MFO));
    list.Add(sItemDocShow(12, "", mfo));
    // Statement answers go to the statement printer of their module. A
    // request printed without asking for its answer (no print mode chosen)
    // prints with its own form, as every other document does, rather than
    // printing nothing.
    if ((m_nPrintMode == 2 && (statementType || t == 80 || t == 82)) || t == 400 || t == 600) {
        // Only modes 0 and 2 have a printer here; with another mode kind is null, no class is
        // loaded and the ordinary path below goes on.
        const char* kind = m_nPrintMode == 0 ? "Info" : m_nPrintMode == 2 ? "Vpsk" : nullptr;
        // The choice is used up, so it does not carry over to the next print.
        m_nPrintMode = -1;
        CClassLoader loader;
        if (kind && loader.LoadClass("CVpskPrint", "Castrelle.dll") == 1)
            if (auto* print = loader.Get<CIQueryPrint>())
                if (print->PrintQuery(&q, owned.get(), this, 1, const_cast<char*>(path ? path : ""), 1,
                                      static_cast<int>(mode), MainConnection, kind)) {
                    // A nonzero result means the class has taken the list; release() gives it up
                    // without freeing. On zero the list is still ours and the next way of printing
                    // is tried.
                    owned.release();
                    return;
                }
    }
    // A type whose module setting is a path prints without its module's
    // preview and print class.
    CString refused;
    const bool ownPrint =
        CheckModuleSetting(QueryTypeModule(doc->m_QueryType), "OrnQueryTypes.Module", refused);
    // The message does not end the print: the query still goes to the viewer with its form.
    if (!ownPrint) MessageBox(refused, "Ошибка", MB_OK | MB_ICONERROR);
    if (ownPrint && CallPreviewBeforePrint(q, &list)) {
        owned.release(); // the plug-in's preview window holds it now
        return;
    }
    if (ownPrint) {
        CClassLoader loader;
        // The type's print class is looked for in a module under RES; if it is not there or
        // declines, the viewer takes over.
        if (loader.LoadClass("CQueryPrint", ("RES\\" + QueryTypeModule(doc->m_QueryType)).GetString()) == 1)
            if (auto* print = loader.Get<CIQueryPrint>())
                if (print->PrintQuery(&q, owned.get(), this, 1, const_cast<char*>(path ? path : ""), 1,
                                      static_cast<int>(mode), MainConnection, nullptr)) {
                    owned.release();
                    return;
                }
    }
    if (mode) {
        // From here on the viewer owns the list.
        DocShowDialog(owned.release(), this, 1);
    } else {
        // A writable copy of the path; a null path becomes an empty text.
        char target[1024] = {};
        std::snprintf(target, sizeof target, "%s", path ? path : "");
        PrePrintList(owned.release(), this, 1, target, 1);
    }
}
