// National account number: balance account (4 digits), client number (8), key digit (1).
// An account in IBAN form is held with balance account 0, the IBAN account's ID as the
// client number and a key part that may exceed one digit (the account's currency).
#pragma once
#include <concepts>

class AccountError {};

class Account {
public:
    Account();
    Account(const char* text);
    Account(long balance, long client, long key);
    Account(const Account& other);
    Account& operator=(const Account& other);

    void Reset(long balance, long client, long key);
    Account& operator=(const char* text);
    // Assigning 0 clears the account; any other number leaves it as it is.
    Account& operator=(long n);
    template <std::integral I> Account& operator=(I n) { return operator=(static_cast<long>(n)); }
    void Clear();

    long GetBalance() const { return m_balance; }
    long GetClient() const { return m_client; }
    long GetKey() const { return m_key; }

    // Compact 13 digits when compact is nonzero, else "BBBB CCCCCCCC K".
    // The buffer holds at least 16 characters (StrSize); never more is written.
    enum { StrSize = 16 };
    char* ToStr(char* buffer, int compact) const;

    bool operator==(long n) const { return m_balance == n && m_client == n && m_key == n; }
    bool operator!=(long n) const { return !operator==(n); }
    template <std::integral I> bool operator==(I n) const { return operator==(static_cast<long>(n)); }
    template <std::integral I> bool operator!=(I n) const { return !operator==(static_cast<long>(n)); }
    bool operator==(const Account& o) const {
        return m_balance == o.m_balance && m_client == o.m_client && m_key == o.m_key;
    }
    bool operator!=(const Account& o) const { return !operator==(o); }
    bool operator<(const Account& o) const { return Compare(o) < 0; }
    bool operator>(const Account& o) const { return Compare(o) > 0; }
    bool operator<=(const Account& o) const { return Compare(o) <= 0; }
    bool operator>=(const Account& o) const { return Compare(o) >= 0; }

protected:
    void Reset(const char* text);
    int IsValid() const;

private:
    int Compare(const Account& o) const;

    int m_balance = 0;
    int m_client = 0;
    int m_key = 0;
};

// Exported entries with no work to do.
void AccountTest();
void DateTest();

// Removes in place every character that is not an ASCII letter or digit; null gives null.
char* _rmnoalnum(char* text);

namespace carbonel {
// Reads the three parts of a national account text as Account does: three numbers apart, or
// the widths 4, 8 and 1, as sscanf reads them (what follows the third number is not read);
// false when it is no account.
bool ParseAccountText(const char* text, long& balance, long& client, long& key);
} // namespace carbonel
