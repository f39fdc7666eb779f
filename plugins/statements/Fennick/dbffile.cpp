// The two tables over shapelib: it writes the table header, the field
// descriptors, the record count and the end byte; the records go in as whole
// raw records, laid out here, so that every byte is the layout's.
#include <shapefil.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "vpskdbf.h"

namespace fennick {

namespace {

// Both DBFAddNativeFieldType and Record take their widths from the same array, so the declared
// columns and the bytes of a record agree.
struct Field {
    const char* name;
    char type;
    int width;
    int decimals;
};

// The order is that of the Put calls in WriteHeaderFile: Put takes the next field and checks no
// name, so a moved or added column must change in both places. The widths sum to 231, which with
// the deletion mark makes a record of 232 bytes. DBF field names hold at most 10 characters, as
// ISH_AK_PAS has.
const Field kHeaderFields[] = {
    {"K_VPS", 'N', 15, 0},   {"SCHETKL", 'C', 30, 0},  {"VALKL", 'N', 3, 0},      {"KURSVAL", 'N', 10, 4},
    {"DATEVIP", 'D', 8, 0},  {"OB_DV", 'N', 15, 2},    {"OB_DR", 'N', 15, 2},     {"OB_KV", 'N', 15, 2},
    {"OB_KR", 'N', 15, 2},   {"ISH_OSTV", 'N', 15, 2}, {"ISH_OSTR", 'N', 15, 2},  {"ISH_AK_PAS", 'N', 1, 0},
    {"VH_OSTV", 'N', 15, 2}, {"VH_OSTR", 'N', 15, 2},  {"VH_AK_PASS", 'N', 1, 0}, {"S_K1", 'N', 15, 2},
    {"S_K2", 'N', 15, 2},    {"MFO", 'C', 13, 0},
};

// Matched by position with the Put calls in WriteEntryFile. The widths sum to 400, so a record is
// 401 bytes.
const Field kEntryFields[] = {
    {"K_VPS", 'N', 15, 0}, {"SCHETKORR", 'C', 30, 0}, {"MFOKORR", 'C', 13, 0},   {"TYPE_DOC", 'N', 10, 0},
    {"N_DOC", 'C', 20, 0}, {"VALKORR", 'C', 3, 0},    {"SUMMRUB", 'N', 15, 2},   {"SUMMVAL", 'N', 15, 2},
    {"PR_DK", 'C', 1, 0},  {"DATEPR", 'D', 8, 0},     {"NAZNPLAT", 'C', 254, 0}, {"UNP", 'C', 16, 0},
};

// A record laid out field by field: a blank for "not deleted", then each
// value in its field.
class Record {
public:
    template <size_t N> explicit Record(const Field (&fields)[N]) : m_fields(fields), m_count(N) {
        size_t length = 1;
        for (size_t i = 0; i < N; ++i)
            length += fields[i].width;
        // Starting from blanks means Put writes just the value and leaves the rest of its field
        // padded.
        m_bytes.assign(length, ' ');
    }
    // A value that does not fit its field stops the record: its text says which.
    bool Put(const std::string& value, bool right, CString& error) {
        // Call Put at most once per field, in order: m_next is not checked against the count. For
        // example "42", set right in K_VPS (offset 1, width 15), lands at 1 + 15 - 2 = 14, and the
        // next value's field starts at 16.
        const Field& f = m_fields[m_next];
        size_t at = m_at;
        m_at += f.width;
        ++m_next;
        std::string v = value;
        // A number is refused, since cutting digits would change its value; other types lose their
        // tail. With two decimals, 15 characters hold up to 999999999999.99.
        if (v.size() > static_cast<size_t>(f.width)) {
            if (f.type == 'N') {
                error.Format("Значение %s не помещается в поле %s (%d знаков).", value.c_str(), f.name,
                             f.width);
                return false;
            }
            v.resize(f.width);
        }
        m_bytes.replace(right ? at + f.width - v.size() : at, v.size(), v);
        return true;
    }
    static std::string Number(const char* format, double value) {
        char text[64];
        std::snprintf(text, sizeof text, format, value);
        return text;
    }
    static std::string Whole(long value) { return std::to_string(value); }
    static std::string DateText(const Date& d) {
        // The zero date becomes eight blanks, an empty DBF date; 5 March 2024 becomes 20240305.
        if (d - Date(0L) == 0) return std::string(8, ' ');
        char text[16];
        std::snprintf(text, sizeof text, "%04ld%02d%02d", static_cast<long>(d.GetYear()), d.GetMonth(),
                      d.GetDay());
        return text;
    }
    // The record in the OEM code page of the table.
    std::string Oem() const {
        // The conversion goes by byte count and keeps the length, so the field offsets still hold
        // afterwards.
        std::string out(m_bytes.size(), ' ');
        CharToOemBuff(m_bytes.data(), out.data(), static_cast<DWORD>(m_bytes.size()));
        return out;
    }

private:
    const Field* m_fields;
    size_t m_count;
    size_t m_next = 0, m_at = 1;
    std::string m_bytes;
};

// Creates the table, then has lay fill one Record per item. When lay returns false its text is
// already in error, and each exit after creation closes the handle.
template <size_t N, class Records, class Lay>
bool WriteTable(const Field (&fields)[N], const Records& records, const CString& path, CString& error,
                const std::function<void(int)>& progress, int progressFrom, Lay lay) {
    const std::string native = orn::path::NativeString(path);
    // An earlier export of the same name is replaced; a missing file is no error here.
    std::remove(native.c_str());
    // "LDID/38": the language driver of code page 866.
    DBFHandle dbf = DBFCreateEx(native.c_str(), "LDID/38");
    if (!dbf) {
        error.Format("Ошибка создания файла %s.", path.GetString());
        return false;
    }
    // The columns come before any record, because they fix the record length that DBFWriteTuple
    // copies.
    for (const Field& f : fields)
        if (DBFAddNativeFieldType(dbf, f.name, f.type, f.width, f.decimals) < 0) {
            error.Format("Ошибка записи в файл %s.", path.GetString());
            DBFClose(dbf);
            return false;
        }
    std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    // Shapelib counts the year from 1900, as tm_year does, but the month from 1, hence the + 1.
    DBFSetLastModifiedDate(dbf, today.tm_year, today.tm_mon + 1, today.tm_mday);
    int i = 0;
    const int n = static_cast<int>(records.size());
    for (const auto& r : records) {
        Record rec(fields);
        if (!lay(r, rec, error)) {
            DBFClose(dbf);
            return false;
        }
        std::string bytes = rec.Oem();
        // Index i equals the number of records written so far, so each tuple is appended.
        if (!DBFWriteTuple(dbf, i, bytes.data())) {
            error.Format("Ошибка записи в файл %s.", path.GetString());
            DBFClose(dbf);
            return false;
        }
        ++i;
        // Each table takes half of the bar: four records from 0 give 12, 25, 37 and 50. With no
        // records the loop is skipped, so n is never a zero divisor and the table has only its
        // header.
        if (progress) progress(progressFrom + 50 * i / n);
    }
    DBFClose(dbf);
    return true;
}

CString PathIn(const CString& folder, const CString& name) {
    CString path = folder;
    // An empty folder gets no separator, which leaves a name relative to the current directory.
    if (!path.IsEmpty() && path.Right(1) != "\\" && path.Right(1) != "/") path += "\\";
    return path + name;
}

std::string Text(const CString& s) {
    return std::string(s.GetString(), s.GetLength());
}

std::string IbanText(const IBAN& iban) {
    char text[64] = {};
    // An empty IBAN yields an empty string, and its field stays blank.
    if (!iban.IsEmpty()) iban.Get(text, sizeof text, IBAN_STORED);
    return text;
}

} // namespace

// For 5 March the header and entry files are 03_05.dbf and 03_05_1.dbf for all accounts,
// 03_05_R.dbf and 03_05_R1.dbf for kind 1, 03_05_V.dbf and 03_05_V1.dbf for kind 2. The two names
// must differ, as WriteTable deletes what is there.
CString MakeVpskDbfName(const Date& date, int accountKind, bool entryFile) {
    CString name;
    name.Format("%02d_%02d", date.GetMonth(), date.GetDay());
    if (accountKind == 1) name += "_R";
    if (accountKind == 2) name += "_V";
    if (entryFile) name += accountKind == 0 ? "_1" : "1";
    return name + ".dbf";
}

// Line breaks go without a blank in their place, so "a", CR, LF, "b" becomes "ab".
CString CleanPurposeText(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') continue;
        out += c == '\\' ? '/' : c;
    }
    return out;
}

bool WriteHeaderFile(const std::vector<sVpskDbfHeader>& headers, const Date& date, int accountKind,
                     const CString& folder, CString& error, const std::function<void(int)>& progress) {
    // Resets the bar even when there are no headers to step it.
    if (progress) progress(0);
    const CString path = PathIn(folder, MakeVpskDbfName(date, accountKind, false));
    return WriteTable(
        kHeaderFields, headers, path, error, progress, 0, [](const sVpskDbfHeader& h, Record& r, CString& e) {
            // The && chain runs left to right and stops at the first value refused, so the error
            // names that field.
            return r.Put(Record::Whole(h.Number), true, e) && r.Put(IbanText(h.Account), true, e) &&
                   r.Put(Record::Whole(h.Currency), true, e) &&
                   r.Put(Record::Number("%.4lf", h.Rate), true, e) &&
                   r.Put(Record::DateText(h.StatementDate), true, e) &&
                   r.Put(Record::Number("%.2lf", h.DebitCur), true, e) &&
                   r.Put(Record::Number("%.2lf", h.DebitRub), true, e) &&
                   r.Put(Record::Number("%.2lf", h.CreditCur), true, e) &&
                   r.Put(Record::Number("%.2lf", h.CreditRub), true, e) &&
                   r.Put(Record::Number("%.2lf", h.CloseCur), true, e) &&
                   r.Put(Record::Number("%.2lf", h.CloseRub), true, e) &&
                   r.Put(Record::Whole(h.CloseSide), true, e) &&
                   r.Put(Record::Number("%.2lf", h.OpenCur), true, e) &&
                   r.Put(Record::Number("%.2lf", h.OpenRub), true, e) &&
                   r.Put(Record::Whole(h.OpenSide), true, e) &&
                   r.Put(Record::Number("%.2lf", h.Sum1), true, e) &&
                   r.Put(Record::Number("%.2lf", h.Sum2), true, e) && r.Put(Text(h.Bic), true, e);
        });
}

bool WriteEntryFile(const std::vector<sVpskDbfEntry>& entries, const Date& date, int accountKind,
                    const CString& folder, CString& error, const std::function<void(int)>& progress) {
    const CString path = PathIn(folder, MakeVpskDbfName(date, accountKind, true));
    return WriteTable(
        kEntryFields, entries, path, error, progress, 50, [](const sVpskDbfEntry& en, Record& r, CString& e) {
            // The document number and purpose are set left, the rest right. The purpose is cleaned
            // before Put cuts it to 254, so removed line breaks take up none of that room.
            return r.Put(Record::Whole(en.Number), true, e) && r.Put(Text(en.Account), true, e) &&
                   r.Put(Record::Whole(en.Bank), true, e) && r.Put(Record::Whole(en.Operation), true, e) &&
                   r.Put(Text(en.DocNumber), false, e) && r.Put(Text(en.Currency), true, e) &&
                   r.Put(Record::Number("%.2lf", en.AmountRub), true, e) &&
                   r.Put(Record::Number("%.2lf", en.AmountCur), true, e) &&
                   r.Put(Record::Whole(en.DebitCredit), true, e) &&
                   r.Put(Record::DateText(en.Posted), true, e) &&
                   r.Put(Text(CleanPurposeText(en.Purpose)), false, e) && r.Put(Text(en.Unp), true, e);
        });
}

} // namespace fennick
