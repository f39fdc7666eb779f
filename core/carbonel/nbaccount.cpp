#include "nbaccount.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

// The leading number of a text as atol reads it, held within the range of a long.
long ReadPrefix(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > INT_MAX) v = INT_MAX;
    }
    return static_cast<long>(negative ? -v : v);
}

} // namespace

NBAccount::NBAccount() = default;
NBAccount::NBAccount(long prefix, long balance, long client, long key)
    : m_account(balance, client, key), m_prefix(prefix) {}

NBAccount::NBAccount(const char* text) {
    if (!text) return;
    std::string s;
    for (const char* p = text; *p; ++p)
        if (*p != ' ') s += *p;
    if (s.size() < 13) return;
    m_account = Account(s.substr(s.size() - 13).c_str());
    m_prefix = ReadPrefix(s.substr(0, s.size() - 13));
}

NBAccount::NBAccount(const NBAccount& other) = default;
NBAccount& NBAccount::operator=(const NBAccount& other) = default;

NBAccount& NBAccount::operator=(const char* text) {
    *this = NBAccount(text);
    return *this;
}

char* NBAccount::ToStr(char* buffer, int flag) const {
    if (!buffer) return buffer;
    // Parts wider than their fields (never in a valid account) are cut at the size.
    const int written =
        flag == 1 ? std::snprintf(buffer, StrSize, "%05ld%04ld%08ld%01ld", m_prefix, m_account.GetBalance(),
                                  m_account.GetClient(), m_account.GetKey())
                  : std::snprintf(buffer, StrSize, "%05ld %04ld %08ld %01ld", m_prefix,
                                  m_account.GetBalance(), m_account.GetClient(), m_account.GetKey());
    if (written < 0) buffer[0] = '\0';
    return buffer;
}

int NBAccount::Compare(const NBAccount& o) const {
    if (m_prefix != o.m_prefix) return m_prefix < o.m_prefix ? -1 : 1;
    if (m_account < o.m_account) return -1;
    if (o.m_account < m_account) return 1;
    return 0;
}
