// The text of a questionnaire table kept in one query parameter: cells
// "key=value~", the first key of a row opens it and the last closes it. Each
// table describes its row once (TableSpec: its keys in order, how each value is
// written and read); one writer and one reader serve every table, so the
// reading rules and the messages are the same everywhere.
#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/carbonel/date.h"
#include "platform/win/cstring.h"

namespace quest {

// The questionnaire whose texts a table speaks where the plug-ins' tables
// differ only in their messages, captions and defaults: the financing and
// overdraft questionnaires (Standard) or the guarantor's.
enum class TableFlavour { Standard, Guarantor };

// What a value read into a row answers.
enum class ValueRead {
    Stored,  // kept in the working row
    Empty,   // empty or out of its range: the "empty value" message
    TooLong, // does not fit its field: refused, never cut
    Bad,     // not of its kind (a date that is no date): the format message
    Wrong,   // of its kind but beyond what the table allows: the table's WrongValueFormat
};

// The parameter a table text comes from, for the messages.
struct TableParam {
    CString Name;  // "_TableAssets"
    CString Title; // its title in the query type's definitions (may be empty)
};

template <class Row> struct TableField {
    const char* Key = "";
    const char* Caption = ""; // the field's name in the "empty value" message
    size_t Width = 0;         // characters a text value may hold (0: no text)
    // The value written for the row; unset for a key that is only read.
    std::function<CString(const Row&)> Write;
    // Stores the value in the working row; unset for a print-only key, whose
    // value the reader passes over.
    std::function<ValueRead(Row&, const std::string&)> Read;
    // The field must be the row's field of this number (counted from 0, every
    // key counted); -1 where it may come anywhere.
    int Position = -1;
};

template <class Row> struct TableSpec {
    const char* ClassName = ""; // the table's window class, also its place in the log
    unsigned FormatMessageId = 0;
    const char* KeyList = "";            // the expected form, shown by the format message
    std::vector<TableField<Row>> Fields; // the first opens a row, the last closes it
    // The table's keys must come in their order: one out of it is a format
    // error (the others read their known keys in any order within a row).
    bool StrictOrder = false;
    // A key the table does not know is a format error, not passed over.
    bool UnknownKeyIsError = false;
    // A key the table does not know is passed over as if it were not there;
    // else it takes the place of one of the row's fields.
    bool UnknownKeyTakesNoPlace = false;
    // Completes the row when its last key was read, before it is appended.
    std::function<void(Row&)> RowEnd;
    // The most rows a text may hold (0: no limit), and the message beyond it.
    size_t MaxRows = 0;
    const char* TooManyRows = "";
    // The message of a value read as Wrong, formatted with the parameter's
    // title and name, the field's caption and key.
    const char* WrongValueFormat = "";
};

template <class Row> using Rows = std::vector<std::unique_ptr<Row>>;

// A key made at run time (a stem and a variant's ending), kept in place as
// long as the tables that name it.
const char* StoredKey(const std::string& key);

// The messages of the plug-in's string table that every table shares.
constexpr unsigned kEmptyValueMessageId = 3;
const char* EmptyValueMessage();
// A value longer than its field.
constexpr unsigned kTooLongMessageId = 31;
const char* TooLongMessage();
// A value that holds the cell separator, refused where it is typed or written.
const char* SeparatorMessage();
// The format message of a table: the shared head, then its key list.
CString FormatMessageText(const char* keyList);

CString FormatError(const TableParam& param, const char* keyList);
CString EmptyValueError(const TableParam& param, const char* caption, const char* key);
CString TooLongError(const TableParam& param, const char* caption, const char* key, size_t width);

// Walks the cells of a table text; item(key, value) answers false to stop.
// Returns 1 at the end of the text, 0 for a format error, -1 when stopped.
int WalkCells(const char* text, const std::function<bool(const std::string&, const std::string&)>& item);

// Appends the rows read from text. False with the message in error on the
// first field that cannot be read (rows read before it stay); a row still
// open at the end of the text is a format error, never dropped in silence.
template <class Row>
bool ReadTable(const TableSpec<Row>& spec, Rows<Row>& rows, const char* text, const TableParam& param,
               CString& error) {
    Row work{};
    int count = 0;
    size_t next = 0; // the key a strict table expects
    bool failed = false;
    const size_t last = spec.Fields.size() - 1;
    const int walked = WalkCells(text, [&](const std::string& key, const std::string& value) {
        size_t i = 0;
        while (i < spec.Fields.size() && key != spec.Fields[i].Key)
            ++i;
        if (i == spec.Fields.size() || !spec.Fields[i].Read) { // unknown or print-only
            if (spec.UnknownKeyIsError) {
                error = FormatError(param, spec.KeyList);
                failed = true;
                return false;
            }
            if (!spec.StrictOrder && !spec.UnknownKeyTakesNoPlace) ++count;
            return true;
        }
        const TableField<Row>& f = spec.Fields[i];
        if ((i == 0 && count != 0) || (spec.StrictOrder && i != next) ||
            (f.Position >= 0 && count != f.Position)) {
            error = FormatError(param, spec.KeyList);
            failed = true;
            return false;
        }
        switch (f.Read(work, value)) {
        case ValueRead::Stored:
            break;
        case ValueRead::Empty:
            error = EmptyValueError(param, f.Caption, f.Key);
            failed = true;
            return false;
        case ValueRead::TooLong:
            error = TooLongError(param, f.Caption, f.Key, f.Width);
            failed = true;
            return false;
        case ValueRead::Bad:
            error = FormatError(param, spec.KeyList);
            failed = true;
            return false;
        case ValueRead::Wrong:
            error.Format(spec.WrongValueFormat, static_cast<const char*>(param.Title),
                         static_cast<const char*>(param.Name), f.Caption, f.Key);
            failed = true;
            return false;
        }
        if (i == last) {
            if (spec.MaxRows && rows.size() >= spec.MaxRows) {
                error = spec.TooManyRows;
                failed = true;
                return false;
            }
            if (spec.RowEnd) spec.RowEnd(work);
            rows.push_back(std::make_unique<Row>(work));
            count = 0;
            next = 0;
        } else {
            ++count;
            next = i + 1;
            while (next < last && !spec.Fields[next].Read)
                ++next;
        }
        return true;
    });
    if (failed) return false;
    if (walked != 1 || count != 0) {
        error = FormatError(param, spec.KeyList);
        return false;
    }
    return true;
}

// The text of all rows. False (text left empty) when a value holds the cell
// separator; badKey then names its key.
template <class Row>
bool WriteTable(const TableSpec<Row>& spec, const Rows<Row>& rows, CString& text, CString* badKey = nullptr) {
    text.Empty();
    for (const auto& row : rows) {
        for (const auto& f : spec.Fields) {
            if (!f.Write) continue;
            const CString value = f.Write(*row);
            if (std::strchr(value, '~')) {
                text.Empty();
                if (badKey) *badKey = f.Key;
                return false;
            }
            text += f.Key;
            text += "=";
            text += value;
            text += "~";
        }
    }
    return true;
}

// Field builders. Text: stored whole or refused when longer than the array;
// required texts refuse the empty value.
template <class Row, size_t N>
TableField<Row> TextField(const char* key, char (Row::*member)[N], const char* caption = "",
                          bool required = false) {
    TableField<Row> f{key, caption, N - 1, {}, {}};
    f.Write = [member](const Row& r) { return CString(r.*member); };
    f.Read = [member, required](Row& r, const std::string& v) {
        if (required && v.empty()) return ValueRead::Empty;
        if (v.size() > N - 1) return ValueRead::TooLong;
        std::memcpy(r.*member, v.c_str(), v.size() + 1);
        return ValueRead::Stored;
    };
    return f;
}

// A whole number ("%d"); required: empty or outside lo..hi is refused.
template <class Row, class I>
TableField<Row> IntField(const char* key, I Row::*member, const char* caption = "", bool required = false,
                         long lo = -2147483647L - 1, long hi = 2147483647L, bool zeroEmpty = false) {
    TableField<Row> f{key, caption, 0, {}, {}};
    f.Write = [member, zeroEmpty](const Row& r) {
        CString s;
        if (!(zeroEmpty && r.*member == 0)) s.Format("%ld", static_cast<long>(r.*member));
        return s;
    };
    f.Read = [member, required, lo, hi](Row& r, const std::string& v) {
        const long n = std::atol(v.c_str());
        if (required && (v.empty() || n < lo || n > hi)) return ValueRead::Empty;
        r.*member = static_cast<I>(n);
        return ValueRead::Stored;
    };
    return f;
}

// A number "%.02f"; 0 (and below, unless signed) written as an empty value.
template <class Row>
TableField<Row> RealField(const char* key, double Row::*member, const char* format = "%.02f",
                          bool zeroEmpty = true) {
    TableField<Row> f{key, "", 0, {}, {}};
    f.Write = [member, format, zeroEmpty](const Row& r) {
        CString s;
        if (!zeroEmpty || r.*member > 0) s.Format(format, r.*member);
        return s;
    };
    f.Read = [member](Row& r, const std::string& v) {
        r.*member = std::atof(v.c_str());
        return ValueRead::Stored;
    };
    return f;
}

// A number that must be given (an empty value is refused; 0 is a value).
template <class Row>
TableField<Row> RequiredRealField(const char* key, double Row::*member, const char* caption,
                                  const char* format = "%.02f") {
    TableField<Row> f = RealField(key, member, format, false);
    f.Caption = caption;
    f.Read = [member](Row& r, const std::string& v) {
        if (v.empty()) return ValueRead::Empty;
        r.*member = std::atof(v.c_str());
        return ValueRead::Stored;
    };
    return f;
}

// A sum that must be above zero: an empty, zero or negative value is refused
// as empty, as the row dialog refuses it.
template <class Row>
TableField<Row> PositiveRealField(const char* key, double Row::*member, const char* caption,
                                  const char* format = "%.02f") {
    TableField<Row> f = RequiredRealField(key, member, caption, format);
    f.Read = [read = f.Read, member](Row& r, const std::string& v) {
        const ValueRead got = read(r, v);
        return got == ValueRead::Stored && r.*member <= 0 ? ValueRead::Empty : got;
    };
    return f;
}

// A date in the day-month-year layout with the process-wide separator; an
// empty value is the empty date unless required.
template <class Row>
TableField<Row> DateField(const char* key, Date Row::*member, const char* caption = "",
                          bool required = false) {
    TableField<Row> f{key, caption, 0, {}, {}};
    f.Write = [member](const Row& r) {
        char buffer[Date::StrSize] = {};
        if ((r.*member).ToLong() == 0) return CString();
        return CString((r.*member).ToStr(buffer, DATE_DDMMYYYY));
    };
    f.Read = [member, required](Row& r, const std::string& v) {
        if (v.empty()) {
            if (required) return ValueRead::Empty;
            (r.*member).ResetZero();
            return ValueRead::Stored;
        }
        try {
            r.*member = Date(v.c_str(), DATE_DDMMYYYY);
        } catch (const DateError&) {
            return ValueRead::Bad;
        }
        // Separators alone make the empty date, which a required date is not.
        if (required && (r.*member).ToLong() == 0) return ValueRead::Empty;
        return ValueRead::Stored;
    };
    return f;
}

// A key written for the printed form only; readers pass it over.
template <class Row> TableField<Row> PrintField(const char* key, std::function<CString(const Row&)> write) {
    return TableField<Row>{key, "", 0, std::move(write), {}};
}

} // namespace quest
