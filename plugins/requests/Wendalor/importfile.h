// The import of local budget accounts, apart from its dialog: the bank's file
// read whole, and the accounts stored in place of the directory's in one
// transaction.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/types.h"

class MarvoSql;

// One account of the directory.
struct sLocalBudgetAccount {
    virtual ~sLocalBudgetAccount() = default;
    LONG ID = 0;
    char Code[31] = {};
    char Account[101] = {};
    LONG Currency = 0;
    char UNP[11] = {};
    char NameBud[251] = {};
    char NameBenef[251] = {};
};

struct sLocalBudgetFile {
    bool found = false;  // a file is there
    bool header = false; // its eight header lines are
    long announced = 0;  // the number of records the header announces
    std::vector<sLocalBudgetAccount> records;
    std::vector<int> skipped; // numbers of the data lines of another shape (from 1, as lines of the file)
};

// Splits one data line (code page 1251) into an account; false when it is not
// seven quoted fields.
bool ParseLocalBudgetLine(const std::string& line, sLocalBudgetAccount& record);

// Reads the file (code page 866): eight header lines, the last word of the
// eighth the announced count, then one account a line up to the first line
// without a quote. Lines are read whole, however long. read(count) follows
// each account read.
sLocalBudgetFile ReadLocalBudgetFile(const char* path, const std::function<void(size_t)>& read = {});

// Replaces the directory's accounts by the records in one transaction on sql:
// 1 when all are stored (stored(n) after each), else the failing procedure's
// code with the directory as it was.
long StoreLocalBudgetAccounts(MarvoSql& sql, const std::vector<sLocalBudgetAccount>& records,
                              const std::function<void(size_t)>& stored = {});

// "3, 7 и 12" style list of line numbers for the user.
std::string LineList(const std::vector<int>& lines);

// What the user is told of the data lines of another shape: their numbers, the
// first few and the count when there are many.
std::string SkippedLinesText(const std::vector<int>& lines);
