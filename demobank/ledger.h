// The demo bank's books: the client's accounts with their opening balances,
// what the bank booked on them (the orders it accepted, as debits on the day
// it accepted them) and the incoming credits it makes up, one a day and
// currency, so that a statement of any day since the accounts were opened
// has lines to show. What is booked is kept in "ledger.txt" in the bank's
// folder, a line an entry (tab-separated: day "yyyy-mm-dd", IBAN, currency
// code, amount in minor units, negative for a debit, document number,
// correspondent's account, correspondent's name, purpose, query ID), so that
// the bank knows the account's history after a restart. The made-up credits
// follow from the day alone and are never stored.
//
// Texts are CP1251.
#pragma once
#include <string>
#include <vector>

namespace demobank {

// Days since 1970-01-01.
long DayOf(int year, int month, int day);
long Today();
// "dd.mm.yyyy" of a day, and back (false when the text is no date).
std::string DayText(long day);
bool ParseDay(const std::string& text, long& day);

struct AccountLine {
    std::string iban;
    long currency = 933;
    long long openingMinor = 0; // the balance at the start of the opening day
    // The account's 13-digit national number, by which the bank names it in
    // the documents it makes for the client ("" when it is not told).
    std::string national = {};
};

struct Entry {
    long day = 0;
    std::string iban;
    long currency = 933;
    long long amountMinor = 0; // negative: a debit
    std::string number, korAcc, korName, purpose;
    long queryId = 0;
    bool madeUp = false;
};

struct StatementPart {
    long currency = 933;
    long long openingMinor = 0, debitsMinor = 0, creditsMinor = 0, closingMinor = 0;
    std::vector<Entry> entries; // in day order, the booked before the made-up of a day
};

class Ledger {
public:
    // folder: the bank's folder ("" keeps nothing); opened: the first day of the accounts.
    Ledger(std::string folder, std::vector<AccountLine> accounts, long opened);
    const std::vector<AccountLine>& accounts() const { return m_accounts; }
    bool IsClientAccount(const std::string& iban) const;
    bool HasCurrency(const std::string& iban, long currency) const;
    // Books an entry; false when it cannot be written.
    bool Book(const Entry& entry);
    // The statement of each currency of the account for the days first..last.
    std::vector<StatementPart> Statement(const std::string& iban, long first, long last) const;

private:
    std::vector<Entry> Booked() const;
    std::string m_folder;
    std::vector<AccountLine> m_accounts;
    long m_opened;
};

} // namespace demobank
