#include "useaccounts.h"

#include <cstdlib>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "paramio.h"
#include "tabletext.h"
#include "plugins/requests/common/typerecord.h"

namespace quorvan {

const sQueryType& QuorvanType() {
    return orn::requests::TypeRecordOf<kQueryType>();
}

CString ParamCaption(const char* name) {
    return GetQueryParamCaption(name, QuorvanType());
}

int UseAccountsToText(const UseAccountRows& rows, int table, CString& text) {
    text.Empty();
    const bool ibanMode = GetGlobalData()->IbanMode == 1;
    CString out;
    for (const sUseAccountRow& r : rows) {
        char account[IBAN::PrintSize] = {};
        r.Account.Get(account, sizeof account, ibanMode ? 0 : 1);
        const CString code = [&] {
            CString s;
            s.Format("%ld", r.CurrCode);
            return s;
        }();
        const struct {
            const char* key;
            const char* value;
        } cells[] = {{"tAccount", account},
                     {"tCurrCode", code},
                     {"tCurrName", r.CurrISO},
                     {"tBankName", r.BankName},
                     {"tBIK", r.BIC}};
        for (const auto& c : cells) {
            CString key;
            key.Format("%s%d", c.key, table);
            if (!orn::tabletext::AppendCell(out, key, c.value)) return 0;
        }
    }
    text = out;
    return 1;
}

namespace {

bool Starts(const std::string& key, const char* prefix) {
    return key.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

} // namespace

int TextToUseAccounts(const char* text, int, UseAccountRows& rows, CString& error, bool convert) {
    sUseAccountRow row;
    int state = 0;
    bool open = false;
    const auto result = orn::tabletext::Walk(
        text,
        [&](const std::string& key, std::string value) {
            if (Starts(key, "tAccount")) {
                if (open) return false;
                row = sUseAccountRow();
                row.Account.Set(value.c_str());
                open = true;
                state = 1;
            } else if (Starts(key, "tCurrCode")) {
                if (state != 1) return false;
                if (convert && value == "974") value = "933";
                row.CurrCode = std::strtol(value.c_str(), nullptr, 10);
            } else if (Starts(key, "tCurrName")) {
                if (state != 1) return false;
                if (convert && value == "BYR") value = "BYN";
                row.CurrISO = value.substr(0, 10).c_str();
            } else if (Starts(key, "tBankName")) {
                if (state != 1) return false;
                row.BankName = value.substr(0, 255).c_str();
                state = 2;
            } else if (Starts(key, "tBIK")) {
                if (state != 2 || !open) return false;
                row.BIC = value.c_str();
                rows.push_back(row);
                open = false;
                state = 0;
            }
            return true;
        },
        true);
    // A row begun but never ended is a fault too: read back and written
    // again, the table would lose it.
    if (result == orn::tabletext::WalkResult::Done && !open) return 1;
    error.Format("Параметр \"%s\" (%s) - содержит неверную форматную строку.",
                 ParamCaption("_Table").GetString(), "_Table");
    return 0;
}

} // namespace quorvan
