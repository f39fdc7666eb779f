// Validates 1,000,000 IBANs and national accounts, and reads and writes 1,000,000 amounts and
// dates, printing the rate of each. Run by hand: build/bin/bench_values [count]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "date.h"
#include "iban.h"
#include "money.h"

namespace {

using Clock = std::chrono::steady_clock;

double g_valuesSeconds = 0; // every measure's time, for the RESULT line

// The clock runs around the body alone, and the printing comes after the second reading. The body
// returns how many items passed, which is only printed; the rate uses count, so a body must work
// through exactly count items. 1,000,000 items in 0.5 s print as 2,000,000 per second.
template <class F> void Measure(const char* what, size_t count, F&& body) {
    auto start = Clock::now();
    size_t ok = body();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    g_valuesSeconds += seconds;
    std::printf("%-36s %9zu in %7.3f s  %12.0f per second  (%zu passed)\n", what, count, seconds,
                seconds > 0 ? count / seconds : 0.0, ok);
}

// The object is wanted for its constructor alone. main calls this before it makes the first IBAN.
void InstallFormats() {
    SETUP_IBANS setup(
        {sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                     "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")},
        sIBANOptions(0, "BY", ""), sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"),
        nullptr, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    // Text that does not start with a number gives 0: the inputs stay empty and each measure loops
    // over nothing.
    const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
    // The fixed seed gives repeated runs of one build the same inputs for the same count, so their
    // times can be compared.
    std::mt19937 random(20150305);
    // Takes n draws from the shared generator, so an added or reordered call changes the inputs
    // made after it.
    auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('0' + random() % 10);
        return s;
    };
    InstallFormats();

    // Inputs first, so that only the work is timed.
    static const char* const banks[] = {"NBRB", "AKBB", "BPSB", "UNBS", "PJCB"};
    std::vector<std::string> ibans, accounts, amounts, dates;
    ibans.reserve(count), accounts.reserve(count), amounts.reserve(count), dates.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        IBAN iban;
        iban.Create("BY", banks[i % 5], "", (digits(4) + digits(16)).c_str(), "", "");
        char text[IBAN::TextSize];
        iban.Get(text, IBAN_STORED);
        ibans.push_back(text);
        accounts.push_back(digits(13));
        char money[Money::StrSize];
        // Whole hundredths from 0.00 to 999,999,999.99. A drawn zero is valid but fails the ">
        // 0.0" test below, so the passed number may fall just short of count.
        amounts.push_back(Money(static_cast<double>(random() % 100000000000ULL) / 100.0).ToStr(money));
        char date[Date::StrSize];
        // Day numbers from 36524 to 73047, all positive, as the ToLong() test below needs.
        Date d(static_cast<long>(36524 + random() % 36524));
        dates.push_back(d.ToStr(date, DATE_DDMMYYYY));
    }

    Measure("IBAN IsValid(1)", count, [&] {
        size_t ok = 0;
        // Building the IBAN from its text is part of the measured time.
        for (const std::string& s : ibans)
            ok += IBAN(s.c_str()).IsValid(1);
        return ok;
    });
    Measure("national account IsValid(1)", count, [&] {
        size_t ok = 0;
        for (const std::string& s : accounts) {
            IBAN account(s.c_str());
            account.SetNativeBank(153);
            ok += account.IsValid(1);
        }
        return ok;
    });
    // Filled by the next measure and read by the one after it, so the two must keep this order.
    // Sizing it here keeps the allocation out of the times.
    std::vector<Money> parsed(count);
    Measure("Money from text", count, [&] {
        size_t ok = 0;
        for (size_t i = 0; i < count; ++i) {
            parsed[i] = amounts[i].c_str();
            ok += parsed[i] > 0.0;
        }
        return ok;
    });
    Measure("Money ToStr", count, [&] {
        size_t ok = 0;
        char buf[Money::StrSize];
        // m must stay a reference: its address less the start of the vector gives the index of the
        // text it was read from. An item passes when it is written back exactly as that text.
        for (const Money& m : parsed)
            ok += amounts[&m - parsed.data()] == m.ToStr(buf);
        return ok;
    });
    // Shared by the two date measures in the same way: the first fills it, the second writes it
    // back and compares.
    std::vector<Date> read(count, Date(0L));
    Measure("Date from text (layout 3)", count, [&] {
        size_t ok = 0;
        for (size_t i = 0; i < count; ++i) {
            read[i].Reset(dates[i].c_str(), DATE_DDMMYYYY);
            ok += read[i].ToLong() > 0;
        }
        return ok;
    });
    Measure("Date ToStr (layout 3)", count, [&] {
        size_t ok = 0;
        char buf[Date::StrSize];
        for (size_t i = 0; i < count; ++i)
            ok += dates[i] == read[i].ToStr(buf, DATE_DDMMYYYY);
        return ok;
    });
    // One measured side only: the second time and the ratio stay "-".
    std::printf("RESULT values %zu %.6f - -\n", count, g_valuesSeconds);
    return 0;
}
