// A statement query (types 3 and 5) and the bank's answer to it cut into
// statements per currency: header fields (balances, turnovers, dates) and
// the debit and credit documents.
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win/cstring.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"

// One stretch of the answer between two keys. A name occurs once, so setting it again replaces the
// value.
class CStatementLine {
public:
    virtual ~CStatementLine() = default;
    CString Get(const CString& name) const;
    bool Has(const CString& name) const;
    void Set(const CString& name, const CString& value);
    const std::map<CString, CString>& Fields() const { return m_fields; }

private:
    std::map<CString, CString> m_fields;
};

// The lines of one currency, sorted as they are added. Documents keep the order of the answer.
class CCurrencyStatement {
public:
    virtual ~CCurrencyStatement() = default;
    void AddLine(const CStatementLine& line);
    CString GetField(const CString& name) const;
    // Returns a copy, so changing the result does not change the statement.
    std::vector<CStatementLine> GetDebitLines() const { return m_debit; }
    std::vector<CStatementLine> GetCreditLines() const { return m_credit; }

private:
    std::vector<CStatementLine> m_debit;
    std::vector<CStatementLine> m_credit;
    std::map<CString, CString> m_header;
};

class CStatement {
public:
    // Common base of the errors that concern a single query. The XML export skips such a query by
    // catching this type, so an error that must be reported should not derive from it.
    struct failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct unselected_input_param : failure {
        using failure::failure;
    };
    struct not_statement : failure {
        using failure::failure;
    };
    struct unselected_output_param : failure {
        using failure::failure;
    };

    virtual ~CStatement() = default;

    int Load(const long& id);
    int BuildStatements();
    CString GetParam(const CString& name) const;
    // Depends on the query type being set, by Load or by SetQueryType.
    bool IsStatementType() const { return IsStatementType(m_query.QueryType); }
    static bool IsStatementType(long type) { return type == 3 || type == 5; }
    std::vector<long> GetKeys() const;
    CCurrencyStatement GetCurrencyStatement(long key) const;
    CString GetTypeName() const { return m_type.Name; }
    CString GetAccountText() const;
    long GetQueryType() const { return m_query.QueryType; }
    long GetId() const { return m_query.ID; }
    void AddInputParam(const CString& name, const CString& value);
    void AddOutputParam(const CString& name, const CString& value);
    // For building a statement without the database.
    void SetQueryType(long type) { m_query.QueryType = type; }

private:
    void LoadOutputParams();
    void AddLine(const CStatementLine& line);

    // Keyed by numeric currency code; lines without a code are under 0.
    std::map<long, CCurrencyStatement> m_statements;
    // Each map holds exactly one pair. The vector keeps the order and the repeated names, which
    // one map would lose and on which BuildStatements depends.
    std::vector<std::map<CString, CString>> m_input;
    std::vector<std::map<CString, CString>> m_output;
    CLIENT_SQUERY::sQuery m_query;
    sQueryType m_type;
};
