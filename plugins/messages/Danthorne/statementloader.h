// The statement in a bank's answer to a statement request (query types 80 to
// 83), loaded into the statement tables: its header, a turnover a currency
// and its records, in one transaction on the mail engine's connection.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/carbonel/account.h"
#include "pluginlib/squery.h"
#include "platform/win/cstring.h"

class MarvoSql;

namespace danthorne {

struct sAnswerParam {
    CString name, value;
};

// A failure of the load, with the text the module's log gets.
struct LoadError : std::runtime_error {
    explicit LoadError(const CString& text) : std::runtime_error(text.GetString()) {}
};

// A number as the bank writes it: a sign, digits, a decimal point or comma,
// groups of digits apart by blanks ("1 234.56", "- 5"); blanks around it do
// not count. Any other text, or a number followed by more, is no number. A
// single word before the number (a currency's letters) is passed over.
std::optional<double> ParseAnswerNumber(const CString& value);
// An account the text names, or none (empty, or all three parts zero).
std::optional<Account> ParseAnswerAccount(const CString& value);

// The pieces of an answer: split at "^" (runs count as one); a piece without
// "=" throws.
std::vector<sAnswerParam> SplitAnswer(char* text);
// The pieces from the stored answer rows of the query ("OrnQueryAnswerList").
std::vector<sAnswerParam> StoredAnswer(MarvoSql& sql, long queryId);

// Writes the statement of the pieces (at least ten; fewer store nothing) in
// the transaction "QUERY_TRAN_VPSK". Throws LoadError with everything of
// the answer rolled back.
void LoadStatementAnswer(MarvoSql& sql, const CLIENT_SQUERY::sQuery& query,
                         const std::vector<sAnswerParam>& pieces);

} // namespace danthorne
