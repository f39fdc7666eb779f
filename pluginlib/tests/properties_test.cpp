// Generated lines of the payment-check template grammar: a line written from
// its parts reads back as those parts, and any line, however broken, is read
// or refused without a fault and without more numbers than a rule holds. Query
// parameters of any length and content through the database and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paycheck.h"
#include "plugtest.h"
#include "squery.h"
#include "testing/propcheck.h"

namespace {

using orn::prop::Check;

// Feeds generated input to CPayCheckTemplate::ParseLine and to a query's Insert and Load, with
// RC_ASSERT failing the case that breaks a rule. Word draws a non-empty string from the given
// letters; the sets used here hold no comma or equals sign, so a drawn name or caption cannot
// shift the fields of a line. The first property knows the parts and compares each one, the second
// knows nothing about its line and checks limits alone. The last one needs the database connection
// that plugtest::Db sets up.
std::string Word(const std::string& letters) {
    return *rc::gen::nonEmpty(rc::gen::container<std::string>(rc::gen::elementOf(letters)));
}

TEST(PayCheckGrammarProperties, WrittenRulesReadBack) {
    const std::vector<std::pair<std::string, long>> kinds = {
        {"STRING", PAYCHECK_STRING},     {"DIGIT", PAYCHECK_DIGIT},   {"EXTSTRING", PAYCHECK_EXTSTRING},
        {"DATETIME", PAYCHECK_DATETIME}, {"NDIGIT", PAYCHECK_NDIGIT}, {"STRLAT", PAYCHECK_STRLAT}};
    Check([&] {
        const std::string name = Word("abcXYZ_019");
        // The generator answers by value; binding it to a const reference keeps it alive to the
        // end of the case.
        const auto& kind = *rc::gen::elementOf(kinds);
        // The upper bound is excluded, so lengths run from 1 to 99999. Zero is left out because an
        // accepted rule has a length above zero.
        const long length = *rc::gen::inRange<long>(1, 100000);
        const bool mandatory = *rc::gen::arbitrary<bool>(), fixed = *rc::gen::arbitrary<bool>(),
                   empty = *rc::gen::arbitrary<bool>();
        const std::string caption = Word("Назначеи платжаNZ _");
        // The list may be empty. Its numbers are positive, since "-" is what separates them in the
        // line.
        const std::vector<long> numbers =
            *rc::gen::container<std::vector<long>>(rc::gen::inRange<long>(1, 1000));
        // For example ab=STRING,12,true,no,True,Наз gives length 12, mandatory, not fixed, may be
        // empty. The mixed spellings check that case does not matter and that "no" reads as unset.
        std::string line = name + "=" + kind.first + "," + std::to_string(length) + "," +
                           (mandatory ? "true" : "false") + "," + (fixed ? "TRUE" : "no") + "," +
                           (empty ? "True" : "false") + "," + caption;
        if (!numbers.empty()) {
            // Numbers 5 and 17 add ",5-17"; with none the whole field is missing, and the line
            // must still be accepted.
            line += ",";
            for (size_t i = 0; i < numbers.size(); ++i)
                line += (i ? "-" : "") + std::to_string(numbers[i]);
        }
        sPayCheckRule r;
        RC_ASSERT(CPayCheckTemplate::ParseLine(line.c_str(), r));
        RC_ASSERT(r.Name == CString(name.c_str()));
        RC_ASSERT(r.Kind == kind.second);
        RC_ASSERT(r.Length == length);
        RC_ASSERT(r.Mandatory == (mandatory ? 1L : 0L));
        RC_ASSERT(r.FixedLength == (fixed ? 1L : 0L));
        RC_ASSERT(r.MayBeEmpty == (empty ? 1L : 0L));
        // A drawn caption can begin or end with spaces, or be nothing else, so the expected text
        // is trimmed first.
        RC_ASSERT(r.Caption == CString(caption.c_str()).Trim());
        // Numbers beyond kMaxNumbers are dropped without refusing the line.
        const long kept = std::min<long>(static_cast<long>(numbers.size()), sPayCheckRule::kMaxNumbers);
        RC_ASSERT(r.NumberCount == kept);
        for (long i = 0; i < kept; ++i)
            RC_ASSERT(r.Numbers[i] == numbers[static_cast<size_t>(i)]);
    });
}

TEST(PayCheckGrammarProperties, AnyLineIsReadOrRefused) {
    Check([] {
        // Each character comes from separators and digits, from letters that can spell STRING or
        // true, or from any nonzero char. Pure noise would seldom get past the first field. A zero
        // would end the line early at c_str().
        const std::string line = *rc::gen::container<std::string>(rc::gen::oneOf(
            rc::gen::elementOf(std::string("=,.-0123456789 ")),
            rc::gen::elementOf(std::vector<char>{'S', 'T', 'R', 'I', 'N', 'G', 'D', 'a', 't', 'r', 'u', 'e'}),
            rc::gen::suchThat(rc::gen::arbitrary<char>(), [](char c) { return c != '\0'; })));
        sPayCheckRule r;
        if (CPayCheckTemplate::ParseLine(line.c_str(), r)) {
            RC_ASSERT(!r.Name.IsEmpty());
            RC_ASSERT(r.Length > 0);
        }
        // Checked for refused lines too: a refusal halfway through must not leave a count outside
        // the array.
        RC_ASSERT(r.NumberCount >= 0 && r.NumberCount <= sPayCheckRule::kMaxNumbers);
    });
}

} // namespace

// ---------------------------------------------------------------- query parameters

namespace {

class QueryParamProperties : public plugtest::Db {};

// Values of any length and any bytes of the code page go into rows of 248
// characters and come back whole.
TEST_F(QueryParamProperties, ValuesOfAnyLengthAndContentReadBack) {
    // SetUp runs once for the whole property, so the cases share one database and each finds its
    // rows by its own ID.
    Check(
        [] {
            const int count = *rc::gen::inRange(1, 4);
            std::vector<CParam> params;
            for (int i = 0; i < count; ++i) {
                // The lengths crowd around the row limits: 0 to 9 includes the empty value, 240 to
                // 259 straddles one row of 248, and 490 to 999 passes 496, 744 and 992, where
                // another row begins.
                const size_t length =
                    *rc::gen::oneOf(rc::gen::inRange<size_t>(0, 10), rc::gen::inRange<size_t>(240, 260),
                                    rc::gen::inRange<size_t>(490, 1000));
                std::string value = *rc::gen::container<std::string>(
                    length, rc::gen::suchThat(rc::gen::arbitrary<char>(), [](char c) { return c != '\0'; }));
                const std::string name = "Plt.P" + std::to_string(i);
                params.push_back({"Параметр", name.c_str(), "C(2000)", CString(value.c_str())});
            }
            CLIENT_SQUERY::sQuery q;
            q.QueryType = 9;
            q.Officer = 1;
            q.SetParams(params);
            RC_ASSERT(q.Insert(nullptr, 1) == 1);
            // A fresh object given just the ID, so whatever it holds after Load came from the
            // database.
            CLIENT_SQUERY::sQuery back;
            back.ID = q.ID;
            RC_ASSERT(back.Load() == 1);
            // Comparing sizes first keeps the index below in range and shows that an empty value
            // does not lose its parameter.
            RC_ASSERT(back.InputParams.size() == q.InputParams.size());
            for (size_t i = 0; i < q.InputParams.size(); ++i)
                RC_ASSERT(back.InputParams[i].Value == q.InputParams[i].Value);
        },
        {.cases = 300});
}

} // namespace
