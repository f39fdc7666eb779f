/*
 * Converts a register of claims between its text forms and its records. LoadReestrData fetches the
 * answer lines, and ReadRegisterLines sorts them into the register's own fields and a list of
 * claims, which FormatClaimTable writes out as one text with "~" after each field.
 * MakeVectorFromStr reads that text back, so its key table and the format string must agree in
 * names and order. The two readers differ in strictness: an unreadable date or sum in an answer
 * line is logged and reading goes on, while in the table text it ends the parsing.
 */
#include "register.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"

namespace rastowe {

namespace {

// The index plus one is the number of the month. The comparison is exact, so the letter case
// matters.
const char* const kMonths[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                               "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

// The index of a key is both its required place within a claim and its case number in
// MakeVectorFromStr. The first key opens a claim and the last, tIDATE, completes it.
const char* const kTableKeys[] = {"tPP",   "tNAME", "tUNP",  "tCNUM", "tCDATE", "tITYPE",
                                  "tISER", "tINUM", "tISUM", "tICOM", "tIDATE"};

// The size comes from the array itself, so longer text is cut and still terminated: DocKind with
// its 4 bytes keeps 3.
template <size_t N> void Put(char (&field)[N], const CString& value) {
    std::snprintf(field, N, "%s", value.GetString());
}

void Warn(const char* place, const char* text) {
    CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), place, text);
}

// The text must be in the current Date::GetFormat(). On failure the date is set to zero, which
// DateText writes as empty text, so no earlier value survives.
bool ReadDate(const CString& text, Date& date) {
    try {
        date = Date(text.GetString(), Date::GetFormat());
        return true;
    } catch (...) {
        date = Date(0L);
        return false;
    }
}

bool ReadMoney(const CString& text, Money& value) {
    try {
        value = Money(text.GetString());
        return true;
    } catch (...) {
        value = Money();
        return false;
    }
}

// Writes with the same Date::GetFormat() that ReadDate uses, so a table text has to be read under
// the format it was written in.
CString DateText(const Date& date) {
    char text[32] = {};
    if (date.ToLong() != 0) date.ToStr(text, sizeof text, Date::GetFormat());
    return text;
}

} // namespace

bool ParseRegisterDate(const char* text, Date& date) {
    int day = 0, year = 0;
    char month[64] = {};
    // "05 марта 2017" gives 5, "марта" and 2017; the skipped separators do not count towards the
    // 3. The first separator may be any one character, but the one after the month must be white
    // space, since %63s reads up to it. The width leaves room for the terminator.
    if (!text || std::sscanf(text, "%d%*1c%63s%*1c%d", &day, month, &year) != 3) return false;
    int number = 0;
    for (int i = 0; i < 12; ++i)
        if (std::strcmp(month, kMonths[i]) == 0) number = i + 1;
    if (number == 0) return false;
    char dotted[32] = {};
    // The example becomes "05.03.2017", so the conversion does not depend on the current date
    // format.
    std::snprintf(dotted, sizeof dotted, "%02d.%02d.%d", day, number, year);
    try {
        date = Date(dotted, DATE_DDMMYYYY);
        return date.ToLong() != 0;
    } catch (...) {
        return false;
    }
}

// A claim is opened by tPP and stored by tICOM; the fields between them may come in any order.
// Claim lines outside an open claim are ignored, so tIDATE counts only before tICOM, and a claim
// without tICOM is not stored. Register fields for which no line comes keep the value they had in
// the output.
void ReadRegisterLines(const std::vector<CString>& lines, sFactoringRegister& out) {
    std::vector<sRegisterClaim> claims;
    bool open = false;
    sRegisterClaim claim;
    const char* const place = "CReestrSelDlg::LoadReestrData";
    for (const CString& line : lines) {
        // The split is at the first "=", so the value may contain further ones. A line without it
        // is a name with an empty value.
        const int eq = line.Find('=');
        const CString name = eq < 0 ? line : line.Left(eq);
        const CString value = eq < 0 ? CString() : line.Mid(eq + 1);
        if (name == "003") {
            if (!ParseRegisterDate(value, out.RegisterDate)) {
                // A failed parse may leave the output untouched, so a date from before is cleared
                // here.
                out.RegisterDate = Date(0L);
                Warn(place, "Ошибка при преобразовании параметра в тип Date");
            }
        } else if (name == "Num")
            out.Number = value;
        else if (name == "Count")
            out.Count = std::strtol(value.GetString(), nullptr, 10);
        else if (name == "FactDate") {
            if (!ReadDate(value, out.ContractDate))
                Warn(place, "Ошибка при преобразовании параметра в тип Date");
        } else if (name == "FactNum")
            out.ContractNumber = value;
        else if (name == "KredName")
            out.CreditorName = value;
        else if (name == "KredUNN")
            out.CreditorUnp = value;
        else if (name == "ItogSumm") {
            if (!ReadMoney(value, out.Total)) Warn(place, "Ошибка при преобразовании параметра в тип Money");
        } else if (name == "ItogSummPr")
            out.TotalText = value;
        else if (name == "ReestrID")
            out.ReestrID = std::strtol(value.GetString(), nullptr, 10);
        else if (name == "KeySign")
            out.KeySign = value;
        else if (name == "tPP") {
            // Starting from an empty claim keeps the fields of the previous one from showing
            // through where a line is absent.
            claim = sRegisterClaim();
            claim.Position = static_cast<int>(std::strtol(value.GetString(), nullptr, 10));
            open = true;
        } else if (open) {
            if (name == "tNAME")
                Put(claim.Name, value);
            else if (name == "tUNP")
                Put(claim.Unp, value);
            else if (name == "tCNUM")
                Put(claim.ContractNum, value);
            else if (name == "tCDATE") {
                if (!ReadDate(value, claim.ContractDate))
                    Warn(place, "Ошибка при преобразовании параметра в тип Date");
            } else if (name == "tITYPE")
                Put(claim.DocKind, value);
            else if (name == "tISER")
                Put(claim.DocSeries, value);
            else if (name == "tINUM")
                Put(claim.DocNum, value);
            else if (name == "tISUM") {
                if (!ReadMoney(value, claim.DocSum))
                    Warn(place, "Ошибка при преобразовании параметра в тип Money");
            } else if (name == "tIDATE") {
                if (!ReadDate(value, claim.DocDate))
                    Warn(place, "Ошибка при преобразовании параметра в тип Date");
            } else if (name == "tICOM") {
                Put(claim.Comment, value);
                claims.push_back(claim);
                open = false;
            }
        }
    }
    // The table text is replaced in every case; without claims it becomes empty.
    FormatClaimTable(claims, out.Table);
}

long LoadReestrData(long queryId, sFactoringRegister& out) {
    std::vector<CString> lines;
    MarvoSql& sql = *MainConnection;
    // The parameter is passed by address, so it needs a variable that lasts until the command has
    // been sent.
    long id = queryId;
    sql.SetProcCmd("OrnQueryAnswerList");
    sql.SetParam("ID", &id);
    char text[254] = {};
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            // One byte less than the buffer is bound, so its last byte stays zero and the text is
            // terminated.
            sql.Bind(text, 253);
            while (sql.Fetch())
                lines.emplace_back(text);
        }
    // Read only after the loop has taken all results. A result other than 1 is shown to the user,
    // yet the lines received are still parsed, so the caller has to test the returned value.
    const long rc = sql.GetReturnValue();
    if (rc != 1) ShowError(rc);
    out.QueryID = queryId;
    ReadRegisterLines(lines, out);
    return rc;
}

// The stored Position is not used: claims at positions 5 and 7 are written as tPP=1 and tPP=2.
void FormatClaimTable(std::vector<sRegisterClaim> claims, CString& out) {
    out.Empty();
    int position = 0;
    for (sRegisterClaim& c : claims) {
        CString row;
        // The "~" after the last field is needed too, because the parser looks for one at the end
        // of each item.
        row.Format(
            "tPP=%d~tNAME=%s~tUNP=%s~tCNUM=%s~tCDATE=%s~tITYPE=%s~tISER=%s~tINUM=%s~tISUM=%.2f~tICOM=%s~"
            "tIDATE=%s~",
            ++position, c.Name, c.Unp, c.ContractNum, DateText(c.ContractDate).GetString(), c.DocKind,
            c.DocSeries, c.DocNum, c.DocSum.ToDouble(), c.Comment, DateText(c.DocDate).GetString());
        out += row;
    }
}

// Claims are appended without clearing the list, which is left to the caller, as Fill does. An
// empty text is valid and adds nothing.
int MakeVectorFromStr(const CString& text, std::vector<sRegisterClaim>& claims, CString& error) {
    const char* const place = "CReestrGrid::MakeVectorFromStr";
    auto fail = [&]() {
        error.Format("Параметр \"%s\" (%s) - содержит неверную форматную строку.", "Реестр требований",
                     "_Table");
        return 0;
    };
    sRegisterClaim claim;
    size_t expected = 0; // the index of the next key of the claim
    int at = 0;
    while (at < text.GetLength()) {
        const int end = text.Find('~', at);
        if (end < 0) return fail();
        const CString item = text.Mid(at, end - at);
        at = end + 1;
        const int eq = item.Find('=');
        // An item without "=" is accepted only at the very end of the text; anywhere else it is a
        // format error.
        if (eq < 0) {
            if (at >= text.GetLength()) break;
            return fail();
        }
        const CString key = item.Left(eq);
        CString value = item.Mid(eq + 1);
        value.TrimLeft();
        size_t index = std::size(kTableKeys);
        for (size_t i = 0; i < std::size(kTableKeys); ++i)
            if (key == kTableKeys[i]) index = i;
        // An unknown key is skipped and does not move the expected index, so extra fields may
        // stand between the known ones.
        if (index == std::size(kTableKeys)) continue;
        // A known key that is absent, repeated or out of order fails here: after tPP only tNAME,
        // index 1, is accepted.
        if (index != expected) return fail();
        switch (index) {
        case 0:
            claim = sRegisterClaim();
            claim.Position = static_cast<int>(std::strtol(value.GetString(), nullptr, 10));
            break;
        case 1:
            Put(claim.Name, value);
            break;
        case 2:
            Put(claim.Unp, value);
            break;
        case 3:
            Put(claim.ContractNum, value);
            break;
        case 4:
            // An empty date is valid, since that is how FormatClaimTable writes a missing one. A
            // sum has no such exception, because it is written as a number in every case.
            if (!value.IsEmpty() && !ReadDate(value, claim.ContractDate)) {
                Warn(place, "Ошибка при преобразовании параметра в тип Date");
                return fail();
            }
            break;
        case 5:
            Put(claim.DocKind, value);
            break;
        case 6:
            Put(claim.DocSeries, value);
            break;
        case 7:
            Put(claim.DocNum, value);
            break;
        case 8:
            if (!ReadMoney(value, claim.DocSum)) {
                Warn(place, "Ошибка при преобразовании параметра в тип Money");
                return fail();
            }
            break;
        case 9:
            Put(claim.Comment, value);
            break;
        case 10:
            if (!value.IsEmpty() && !ReadDate(value, claim.DocDate)) {
                Warn(place, "Ошибка при преобразовании параметра в тип Date");
                return fail();
            }
            // The claim joins the list only with its last key, so one broken off earlier is left
            // out.
            claims.push_back(claim);
            break;
        }
        // After tIDATE, (10 + 1) % 11 = 0, so the next known key must be the tPP of a new claim.
        expected = (index + 1) % std::size(kTableKeys);
    }
    return 1;
}

} // namespace rastowe
