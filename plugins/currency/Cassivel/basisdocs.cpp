/*
 * Turns the list of documents into one text parameter and back, and adds up its sums.
 * FormatBasisDocTable skips empty rows and writes four cells for each other row;
 * ParseBasisDocTable counts cells to find where a row ends, so both must keep the same cell order.
 * Lengths and missing values are judged by IsValid when a row is read, not when it is written.
 */
#include "basisdocs.h"

#include <string>

#include "tabletext.h"

namespace {

const char kTableName[] = "_Table";
const char kBadFormat[] = "Параметр %s имеет неправильный формат.";
const char kBadValue[] = "В параметре %s значение подпараметра %s имеет неверный формат.";
const char kBadRow[] = "Параметр %s не заполнен или имеет не верные параметры.";

// A date of zero becomes an empty cell, which the parser takes for a blank and turns back into
// Date(0L).
CString DateText(const Date& d) {
    if (d.ToLong() == 0) return CString();
    char buffer[32] = {};
    d.ToStr(buffer, sizeof buffer, DATE_DDMMYYYY);
    return buffer;
}

} // namespace

bool sBasisDocRow::IsEmpty() const {
    return Name.IsEmpty() && Number.IsEmpty() && DocDate.ToLong() == 0 && Sum.ToDouble() == 0;
}

bool sBasisDocRow::IsValid() const {
    if (IsEmpty()) return true;
    // A partly filled row fails: a name and number without a date or sum is not valid.
    return !Name.IsEmpty() && !Number.IsEmpty() && DocDate.ToLong() != 0 && Sum.ToDouble() != 0 &&
           Name.GetLength() <= 30 && Number.GetLength() <= 70;
}

void sBasisDocRow::Clear() {
    Name.Empty();
    Number.Empty();
    DocDate = Date(0L);
    Sum = Money(0.0);
}

int FormatBasisDocTable(const std::vector<sBasisDocRow>& rows, CString& text, CString* error) {
    using orn::tabletext::AppendCell;
    text.Empty();
    for (const sBasisDocRow& r : rows) {
        if (r.IsEmpty()) continue;
        CString sum;
        sum.Format("%.2lf", r.Sum.ToDouble());
        if (!AppendCell(text, "DocName", r.Name) || !AppendCell(text, "DocNum", r.Number) ||
            !AppendCell(text, "DocDate", DateText(r.DocDate)) || !AppendCell(text, "DocSumm", sum)) {
            if (error) error->Format("Значения в списке документов не могут содержать символ '~'.");
            // Clears the rows already written, so that a caller never gets a partial table.
            text.Empty();
            return 0;
        }
    }
    return 1;
}

int ParseBasisDocTable(const char* text, std::vector<sBasisDocRow>& rows, CString& error) {
    static const char* const kOrder[] = {"DocName", "DocNum", "DocDate", "DocSumm"};
    // Runs from 0 to 3 and returns to 0 after the fourth cell, which keeps kOrder[next] in range.
    int next = 0; // the cell expected next
    sBasisDocRow row;
    // The key is passed even when the format has a single %s; the extra argument is then ignored.
    auto fail = [&](const char* format, const char* key = nullptr) {
        error.Format(format, kTableName, key);
        return false;
    };
    const auto result = orn::tabletext::Walk(
        text,
        [&](const std::string& key, const std::string& value) {
            if (key == "DocName") {
                if (next != 0) return fail(kBadFormat);
                row = sBasisDocRow();
                row.Name = value.c_str();
            } else if (key == "DocNum" || key == "DocDate" || key == "DocSumm") {
                // After DocName next is 1, so DocDate in second place is compared with "DocNum"
                // and refused.
                if (key != kOrder[next]) return fail(kBadFormat);
                if (key == "DocNum") {
                    row.Number = value.c_str();
                } else if (key == "DocDate") {
                    // The grid's blank (spaces and dots) is no date; any other
                    // text that reads as none (no digits) is in the wrong format.
                    const bool blank = value.find_first_not_of(" .") == std::string::npos;
                    try {
                        row.DocDate = blank ? Date(0L) : Date(value.c_str(), DATE_DDMMYYYY);
                    } catch (...) {
                        return fail(kBadValue, key.c_str());
                    }
                    if (!blank && row.DocDate.ToLong() == 0) return fail(kBadValue, key.c_str());
                } else {
                    try {
                        row.Sum = Money(value.c_str());
                    } catch (...) {
                        return fail(kBadValue, key.c_str());
                    }
                }
            } else if (next == 0) {
                // Another key counts as the cell expected, here the row's first.
                row = sBasisDocRow();
            }
            // Unknown keys are counted too. One standing in for DocDate leaves the date at zero,
            // and a row with other values then fails IsValid.
            if (++next == 4) {
                if (!row.IsValid()) return fail(kBadRow);
                rows.push_back(row);
                next = 0;
            }
            return true;
        },
        true);
    // A refusal inside the callback has already filled error; only malformed text needs its
    // message here.
    if (result == orn::tabletext::WalkResult::BadFormat) {
        error.Format(kBadFormat, kTableName);
        return 0;
    }
    return result == orn::tabletext::WalkResult::Done ? 1 : 0;
}

Money SumBasisDocs(const std::vector<sBasisDocRow>& rows) {
    Money sum;
    for (const sBasisDocRow& r : rows)
        sum += r.Sum.ToDouble();
    return sum;
}
