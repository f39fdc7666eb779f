/*
 * Finds the format that belongs to a field's code and rewrites the field's value in place
 * according to the format's first letter. The format comes either from the form parameters or from
 * the query type. Codes are looked up in the database, flags become words, and amounts are laid
 * out only for certain query types and banks. A field without a format stays as it was.
 */
#include "specialtype.h"

#include <cstdlib>

#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/stdlog.h"
#include "cparam.h"
#include "docview/docshowarray.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "querytype.h"

namespace {

// A whole number read from the text and nothing else.
bool PrintValueNumber(const CString& text, long& out) {
    // On an empty text strtol stops at the terminator at once, which would pass for the number 0.
    if (text.IsEmpty()) return false;
    char* end = nullptr;
    out = std::strtol(text.GetString(), &end, 10);
    // "12a" stops at 'a' and fails; " 12" passes, since strtol skips leading blanks.
    return end && *end == '\0';
}

bool PrintValueAmountType(long type) {
    switch (type) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 400:
    case 600:
        return true;
    // This type and the next count as amounts for one bank each.
    case 197:
        return GetBankNoByName(GetPassport()->BankName) == 17;
    case 198:
        return GetBankNoByName(GetPassport()->BankName) == 5;
    default:
        return false;
    }
}

} // namespace

void CheckItemIsSpecialType(sItemDocShow* item, int listSwitch, CDocShowArray* list,
                            std::vector<CParam>* params, sQueryType* type) {
    if (!item) return;
    CString format;
    if (listSwitch) {
        if (params)
            for (const auto& p : *params)
                // Parameters are stored under the name without the definition's group.
                if (p.Name == item->strCode || p.ShortName() == item->strCode) {
                    format = p.Format;
                    break;
                }
    } else if (type) {
        // The four texts are joined first, so an entry may run over from one into the next.
        const CString special = CString(type->Text5) + type->Text6 + type->Text7 + type->Text8;
        const int at = item->strCode.IsEmpty() ? -1 : special.Find(item->strCode);
        if (at >= 0) {
            // An entry reads code, '~', format, '^': "Sum~N(25,2)^" gives "N(25,2)". One without
            // both marks ends the check before the answers are looked at.
            const int tilde = special.Find('~', at);
            if (tilde < 0) return;
            const int caret = special.Find('^', tilde + 1);
            if (caret < 0) return;
            format = special.Mid(tilde + 1, caret - tilde - 1);
        }
        // An answer defined under this code overrides the format found in the text.
        if (const sQueryTypeParam* answer = type->FindParam(item->strCode, 1)) format = answer->Type;
    }
    if (format.IsEmpty()) return;
    switch (format[0]) {
    case 'A': {
        if (format.GetLength() < 3) return;
        // The number starts at the third character: "A(4)" gives 4.
        const long analyticType = std::atol(format.GetString() + 2);
        if (analyticType == 0) return;
        sChoiceAnalytic code;
        code.AnalyticType = analyticType;
        code.AnalyticCode = std::atol(item->strValue);
        bool found = false;
        code.Select(0, MainConnection, &found);
        // An unknown code prints as a blank, not as the raw code.
        if (!found) {
            item->strValue = " ";
            return;
        }
        // Must come before the value is overwritten below: the "cd" field keeps the code itself.
        if (list) {
            list->Add(sItemDocShow(0, item->strCode + "cd", item->strValue));
            if (analyticType == 4) list->Add(sItemDocShow(0, item->strCode + "ms", code.Measure));
        }
        item->strValue = code.AnalyticName;
        return;
    }
    case 'B': {
        long flag = -1;
        if (PrintValueNumber(item->strValue, flag) && flag == 0)
            item->strValue = "Нет";
        else if (PrintValueNumber(item->strValue, flag) && flag == 1)
            item->strValue = "Да";
        return;
    }
    case 'N': {
        // Only this exact format is laid out; other 'N' formats leave the value alone.
        if (format != "N(25,2)" || !type || !PrintValueAmountType(type->QueryType)) return;
        if (!(GetGlobalData()->Options & 1)) return;
        try {
            Money amount;
            amount = item->strValue.GetString();
            char text[64] = {};
            item->strValue = amount.ToStr(text);
        } catch (...) {
            // The value is assigned last, so a failed conversion leaves the stored text in the
            // field.
            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "Raventhal.dll:CheckItemIsSpecialType",
                                "Ошибка при преобразовании параметра в тип Money");
        }
        return;
    }
    default:
        return;
    }
}
