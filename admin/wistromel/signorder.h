// The order of signatures per query type for a user or a group, and the
// amount ranges per currency in which a signature of the payment types is
// required (a maximum of 0 has no upper bound, shown as "MAX").
#pragma once
#include <string>
#include <vector>

#include "pluginlib/sortchain.h"

class MarvoSql;

// The query types whose signatures may depend on the amount.
bool AllowsAmountRules(long queryType);

struct sSignOrderRow {
    long officer = 0;
    long type = 0;
    std::string name;
    long order = 0;
    long group = 0;
    long amountState = 0; // 0 no rules apply, 1 none set, 2 set
};

class CQueryTypeSignDoc {
public:
    // kind: the node's letter ('u' a user, else a group); maxOrder: the
    // number of users.
    CQueryTypeSignDoc(long itemId, char kind, std::string name, long maxOrder);

    long itemId, itemKind, maxOrder;
    std::string itemName;
    volatile long busy = 0;
    CSortChain sort;
    std::vector<sSignOrderRow> rows;

    // report: show a failure (false on a worker, which leaves that to the window).
    long LoadRows(MarvoSql& sql, bool report = true);
    void CheckSumRules(MarvoSql& sql, sSignOrderRow& row) const;
    // Enter on a row: the next position, after the last one none.
    long NextOrder(const sSignOrderRow& row) const;
    // Stores a row's position on MainConnection and recomputes its state;
    // a position above the maximum becomes 0. Answers the procedure's result.
    long SetOrder(size_t row, long order);
    // Texts of the grid's third and fourth columns.
    static std::string OrderText(long order);
    static const char* AmountButton(long state);
};

struct sSumRuleRow {
    long type = 0;
    long number = 0;
    long officer = 0;
    long isGroup = 0;
    std::string text;
    long currCode = 0;
    std::string currency;
    double minSum = 0;
    double maxSum = 0;
};

// Amounts at two decimals, as the rules compare them.
bool AmountIsZero(double v);
int CompareAmounts(double a, double b);
std::string AmountText(double v);
// The maximum as the grid shows it: "MAX" for no upper bound.
std::string MaxText(double v);

// The checks of the rule dialog's OK: empty when the rule may be stored,
// else the message to show.
std::string CheckRule(long currCode, double minSum, double maxSum, bool maxMode);

class CQueryTypeSumSignDoc {
public:
    CQueryTypeSumSignDoc(long itemId, long type, long isGroup)
        : itemId(itemId), type(type), isGroup(isGroup) {}
    long itemId, type, isGroup;
    volatile long busy = 0;
    CSortChain sort;
    std::vector<sSumRuleRow> rows;

    long LoadRows(MarvoSql& sql, bool report = true);
    // Adds a rule checked by the dialog: refused with string 3 when its
    // currency has a rule already; answers the procedure's result (0 refused).
    long Add(sSumRuleRow row);
    long Change(const sSumRuleRow& row);
    // Asks, then deletes; answers the result, 0 when not asked to.
    long Delete(size_t row);
};
