/*
 * Turns loaded values and rows into the Russian phrases and the "<key><n>=<value>~" cells that the
 * printed questionnaires take. The functions keep no state between calls and need no order among
 * them. A cell is known only by its running number, so adding, dropping or reordering one shifts
 * the numbers after it.
 */
#include "printtexts.h"

#include <cmath>
#include <cstdlib>

#include "borrowedfunds.h"
#include "core/carbonel/date.h"
#include "infolines.h"
#include "pluginlib/checkmsg.h"

namespace quest {

CString ServiceText(long years, long months) {
    // 11 to 14 take "лет" whatever their last digit says.
    const long digit = years % 10, teen = years % 100;
    // The teens are tested first, or 112 would follow its last digit: 112 gives teen 12 and "лет",
    // while 21 gives "год" and 22 "года".
    const char* word = teen >= 11 && teen <= 14   ? "лет"
                       : digit == 1               ? "год"
                       : digit >= 2 && digit <= 4 ? "года"
                                                  : "лет";
    CString text;
    if (years >= 1 && months >= 1)
        text.Format("%ld %s %ld мес.", years, word, months);
    else if (years >= 1)
        text.Format("%ld %s", years, word);
    else if (months >= 1)
        text.Format("%ld мес.", months);
    return text;
}

CString DenominationLabel(long code, UINT byrText, UINT bynText) {
    if (code == 933) return orn::checkmsg::LoadText(bynText, "BYN - после деноминации");
    if (code == 974) return orn::checkmsg::LoadText(byrText, "BYR - до деноминации");
    return CString();
}

CString CompanyPrintName(const CString& legalForm, const CString& name) {
    // Emptiness is tested before the first character is read.
    if (!name.IsEmpty() && name[0] != '\'' && name[0] != '"') return legalForm + " \"" + name + "\"";
    return legalForm + " " + name;
}

CString BorrowedFundsCells(const Rows<sBorrowedFundsRow>& rows, int variant) {
    CString text;
    int n = 0;
    auto cell = [&](const CString& value) {
        CString c;
        // The counter runs on across rows. With k repayments a row takes 10 + k cells in variant 0
        // and 7 + k otherwise, so with k = 3 the second row opens at V13 or II10.
        c.Format("%s%d=%s~", variant == 0 ? "V" : "II", n++, value.GetString());
        text += c;
    };
    auto sum = [](double amount, const char* currency) {
        CString t;
        if (currency)
            t.Format("%.02f %s", amount, currency);
        else
            t.Format("%.02f", amount);
        return t;
    };
    auto date = [](const Date& d) {
        char t[Date::StrSize] = {};
        return d.ToLong() == 0 ? CString() : CString(d.ToStr(t, DATE_DDMMYYYY));
    };
    for (const auto& r : rows) {
        cell(r->Kind);
        cell(r->Creditor);
        cell(date(r->ContractDate));
        if (variant == 0) cell(r->Target);
        cell(sum(r->SumContract, r->CurrContr));
        if (variant == 0) cell(date(r->EndDate));
        cell(sum(r->SumDebt, r->CurrDebt));
        for (double repayment : r->Sum)
            cell(sum(repayment, nullptr));
        cell(r->KindSurety);
        // A surety under a millionth counts as none and leaves its cell empty, but the cell is
        // still written to keep the numbering; contract and debt sums of zero print as "0.00".
        if (variant == 0)
            cell(std::fabs(r->SumSurety) > 0.000001 ? sum(r->SumSurety, r->CurrSurety) : CString());
        cell(date(r->QuitTance));
    }
    return text;
}

CString InfoLineCells(const Rows<sInfoRow>& lines, const char* key, bool share) {
    const size_t count = lines.size();
    CString text;
    for (size_t i = 0; i < count; ++i)
        for (int second = 0; second < 2; ++second) {
            CString value = second ? lines[i]->Sum2 : lines[i]->Sum1;
            // The number is read from the start of the text, so "12.5" becomes "12.5%" while "0",
            // an empty text or a word stays as it is.
            if (share && i == 3 && std::atof(value) != 0) value += "%";
            CString c;
            c.Format("%s%d=%s~", key, static_cast<int>(second ? count + i : i), value.GetString());
            text += c;
        }
    return text;
}

} // namespace quest
