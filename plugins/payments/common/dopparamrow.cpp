/*
 * Turns deal passport rows into one table text, reads that text back and makes a readable line of
 * the rows. WriteTable and ReadTable must agree on the five cell names and on SumPP coming last,
 * because ReadTable stores a row when it meets that cell. WriteTable hands over its text only on
 * success, whereas ReadTable fills the caller's vector directly and empties it on failure.
 */
#include "dopparamrow.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pluginlib/tabletext.h"

sDopParamRow::sDopParamRow() {
    DatePP.ResetZero();
}

bool sDopParamRow::operator==(const sDopParamRow& other) const {
    if (DatePP != other.DatePP) return false;
    if (NumPP1 != other.NumPP1 || NumPP2 != other.NumPP2 || NumPP3 != other.NumPP3) return false;
    char a[64], b[64];
    std::snprintf(a, sizeof a, "%030.2f", SumPP.ToDouble());
    std::snprintf(b, sizeof b, "%030.2f", other.SumPP.ToDouble());
    return std::string(a) == b;
}

namespace dopparam {
namespace {

const char kBadDate[] = "Неверный формат даты в списке дат и номеров паспорта сделки (_Table)\n";
const char kBadSum[] = "Неверный формат суммы в списке дат и номеров паспорта сделки (_Table): ";
const char kBadText[] = "Неверный формат списка дат и номеров паспорта сделки (_Table)";

// ReadDate counts on the fixed character places of this layout, so the two must change together.
CString DateText(const Date& d) {
    char text[Date::StrSize] = {};
    d.ToStr(text, DATE_DDMMYYYY);
    return text;
}

// Two or four decimal digits at a place of the value, or -1.
long DigitsAt(const std::string& value, size_t from, size_t count) {
    // Tested first so that the loop can't index past the end.
    if (value.size() < from + count) return -1;
    long n = 0;
    for (size_t i = from; i < from + count; ++i) {
        // The cast matters for bytes above 127, which are negative where char is signed and not
        // valid for isdigit.
        if (!std::isdigit(static_cast<unsigned char>(value[i]))) return -1;
        n = n * 10 + (value[i] - '0');
    }
    return n;
}

// Day in characters 1-2, month in 4-5, year in 7-10, whatever separates them.
bool ReadDate(const std::string& value, Date& date) {
    if (value.empty()) {
        date.ResetZero();
        return true;
    }
    const long day = DigitsAt(value, 0, 2), month = DigitsAt(value, 3, 2), year = DigitsAt(value, 6, 4);
    // A part that isn't all digits arrives as -1 and fails the lower bounds. The size test refuses
    // trailing text, as in "01.02.20245".
    if (value.size() != 10 || day < 1 || month < 1 || month > 12 || year < 1900) return false;
    try {
        date = Date(static_cast<unsigned char>(day), static_cast<unsigned char>(month), year);
    } catch (const DateError&) {
        return false;
    }
    // The date must give back the same three parts, so 31.02 can't pass as some other day.
    return date.GetDay() == day && date.GetMonth() == month && date.GetYear() == year;
}

bool ReadSum(const std::string& value, Money& sum) {
    // Unlike a date, an amount may not be empty.
    if (value.empty()) return false;
    try {
        sum = Money(value.c_str());
    } catch (const MoneyError&) {
        return false;
    }
    return true;
}

} // namespace

bool WriteTable(const std::vector<sDopParamRow>& rows, CString& text, CString& error) {
    CString out;
    for (const sDopParamRow& row : rows) {
        if (row.State == sDopParamRow::Deleted) continue;
        char sum[Money::StrSize] = {};
        row.SumPP.ToStr(sum);
        // The chain stops at the first refused cell and leaves out partly filled, which is why
        // text is assigned only after the loop.
        if (!orn::tabletext::AppendCell(out, "DatePP", DateText(row.DatePP)) ||
            !orn::tabletext::AppendCell(out, "NumPP1", row.NumPP1) ||
            !orn::tabletext::AppendCell(out, "NumPP2", row.NumPP2) ||
            !orn::tabletext::AppendCell(out, "NumPP3", row.NumPP3) ||
            !orn::tabletext::AppendCell(out, "SumPP", sum)) {
            error = "Номер паспорта сделки не может содержать символ \"~\".";
            return false;
        }
    }
    text = out;
    return true;
}

bool ReadTable(const char* text, std::vector<sDopParamRow>& rows, CString& error) {
    rows.clear();
    std::string plain;
    for (const char* p = text ? text : ""; *p; ++p)
        if (*p != '\r' && *p != '\n') plain += *p;
    // One object is filled for row after row, relying on each row to bring all five cells, as
    // WriteTable writes them.
    sDopParamRow current;
    CString fault;
    const auto result = orn::tabletext::Walk(plain.c_str(), [&](const std::string& key, const std::string& value) {
        if (key == "DatePP") {
            // The comma expression stores the message and yields false, so the specific text is
            // reported after the walk instead of kBadText.
            if (!ReadDate(value, current.DatePP)) return fault = kBadDate, false;
        } else if (key == "NumPP1") {
            current.NumPP1 = value.c_str();
        } else if (key == "NumPP2") {
            current.NumPP2 = value.c_str();
        } else if (key == "NumPP3") {
            current.NumPP3 = value.c_str();
        } else if (key == "SumPP") {
            if (!ReadSum(value, current.SumPP)) return fault = CString(kBadSum) + value.c_str(), false;
            rows.push_back(current);
        }
        return true;
    });
    if (result == orn::tabletext::WalkResult::Done) return true;
    rows.clear();
    error = result == orn::tabletext::WalkResult::Stopped ? fault : CString(kBadText);
    return false;
}

CString ReadableList(const std::vector<sDopParamRow>& rows) {
    CString out;
    for (const sDopParamRow& row : rows) {
        if (row.State == sDopParamRow::Deleted) continue;
        if (!out.IsEmpty()) out += "; ";
        // With NumPP1 "12" and NumPP2 "7" the date is followed by " N 12/7"; NumPP3 and the amount
        // are not shown.
        out += DateText(row.DatePP) + " N " + row.NumPP1 + "/" + row.NumPP2;
    }
    return out;
}

} // namespace dopparam
