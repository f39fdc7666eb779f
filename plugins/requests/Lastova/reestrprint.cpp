/*
 * Turns a query into a flat list of coded items that print forms look up by code.
 * BuildReestrDocPrint runs the steps: parameters, print form, bank and branch details, table
 * cells, answers, client defaults. The order matters, because later steps search the list for
 * codes added by earlier ones. The answers and the versioned print form are read through the
 * shared MainConnection and are skipped when it is null.
 */
#include "reestrprint.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "docview/docshowarray.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/cparam.h"
#include "pluginlib/querytype.h"
#include "docview/queryprint/specialtype.h"
#include "pluginlib/squery.h"

using CLIENT_SQUERY::sQuery;

namespace lastova {

namespace {

CString Param(const sQuery& q, const char* name) {
    CString value;
    q.GetParam(name, value);
    return value;
}

// An amount of the text; a text that is no amount reads as zero.
Money Amount(const CString& text) {
    try {
        return Money(text.GetString());
    } catch (...) {
        return Money(0.0);
    }
}

// A missing item and an item with an empty value both give an empty string; pass exists to tell
// them apart.
CString ItemValue(CDocShowArray& list, const char* code, bool* exists = nullptr) {
    sItemDocShow* item = list.GetItemByCodeStr(code, 0);
    if (exists) *exists = item != nullptr;
    return item ? item->strValue : CString();
}

// The bank's answers, a value stored in pieces joined again, the signature
// fields doubled as "B...".
void AddAnswers(const sQuery& query, CDocShowArray& list, std::vector<CParam>* params, sQueryType* type) {
    // This item also parts the answers from the items before them: its code is empty, so n is 0
    // for the first answer, which then cannot be taken for a continuation of a parameter.
    list.Add(sItemDocShow(-1, "", type ? CString(type->PrintForm) : CString()));
    if (!MainConnection) return;
    long id = query.ID;
    char line[256] = {};
    MainConnection->SetProcCmd("OrnQueryAnswerList");
    MainConnection->SetParam("ID", &id);
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            MainConnection->Flush();
            MainConnection->Bind(line, 254);
            while (MainConnection->Fetch()) {
                const CString text = line;
                // The split is at the first '=', so "A=b=c" gives the name "A" and the value
                // "b=c". A line without '=' is a name with an empty value.
                const int eq = text.Find('=');
                const CString name = eq >= 0 ? text.Left(eq) : text;
                const CString value = eq >= 0 ? text.Mid(eq + 1) : CString();
                sItemDocShow& last = list.ElementAt(list.GetSize() - 1);
                const int n = last.strCode.GetLength();
                if (n > 0 && name.GetLength() > n && name.Left(n) == last.strCode && name[n] == '#') {
                    last.strValue += value;
                    continue;
                }
                sItemDocShow item(0, name, value);
                CheckItemIsSpecialType(&item, 0, &list, params, type);
                list.Add(item);
                if (name == "AppSign" || name == "FIOSign" || name == "KeySign")
                    list.Add(sItemDocShow(0, "B" + name, item.strValue));
            }
        }
    // Reached after a failed Send as well, so any result other than 1 is shown to the user; the
    // items added so far stay in the list.
    if (const long rc = MainConnection->GetReturnValue(); rc != 1) ShowError(rc);
}

} // namespace

void AddParamItems(const sQuery& query, CDocShowArray& list, int plain, std::vector<CParam>* params,
                   sQueryType* type) {
    for (const sInputParam& p : query.InputParams) {
        const CString name = p.Name;
        if (name == "026") list.Add(sItemDocShow(0, "CurrCode", p.Value));
        // The formatted item goes in ahead of the raw one under the same name. With a nonzero
        // plain this step is skipped, and params and type are not used at all.
        if (!plain) {
            sItemDocShow formatted(0, name, p.Value);
            CheckItemIsSpecialType(&formatted, 1, &list, params, type);
            list.Add(formatted);
        }
        // Zero amounts in "@" parameters print as blanks: "@X"="0.00" gives an empty value. Amount
        // reads a text that is no amount as zero, so such a text in an "@" parameter is blanked
        // too.
        const bool zero = name.Left(1) == "@" && Amount(p.Value) == 0.0;
        list.Add(sItemDocShow(0, name, zero ? CString() : p.Value));
        // An amount whose name contains "BYR" or "CUR" gets a second item in words, for example
        // "@SumCUR" gives "@SumCURByWords". The words stay empty for a blanked zero, and "BYR"
        // prevails when a name has both.
        const bool byr = name.Find("BYR") >= 0, cur = name.Find("CUR") >= 0;
        if (byr || cur) {
            char words[Money::SpellSize] = {};
            if (!zero) Amount(p.Value).Spell(words, sizeof words, byr ? nullptr : " ");
            list.Add(sItemDocShow(0, name + "ByWords", words));
        }
    }
    if (plain) return;
    // The text is spread over three parameters; the item found under the first one's code is
    // overwritten with all three joined. Type 9 also gets the first two joined under a code of its
    // own.
    if (sItemDocShow* nazn = list.GetItemByCodeStr("NaznText", 0))
        nazn->strValue = Param(query, "NaznText") + Param(query, "NaznText1") + Param(query, "NaznText2");
    if (query.QueryType == 9)
        list.Add(sItemDocShow(0, "NaznText0_1", Param(query, "NaznText") + Param(query, "NaznText1")));
}

void AddPrintForm(const sQuery& query, const sQueryType& type, CDocShowArray& list) {
    // The length is bounded by the array, so a PrintForm that fills it without a terminating zero
    // is still read correctly.
    CString form(type.PrintForm, static_cast<int>(strnlen(type.PrintForm, sizeof type.PrintForm)));
    const CString version = Param(query, "Version");
    bool digits = true;
    for (int i = 0; i < version.GetLength(); ++i)
        digits = digits && std::isdigit(static_cast<unsigned char>(version[i]));
    // The lookup needs a version made of digits and above 1: "2" is looked up, while "1" and "2a"
    // keep the type's form. An empty version passes the digit test but converts to 0, so it keeps
    // that form too.
    if (digits && std::atol(version.GetString()) > 1 && MainConnection) {
        long task = 0, queryType = query.QueryType, queryVersion = std::atol(version.GetString());
        long t = 0, qt = 0, qv = 0;
        char name[256] = {}, last[256] = {};
        MainConnection->SetProcCmd("OrnPrintFormQuerySelect");
        MainConnection->SetParam("@Task", &task);
        MainConnection->SetParam("@QueryType", &queryType);
        MainConnection->SetParam("@QueryVersion", &queryVersion);
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                MainConnection->Flush();
                MainConnection->Bind(&t);
                MainConnection->Bind(&qt);
                MainConnection->Bind(&qv);
                MainConnection->Bind(name, 255);
                // When several forms are listed, the last one fetched wins.
                while (MainConnection->Fetch())
                    std::strcpy(last, name);
            }
        // A failed procedure or an empty name leaves the type's own form in place.
        if (MainConnection->GetReturnValue() == 1 && last[0]) form = last;
    }
    list.Add(sItemDocShow(-1, "", form));
}

// A cell counts only once its '~' is found: "A=1~B=2~C=3" adds A and B, and the unclosed C is left
// out.
void ExpandTableItems(CDocShowArray& list, const CString& table) {
    int start = 0;
    while (true) {
        const int tilde = table.Find('~', start);
        if (tilde < 0) return;
        const CString cell = table.Mid(start, tilde - start);
        const int eq = cell.Find('=');
        if (eq < 0) return;
        list.Add(cell.Left(eq), cell.Mid(eq + 1));
        start = tilde + 1;
    }
}

void AddClientDefaults(const sQuery& query, CDocShowArray& list) {
    const Passport* pass = GetPassport();
    char account[64] = {};
    CString mfo;
    mfo.Format("%ld", static_cast<long>(pass->MFO));
    const struct {
        const char* code;
        CString value;
    } defaults[] = {{"Name", pass->NameFirma},
                    {"UNN", pass->UNN},
                    {"MFO", mfo},
                    {"Acc", query.Account.ToStr(account, 1)},
                    {"_Bank", pass->BankName}};
    // An item that is present with an empty value still counts as present and gets no default.
    for (const auto& d : defaults)
        if (!list.GetItemByCodeStr(d.code, 0)) list.Add(sItemDocShow(0, d.code, d.value));
}

void BuildReestrDocPrint(const sQuery& query, sQueryType& type, std::vector<CParam>& params,
                         CDocShowArray& list) {
    AddParamItems(query, list, 0, &params, &type);
    AddPrintForm(query, type, list);
    CString bank;
    // The code printed is the last three digits of the bank's MFO: 123456789 gives 789.
    bank.Format("%s код:%ld", GetGlobalData()->BankName, static_cast<long>(GetGlobalData()->MFO % 1000));
    list.Add(sItemDocShow(101, "", bank));
    CString cbu;
    // Both values come from the query's own parameters, which is why AddParamItems has to run
    // first. "CBU1" is added even when neither exists, then with an empty text.
    const CString code = ItemValue(list, "_CBU"), address = ItemValue(list, "_CBUAddress");
    if (!code.IsEmpty()) cbu.Format("ЦБУ %s", code.GetString());
    if (!address.IsEmpty()) cbu += " " + address;
    list.Add(sItemDocShow(0, "CBU1", cbu));
    // The cells are cut from the raw parameter value, not from the formatted item in the list.
    for (const sInputParam& p : query.InputParams)
        if (std::strstr(p.Name, "_Table") && list.GetItemByCodeStr(p.Name, 0))
            ExpandTableItems(list, p.Value);
    AddAnswers(query, list, &params, &type);
    // Run after the parameters, table cells and answers, so that a value from any of them takes
    // precedence over the passport's.
    AddClientDefaults(query, list);
    bool hasValms = false;
    const CString valms = ItemValue(list, "Valms", &hasValms);
    // The test is for presence, so an empty "Valms" still gets its item 26.
    if (hasValms) list.Add(sItemDocShow(26, "", valms));
    CString mfo;
    mfo.Format("%ld", static_cast<long>(GetGlobalData()->MFO));
    list.Add(sItemDocShow(12, "", mfo));
}

} // namespace lastova
