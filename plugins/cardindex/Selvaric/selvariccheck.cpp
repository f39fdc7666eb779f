/*
 * Validates a recall's parameters in place and completes them for storing. CheckQueryInternal
 * hands Check to RunStoredCheck, and Check works on the query itself: it fills the automatic
 * parameters, tests the header, parses "_Table" into rows, tests each row and writes the rows
 * back. The first failure ends the run through Refuse, so the user meets one reason at a time, and
 * the order of the tests decides which. The list is rewritten only after its last row has passed,
 * while "Version" and "_CBU" may already have changed in a recall that is then refused.
 */
#include "selvariccheck.h"

#include <cstdio>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "plugins/cardindex/common/appcheck.h"
#include "plugins/cardindex/common/docentrydlg.h"
#include "plugins/cardindex/common/docrow.h"
#include "plugins/cardindex/common/recallapp.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "pluginlib/querytype.h"

namespace selvaric {

using namespace cardindex;

namespace {

constexpr const char* kPlace = "CSelvaricDlg::CheckQueryInternal";
constexpr const char* kRowText = "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение. "
                                 "\r\nНеверное значение поля \"%s\" (%s) "
                                 "\r\n\r\nДокумент № п/п %d";
constexpr const char* kNoRows = "\"Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\"\n";

// Drops the line breaks that end the renaming note, so that the message puts exactly one break
// between the note and the document's number.
CString TrimEnd(CString text) {
    text.TrimRight(" \r\n");
    return text;
}

long Check(CLIENT_SQUERY::sQuery& q, CWnd* parent, long* control) {
    const sQueryType& type = AppQueryType(189, AppQueryType(189).Params.empty());
    auto caption = [&](const char* id) { return GetQueryParamCaption(id, type); };
    const CString tableCaption = caption("_Table");

    // An empty date is not parsed: it stays zero and is refused by the header table as not set.
    const CString dateText = QueryParamText(q, "003");
    Date date(0L);
    if (!dateText.IsEmpty()) date = dateText.GetString();
    SetQueryParamText(q, "Version", "1");
    CString cbu;
    sChoiceAnalytic setting;
    setting.AnalyticType = 810;
    setting.AnalyticCode = 3;
    bool found = false;
    // "_CBU" is replaced only if the setting is found and open; otherwise the value the query came
    // with stays.
    if (setting.Select(0, MainConnection, &found) == 1 && found && setting.IsOpen)
        SetQueryParamText(q, "_CBU", setting.AnalyticName);

    struct Header {
        bool fails;
        const char* name;
        long control;
    };
    // The conditions are all computed here, but the first one that fails, from top to bottom,
    // gives the refusal. An empty "_Table" reports control -1, whereas a list that is unreadable
    // or has no rows reports 1013, the form's grid.
    const Header headers[] = {
        {date.ToLong() == 0, "003", 1014},
        {QueryParamText(q, "Acc").IsEmpty(), "Acc", 1000},
        {QueryParamText(q, "ClientName").IsEmpty(), "ClientName", 1016},
        {QueryParamText(q, "BenName").IsEmpty(), "BenName", 1008},
        {IBAN(QueryParamText(q, "BenAcc").GetString()).IsEmpty() != 0, "BenAcc", 1009},
        {QueryParamText(q, "_Table").IsEmpty(), "_Table", -1},
    };
    for (const Header& h : headers)
        if (h.fails) {
            *control = h.control;
            return Refuse(parent, orn::checkmsg::ParamNotSet(caption(h.name), h.name, "отсутствует"));
        }

    DocRows rows;
    CString message;
    if (!MakeVectorFromStr(Layout::Selvaric, QueryParamText(q, "_Table"), rows, message, tableCaption)) {
        *control = 1013;
        return Refuse(parent, message);
    }
    // A text can parse without error and still hold no document: "Npp=1~" ends up here.
    if (rows.empty()) {
        *control = 1013;
        message.Format(kNoRows, tableCaption.GetString(), "_Table");
        return Refuse(parent, message);
    }
    int npp = 0;
    // The rows are taken by reference because the renaming below must reach the list written at
    // the end.
    for (sDocRow& row : rows) {
        ++npp;
        struct Field {
            bool fails;
            const char* caption;
            const char* key;
        };
        char zero[40], amount[40], rest[40];
        // Amounts are compared as text with two decimals, so whatever prints as 0.00 counts as
        // zero, while 0.01 passes.
        std::snprintf(zero, sizeof zero, "%030.2f", 0.0);
        std::snprintf(amount, sizeof amount, "%030.2f", row.Sum.ToDouble());
        std::snprintf(rest, sizeof rest, "%030.2f", row.Rest.ToDouble());
        const CString iso = row.Currency;
        // An empty number is allowed, only one over 10 characters is refused. The name is measured
        // as it was given, before the renaming, so a long name is refused rather than replaced.
        const Field fields[] = {
            {row.Name.IsEmpty() || row.Name.GetLength() > 25, "Наименование документа", "NameDoc"},
            {row.DocDate.ToLong() == 0, "Дата документа", "DateDoc"},
            {row.Number.GetLength() > 10, "№ документа", "NumDoc"},
            {iso.IsEmpty() || iso.GetLength() > 3 || GetCurrencyCodeByISO(iso) == -1, "Валюта документа",
             "ValDoc"},
            // Below zero is no amount either, as every other check of the card index has it.
            {std::string(amount) == zero || row.Sum.ToDouble() < 0, "Полная сумма документа", "SumDoc"},
            {std::string(rest) == zero || row.Rest.ToDouble() < 0, "Сумма остатка к платежу", "SumDocRes"},
        };
        for (const Field& f : fields)
            if (f.fails) {
                message.Format(kRowText, tableCaption.GetString(), "_Table", f.caption, f.key, npp);
                return Refuse(parent, message);
            }
        CString upper = row.Name;
        upper.MakeUpper();
        // The comparison ignores case, so a name that differs only in its letters' case is neither
        // changed nor told. The notice needs a parent window; the renaming happens without one
        // too. A notice for row 1 can appear before row 2 is refused.
        if (upper != "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ") {
            if (parent) {
                CString note, text;
                note.Format("%sс \"%s\" на \"%s\"\r\n\r\n", "", row.Name.GetString(), "Платежное поручение");
                text.Format("%s%s\r\n%s%d.", "Наименование документа было изменено:\r\n",
                            TrimEnd(note).GetString(), "Документ № п/п", npp);
                ::MessageBox(parent->GetSafeHwnd(), text, "Внимание", MB_OK | MB_ICONEXCLAMATION);
            }
            row.Name = "Платежное поручение";
        }
    }
    SetQueryParamText(q, "_Table", WriteDocTable(Layout::Selvaric, rows, false));
    return 1;
}

} // namespace

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, long* control, long* page) {
    return cardindex::RunStoredCheck(Resources(), kPlace, Check, query, parent, control, page);
}

} // namespace selvaric
