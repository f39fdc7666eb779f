/*
 * Holds the banks in two maps, one by numeric code and one by BIC, and answers lookups from them
 * without a query. InitDictionary has to run first, as the maps start empty; it reads the rows
 * through LoadBankAnalytics, which adds the BIC to each record. Each map has its own copy of a
 * bank. The global IbanMode decides whether the by-date methods answer a BIC or digits.
 */
#include "bankdict.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "globaldata.h"
#include "platform/marvosql/marvosql.h"

std::map<long, sBankAnalytic> CBankDict::m_BankDictCode;
std::map<std::string, sBankAnalytic> CBankDict::m_BankDictBIC;

namespace {

// Read at each call, so a change of mode shows without reloading the dictionary.
bool InBicMode() {
    return GetGlobalData()->IbanMode == 1;
}

} // namespace

long sBankAnalytic::Select(double task, MarvoSql* connection) {
    bool found = false;
    const long rc = sChoiceAnalytic::Select(task, connection, &found);
    // The return value does not tell whether a row came, hence the separate flag.
    if (found) GetContentsPart(7, BIC, sizeof(BIC));
    return rc;
}

long LoadBankAnalytics(std::vector<sBankAnalytic>& list, long type, MarvoSql* connection, int clear) {
    if (clear) list.clear();
    std::vector<sChoiceAnalytic> read;
    const long rc = LoadChoiceAnalytics(read, type, connection, 0);
    for (sChoiceAnalytic& r : read) {
        sBankAnalytic bank;
        // Only the base part is assigned; BIC is then cut from the contents of this copy.
        static_cast<sChoiceAnalytic&>(bank) = r;
        bank.GetContentsPart(7, bank.BIC, sizeof(bank.BIC));
        list.push_back(bank);
    }
    return rc;
}

long CBankDict::InitDictionary(MarvoSql* connection) {
    if (!connection) return -1;
    // Read first: a failed reload answers its code and keeps the dictionary
    // already loaded, rather than leaving the process without banks.
    std::vector<sBankAnalytic> banks;
    const long rc = LoadBankAnalytics(banks, 3, connection, 1);
    // Rows may have been read before the failure; they are dropped with the local list.
    if (rc != 1) return rc;
    m_BankDictCode.clear();
    m_BankDictBIC.clear();
    for (const sBankAnalytic& bank : banks) {
        // When two rows share a code, the later one replaces the earlier.
        m_BankDictCode[bank.AnalyticCode] = bank;
        // A bank without a BIC cannot be found by one: an empty text must not
        // name whichever such bank came last.
        if (bank.BIC[0]) m_BankDictBIC[bank.BIC] = bank;
    }
    return 1;
}

const char* CBankDict::GetBICbyCode(long code) {
    const sBankAnalytic* bank = GetAnalytic(code);
    return bank ? bank->BIC : nullptr;
}

long CBankDict::GetCodebyBIC(const char* text) {
    if (!text) return 0;
    const size_t length = strlen(text);
    // A BIC has eight or eleven characters, so these lengths can only mean digits. Of nine digits
    // the last three are the bank code: 123456789 is looked up as 789.
    if (length == 3 || length == 9) {
        long code = strtol(text, nullptr, 10);
        if (length == 9) code %= 1000;
        return m_BankDictCode.count(code) ? code : 0;
    }
    const sBankAnalytic* bank = GetAnalytic(text);
    return bank ? bank->AnalyticCode : 0;
}

std::string CBankDict::GetBICByDate(long code) {
    if (InBicMode()) {
        const char* bic = GetBICbyCode(code);
        return bic ? bic : "";
    }
    // The code is not looked up here, so an unknown bank still gives its number.
    return std::to_string(code);
}

std::string CBankDict::GetRealBICByDate(long code) {
    const sBankAnalytic* bank = GetAnalytic(code);
    if (!bank) return "";
    if (InBicMode()) return bank->BIC;
    char text[16];
    // Leading zeros fill the width: 40123 becomes 000040123.
    snprintf(text, sizeof(text), "%09d", static_cast<int>(bank->RelationAnCode2));
    return text;
}

const sBankAnalytic* CBankDict::GetAnalytic(long code) {
    const auto it = m_BankDictCode.find(code);
    return it == m_BankDictCode.end() ? nullptr : &it->second;
}

const sBankAnalytic* CBankDict::GetAnalytic(const char* bic) {
    // The map key is a std::string, which cannot be built from null. The match is exact, case
    // included.
    if (!bic) return nullptr;
    const auto it = m_BankDictBIC.find(bic);
    return it == m_BankDictBIC.end() ? nullptr : &it->second;
}

std::string CBankDict::GetNameByCode(long code, int withContent) {
    const auto it = m_BankDictCode.find(code);
    if (it == m_BankDictCode.end()) return "";
    std::string name = it->second.AnalyticName;
    if (withContent) {
        // The content is read from a copy: the dictionary's record stays as loaded.
        sBankAnalytic bank = it->second;
        char item[sChoiceAnalytic::kContentsPartSize];
        bank.GetContentsPart(2, item, sizeof(item));
        if (item[0]) {
            name += ' ';
            name += item;
        }
    }
    // Done after the content is added, so its backslashes are replaced too.
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}
