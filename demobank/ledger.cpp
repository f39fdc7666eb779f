/*
 * Turns calendar dates into day numbers and back, appends booked entries to a text file and works
 * out account statements from them. Book writes one line an entry and Booked parses the lines
 * back, so the two must agree on the order of fields. Statement keeps no running balance between
 * calls: it replays each day from m_opened, mixing the booked entries with a credit computed from
 * the day.
 */
#include "ledger.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace demobank {

namespace {

constexpr const char* kLedgerFile = "ledger.txt";

// A text fit for one field of a ledger line.
std::string Field(std::string text) {
    // A tab inside a text would shift the fields after it, and a line break would cut the entry in
    // two when Booked reads it.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

void CivilOf(long days, int& y, int& m, int& d) {
    // The inverse of DayOf (H. Hinnant's civil calendar algorithms).
    days += 719468;
    // An era is 400 years, or 146097 days. Division truncates towards zero, so negative days are
    // shifted first to round down.
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long doe = days - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March here: 0 is March and 10 is January, which belongs to the next
    // calendar year.
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

std::string IsoDay(long day) {
    int y, m, d;
    CivilOf(day, y, m, d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

// The made-up incoming credit of a day: an amount that varies with the day.
Entry MadeUpCredit(const AccountLine& a, long day) {
    Entry e;
    e.day = day;
    e.iban = a.iban;
    e.currency = a.currency;
    const long long base = a.currency == 933 ? 50000 : 10000;
    // The same day gives the same amount, so repeated statements agree. Day 20005 on a 933
    // account: 50000 + 68 * 1000 + 5 = 118005 minor units.
    e.amountMinor = base + (day * 7919LL % 97) * 1000 + day % 100;
    e.number = std::to_string(1000 + day % 9000);
    e.korAcc = "BY04DEMO30120000000000000777";
    e.korName = "ООО \"Покупатель\"";
    e.purpose = "Оплата по договору поставки № 17";
    e.madeUp = true;
    return e;
}

} // namespace

long DayOf(int year, int month, int day) {
    // January and February count as the end of the year before, which puts the leap day last.
    // 1970-01-01 becomes year 1969 with doy 306, and the result is 0.
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The day follows the local time zone, so it changes at local midnight.
long Today() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DayOf(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string DayText(long day) {
    int y, m, d;
    CivilOf(day, y, m, d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d, m, y);
    return buf;
}

bool ParseDay(const std::string& text, long& day) {
    int d = 0, m = 0, y = 0;
    char s1 = 0, s2 = 0;
    // The ISO form that Book writes fails here and goes to the second pattern: "2024-03-05" reads
    // as 20, '2', 4, '-', 3, and the separators differ.
    if (std::sscanf(text.c_str(), "%2d%c%2d%c%4d", &d, &s1, &m, &s2, &y) == 5 && s1 == s2 &&
        (s1 == '.' || s1 == '/' || s1 == '-')) {
    } else if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3) {
        return false;
    }
    if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1900 || y > 9999) return false;
    day = DayOf(y, m, d);
    int cy, cm, cd;
    CivilOf(day, cy, cm, cd);
    // DayOf carries surplus days into the next month, so 31.02.2024 comes back as 2 March and is
    // refused. By then day has already been overwritten.
    return cd == d && cm == m; // 31.02 is no day
}

Ledger::Ledger(std::string folder, std::vector<AccountLine> accounts, long opened)
    : m_folder(std::move(folder)), m_accounts(std::move(accounts)), m_opened(opened) {}

bool Ledger::IsClientAccount(const std::string& iban) const {
    return std::any_of(m_accounts.begin(), m_accounts.end(),
                       [&](const AccountLine& a) { return a.iban == iban; });
}

bool Ledger::HasCurrency(const std::string& iban, long currency) const {
    return std::any_of(m_accounts.begin(), m_accounts.end(),
                       [&](const AccountLine& a) { return a.iban == iban && a.currency == currency; });
}

bool Ledger::Book(const Entry& e) {
    // Without a folder the entry counts as booked but is not kept, so statements will not show it.
    if (m_folder.empty()) return true;
    std::ostringstream line;
    line << IsoDay(e.day) << '\t' << Field(e.iban) << '\t' << e.currency << '\t' << e.amountMinor << '\t'
         << Field(e.number) << '\t' << Field(e.korAcc) << '\t' << Field(e.korName) << '\t' << Field(e.purpose)
         << '\t' << e.queryId << '\n';
    const std::string text = line.str();
    const int fd =
        ::open((m_folder + "/" + kLedgerFile).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

std::vector<Entry> Ledger::Booked() const {
    std::vector<Entry> out;
    if (m_folder.empty()) return out;
    std::ifstream in(m_folder + "/" + kLedgerFile);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::istringstream s(line);
        std::string piece;
        while (std::getline(s, piece, '\t'))
            f.push_back(piece);
        // Empty texts between tabs still count as fields, and the query ID at the end is written
        // as a number, so a whole line gives nine.
        if (f.size() < 9) continue;
        Entry e;
        if (!ParseDay(f[0], e.day)) continue;
        e.iban = f[1];
        e.currency = std::atol(f[2].c_str());
        e.amountMinor = std::atoll(f[3].c_str());
        e.number = f[4];
        e.korAcc = f[5];
        e.korName = f[6];
        e.purpose = f[7];
        e.queryId = std::atol(f[8].c_str());
        out.push_back(e);
    }
    return out;
}

std::vector<StatementPart> Ledger::Statement(const std::string& iban, long first, long last) const {
    const std::vector<Entry> booked = Booked();
    const long today = Today();
    std::vector<StatementPart> parts;
    for (const AccountLine& a : m_accounts) {
        if (a.iban != iban) continue;
        StatementPart part;
        part.currency = a.currency;
        long long balance = a.openingMinor;
        // Days before the period are replayed too, since they make up its opening balance. Days
        // after today are left out, so no credits appear for them.
        for (long day = m_opened; day <= std::min(last, today); ++day) {
            std::vector<Entry> ofDay;
            for (const Entry& e : booked)
                if (e.day == day && e.iban == a.iban && e.currency == a.currency) ofDay.push_back(e);
            ofDay.push_back(MadeUpCredit(a, day));
            // Taken before the entries of the day are added, so the first day's own movements fall
            // inside the period.
            if (day == first) part.openingMinor = balance;
            for (const Entry& e : ofDay) {
                balance += e.amountMinor;
                if (day < first) continue;
                (e.amountMinor < 0 ? part.debitsMinor : part.creditsMinor) += std::llabs(e.amountMinor);
                part.entries.push_back(e);
            }
        }
        // A period that begins before the accounts were opened starts from the opening balance.
        if (first < m_opened) part.openingMinor = a.openingMinor;
        // One that begins after today has had nothing since.
        if (first > today) part.openingMinor = balance;
        // Debits are summed as positive amounts, hence the subtraction: 100000 opening, 42000
        // debits and 118005 credits close at 176005.
        part.closingMinor = part.openingMinor - part.debitsMinor + part.creditsMinor;
        parts.push_back(part);
    }
    return parts;
}

} // namespace demobank
