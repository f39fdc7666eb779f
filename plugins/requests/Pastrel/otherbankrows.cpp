#include "otherbankrows.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "paramio.h"
#include "platform/marvosql/marvosql.h"
#include "tabletext.h"
#include "plugins/requests/common/typerecord.h"
#include "textfuncs.h"
#include "waitcursor.h"

namespace pastrel {

namespace {

// The keys of a row in the order they are written and read.
const char* const kKeys[] = {"tPP",   "tCODE", "tBANK", "tBIK", "tACC13",
                             "tIBAN", "tISO",  "tCURR", "tGNK", "tCGNK"};

CString Number(long n) {
    CString s;
    s.Format("%ld", n);
    return s;
}

} // namespace

const sQueryType& PastrelType() {
    return orn::requests::TypeRecordOf<kQueryType>();
}

CString ParamCaption(const char* name) {
    return GetQueryParamCaption(name, PastrelType());
}

int OtherBankRowsToText(const OtherBankRows& rows, CString& text) {
    text.Empty();
    CString out;
    long n = 0;
    for (const sOtherBankRow& r : rows) {
        char account[32] = {};
        if (r.Acc != 0L) r.Acc.ToStr(account, 1);
        const CString values[] = {
            Number(++n),        Number(r.BankCode), r.BankName,           r.BIC, account, r.IBAN, r.ISO,
            Number(r.CurrCode), r.AccType,          Number(r.AccTypeCode)};
        for (size_t i = 0; i < std::size(kKeys); ++i)
            if (!orn::tabletext::AppendCell(out, kKeys[i], values[i])) return 0;
    }
    text = out;
    return 1;
}

int TextToOtherBankRows(const char* text, OtherBankRows& rows, CString& error) {
    sOtherBankRow row;
    size_t next = 0; // the index of the key expected; 0: a row may start
    const auto result = orn::tabletext::Walk(
        text,
        [&](const std::string& key, const std::string& value) {
            size_t k = 0;
            while (k < std::size(kKeys) && key != kKeys[k])
                ++k;
            if (k == std::size(kKeys)) return true; // another key is skipped
            if (k != next) return false;
            const long number = std::strtol(value.c_str(), nullptr, 10);
            switch (k) {
            case 0:
                row = sOtherBankRow();
                row.PP = number;
                break;
            case 1:
                row.BankCode = number;
                break;
            case 2:
                row.BankName = value.substr(0, 255).c_str();
                break;
            case 3:
                row.BIC = value.substr(0, 11).c_str();
                break;
            case 4:
                row.Acc = Account(value.c_str());
                break;
            case 5:
                row.IBAN = value.substr(0, 28).c_str();
                break;
            case 6:
                row.ISO = value.substr(0, 10).c_str();
                break;
            case 7:
                row.CurrCode = number;
                break;
            case 8:
                row.AccType = value.substr(0, 7).c_str();
                break;
            default:
                row.AccTypeCode = number;
                rows.push_back(row);
                next = 0;
                return true;
            }
            ++next;
            return true;
        },
        true);
    // A row begun and not ended is a fault: written back it would be lost.
    if (result == orn::tabletext::WalkResult::Done && next == 0) return 1;
    error.Format("Параметр \"%s\" (%s) - содержит неверную форматную строку.",
                 ParamCaption("_Table").GetString(), "_Table");
    return 0;
}

long SelectCurrISOCode(long code, CString& iso) {
    orn::plug::WaitCursor wait;
    sCurrISOCode record;
    const long rc = record.Select(code);
    iso = CString(record.ISO).Left(10);
    return rc;
}

} // namespace pastrel
