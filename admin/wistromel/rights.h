// A user's rights: on other users' queries per query type (visibility,
// viewing, editing) and on the organisation's accounts. Each save is one
// transaction: on a failure nothing is stored and the edits stay in the
// window to be saved again.
#pragma once
#include <string>
#include <vector>

#include "pluginlib/sortchain.h"

class MarvoSql;

struct sQueryRightRow {
    virtual ~sQueryRightRow() = default;
    std::string name;
    long type = -1;
    long watch = 1;
    long edit = 1;
    long view = 1;
};

class CQueryViewDoc {
public:
    explicit CQueryViewDoc(long user) : userId(user) {}

    long userId;
    volatile long busy = 0;
    CSortChain sort;
    std::vector<sQueryRightRow> rows;  // working rows, as the grid shows them
    std::vector<sQueryRightRow> saved; // as last loaded or saved

    // Reads the rights on the connection; answers the procedure's result.
    long LoadRights(MarvoSql& sql);
    // The rows of the user's rights, nothing shown (a worker's read).
    static long ReadRights(MarvoSql& sql, long user, std::vector<sQueryRightRow>& out);
    // Writes the rows in one transaction, nothing shown; 1 or the failing result.
    static long StoreRights(MarvoSql& sql, long user, const std::vector<sQueryRightRow>& rows);
    // The loaded rows become the window's, sorted by the saved sort chain.
    void TakeRows(std::vector<sQueryRightRow> loaded);
    // Writes every row in one transaction; the saved rows follow only a
    // complete save. Answers 1, or the failing result (already shown).
    long SaveRights(MarvoSql& sql);
    bool IsChanged() const;
    // Sorts the working rows by the chain's keys in force.
    void Sort();

    // Column commands: 3 visibility, 4 viewing, 5 editing; other columns change nothing.
    void Toggle(size_t row, int column);
    void SetColumn(int column, long value);
    void SetAll(long value);
    // The close question: true when the window may close (No, or Yes with a
    // save that succeeded); false on Cancel or a failed save.
    bool ConfirmClose(MarvoSql& sql);
};

// Compares two rights rows by one grid column (1 type, 2 name, 3-5 the flags).
int CompareRightRows(const sQueryRightRow& a, const sQueryRightRow& b, int column);

struct sAccsRight {
    long balance = 0, client = 0, key = 0;
    long rouble = 0;
    long officer = 0;
    std::string name;
    std::string iban;
    long curr = 0;
    long access = 0;
};

// The account rights of one user: the rows in list order, their lines, and
// the save of the checked state of every line.
class CAccsRights {
public:
    explicit CAccsRights(long officer) : officerId(officer) {}
    long officerId;
    std::vector<sAccsRight> rows;

    long Load(MarvoSql& sql);
    // The line of a row: IBAN, the currency part in IBAN mode, the kind word
    // outside it, and the name.
    std::string Line(const sAccsRight& row, int ibanMode) const;
    // Stores the flags (checked[i] for rows[i]) in one transaction; answers 1,
    // or the failing result (already shown), the stored rights then unchanged.
    long Save(MarvoSql& sql, const std::vector<bool>& checked);
};
