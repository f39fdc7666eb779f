// Off-balance account number: a prefix number of up to five digits in front of an Account.
#pragma once
#include "account.h"

class NBAccount {
public:
    NBAccount();
    NBAccount(long prefix, long balance, long client, long key);
    NBAccount(const char* text);
    NBAccount(const NBAccount& other);
    NBAccount& operator=(const NBAccount& other);
    NBAccount& operator=(char* text) { return operator=(static_cast<const char*>(text)); }
    NBAccount& operator=(const char* text);

    long& GetNoneBal() { return m_prefix; }
    const Account& GetAccount() const { return m_account; }

    // Compact 18 digits when flag is exactly 1, else groups of 5, 4, 8 and 1 digits.
    // The buffer holds at least 22 characters (StrSize); never more is written, so a prefix
    // beyond five digits is cut at the end.
    enum { StrSize = 22 };
    char* ToStr(char* buffer, int flag) const;

    bool operator==(const NBAccount& o) const { return m_prefix == o.m_prefix && m_account == o.m_account; }
    bool operator!=(const NBAccount& o) const { return !operator==(o); }
    bool operator<(const NBAccount& o) const { return Compare(o) < 0; }
    bool operator>(const NBAccount& o) const { return Compare(o) > 0; }
    bool operator<(const NBAccount& o) { return Compare(o) < 0; }
    bool operator>(const NBAccount& o) { return Compare(o) > 0; }

private:
    int Compare(const NBAccount& o) const;

    Account m_account;
    long m_prefix = 0;
};
