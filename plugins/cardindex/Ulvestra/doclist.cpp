#include "doclist.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/tabletext.h"
#include "pluginlib/textfuncs.h"

namespace ulvestra {

namespace {

CString DateText(const Date& d) {
    char text[32] = {};
    d.ToStr(text, sizeof text, DATE_DDMMYYYY);
    return text;
}

// Takes one cell into the row; answers false when its value does not read.
bool TakeCell(sDocRow& row, const std::string& key, const std::string& value) {
    try {
        if (key == "DocName") {
            row.Name = value.c_str();
        } else if (key == "DocNum") {
            row.Number = value.c_str();
        } else if (key == "DocDate") {
            row.DocDate = Date(0L);
            if (!value.empty()) row.DocDate = value.c_str();
        } else if (key == "DocSum") {
            row.Sum = Money(value.c_str());
        } else if (key == "DocSumPr") {
            row.SumInWords = value.c_str();
        }
    } catch (const DateError&) {
        return false;
    } catch (const MoneyError&) {
        return false;
    }
    return true;
}

// Calls cell(key, value) for each piece of the text between "~" that holds
// an "=" (split at the first); a piece without one is no cell. The callback
// answers false to stop.
template <class F> void ForEachCell(const char* text, F cell) {
    const std::string s = text ? text : "";
    size_t start = 0;
    for (;;) {
        size_t end = s.find('~', start);
        if (end == std::string::npos) end = s.size();
        const std::string piece = s.substr(start, end - start);
        const size_t eq = piece.find('=');
        if (eq != std::string::npos && !cell(piece.substr(0, eq), piece.substr(eq + 1))) return;
        if (end >= s.size()) return;
        start = end + 1;
    }
}

} // namespace

bool IsZeroAmount(const Money& m) {
    char a[64], b[64];
    std::snprintf(a, sizeof a, "%030.2f", m.ToDouble());
    std::snprintf(b, sizeof b, "%030.2f", 0.0);
    return std::strcmp(a, b) == 0;
}

bool CanKeep(const CString& text) {
    return orn::tabletext::CanHold(text);
}

bool RowComplete(sDocRow& row) {
    row.Name.TrimLeft();
    row.Number.TrimLeft();
    // An amount below zero is no amount either (its words would read as a positive one).
    return !row.Name.IsEmpty() && !row.Number.IsEmpty() && row.DocDate - Date(0L) != 0 &&
           !IsZeroAmount(row.Sum) && row.Sum.ToDouble() > 0;
}

bool ParseTable(const char* text, std::vector<sDocRow>& rows) {
    rows.clear();
    sDocRow row;
    bool ok = true;
    ForEachCell(text, [&](const std::string& key, const std::string& value) {
        if (!TakeCell(row, key, value)) return ok = false;
        if (key == "DocSumPr") {
            rows.push_back(row);
            row = sDocRow();
        }
        return true;
    });
    return ok;
}

CString BuildTable(std::vector<sDocRow>& rows) {
    CString text;
    int n = 0;
    for (sDocRow& row : rows) {
        char words[kSumInWordsSize] = {};
        SumInWords(row.Sum, words, 0, nullptr, 0, MainConnection, 0, 0, nullptr);
        row.SumInWords = words;
        CString cell;
        cell.Format("Npp=%d~DocName=%s~DocNum=%s~DocDate=%s~DocSum=%.2f~DocSumPr=%s~", ++n,
                    row.Name.GetString(), row.Number.GetString(), DateText(row.DocDate).GetString(),
                    row.Sum.ToDouble(), row.SumInWords.GetString());
        text += cell;
    }
    return text;
}

std::vector<TableRowCheck> CheckTable(const char* text) {
    std::vector<TableRowCheck> out;
    sDocRow row;
    TableRowCheck current;
    bool readable = true;
    ForEachCell(text, [&](const std::string& key, const std::string& value) {
        current.items += (key + "=" + value + "~").c_str();
        if (!TakeCell(row, key, value)) readable = false;
        if (key == "DocSumPr") {
            current.complete = readable && RowComplete(row);
            out.push_back(current);
            current = TableRowCheck();
            row = sDocRow();
            readable = true;
        }
        return true;
    });
    return out;
}

} // namespace ulvestra
