/*
 * Validates a type 207 query without any form and rewrites some of its parameters.
 * CheckQueryInternal presets the output arguments and runs Check, which gathers the parameters in
 * one pass, parses the table and hands its rows to RowFaultText until one is refused. A row's
 * fault travels back as text, an empty text meaning a good row, and Check adds the row number. The
 * date is rewritten during the gathering pass and so may change even when the check then refuses,
 * while "Banner" and "Version" are written only on success.
 */
#include "pastrelcheck.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "checkmsg.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "otherbankrows.h"
#include "platform/win/afx.h"
#include "waitcursor.h"

namespace pastrel {

namespace {

const char* const kEmpty = "Не заполнен параметр \"%s\" (%s)";

// The placeholders are filled in order, caption then name. A text with a single %s, such as the
// one for a wrong national account, shows the caption alone.
CString Format(const char* text, const char* caption, const char* name) {
    CString s;
    s.Format(text, caption, name);
    return s;
}

bool CurrentBalance(long balance) {
    // pastrelform.cpp holds its own copy of this list, so a balance added here must be added there
    // too, or the dialog refuses accounts that this check accepts.
    for (long b : {3011L, 3012L, 3013L, 3015L, 3021L, 3024L})
        if (balance == b) return true;
    return false;
}

// The refusal of a stored row, or an empty text.
CString RowFaultText(const sOtherBankRow& r, bool ibanMode) {
    if (r.BankName.IsEmpty()) return Format(kEmpty, "Наименование банка", "tBank");
    if (r.BIC.IsEmpty()) return Format(kEmpty, "BIC банка", "tBIK");
    // In IBAN mode a zero account counts as left out and is accepted; the IBAN below is required
    // in either mode.
    if (r.Acc == 0L && !ibanMode) return Format(kEmpty, "Текущий (расчетный) счет", "tACC13");
    if (r.IBAN.IsEmpty()) return Format(kEmpty, "Текущий (расчетный) счет в формате IBAN", "tIBAN");
    if (r.ISO.IsEmpty()) return Format(kEmpty, "Валюта счета ISO", "tISO");
    if (r.CurrCode < 1) return Format(kEmpty, "Валюта счета", "tCURR");
    if (r.AccTypeCode < 1) return Format(kEmpty, "Тип счета по ГНК", "tGNK");
    if (r.Acc != 0L && !CurrentBalance(r.Acc.GetBalance()))
        return Format("Данный запрос предназначен для предоставления информации ТОЛЬКО о текущих (расчетных) "
                      "счетах.\nПри необходимости уточнений свяжитесь с банком.\nСчет \"%s\"",
                      "Текущий (расчетный) счет", "tACC13");
    IBAN iban(r.IBAN);
    iban.SetNativeBank(r.BankCode);
    // The BIC takes part only in IBAN mode, where an IBAN of bank OTHR given with BIC DEMOBY2X is
    // refused.
    if (!(ibanMode ? iban.IsValid(1, r.BIC) : iban.IsValid(1)))
        return Format("Значение параметра \"%s\" (%s) не соответствует выбранному банку либо указан неверный "
                      "контрольный разряд",
                      "Текущий (расчетный) счет в формате IBAN", "tIBAN");
    if (!CurrentBalance(iban.GetBalance()))
        return Format("Проверьте правильность введенного счета.\n При необходимости уточнений свяжитесь с "
                      "банком.\nСчет \"%s\" (%s)",
                      "Текущий (расчетный) счет в формате IBAN", "tIBAN");
    CString iso;
    SelectCurrISOCode(r.CurrCode, iso);
    if (iso != r.ISO) return "Валюта счета и ISO не соответствуют друг другу";
    return CString();
}

long Check(CLIENT_SQUERY::sQuery& query, CWnd* parent, int* control, int* row) {
    orn::plug::WaitCursor wait;
    const bool ibanMode = GetGlobalData()->IbanMode == 1;
    PastrelType();
    long noAccs = 0;
    CString table;
    sInputParam *banner = nullptr, *version = nullptr;
    bool badDate = false;
    for (sInputParam& p : query.InputParams) {
        const std::string name = p.Name;
        if (name == "NoAccs") {
            // Empty or non-numeric text reads as 0, which means that a table is required.
            noAccs = std::strtol(p.Value.GetString(), nullptr, 10);
        } else if (name == "Banner") {
            banner = &p;
        } else if (name == "003") {
            Date date(0L);
            try {
                date = Date(p.Value.GetString(), Date::Format);
            } catch (const DateError&) {
                badDate = true;
                continue;
            }
            // A zero or negative date becomes today, so an empty "003" passes and is filled in.
            if (date.ToLong() <= 0) date = Date();
            char text[32] = {};
            date.ToStr(text, sizeof text, Date::Format);
            p.Value = text;
        } else if (name == "_Table") {
            table = p.Value;
        } else if (name == "Version") {
            version = &p;
        }
    }
    const auto refuse = [&](const CString& text, int id) {
        if (control) *control = id;
        orn::checkmsg::Show(parent, text);
        return static_cast<long>(kRefused);
    };
    const char* const notSet = "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение";
    // A date that does not read is refused rather than taken for today.
    if (badDate) return refuse(Format(notSet, ParamCaption("003").GetString(), "003"), -1);
    if (table.IsEmpty() && noAccs == 0)
        return refuse(Format(notSet, ParamCaption("_Table").GetString(), "_Table"), 1054);
    if (noAccs == 0) {
        // Line breaks may stand between the cells of a stored table; they are taken out before the
        // text is parsed.
        table.Remove('\r');
        table.Remove('\n');
        OtherBankRows rows;
        CString error;
        if (!TextToOtherBankRows(table, rows, error)) return refuse(error, 1054);
        for (size_t n = 0; n < rows.size(); ++n) {
            const CString fault = RowFaultText(rows[n], ibanMode);
            if (fault.IsEmpty()) continue;
            // The number is the row's position in the table, counted from 1, not its own PP.
            if (row) *row = static_cast<int>(n + 1);
            CString text;
            text.Format("%s\nСтрока %d", fault.GetString(), static_cast<int>(n + 1));
            return refuse(text, 1054);
        }
    }
    // The banner is emptied when accounts are listed, so a text written by an earlier check does
    // not stay.
    if (banner) banner->Value = noAccs != 0 ? "Текущие (расчетные) счета в иных банках отсутствуют." : "";
    if (version) version->Value = "1";
    return 1;
}

} // namespace

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare, long,
                        int* row) {
    // The outputs are set before anything can refuse, so the caller finds defined values even when
    // query is null.
    if (control) *control = -1;
    if (spare) *spare = -1;
    if (row) *row = 0;
    if (!query) return kRefused;
    const long rc = orn::checkmsg::Guard("CStdFormDlg::CheckQueryInternal", kRefused, [&] {
        return static_cast<int>(Check(*query, parent, control, row));
    });
    EndWait();
    return rc;
}

} // namespace pastrel
