// A named transaction of the database access class for the length of a
// scope: begun on construction, rolled back on leaving unless committed.
// Transactions nest (the database keeps each name as a savepoint).
#pragma once

class MarvoSql;

class CNamedTransaction {
public:
    CNamedTransaction(MarvoSql& sql, const char* name);
    ~CNamedTransaction();
    CNamedTransaction(const CNamedTransaction&) = delete;
    CNamedTransaction& operator=(const CNamedTransaction&) = delete;

    // Whether "begin" succeeded; otherwise BeginResult tells why.
    bool IsOpen() const { return m_open; }
    long BeginResult() const { return m_begin; }
    // 1 when committed, else the database's result (the transaction is then gone).
    long Commit();
    void Rollback();

private:
    long Run(const char* verb);
    MarvoSql& m_sql;
    const char* m_name;
    bool m_open = false;
    long m_begin = 0;
};
