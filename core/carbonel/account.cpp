#include "account.h"
#include "asciichars.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

using orn::ascii::IsDigit;
using orn::ascii::IsSpace;

// Reads an unsigned decimal number as "%lu" does (white space skipped first), at most `width`
// digits when width > 0. Saturates instead of wrapping, so an over-long number fails the range test.
bool ReadNumber(const char*& p, int width, unsigned long long& value) {
    while (IsSpace(*p))
        ++p;
    if (!IsDigit(*p)) return false;
    value = 0;
    for (int n = 0; IsDigit(*p) && (width <= 0 || n < width); ++p, ++n) {
        if (value < 100000000000ULL) value = value * 10 + static_cast<unsigned>(*p - '0');
    }
    return true;
}

bool InRange(unsigned long long b, unsigned long long c, unsigned long long k) {
    return b <= 9999 && c <= 99999999 && k <= 9;
}

} // namespace

namespace carbonel {

bool ParseAccountText(const char* text, long& balance, long& client, long& key) {
    if (!text) return false;
    for (const char* p = text; *p; ++p)
        if (!IsDigit(*p) && !IsSpace(*p)) return false;
    unsigned long long v[3];
    // Three numbers separated by white space, as "%lu %lu %lu" reads them: what follows the
    // third is not read...
    const char* p = text;
    if (ReadNumber(p, 0, v[0]) && ReadNumber(p, 0, v[1]) && ReadNumber(p, 0, v[2]) &&
        InRange(v[0], v[1], v[2])) {
        balance = static_cast<long>(v[0]), client = static_cast<long>(v[1]), key = static_cast<long>(v[2]);
        return true;
    }
    // ...or the fixed widths 4, 8 and 1 ("%4lu%8lu%1lu"), likewise.
    p = text;
    if (ReadNumber(p, 4, v[0]) && ReadNumber(p, 8, v[1]) && ReadNumber(p, 1, v[2]) &&
        InRange(v[0], v[1], v[2])) {
        balance = static_cast<long>(v[0]), client = static_cast<long>(v[1]), key = static_cast<long>(v[2]);
        return true;
    }
    return false;
}

} // namespace carbonel

Account::Account() = default;
Account::Account(const char* text) {
    Reset(text);
}
Account::Account(long balance, long client, long key) {
    Reset(balance, client, key);
}
Account::Account(const Account& other) = default;
Account& Account::operator=(const Account& other) = default;

void Account::Reset(long balance, long client, long key) {
    // An account in IBAN form is held with balance account 0, the IBAN account's ID as the
    // client number and the look-up's second value (the account's currency) as the key part,
    // which is no single digit.
    const bool ibanForm = balance == 0 && client > 0 && client <= 99999999 && key >= 0 && key <= INT_MAX;
    if (ibanForm ||
        (balance >= 0 && balance <= 9999 && client >= 0 && client <= 99999999 && key >= 0 && key <= 9)) {
        m_balance = static_cast<int>(balance);
        m_client = static_cast<int>(client);
        m_key = static_cast<int>(key);
    } else {
        Clear();
    }
}

void Account::Reset(const char* text) {
    long b = 0, c = 0, k = 0;
    if (carbonel::ParseAccountText(text, b, c, k))
        Reset(b, c, k);
    else
        Clear();
}

Account& Account::operator=(const char* text) {
    Reset(text);
    return *this;
}

Account& Account::operator=(long n) {
    if (n == 0) Clear();
    return *this;
}

void Account::Clear() {
    m_balance = m_client = m_key = 0;
}

int Account::IsValid() const {
    return m_balance >= 0 && m_balance <= 9999 && m_client >= 0 && m_client <= 99999999 && m_key >= 0 &&
           m_key <= 9;
}

char* Account::ToStr(char* buffer, int compact) const {
    if (!buffer) return buffer;
    std::snprintf(buffer, StrSize, compact ? "%04d%08d%01d" : "%04d %08d %01d", m_balance, m_client, m_key);
    return buffer;
}

int Account::Compare(const Account& o) const {
    if (m_balance != o.m_balance) return m_balance < o.m_balance ? -1 : 1;
    if (m_client != o.m_client) return m_client < o.m_client ? -1 : 1;
    if (m_key != o.m_key) return m_key < o.m_key ? -1 : 1;
    return 0;
}

void AccountTest() {}
void DateTest() {
    AccountTest();
}

char* _rmnoalnum(char* text) {
    if (!text) return nullptr;
    char* out = text;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) *out++ = c;
    }
    *out = '\0';
    return text;
}
