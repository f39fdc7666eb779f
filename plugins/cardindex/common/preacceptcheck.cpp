/*
 * Turns recipient rows into "~"-separated text and back, and checks a pre-acceptance query.
 * CheckPreAccept runs its body under a guard; the body first gathers the parameters in one pass,
 * whatever their order, then refuses at the first missing or bad one. The table goes through
 * PreAcceptTableReader, a small state machine that shows its own refusals. The request text and
 * bank fields are filled in only after the table has been accepted, while "Srok" is already
 * normalised in the first pass. ReadRecipientTable is the lenient counterpart and reports nothing.
 */
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

#include "acceptguard.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/stdlog.h"
#include "platform/win/codepage.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "pluginlib/waitcursor.h"
#include "preaccept.h"
#include "preacceptstrings.h"

using CLIENT_SQUERY::sQuery;

namespace cardindex {

sVerizazRow::sVerizazRow() {
    ContractDate.ResetZeroTime();
}

namespace {

constexpr const char* kPreAcceptPlace = "CVerizazDialog::CheckQueryInternal";

CString PreAcceptDateText(const Date& date) {
    char text[Date::StrSize] = {};
    date.ToStr(text, sizeof text, Date::GetFormat());
    return text;
}

} // namespace

// Cells are written in the order the strict reader demands. A row with charges 1 and no other
// information ends in "Rashod1=1~Expense1=~"; the last cell stays even when empty, because both
// readers store a row only on reaching it.
CString BuildRecipientTable(const std::vector<sVerizazRow>& rows) {
    CString table;
    for (size_t i = 0; i < rows.size(); ++i) {
        const sVerizazRow& r = rows[i];
        CString charges;
        if (r.Charges != 0) charges.Format("%ld", r.Charges);
        table.AppendFormat("Npp1=%zu~Name1=%s~Num1=%s~Date1=%s~Rashod1=%s~Expense1=%s~", i + 1,
                           r.Name.GetString(), r.Number.GetString(),
                           PreAcceptDateText(r.ContractDate).GetString(), charges.GetString(),
                           r.Expense.GetString());
    }
    return table;
}

// Collects the cells into one row, in whatever order they come. "Npp1" and unknown keys are
// ignored, and missing cells keep the defaults of sVerizazRow.
std::vector<sVerizazRow> ReadRecipientTable(const CString& text) {
    std::vector<sVerizazRow> rows;
    sVerizazRow row;
    const std::string all = text.GetString();
    size_t from = 0;
    while (from < all.size()) {
        size_t end = all.find('~', from);
        if (end == std::string::npos) end = all.size();
        const std::string piece = all.substr(from, end - from);
        from = end + 1;
        const size_t eq = piece.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = piece.substr(0, eq);
        const std::string value = piece.substr(eq + 1);
        if (key == "Name1") {
            row.Name = value.c_str();
        } else if (key == "Num1") {
            row.Number = value.c_str();
        } else if (key == "Date1") {
            try {
                row.ContractDate = Date(value.c_str(), Date::GetFormat());
            } catch (...) {
                // A date that cannot be parsed becomes the zero date, so the rest of the table
                // still loads.
                row.ContractDate = Date(0L);
            }
        } else if (key == "Rashod1") {
            const long code = std::atol(value.c_str());
            // Examples: "2" gives 2, "7" and "-1" give 3, and text without a leading number gives
            // 0 through atol.
            row.Charges = code == 0 ? 0 : code == 1 || code == 2 ? code : 3;
        } else if (key == "Expense1") {
            row.Expense = value.c_str();
            rows.push_back(row);
            row = sVerizazRow();
        }
    }
    return rows;
}

// The returned reference stays good, since entries of a std::map do not move and none is erased
// here. Empty Params mean not loaded yet, so a load that brought no parameters is tried again on
// the next call.
sQueryType& PreAcceptType(long queryType) {
    static std::map<long, sQueryType> records;
    sQueryType& type = records[queryType];
    if (type.Params.empty()) {
        type.QueryType = queryType;
        type.Load(MainConnection);
        type.QueryType = queryType;
        type.LoadParams(0, MainConnection, 1);
    }
    return type;
}

namespace {

CString PreAcceptText(UINT id, const char* fallback) {
    CString text;
    return text.LoadString(id) && !text.IsEmpty() ? text : CString(fallback);
}

// The strict reading of the table, row by row.
class PreAcceptTableReader {
public:
    PreAcceptTableReader(const sQueryType& type, const CString& number, int bankNo, CWnd* parent)
        : m_type(type), m_number(number), m_bankNo(bankNo), m_parent(parent) {}

    // 1 read; otherwise the refusal was shown.
    int Read(const CString& text) {
        const std::string all = text.GetString();
        size_t from = 0;
        while (from < all.size()) {
            const size_t end = all.find('~', from);
            if (end == std::string::npos) return FormatError();
            const std::string piece = all.substr(from, end - from);
            from = end + 1;
            const size_t eq = piece.find('=');
            if (eq == std::string::npos) {
                // A piece without "=" passes only as the very end of the text: the doubled "~" in
                // "Expense1=~~" is accepted, the same piece before another cell is not.
                if (from >= all.size()) break;
                return FormatError();
            }
            const std::string key = piece.substr(0, eq);
            std::string value = piece.substr(eq + 1);
            // Drops leading blanks only: " A " becomes "A ". For an all-blank value the search
            // gives npos and everything is erased, so it counts as empty in Take.
            value.erase(0, value.find_first_not_of(" \t\r\n"));
            if (value.find_first_not_of(" \t\r\n") == std::string::npos) value.clear();
            if (int rc = Take(key, value); rc != 1) return rc;
        }
        return 1;
    }

    std::vector<sVerizazRow> rows;
    // Tells the caller to rebuild "_Table" from rows, after a name was put in capitals or charges
    // were confirmed.
    bool rewrite = false;

private:
    // Advances the row's state by one cell. Each known key is accepted only at its own place,
    // while an unknown key is ignored and leaves the state as it was.
    int Take(const std::string& key, const std::string& value) {
        if (key == "Npp1") {
            if (m_open) return FormatError();
            if (value.empty()) return Empty("№ п/п", "Npp1");
            ++m_count;
            // Rows must be numbered 1, 2, 3 without gaps. The digit test refuses what atol would
            // let through, such as "2x" in the second row.
            if (std::atol(value.c_str()) != m_count ||
                value.find_first_not_of("0123456789") != std::string::npos) {
                CString text;
                text.Format(PreAcceptText(5, kPreAcceptText5), m_number.GetString());
                orn::checkmsg::Show(m_parent, text);
                return -11;
            }
            m_open = true;
            m_row = sVerizazRow();
            m_pos = 1;
        } else if (key == "Name1") {
            if (m_pos != 1) return FormatError();
            if (value.empty()) return Empty("Наименование клиента", "Name1");
            CString name = value.c_str();
            if (m_bankNo == 13) {
                // For this bank names are kept in upper case. A name already in capitals does not
                // cause a rewrite.
                CString upper = name;
                for (int i = 0; i < upper.GetLength(); ++i)
                    upper.SetAt(i, Cp1251ToUpper(upper[i]));
                if (upper != name) rewrite = true;
                name = upper;
            }
            m_row.Name = name;
            m_pos = 2;
        } else if (key == "Num1") {
            if (m_pos != 2) return FormatError();
            if (value.empty()) return Empty("Номер договора", "Num1");
            m_row.Number = value.c_str();
            m_pos = 3;
        } else if (key == "Date1") {
            if (m_pos != 3) return FormatError();
            if (value.empty()) return Empty("Дата договора", "Date1");
            try {
                m_row.ContractDate = Date(value.c_str(), Date::GetFormat());
            } catch (...) {
                CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), kPreAcceptPlace,
                                    "Ошибка при преобразовании параметра в тип Date");
                return FormatError();
            }
            m_pos = 4;
        } else if (key == "Rashod1") {
            if (m_pos != 4) return FormatError();
            const long code = std::atol(value.c_str());
            if (code != 0) {
                m_row.Charges = code >= 1 && code <= 3 ? code : 1;
            } else if (m_bankNo == 7 || m_bankNo == 13) {
                // Banks 7 and 13 do not take missing charges silently: Yes sets code 1 and marks
                // the table for rewriting, any other answer refuses the table. Elsewhere 0 stays.
                CString question;
                question.Format(PreAcceptText(6, kPreAcceptText6), m_row.Name.GetString(),
                                m_number.GetString());
                if (::MessageBox(m_parent ? m_parent->GetSafeHwnd() : nullptr, question, "Вопрос",
                                 MB_YESNO | MB_ICONWARNING) != IDYES)
                    return FormatError();
                m_row.Charges = 1;
                rewrite = true;
            } else {
                m_row.Charges = 0;
            }
            m_pos = 5;
        } else if (key == "Expense1") {
            if (m_pos != 5 || !m_open) return FormatError();
            m_row.Expense = value.c_str();
            rows.push_back(m_row);
            // Only now may another "Npp1" open a row; position 0 refuses any other known cell
            // until then.
            m_open = false;
            m_pos = 0;
        }
        return 1;
    }

    int FormatError() {
        CString text;
        text.Format(PreAcceptText(3, kPreAcceptText3), Caption().GetString(), "_Table", m_number.GetString());
        orn::checkmsg::Show(m_parent, text);
        return -11;
    }
    int Empty(const char* caption, const char* key) {
        CString text;
        text.Format(PreAcceptText(4, kPreAcceptText4), Caption().GetString(), "_Table", caption, key,
                    m_number.GetString());
        orn::checkmsg::Show(m_parent, text);
        return -11;
    }
    CString Caption() const { return GetQueryParamCaption("_Table", m_type); }

    const sQueryType& m_type;
    CString m_number;
    int m_bankNo;
    CWnd* m_parent;
    bool m_open = false;
    // The cell awaited in the open row: 1 "Name1", 2 "Num1", 3 "Date1", 4 "Rashod1", 5 "Expense1";
    // 0 between rows.
    int m_pos = 0;
    long m_count = 0;
    sVerizazRow m_row;
};

long CheckPreAcceptBody(const sPreAcceptKind& kind, sQuery& query, CWnd* parent, int* controlId,
                        long marker) {
    orn::plug::WaitCursor wait;
    const sQueryType& type = PreAcceptType(kind.queryType);
    const int bankNo = GetBankNoByName(GetPassport()->NameFirma);
    CString number, table;
    Date date(0L);
    long currency = 0, term = 0;
    bool badTerm = false;
    // Pointers into InputParams, filled in the loop and written through after the checks; no
    // parameter may be added or removed in between.
    sInputParam *paragraf = nullptr, *mfo = nullptr, *bic = nullptr, *version = nullptr,
                *tableParam = nullptr;
    for (sInputParam& p : query.InputParams) {
        const std::string name = p.Name;
        if (name == "Num") {
            number = p.Value;
        } else if (name == "003") {
            if (!CString(p.Value).Trim().IsEmpty()) date = Date(p.Value.GetString(), Date::GetFormat());
        } else if (name == "Srok") {
            // The term the user chose: on the day of receipt (0, also an
            // empty value) or on the 2nd to the 4th day of the payment term.
            const CString value = CString(p.Value).Trim();
            char* end = nullptr;
            term = value.IsEmpty() ? 0 : std::strtol(value.GetString(), &end, 10);
            // "3" passes; "1", "5" and "3x" are bad. end is set only for a non-empty value, hence
            // the emptiness test before it is dereferenced.
            badTerm = !value.IsEmpty() && (*end != '\0' || (term != 0 && (term < 2 || term > 4)));
            // An empty term is stored as "0" and "03" as "3"; a bad one is left as it was entered.
            if (!badTerm) p.Value.Format("%ld", term);
        } else if (name == "Paragraf") {
            paragraf = &p;
        } else if (name == "_Table") {
            table = p.Value;
            tableParam = &p;
        } else if (kind.currency && name == "Val") {
            if (!p.Value.IsEmpty()) currency = std::atol(p.Value.GetString());
        } else if (!kind.currency && name == "MFO1") {
            mfo = &p;
        } else if (!kind.currency && name == "BIC") {
            bic = &p;
        } else if (!kind.currency && name == "Version") {
            version = &p;
        }
    }
    // Captures number by reference for its message, so it is called only after the loop has looked
    // for "Num".
    auto notSet = [&](const char* name, int control) {
        orn::checkmsg::Show(parent,
                            orn::checkmsg::ParamNotSet(GetQueryParamCaption(name, type), name, number));
        if (controlId) *controlId = control;
        return -11L;
    };
    if (number.Trim().IsEmpty()) return notSet("Num", IDC_PA_NUMBER);
    if (date.ToLong() == 0) return notSet("003", IDC_PA_DATE);
    if (kind.currency && (currency < 1 || currency == GetGlobalData()->NatCurrency))
        return notSet("Val", IDC_PA_CURRENCY);
    if (badTerm) return notSet("Srok", IDC_PA_DAY);
    if (table.IsEmpty()) return notSet("_Table", IDC_PA_GRID);

    PreAcceptTableReader reader(type, number, bankNo, parent);
    if (reader.Read(table) != 1) {
        if (controlId) *controlId = IDC_PA_GRID;
        return -11;
    }
    if (reader.rows.empty()) return notSet("_Table", IDC_PA_GRID);
    if (reader.rewrite && tableParam) tableParam->Value = BuildRecipientTable(reader.rows);

    if (paragraf) {
        if (term == 0)
            paragraf->Value = PreAcceptText(1, kind.text1);
        else
            paragraf->Value.Format(PreAcceptText(2, kind.text2), static_cast<int>(term));
    }
    if (mfo) {
        // Only the last three digits of the bank's number go in: 123456 gives 456. "BIC" is built
        // from the result, so this line comes first.
        mfo->Value = CBankDict::GetRealBICByDate(GetGlobalData()->MFO % 1000).c_str();
        if (bic) bic->Value = "БИК " + mfo->Value;
    }
    if (version && bankNo == 14 && marker != 0) version->Value = "2";
    return 1;
}

} // namespace

long CheckPreAccept(const sPreAcceptKind& kind, sQuery* query, CWnd* parent, int* controlId, int* second,
                    long marker) {
    if (controlId) *controlId = -1;
    if (second) *second = -1;
    if (!query) return -11;
    // An exception from parsing "003" has no handler of its own in the body and is left to this
    // guard.
    return GuardCheck(kPreAcceptPlace,
                      [&] { return CheckPreAcceptBody(kind, *query, parent, controlId, marker); });
}

} // namespace cardindex
