/*
 * Loads a statement query with the bank's answer as name and value pairs, then cuts the answer
 * into lines and files them by currency code. Load fills the pairs and BuildStatements sorts them,
 * so it has to run second; the pairs can also be added by hand once the query type is set.
 * CStatement picks the currency section for a line, and CCurrencyStatement decides whether the
 * line is a debit, a credit or header data. BuildStatements does not clear earlier sections, so a
 * second call without a new Load would file the lines twice.
 */
#include "statement.h"

#include <cstdlib>

#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"

namespace {

std::string Message(const char* layout, long id) {
    CString text;
    text.Format(layout, id);
    return text.GetString();
}

// An amount text as a number; an unreadable one counts as 0.
Money ReadAmount(const CString& text) {
    try {
        return Money(text.GetString());
    } catch (const MoneyError&) {
        return Money(0);
    }
}

} // namespace

// An absent field and an empty one both read as an empty text; Has tells them apart.
CString CStatementLine::Get(const CString& name) const {
    auto it = m_fields.find(name);
    return it == m_fields.end() ? CString() : it->second;
}

bool CStatementLine::Has(const CString& name) const {
    return m_fields.count(name) != 0;
}

void CStatementLine::Set(const CString& name, const CString& value) {
    m_fields[name] = value;
}

// "I2" marks a document and "I1", "I3" or "I4" mark header data; a line with none of them is
// dropped. Header lines are merged into one map, where a later value replaces an earlier one of
// the same name.
void CCurrencyStatement::AddLine(const CStatementLine& line) {
    if (!line.Get("I2").IsEmpty()) {
        CString amount;
        if (line.Has("Deb"))
            amount = line.Get("Deb");
        else if (line.Has("Db"))
            amount = line.Get("Db");
        // An amount above zero in "Deb", or else in "Db", makes a debit. With "Db=100.50" the line
        // is a debit; with just "Credit=30.00" it goes to the credits.
        if (ReadAmount(amount).CompareFromStr(0) > 0)
            m_debit.push_back(line);
        else
            m_credit.push_back(line);
        return;
    }
    if (line.Get("I1").IsEmpty() && line.Get("I3").IsEmpty() && line.Get("I4").IsEmpty()) return;
    for (const auto& [name, value] : line.Fields())
        m_header[name] = value;
}

CString CCurrencyStatement::GetField(const CString& name) const {
    auto it = m_header.find(name);
    return it == m_header.end() ? CString() : it->second;
}

// Clears the results of an earlier load first, so one object can serve several queries. It returns
// 1 or throws, and the type is checked before the type record and the answer are read.
int CStatement::Load(const long& id) {
    m_statements.clear();
    m_input.clear();
    m_output.clear();
    m_query = CLIENT_SQUERY::sQuery();
    m_query.ID = id;
    if (m_query.Load(MainConnection, 1, 1, 1, nullptr) != 1)
        throw unselected_input_param(
            Message("Не удалось загрузить из БД входные параметры запроса (id = %d).", id));
    if (!IsStatementType()) throw not_statement(Message("Запрос (id = %d) не является выпиской.", id));
    m_type = sQueryType();
    m_type.QueryType = m_query.QueryType;
    m_type.Load(MainConnection);
    m_type.LoadParams(0, MainConnection);
    for (const auto& p : m_query.InputParams)
        AddInputParam(p.Name, p.Value);
    LoadOutputParams();
    return 1;
}

void CStatement::LoadOutputParams() {
    if (!MainConnection) throw std::runtime_error("Нулевой указатель (pSql == NULL).");
    MarvoSql& sql = *MainConnection;
    long id = m_query.ID;
    char line[260] = {};
    sql.SetProcCmd("OrnQueryAnswerList");
    sql.SetParam("ID", &id);
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            // Binds one byte less than the buffer holds, leaving room for the closing null.
            sql.Bind(line, 259);
            while (sql.Fetch()) {
                const CString text = line;
                // Splits at the first "=", so a value may itself contain one: "Nazn=a=b" gives
                // "a=b". A row without the sign is ignored.
                const int eq = text.Find('=');
                if (eq >= 0) AddOutputParam(text.Left(eq), text.Mid(eq + 1));
            }
        }
    // Read after the rows, because a procedure's return status follows its result sets.
    if (sql.GetReturnValue() != 1)
        throw unselected_output_param(
            Message("Не удалось загрузить из БД выходные параметры запроса (id = %d).", m_query.ID));
}

// Cuts the answer at its start keys. In a day statement "DateIn" opens the opening balance,
// "DocDate" a document, "DB" the turnovers and "DateOut" the closing balance. Pairs outside a
// line, such as "Time", are passed over but stay readable through GetParam.
int CStatement::BuildStatements() {
    const bool day = m_query.QueryType == 3;
    const std::vector<CString> starts = day ? std::vector<CString>{"DateIn", "DocDate", "DB", "DateOut"}
                                            : std::vector<CString>{"OpLastDate", "DocDate", "I3", "I4"};
    auto isStart = [&](const CString& name) {
        for (const CString& s : starts)
            if (s == name) return true;
        return false;
    };
    auto isEnd = [&](const CString& name) { return isStart(name) || name == "MyBankMFO"; };
    size_t i = 0;
    while (i < m_output.size()) {
        const auto& [name, value] = *m_output[i].begin();
        if (!isStart(name)) {
            ++i;
            continue;
        }
        CStatementLine line;
        line.Set(name, value);
        size_t j = i + 1;
        for (; j < m_output.size(); ++j) {
            const auto& [n, v] = *m_output[j].begin();
            if (isEnd(n)) break;
            line.Set(n, v);
        }
        // A line that runs out before an end key is incomplete and dropped.
        if (j >= m_output.size()) break;
        AddLine(line);
        // Continues at the end key itself, not after it, because that key usually starts the next
        // line.
        i = j;
    }
    return 1;
}

void CStatement::AddLine(const CStatementLine& line) {
    long key = 0;
    bool found = false;
    for (const char* field : {"I1", "I2", "I3", "I4"}) {
        const CString v = line.Get(field);
        if (!v.IsEmpty()) {
            key = std::atol(v.GetString());
            found = true;
            break;
        }
    }
    CStatementLine filed = line;
    // A day statement may carry no currency code. The national code is then put into the field
    // that CCurrencyStatement::AddLine sorts by, but the key stays 0, so these lines share section
    // 0. Each line holds just one of the four names tested, since every one of them starts a new
    // line.
    if (!found && m_query.QueryType == 3) {
        CString national;
        national.Format("%d", static_cast<int>(GetGlobalData()->NatCurrency));
        if (line.Has("DateIn"))
            filed.Set("I1", national);
        else if (line.Has("DocDate"))
            filed.Set("I2", national);
        else if (line.Has("DB"))
            filed.Set("I3", national);
        else if (line.Has("DateOut"))
            filed.Set("I4", national);
    }
    m_statements[key].AddLine(filed);
}

// An input parameter wins over an answer of the same name unless it is empty. Among repeated names
// the last one counts.
CString CStatement::GetParam(const CString& name) const {
    CString value;
    for (const auto& p : m_input)
        if (p.begin()->first == name) value = p.begin()->second;
    if (!value.IsEmpty()) return value;
    for (const auto& p : m_output)
        if (p.begin()->first == name) value = p.begin()->second;
    return value;
}

// The codes come in ascending order, as the map keeps them.
std::vector<long> CStatement::GetKeys() const {
    std::vector<long> keys;
    for (const auto& [key, section] : m_statements)
        keys.push_back(key);
    return keys;
}

CCurrencyStatement CStatement::GetCurrencyStatement(long key) const {
    auto it = m_statements.find(key);
    return it == m_statements.end() ? CCurrencyStatement() : it->second;
}

CString CStatement::GetAccountText() const {
    char text[IBAN::TextSize + 1] = {};
    if (!m_query.IBAN.Get(text, sizeof text, IBAN_STORED)) return "";
    return text;
}

void CStatement::AddInputParam(const CString& name, const CString& value) {
    m_input.push_back({{name, value}});
}

void CStatement::AddOutputParam(const CString& name, const CString& value) {
    m_output.push_back({{name, value}});
}
