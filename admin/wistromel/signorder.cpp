/*
 * Reads and changes, through stored procedures, the signature position each query type has for one
 * user or group, and the amount ranges per currency that go with it. Loading fills a vector of
 * rows over the connection the caller passes, so a worker can use its own, while changes go over
 * MainConnection. The amount state of a row comes from a second procedure, asked after loading and
 * again after a position changes. A procedure result of 1 means success, and amounts are compared
 * as rounded text.
 */
#include "signorder.h"

#include <cstdio>
#include <cstring>

#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"

// The rule dialog has a label for these same six types; a type added here but not there opens the
// dialog with an empty label.
bool AllowsAmountRules(long t) {
    return t == 9 || t == 18 || t == 29 || t == 48 || t == 49 || t == 62;
}

// A letter other than 'u' counts as a group. The kind is kept as 1 or 2, and CheckSumRules takes 1
// off it to pass 0 for a user and 1 for a group.
CQueryTypeSignDoc::CQueryTypeSignDoc(long id, char kind, std::string name, long max)
    : itemId(id), itemKind(kind == 'u' ? 1 : 2), maxOrder(max), itemName(std::move(name)) {}

long CQueryTypeSignDoc::LoadRows(MarvoSql& sql, bool report) {
    rows.clear();
    long item = itemId, kind = itemKind;
    sSignOrderRow r;
    char name[251] = {};
    sql.SetProcCmd("OrnQueryTypeSignSelect");
    sql.SetParam("@ItemID", &item);
    sql.SetParam("@Type", &kind);
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&r.officer), sql.Bind(&r.type), sql.Bind(name, 251), sql.Bind(&r.order),
                sql.Bind(&r.group);
            while (sql.Fetch()) {
                // Each Fetch writes into the same bound buffers, so the text is copied out before
                // the next pass overwrites it.
                r.name = name;
                rows.push_back(r);
            }
        }
    const long rc = sql.GetReturnValue();
    if (rc != 1 && report) ShowError(rc, &sql, nullptr);
    // Runs after the return value is read, because CheckSumRules sets up another procedure on the
    // same connection. It costs one more call for each row that has a position and a type with
    // amount rules.
    for (auto& row : rows)
        CheckSumRules(sql, row);
    return rc;
}

void CQueryTypeSignDoc::CheckSumRules(MarvoSql& sql, sSignOrderRow& row) const {
    // With no signature required, or a type without amount rules, there is nothing to ask the
    // database; state 0 also keeps the grid from showing a button.
    if (row.order == 0 || !AllowsAmountRules(row.type)) {
        row.amountState = 0;
        return;
    }
    long type = row.type, id = itemId, group = itemKind - 1;
    sql.SetProcCmd("OrnSumRuleExists");
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@ID", &id);
    sql.SetParam("@IsGroup", &group);
    // Only a result of 1 becomes state 2; any other becomes 1, and the button then offers to set a
    // rule.
    row.amountState = sql.ExecProc() == 1 ? 2 : 1;
}

// With a maxOrder of 3, repeated steps lead from 0 to 1, 2, 3 and back to 0, where no signature is
// required.
long CQueryTypeSignDoc::NextOrder(const sSignOrderRow& row) const {
    const long next = row.order + 1;
    return next > maxOrder ? 0 : next;
}

// An index past the rows answers 0 without a call. The row in memory takes the new position only
// after a result of 1, so after a failure the amount state is recomputed from the old one.
long CQueryTypeSignDoc::SetOrder(size_t index, long order) {
    if (index >= rows.size()) return 0;
    if (order > maxOrder || order < 0) order = 0;
    sSignOrderRow& row = rows[index];
    long officer = row.officer, type = row.type, group = row.group;
    MainConnection->SetProcCmd("OrnQueryTypeSignUpdate");
    MainConnection->SetParam("@Officer", &officer);
    MainConnection->SetParam("@QueryType", &type);
    MainConnection->SetParam("@Obligatory", &order);
    MainConnection->SetParam("@GroupID", &group);
    const long rc = MainConnection->ExecProc();
    if (rc != 1)
        ShowError(rc, MainConnection, nullptr);
    else
        row.order = order;
    CheckSumRules(*MainConnection, row);
    return rc;
}

std::string CQueryTypeSignDoc::OrderText(long order) {
    if (order == 0) return "Необязательна";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld-я подпись", order);
    return buffer;
}

const char* CQueryTypeSignDoc::AmountButton(long state) {
    return state == 2 ? "Задать/Просмотреть" : state == 1 ? "Задать" : "";
}

namespace {
std::string Cents(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%030.2f", v);
    return buffer;
}
} // namespace

// An amount of 0.004 rounds to 0.00 and counts as zero, so MaxText shows it as "MAX" too.
bool AmountIsZero(double v) {
    return Cents(v) == Cents(0.0);
}

int CompareAmounts(double a, double b) {
    const std::string x = Cents(a), y = Cents(b);
    if (x == y) return 0;
    // The texts order the amounts; both negative reverses it.
    const int c = std::strcmp(x.c_str(), y.c_str()) < 0 ? -1 : 1;
    // For -5 and -3 the text of -5 is the greater one, so c is 1 and the answer -1.
    if (a < 0 && b < 0) return -c;
    if (a < 0) return -1;
    if (b < 0) return 1;
    return c;
}

std::string AmountText(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

std::string MaxText(double v) {
    return AmountIsZero(v) ? "MAX" : AmountText(v);
}

std::string CheckRule(long currCode, double minSum, double maxSum, bool maxMode) {
    if (currCode <= 0) return "Укажите валюту";
    // Returns before the comparison because the dialog passes a maximum of 0 in this mode, which
    // would fail against a minimum of 0 or more.
    if (maxMode) return {};
    const int c = CompareAmounts(maxSum, minSum);
    if (c == 0) return "Указан неверный диапазон сумм";
    if (c < 0) return "Минимальная сумма больше максимальной.";
    return {};
}

long CQueryTypeSumSignDoc::LoadRows(MarvoSql& sql, bool report) {
    rows.clear();
    long item = itemId, group = isGroup, t = type;
    sSumRuleRow r;
    char text[256] = {}, currency[256] = {};
    sql.SetProcCmd("OrnQueryTypeSumSignSelect");
    sql.SetParam("@ItemID", &item);
    sql.SetParam("@IsGroupID", &group);
    sql.SetParam("@QueryType", &t);
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&r.officer), sql.Bind(&r.type), sql.Bind(&r.number), sql.Bind(text, 256);
            sql.Bind(&r.currCode), sql.Bind(currency, 256), sql.Bind(&r.minSum), sql.Bind(&r.maxSum);
            while (sql.Fetch()) {
                // The group flag is not among the bound columns; each row takes the document's,
                // and Update later sends it from the row.
                r.text = text, r.currency = currency, r.isGroup = isGroup;
                rows.push_back(r);
            }
        }
    const long rc = sql.GetReturnValue();
    if (rc != 1 && report) ShowError(rc, &sql, nullptr);
    return rc;
}

namespace {
// Serves Add and Change alike: a number of 0 makes @Num a return parameter, a positive one names
// the rule to change.
long Update(const sSumRuleRow& row, long* number) {
    long t = row.type, officer = row.officer, group = row.isGroup, curr = row.currCode;
    double minSum = row.minSum, maxSum = row.maxSum;
    MainConnection->SetProcCmd("OrnQueryTypeSumSignUpdate");
    MainConnection->SetParam("@QueryType", &t);
    MainConnection->SetParam("@Num", number, *number > 0 ? CS_INPUTVALUE : CS_RETURN);
    MainConnection->SetParam("@OfficerID", &officer);
    MainConnection->SetParam("@IsGroupID", &group);
    MainConnection->SetParam("@CurrCode", &curr);
    MainConnection->SetParam("@MinSum", &minSum);
    MainConnection->SetParam("@MaxSum", &maxSum);
    const long rc = MainConnection->ExecProc();
    if (rc != 1) ShowError(rc, MainConnection, nullptr);
    return rc;
}
} // namespace

// The document's own keys replace the caller's. The duplicate test looks at the rows as last
// loaded and ignores the amounts, so a second range of a currency is refused even when the two do
// not overlap.
long CQueryTypeSumSignDoc::Add(sSumRuleRow row) {
    row.officer = itemId, row.type = type, row.isGroup = isGroup;
    for (const auto& r : rows)
        if (r.officer == row.officer && r.type == row.type && r.currCode == row.currCode) {
            char text[256];
            std::snprintf(text, sizeof text,
                          "Может быть задан только один интервал сумм для данной валюты %ld (%s)",
                          row.currCode, row.currency.c_str());
            ::MessageBox(nullptr, text, "Предупреждение", MB_OK | MB_ICONWARNING);
            return 0;
        }
    long number = 0;
    return Update(row, &number);
}

long CQueryTypeSumSignDoc::Change(const sSumRuleRow& row) {
    long number = row.number;
    return Update(row, &number);
}

long CQueryTypeSumSignDoc::Delete(size_t index) {
    if (index >= rows.size()) return 0;
    const sSumRuleRow& row = rows[index];
    char text[512];
    std::snprintf(text, sizeof text,
                  "Вы действительно хотите удалить правило для валюты %s  и сумм от %s до %s?",
                  row.currency.c_str(), AmountText(row.minSum).c_str(), MaxText(row.maxSum).c_str());
    if (::MessageBox(nullptr, text, "Предупреждение", MB_YESNO | MB_ICONWARNING) == IDNO) return 0;
    long t = row.type, number = row.number;
    MainConnection->SetProcCmd("OrnQueryTypeSumSignDelete");
    MainConnection->SetParam("@QueryID", &t);
    MainConnection->SetParam("@Num", &number);
    const long rc = MainConnection->ExecProc();
    if (rc != 1) ShowError(rc, MainConnection, nullptr);
    return rc;
}
