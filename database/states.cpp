#include "states.h"

#include <algorithm>
#include <initializer_list>

namespace orn::db::states {

namespace {

// The client's states: new 0, prepared 16, ready to send 17, refused by the
// bank and back with its user to be corrected 20, short of signatures 28, a
// draft 60. The sending's: the mail's steps of preparing it (8, 9, 14),
// handed to the mail 13, delivered 18, processed online 50. Every other
// state is an answer of the bank (the answer being stored 7 and 1 among them):
// those named here are the ones the bank gives, as the journal shows them.
const std::vector<State> kKnown = {
    {0, Kind::Client},    {16, Kind::Client},   {17, Kind::Client},   {20, Kind::Client},
    {28, Kind::Client},   {60, Kind::Client},   {8, Kind::Sending},   {9, Kind::Sending},
    {13, Kind::Sending},  {14, Kind::Sending},  {18, Kind::Sending},  {50, Kind::Sending},
    {1, Kind::Answered},  {2, Kind::Answered},  {3, Kind::Answered},  {4, Kind::Answered},
    {5, Kind::Answered},  {6, Kind::Answered},  {7, Kind::Answered},  {11, Kind::Answered},
    {12, Kind::Answered}, {15, Kind::Answered}, {19, Kind::Answered}, {21, Kind::Answered},
    {23, Kind::Answered}, {25, Kind::Answered}, {26, Kind::Answered}, {30, Kind::Answered},
    {31, Kind::Answered}, {35, Kind::Answered}, {36, Kind::Answered}, {37, Kind::Answered},
    {38, Kind::Answered}, {39, Kind::Answered}, {41, Kind::Answered}, {42, Kind::Answered},
    {47, Kind::Answered}, {49, Kind::Answered}, {71, Kind::Answered}, {72, Kind::Answered},
};

// A set of states: those listed, and every answered state when `answered`.
struct Set {
    std::vector<int64_t> codes;
    bool answered = false;
    bool Has(int64_t s) const {
        return std::find(codes.begin(), codes.end(), s) != codes.end() ||
               (answered && s != kStored && KindOf(s) == Kind::Answered);
    }
};
const Set kAnswered{{}, true};

enum class When { Always, NeverSent, SentOrBanks, BanksOwn, OwnQuery, FollowsSending, AfterAnswer };

struct Step {
    Writer writer;
    Set from, to;
    When when = When::Always;
    bool resetsErrors = false;
};

// What the client does before the bank has it, what the exchange does while
// it sends and takes the bank's answers. Nothing leaves an answered state for
// a client's or a sending one but an administrator's step: the bank's
// refusal (20) comes to a query only from its sending, or from the answer
// being stored to it (1, 7) when that answer follows the sending, or when it
// follows an earlier answer of the bank (its acceptance, or any other) and
// the write marks the refusal as one after that answer (the user checks it
// with the bank before he corrects it).
const std::vector<Step> kSteps = {
    // The user stores his query in a client's state; it never was the bank's.
    {Writer::User, {{kStored}}, {{0, 16, 17, 20, 28, 60}}},
    // A query never handed to the bank goes among its states of preparing
    // (also back from the mail's own steps of preparing it).
    // Never from the wait for the bank's answer (8): the bank may hold it.
    {Writer::User, {{0, 9, 14, 16, 17, 20, 28, 60}}, {{0, 16, 17, 20, 28, 60}}, When::NeverSent},
    // A query the bank refused is corrected (16) and let go again (17, or 28
    // while signatures are missing); a corrected order's old errors go.
    {Writer::User, {{17, 20, 28}}, {{16}}, When::Always, true},
    {Writer::User, {{16, 28}}, {{17}}, When::Always, true},
    {Writer::User, {{16, 17, 20, 28}}, {{16, 17, 28}}},
    // An answer to process is marked processed (12) or put back to process.
    {Writer::User, {{12, 30, 71, 72}}, {{12, 30}}},
    // The online step of its own user.
    {Writer::User, {{17}}, {{50}}, When::OwnQuery},

    // The exchange stores the bank's documents (officer 0, in the state the
    // bank's message gives, or as delivered), and a query the bank sends
    // being taken in (13).
    {Writer::Exchange, {{kStored}}, {{13}}},
    {Writer::Exchange, {{kStored}}, {{18}, true}, When::BanksOwn},
    // The mail's steps of sending among themselves, a query held back (16);
    // from the wait for the bank's answer only the freeing's (14).
    {Writer::Exchange, {{9, 14, 17}}, {{8, 9, 14, 17}}},
    {Writer::Exchange, {{8}}, {{14}}},
    {Writer::Exchange, {{17, 28}}, {{16}}},
    // Handed to the bank; sent again after a failure.
    {Writer::Exchange, {{8, 9, 13, 14, 17, 18, 50}}, {{13, 18}}},
    // The bank's answer to what it has, and a later answer to an answer.
    {Writer::Exchange, {{13, 18}, true}, kAnswered},
    {Writer::Exchange, {{0, 8, 9, 14, 16, 17, 20, 28, 50, 60}}, kAnswered, When::SentOrBanks},
    // The bank's refusal, for its user to correct: to what it has.
    {Writer::Exchange, {{13, 18}}, {{20}}},
    {Writer::Exchange, {{1, 7}}, {{20}}, When::FollowsSending},
    {Writer::Exchange, {{1, 7}}, {{20}}, When::AfterAnswer},
};

bool Holds(When w, const Facts& f) {
    switch (w) {
    case When::Always:
        return true;
    case When::NeverSent:
        return !f.sent;
    case When::SentOrBanks:
        return f.sent || f.banks;
    case When::BanksOwn:
        return f.banks;
    case When::OwnQuery:
        return f.own;
    case When::FollowsSending:
        return f.follows;
    case When::AfterAnswer:
        return f.afterAnswer;
    }
    return false;
}

std::vector<int64_t> CodesOf(bool (*pick)(Kind)) {
    std::vector<int64_t> codes;
    for (const State& s : kKnown)
        if (pick(s.kind)) codes.push_back(s.code);
    return codes;
}

// Whether the state expression is one of the codes, as comparisons joined
// by OR: SQLite builds a temporary table for a list of three or more values
// at every run of its statement. NULL stays NULL, as with IN.
std::string OneOfSql(const std::string& state, const std::vector<int64_t>& codes) {
    std::string s;
    for (int64_t c : codes)
        s += (s.empty() ? "" : " OR ") + state + " = " + std::to_string(c);
    return "(" + s + ")";
}

std::string InSql(const Set& set, const std::string& state) {
    std::string s;
    if (!set.codes.empty()) s = OneOfSql(state, set.codes);
    if (set.answered) s += (s.empty() ? "" : " OR ") + KindSql(Kind::Answered, state);
    return "(" + s + ")";
}

std::string WhenSql(When w, const SqlFacts& f) {
    switch (w) {
    case When::Always:
        return "true";
    case When::NeverSent:
        return "NOT " + f.sent;
    case When::SentOrBanks:
        return "(" + f.sent + " OR " + f.banks + ")";
    case When::BanksOwn:
        return f.banks;
    case When::OwnQuery:
        return f.own;
    case When::FollowsSending:
        return f.follows;
    case When::AfterAnswer:
        return f.afterAnswer;
    }
    return "false";
}

} // namespace

const std::vector<State>& Known() {
    return kKnown;
}

Kind KindOf(int64_t code) {
    for (const State& s : kKnown)
        if (s.code == code) return s.kind;
    return Kind::Answered;
}

bool BankGives(int64_t code) {
    return std::any_of(kKnown.begin(), kKnown.end(),
                       [&](const State& s) { return s.code == code && s.kind == Kind::Answered; });
}

bool StepAllowed(Writer w, int64_t from, int64_t to, const Facts& f) {
    if (w == Writer::Administrator || (from == to && from != kStored)) return true;
    return std::any_of(kSteps.begin(), kSteps.end(), [&](const Step& s) {
        return s.writer == w && s.from.Has(from) && s.to.Has(to) && Holds(s.when, f);
    });
}

bool MayHaveGoneStep(int64_t from, int64_t to) {
    return to == from || to == 8 || to == 13 || to == 14 || to == 18 || to == 20 ||
           (to != kStored && KindOf(to) == Kind::Answered);
}

std::string MayHaveGoneSql(const std::string& state, const std::string& wentClaim) {
    return "(" + state + " = 8 OR (" + OneOfSql(state, {9, 14, 17}) + " AND " + wentClaim + "))";
}

std::string MayHaveGoneStepSql(const std::string& from, const std::string& to) {
    return "(" + to + " = " + from + " OR " + OneOfSql(to, {8, 13, 14, 18, 20}) + " OR " +
           KindSql(Kind::Answered, to) + ")";
}

bool AsksFollows(int64_t from) {
    return std::any_of(kSteps.begin(), kSteps.end(), [&](const Step& s) {
        return (s.when == When::FollowsSending || s.when == When::AfterAnswer) && s.from.Has(from);
    });
}

namespace {
// The steps a query's own user takes, as a query in that state has them.
bool OwnUserSteps(const Step& s, int64_t state, bool sent) {
    return s.writer == Writer::User && state != kStored && s.from.Has(state) &&
           Holds(s.when, Facts{sent, false, true, false, false});
}
} // namespace

// A query the bank sends is stored being taken in (13) and never was sent:
// the exchange still writes its text then.
bool Fixed(int64_t state, bool sent) {
    if (state == 13 && !sent) return false;
    return std::none_of(kSteps.begin(), kSteps.end(),
                        [&](const Step& s) { return OwnUserSteps(s, state, sent); });
}

std::string FixedSql(const std::string& state, const std::string& sent) {
    const SqlFacts f{state, state, sent, "false", "true", "false", "false"};
    std::string s;
    for (const Step& step : kSteps)
        if (step.writer == Writer::User && !step.from.codes.empty() &&
            !(step.from.codes.size() == 1 && step.from.codes[0] == kStored))
            s += " OR (" + InSql(step.from, state) + " AND " + WhenSql(step.when, f) + ")";
    return "(NOT (false" + s + " OR (" + state + " = 13 AND NOT " + sent + ")))";
}

bool ResetsErrors(int64_t from, int64_t to) {
    return std::any_of(kSteps.begin(), kSteps.end(),
                       [&](const Step& s) { return s.resetsErrors && s.from.Has(from) && s.to.Has(to); });
}

std::string StepSql(Writer w, const SqlFacts& f) {
    if (w == Writer::Administrator) return "true";
    std::string s = "(" + f.from + " = " + f.to + " AND " + f.from + " <> " + std::to_string(kStored) + ")";
    for (const Step& step : kSteps)
        if (step.writer == w)
            s += " OR (" + InSql(step.from, f.from) + " AND " + InSql(step.to, f.to) + " AND " +
                 WhenSql(step.when, f) + ")";
    return "(" + s + ")";
}

std::string ResetsErrorsSql(const std::string& from, const std::string& to) {
    std::string s;
    for (const Step& step : kSteps)
        if (step.resetsErrors)
            s += (s.empty() ? "" : " OR ") +
                 ("(" + InSql(step.from, from) + " AND " + InSql(step.to, to) + ")");
    return "(" + s + ")";
}

std::string KindSql(Kind k, const std::string& state) {
    if (k == Kind::Answered) {
        std::vector<int64_t> others = CodesOf([](Kind x) { return x != Kind::Answered; });
        others.push_back(kStored);
        return "NOT " + OneOfSql(state, others);
    }
    const bool client = k == Kind::Client;
    return OneOfSql(state, client ? CodesOf([](Kind x) { return x == Kind::Client; })
                                  : CodesOf([](Kind x) { return x == Kind::Sending; }));
}

std::string FollowsSendingSql(const std::string& id) {
    return "coalesce((SELECT " + KindSql(Kind::Sending, "h.Status") + " OR h.Status = 17" +
           " FROM OrnQueryStateHistory h WHERE h.QueryID = " + id +
           " AND h.Status NOT IN (1, 7) ORDER BY h.Num DESC LIMIT 1), false)";
}

std::string FollowsAnswerSql(const std::string& id) {
    return "coalesce((SELECT " + KindSql(Kind::Answered, "h.Status") +
           " FROM OrnQueryStateHistory h WHERE h.QueryID = " + id +
           " AND h.Status NOT IN (1, 7) ORDER BY h.Num DESC LIMIT 1), false)";
}

const std::vector<ColumnRule>& ExchangeColumns() {
    static const std::vector<ColumnRule> columns = {
        {Column::Answer, {"Answer", nullptr}, "ответ банка пишут только строки ответа"},
        {Column::Errors, {"ErrorType", "ErrorCode"}, "ошибки банка пишет только обмен с банком"},
        {Column::DateTimeSent, {"DateTimeSent", nullptr}, "дату отправки пишет только отправка обменом"},
        {Column::DateTimeAnswer, {"DateTimeAnswer", nullptr}, "дату ответа пишет только ответ банка"},
        {Column::DateTimeIn, {"DateTimeIn", nullptr}, "дату записи запроса пишет сервер"},
    };
    return columns;
}

} // namespace orn::db::states
