/*
 * Converts the spending-goal rows to and from their one-line table text, and checks a whole
 * application on its query record. Two readers share the same cell walker: TextToRows is lenient
 * and fills the form, while ReadTable is strict and stops at the first fault. In both, a row is
 * complete when its Amount cell arrives, so Amount has to be the last cell. The check rebuilds the
 * table text from the rows it read and derives the sum, the words and the version from them.
 * Amounts depend throughout on one flag, whether the denomination is in force.
 */
#include "goals.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "analyticchoice.h"
#include "checkmsg.h"
#include "core/carbonel/date.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "querytype.h"
#include "tabletext.h"
#include "textfuncs.h"
#include "waitcursor.h"

namespace mondrak {

// Must match the goal's stored text letter for letter: ReadTable counts a row towards the limit
// only when the two are equal.
const char* const kLimitedGoal =
    "Получение наличных для расчетов с юр.лицами, ИП; возмещение расходов физ.лиц";
const char* const kSeriesChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

namespace {

// Searched for inside the goal text, because a composed goal continues with the kind of pay and
// the period.
const char* const kWageGoal = "Оплата труда";

// An unreadable amount becomes zero, which ReadTable then refuses as not above zero.
Money ReadAmount(const std::string& text) {
    try {
        return Money(text.c_str());
    } catch (const MoneyError&) {
        return Money(0.0);
    }
}

} // namespace

// Before the denomination the amount is passed through its printed form and read back, so the
// value kept equals the value shown.
Money TableAmount(const Money& amount, bool denominated) {
    if (denominated) return amount;
    char text[Money::StrSize] = {};
    amount.ToStrN(text);
    Money whole;
    try {
        whole.Reset(text);
    } catch (const MoneyError&) {
    }
    return whole;
}

CString AmountText(const Money& amount, bool denominated) {
    char text[Money::StrSize] = {};
    if (denominated)
        amount.ToStr(text);
    else
        amount.ToStrN(text);
    return text;
}

// Writes the cells in the order ReadTable depends on, with Amount last.
bool RowsToText(const GoalRows& rows, bool denominated, CString& text) {
    using orn::tabletext::AppendCell;
    text.Empty();
    bool whole = true;
    for (const sGoalRow& r : rows) {
        CString n[4];
        n[0].Format("%d", static_cast<int>(r.AnCode));
        n[1].Format("%d", static_cast<int>(r.Code));
        n[2].Format("%d", static_cast<int>(r.Month));
        n[3].Format("%d", static_cast<int>(r.Year));
        // The old value of whole stands at the end of the chain. A failed cell skips the rest of
        // its own row, but later rows are still written, and the result stays false.
        whole = AppendCell(text, "AnCode", n[0]) && AppendCell(text, "Code", n[1]) &&
                AppendCell(text, "Goal", r.Goal) && AppendCell(text, "Month", n[2]) &&
                AppendCell(text, "Year", n[3]) &&
                AppendCell(text, "Amount", AmountText(r.Amount, denominated)) && whole;
    }
    return whole;
}

bool TextToRows(const char* text, bool denominated, long version, const std::vector<CString>& names,
                GoalRows& rows) {
    rows.clear();
    // Kept outside the callback and not reset between rows, which is how a row takes over cells it
    // does not repeat.
    sGoalRow row;
    const auto walked = orn::tabletext::Walk(text, [&](const std::string& key, const std::string& value) {
        if (key == "AnCode")
            row.AnCode = std::atol(value.c_str());
        else if (key == "Code")
            row.Code = std::atol(value.c_str());
        else if (key == "Goal")
            row.Goal = value.c_str();
        else if (key == "Month")
            row.Month = std::atol(value.c_str());
        else if (key == "Year")
            row.Year = std::atol(value.c_str());
        else if (key == "Amount") {
            row.Amount = TableAmount(ReadAmount(value), denominated);
            // A version text that is empty or missing counts as 0 and so lands here too.
            if (version < 2) {
                // Older tables kept no goal code of this dictionary: the goal text tells it.
                row.AnCode = 7;
                // The code is the position in the dictionary plus one: a match on the first name
                // gives 1. The first name found in the goal text wins, and without a match the
                // code stays 7.
                for (size_t i = 0; i < names.size(); ++i)
                    if (!names[i].IsEmpty() && row.Goal.Find(names[i]) >= 0) {
                        row.AnCode = static_cast<long>(i + 1);
                        break;
                    }
            }
            rows.push_back(row);
        }
        // Unknown cells are passed over instead of ending the walk.
        return true;
    });
    return walked == orn::tabletext::WalkResult::Done;
}

// Recognises the layout from the name of one dictionary entry. If the entry can't be read, the
// layout without the payroll fund is assumed.
bool PayrollFundLayout() {
    sChoiceAnalytic code;
    code.AnalyticType = 1149;
    code.AnalyticCode = 7;
    bool found = false;
    if (code.Select(0, MainConnection, &found) != 1 || !found) return false;
    return CString(code.AnalyticName).Find("ФОТ") >= 0;
}

// Without the payroll fund goals 1 to 8 give 2040, 9 gives 2044 and 10 to 14 give 2053. With it
// the ranges are 1 to 9, 10 and 11 to 15.
long GoalRoles::ReportingCode(long goal) const {
    const long last2040 = payrollFund ? 9 : 8;
    if (goal >= 1 && goal <= last2040) return 2040;
    if (goal == Limited()) return 2044;
    if (goal > Limited() && goal <= Other()) return 2053;
    return 0;
}

CString ComposeGoal(const GoalRoles& roles, long goal, const CString& name, const CString& wageKind,
                    long month, long year, const CString& other) {
    CString text;
    // A month outside 1 to 12, such as the -1 of a goal without a period, is passed as 0, and a
    // null name is printed as an empty text.
    const char* monthName = Date::MonthName(static_cast<unsigned char>(month > 0 && month <= 12 ? month : 0));
    // The wage test must come before the period test, because goal 1 satisfies both and would
    // otherwise lose its kind of pay.
    if (roles.IsWage(goal))
        text.Format("%s. %s за %s %d г.", name.GetString(), wageKind.GetString(), monthName ? monthName : "",
                    static_cast<int>(year));
    else if (roles.HasPeriod(goal))
        text.Format("%s за %s %d г.", name.GetString(), monthName ? monthName : "", static_cast<int>(year));
    else if (goal == roles.Other())
        text = other;
    else
        text = name;
    return text;
}

// ---------------------------------------------------------------- the check

namespace {

const char* const kFormatMessage =
    "формат значения задан неверно\r\n\r\nФормат должен соответствовать виду:\r\n"
    "~AnCode=значение1~Code=значение1~Goal=значение1~Month=значение1~Year=значение1~Amount=значение1~...[~"
    "AnCode="
    "значениеN~Code=значениеN~Goal=значениеN~Month=значениеN~Year=значениеN~Amount=значениеN~]";

// The query type is kept between calls for its parameter captions. If loading left it without
// parameters, the next call tries again.
const sQueryType& WithdrawalType() {
    static sQueryType type;
    if (type.Params.empty()) {
        type = sQueryType();
        type.QueryType = kQueryType;
        if (type.Load(MainConnection) == 1) type.LoadParams(0, MainConnection, 1);
    }
    return type;
}

// The query's parameters by exact name; of a name given twice the later one.
class Values {
public:
    // Holds pointers into the query, so the query must outlive this object and its parameter list
    // must not grow or shrink meanwhile.
    explicit Values(CLIENT_SQUERY::sQuery& q) {
        for (sInputParam& p : q.InputParams)
            m_at[p.Name] = &p;
    }
    bool Has(const char* name) const { return m_at.count(name) != 0; }
    CString Get(const char* name) const {
        auto it = m_at.find(name);
        return it == m_at.end() ? CString() : it->second->Value;
    }
    // A parameter the query does not have is ignored, not added.
    void Set(const char* name, const CString& value) {
        auto it = m_at.find(name);
        if (it != m_at.end()) it->second->Value = value;
    }

private:
    std::map<std::string, sInputParam*> m_at;
};

// Empty and unreadable dates both become the zero date, so callers need one test, ToLong() == 0.
Date ReadDate(const CString& text) {
    if (text.IsEmpty()) return Date(0L);
    try {
        return Date(text.GetString(), Date::Format);
    } catch (const DateError&) {
        return Date(0L);
    }
}

// What a row of the table broke, or nothing.
struct TableReading {
    GoalRows rows;
    // total covers the accepted rows, and limited the part of them whose goal is kLimitedGoal.
    Money total, limited;
    CString fault;
};

// Reads the table strictly. A cell that sets a fault makes the callback return false, which ends
// the walk, so the first bad cell is the one reported.
TableReading ReadTable(const CString& text, bool denominated) {
    TableReading t;
    sGoalRow row;
    // Counts the known cells seen since the last Amount. AnCode, Code, Goal, Month and Year make
    // five, and a row reaching Amount with any other count is refused. Unknown cells are not
    // counted.
    int counted = 0;
    const auto walked = orn::tabletext::Walk(text, [&](const std::string& key, const std::string& value) {
        if (key == "AnCode") {
            if (value.empty()) t.fault = "не заполнено значение поля \"Цели расходования\" (AnCode)";
            row.AnCode = std::atol(value.c_str());
        } else if (key == "Code") {
            row.Code = std::atol(value.c_str());
            if (value.empty())
                t.fault = "не заполнено значение поля \"Код отчетного данного\" (Code)";
            else if (row.Code != 2040 && row.Code != 2044 && row.Code != 2050 && row.Code != 2053)
                t.fault = "введено некорректное значение поля \"Код отчетного данного\" (Code)";
        } else if (key == "Goal") {
            if (value.empty()) t.fault = "не заполнено значение поля \"Цели расходования\" (Goal)";
            row.Goal = value.c_str();
        } else if (key == "Month") {
            row.Month = std::atol(value.c_str());
            // Uses the goal read just before, so Goal has to precede Month and Year in the row.
            if (row.Goal.Find(kWageGoal) >= 0 && (row.Month < 1 || row.Month > 12))
                t.fault = "не заполнен или заполнен некорректно период для цели расходования \"Оплата "
                          "труда\" (Month)";
        } else if (key == "Year") {
            row.Year = std::atol(value.c_str());
            if (row.Goal.Find(kWageGoal) >= 0 && row.Year < 2000)
                t.fault = "не заполнен или заполнен некорректно период для цели расходования \"Оплата "
                          "труда\" (Year)";
        } else if (key == "Amount") {
            row.Amount = TableAmount(ReadAmount(value), denominated);
            if (row.Amount <= 0.0)
                t.fault = "не заполнено или задано некорректно значения поля \"Сумма\" (Amount)";
            else if (counted != 5)
                t.fault = kFormatMessage;
            else {
                if (row.Goal == kLimitedGoal) t.limited += row.Amount;
                t.total += row.Amount;
                t.rows.push_back(row);
                counted = 0;
            }
            return t.fault.IsEmpty();
        } else {
            return true;
        }
        ++counted;
        return t.fault.IsEmpty();
    });
    // A cell cut short, or a last row without its "~", is no table to store: the
    // row would be dropped when the table is written back.
    if (t.fault.IsEmpty() && walked == orn::tabletext::WalkResult::BadFormat) t.fault = kFormatMessage;
    return t;
}

// Normalises and checks in one pass. Values written before a later refusal, such as the payment
// sequence, the table and the series, stay changed in the record.
int Check(CLIENT_SQUERY::sQuery& q, CWnd* owner, int* control) {
    orn::plug::WaitCursor wait;
    const sQueryType& type = WithdrawalType();
    const Money baseValue(GetChoiceAnalytic(1518, 1, 0, MainConnection).Price);
    const bool denominated = IsDenomination(MainConnection) == 1;
    Values v(q);

    const CString number = v.Get("Num");
    const auto refuse = [&](const CString& text, int id) {
        if (control) *control = id;
        orn::checkmsg::Show(owner, text);
        return kRefused;
    };
    const auto notSet = [&](const char* name, int id) {
        CString text = orn::checkmsg::ParamNotSet(GetQueryParamCaption(name, type), name, number);
        // Without a document number the message is cut to its first line.
        if (number.IsEmpty()) {
            const int cut = text.Find("\r\n");
            if (cut >= 0) text = text.Left(cut);
        }
        return refuse(text, id);
    };
    const auto tableFault = [&](const CString& fault) {
        CString text;
        text.Format("В параметре \"%s\" (%s) %s.\r\nДокумент № %s.",
                    GetQueryParamCaption("_Table", type).GetString(), "_Table", fault.GetString(),
                    number.GetString());
        return refuse(text, 1005);
    };

    CString sequence = v.Get("OchPlat");
    if (!sequence.IsEmpty()) {
        // Gives two digits: "5" becomes "05", and "22" becomes "022" and then "22" again.
        sequence = ("0" + sequence).Right(2);
        v.Set("OchPlat", sequence);
    }

    // Only the leading digits count, so a number that starts with a letter reads as 0 and is
    // treated as not set.
    if (std::atol(number) == 0) return notSet("Num", 1000);
    if (ReadDate(v.Get("003")).ToLong() == 0) return notSet("003", 1001);
    std::vector<sAnalytic> sequences;
    LoadAnalyticNames(sequences, 900, MainConnection, 1);
    if (!FindAnalytic(sequences, std::atol(sequence))) {
        CString text;
        text.Format(
            "Параметр \"Очередность платежа\" (OchPlat) заполнен неверно.\r\nУказанное значение не найдено в "
            "справочнике 900.\r\nДокумент № %s.",
            number.GetString());
        return refuse(text, 1003);
    }
    const CString tableText = v.Get("_Table");
    if (tableText.IsEmpty()) return notSet("_Table", 1005);
    const TableReading table = ReadTable(tableText, denominated);
    if (!table.fault.IsEmpty()) return tableFault(table.fault);
    // The limit applies to the rows of this goal taken together, which the row dialog can't see.
    // With a base value of 40, rows of 2500 and 1600 pass one by one but their 4100 is refused
    // here.
    if (table.limited > baseValue * 100.0)
        return tableFault("для цели \"Получение наличных для расчетов с юр.лицами, ИП; возмещение расходов "
                          "физ.лиц\"\r\nобщая сумма должна быть меньше 100 БВ");
    CString written;
    // Writing the rows back stores the amounts in their normal form and drops cells the reader did
    // not know.
    RowsToText(table.rows, denominated, written);
    v.Set("_Table", written);

    if (v.Get("FIO").IsEmpty()) return notSet("FIO", 1009);
    if (v.Get("DocType").IsEmpty()) return notSet("DocType", 1027);
    CString series;
    // Characters outside the list are removed, lower-case letters included: "MP-12" becomes
    // "MP12". The test for c is needed because strchr also finds the closing zero.
    for (const char c : std::string(v.Get("DocSeries").GetString()))
        if (c && std::strchr(kSeriesChars, c)) series += c;
    v.Set("DocSeries", series);
    if (v.Get("DocNum").IsEmpty()) return notSet("DocNum", 1012);
    if (v.Get("DocIssue").IsEmpty()) return notSet("DocIssue", 1014);
    if (ReadDate(v.Get("DocDate")).ToLong() == 0) return notSet("DocDate", 1039);

    // Replaces whatever sum the query carried with the total of its rows.
    v.Set("Sum", AmountText(table.total, denominated));
    if (v.Has("SumByWords")) {
        char words[kSumInWordsSize] = {};
        SumInWords(table.total, words, denominated ? 933 : 974, nullptr, 0, MainConnection, 1, 1, "");
        v.Set("SumByWords", words);
    }
    const CString add = v.Get("Add"), sheets = v.Get("Sheet");
    // Without a text, 58 underscores leave a line to fill in by hand. A sheet count of 3 gives "
    // на 3 листах".
    CString enclosure = add.IsEmpty() ? CString('_', 58) : add;
    enclosure += sheets.IsEmpty() ? CString(" на _____ листах") : " на " + sheets + " листах";
    v.Set("AddPr", enclosure);
    // Both values are at least 2, so TextToRows will take the goal codes from the table instead of
    // searching for them by name.
    v.Set("Version", PayrollFundLayout() ? "3" : "2");
    return 1;
}

} // namespace

int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* owner, int* control) {
    if (!query) return kRefused;
    return orn::checkmsg::Guard("CMondrakDlg::CheckQueryInternal", kRefused,
                                [&] { return Check(*query, owner, control); });
}

} // namespace mondrak
