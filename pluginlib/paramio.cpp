/*
 * Converts form parameters between their stored text and typed values. The typed readers go
 * through GetParamValue, which finds the parameter and cuts its text to the format's limit; the
 * typed writers make a text and pass it to SetParamValue, which checks it before storing. Tables
 * take the same two paths, with the text turned into a list of files or made from one. Problems
 * are appended to the caller's error text, so one string can gather those of several calls.
 */
#include "paramio.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ftable.h"
#include "querytype.h"

namespace {

// Characters no value may hold: "^" separates the pairs of query texts; the
// others are the typographic quotes and dash of code page 1251.
bool IsForbidden(unsigned char ch) {
    return ch == '^' || ch == 0x92 || ch == 0x96 || ch == 0xAB || ch == 0xBB;
}

void NotFoundForReader(CString& error, const char* name) {
    error += "Не найден параметр \"";
    error += name;
    error += "\"\n";
}

} // namespace

// The number is read up to the first character that is not a digit: "C(20)" gives 20 and "N(15.2)"
// gives 15. A format with nothing after the bracket gives 0, which is a limit and lets only an
// empty value through.
int GetParamFormatLimit(const char* format) {
    if (!format || !(std::strncmp(format, "C(", 2) == 0 || std::strncmp(format, "N(", 2) == 0)) return -1;
    return std::atoi(format + 2);
}

// A null name is looked up as an empty one. The pointer leads into the vector, so it is good only
// until the vector is resized or reallocated.
CParam* FindParamByShortName(std::vector<CParam>& params, const char* name) {
    for (auto& p : params)
        if (p.ShortName() == CString(name ? name : "")) return &p;
    return nullptr;
}

// ---------------------------------------------------------------- readers

int GetParamValue(std::vector<CParam>& params, const char* name, CString& value, CString& error) {
    value.Empty();
    CParam* p = FindParamByShortName(params, name);
    if (!p) {
        NotFoundForReader(error, name);
        return 1;
    }
    // Too long a value is cut and still counts as success: "1234567" under "C(5)" gives "12345", a
    // line in error and 0. Callers must therefore judge by the result, not by whether error is
    // empty.
    int limit = GetParamFormatLimit(p->Format);
    if (limit >= 0 && p->Value.GetLength() > limit) {
        value = p->Value.Left(limit);
        error += "Значение параметра \"";
        error += p->Caption;
        error += "\" усечено до заданного предела\n";
        return 0;
    }
    value = p->Value;
    return 0;
}

int GetParamString(std::vector<CParam>& params, const char* name, char* buffer, size_t size, CString& error) {
    CString value;
    int rc = GetParamValue(params, name, value, error);
    // Written on failure too, so the buffer then holds an empty string rather than its old
    // content.
    if (buffer && size) std::snprintf(buffer, size, "%s", value.GetString());
    return rc;
}

int GetParamInt(std::vector<CParam>& params, const char* name, int& value, CString& error) {
    value = 0;
    CString text;
    if (GetParamValue(params, name, text, error)) return 1;
    // Text that does not start with a number gives 0 and no error; "12abc" gives 12.
    value = std::atoi(text);
    return 0;
}

int GetParamLong(std::vector<CParam>& params, const char* name, long& value, CString& error) {
    value = 0;
    CString text;
    if (GetParamValue(params, name, text, error)) return 1;
    value = std::atol(text);
    return 0;
}

int GetParamMoney(std::vector<CParam>& params, const char* name, Money& value, CString& error) {
    value = 0.0;
    CString text;
    if (GetParamValue(params, name, text, error)) return 1;
    // When the conversion throws, nothing is assigned and value keeps the 0.0 set above.
    value = Money(text.GetString());
    return 0;
}

int GetParamDouble(std::vector<CParam>& params, const char* name, double& value, CString& error) {
    value = 0;
    CString text;
    if (GetParamValue(params, name, text, error)) return 1;
    value = std::atof(text);
    return 0;
}

int GetParamDate(std::vector<CParam>& params, const char* name, Date& value, CString& error) {
    value = 0L;
    CString text;
    if (GetParamValue(params, name, text, error)) return 1;
    try {
        // Layout 3 with "." for this thread only, for the length of the parse.
        DateLayoutScope layout(DATE_DDMMYYYY, '.');
        value.Reset(text.GetString(), DATE_DDMMYYYY);
    } catch (const DateError&) {
        // A text that does not parse leaves the same 0L as a missing parameter, but with its own
        // message.
        value = 0L;
        error += "Неверный формат даты в параметре \"";
        error += name;
        error += "\"\n";
        return 1;
    }
    return 0;
}

int GetParamIBAN(std::vector<CParam>& params, const char* name, IBAN& value, CString& error) {
    value.Clear();
    CString text;
    if (GetParamValue(params, name, text, error)) return 1;
    value = IBAN(text.GetString());
    return 0;
}

int GetParamAccount(std::vector<CParam>& params, const char* name, Account& value, CString& error) {
    value.Clear();
    CString text;
    if (GetParamValue(params, name, text, error)) return 1;
    value = text.GetString();
    return 0;
}

// ---------------------------------------------------------------- writers

int SetParamValue(std::vector<CParam>& params, const char* name, const char* value, CString& error) {
    // A null value is written as an empty text, which passes the checks below and so clears the
    // parameter.
    const char* v = value ? value : "";
    CParam* p = FindParamByShortName(params, name);
    if (!p) {
        error += " - не найден параметр \"";
        error += name;
        error += "\"\n";
        return 1;
    }
    // The cast keeps codes above 0x7F positive where char is signed; otherwise they would not
    // match the quotes and dash.
    for (int i = 0; v[i]; ++i)
        if (IsForbidden(static_cast<unsigned char>(v[i]))) {
            // The position is told counting from 1: in "AB^" the bad character is at 3.
            error.AppendFormat(" - параметр \"%s\" (%s) содержит недопустимый символ '%c' в позиции %d.\r\n",
                               p->Caption.GetString(), name, v[i], i + 1);
            return 1;
        }
    // Unlike the reader, the writer refuses a long value instead of cutting it. The point and sign
    // count as well: "1234.50" has seven characters and does not fit "N(6)".
    int limit = GetParamFormatLimit(p->Format);
    if (limit >= 0 && static_cast<int>(std::strlen(v)) > limit) {
        error.AppendFormat(" - параметр \"%s\" ( \"%s\" ) имеет длину больше допустимой.\n",
                           p->Caption.GetString(), name);
        return 1;
    }
    // Only the characters are checked, not their order, so "1-2,3" passes as a number, and so does
    // an empty text.
    if (std::strncmp(p->Format, "N(", 2) == 0)
        for (int i = 0; v[i]; ++i) {
            char ch = v[i];
            if ((ch >= '0' && ch <= '9') || ch == ',' || ch == '-' || ch == '.') continue;
            error.AppendFormat(
                " - параметр \"%s\" (%s) содержит недопустимой символ в значении '%s'. Формат параметра "
                "%s.\r\n",
                p->Caption.GetString(), name, v, p->Format.GetString());
            return 1;
        }
    // Reached only after all the checks, so a refused value leaves the parameter as it was.
    p->Value = v;
    return 0;
}

int SetParamString(std::vector<CParam>& params, const char* name, const char* value, CString& error) {
    return SetParamValue(params, name, value, error);
}

int SetParamDate(std::vector<CParam>& params, const char* name, const Date& value, CString& error) {
    char text[64] = {};
    {
        DateLayoutScope layout(DATE_DDMMYYYY, '.');
        value.ToStr(text, sizeof text, DATE_DDMMYYYY);
    }
    return SetParamValue(params, name, text, error);
}

int SetParamInt(std::vector<CParam>& params, const char* name, int value, CString& error) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return SetParamValue(params, name, text, error);
}

int SetParamLong(std::vector<CParam>& params, const char* name, long value, CString& error) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    return SetParamValue(params, name, text, error);
}

int SetParamMoney(std::vector<CParam>& params, const char* name, const Money& value, CString& error) {
    char text[64];
    // Two decimals are always written, so 12.5 becomes "12.50"; these characters count towards the
    // format's limit.
    std::snprintf(text, sizeof text, "%.2lf", value.ToDouble());
    return SetParamValue(params, name, text, error);
}

int SetParamIBAN(std::vector<CParam>& params, const char* name, const IBAN& value, CString& error) {
    char text[256] = {};
    // An empty IBAN skips the conversion and is written as an empty text.
    if (!value.IsEmpty()) value.Get(text, sizeof text, IBAN_STORED);
    return SetParamValue(params, name, text, error);
}

int SetParamAccount(std::vector<CParam>& params, const char* name, const Account& value, CString& error) {
    char text[Account::StrSize] = {};
    // The zero account is likewise written as an empty text, not as zeros.
    if (!(value == 0L)) value.ToStr(text, 1);
    return SetParamValue(params, name, text, error);
}

int SetParamDouble(std::vector<CParam>& params, const char* name, double value, CString& error) {
    // The largest double takes 309 digits before the point, plus a sign, the point and six
    // decimals, 317 characters in all, so 400 is enough.
    char text[400];
    std::snprintf(text, sizeof text, "%lf", value);
    // Zeros are cut only when there is a point, so "inf" and "nan" stay whole. "2.500000" becomes
    // "2.5"; "100.000000" is cut to "100." and the cutting stops at the point, so the zeros of 100
    // survive. Six decimals are the precision: 0.0000001 is written as "0.0".
    if (std::strchr(text, '.')) {
        size_t n = std::strlen(text);
        while (n > 0 && text[n - 1] == '0')
            text[--n] = '\0';
        // The added zero takes the place of one just cut, so it fits.
        if (n > 0 && text[n - 1] == '.') std::strcat(text, "0");
    }
    return SetParamValue(params, name, text, error);
}

// ---------------------------------------------------------------- tables

namespace {
void NoStructure(CString& error, const char* caption, const char* name) {
    error.AppendFormat("Параметр \"%s\" (%s) - Не определена структура параметра.\r\n", caption, name);
}
} // namespace

int GetParamTable(std::vector<CParam>& params, const char* name, std::vector<CString>& texts, CString& error,
                  int kind) {
    CParam* p = FindParamByShortName(params, name);
    // A parameter with an empty caption is treated as not found.
    if (!p || p->Caption.IsEmpty()) {
        NotFoundForReader(error, name);
        return 1;
    }
    CString caption = p->Caption;
    // Kind 0 is refused before texts is cleared, so the caller's list survives; other unknown
    // kinds are refused after the clearing and the read.
    if (kind == 0) {
        NoStructure(error, caption, name);
        return 1;
    }
    texts.clear();
    CString value;
    if (GetParamValue(params, name, value, error)) return 1;
    if (kind != 1) {
        NoStructure(error, caption, name);
        return 1;
    }
    // Collected apart so that messages reach the caller only when the list cannot be read; on
    // success they are dropped.
    CString listError;
    if (GetFTableFileList(value, name, caption, texts, listError, 0)) return 0;
    error += listError;
    return 1;
}

int SetParamTable(std::vector<CParam>& params, const char* name, const std::vector<CString>& texts,
                  CString& error, int kind) {
    CParam* p = FindParamByShortName(params, name);
    // A missing parameter does not stop the work here: the text is built with an empty caption,
    // and SetParamValue then reports the missing name.
    CString caption = p ? p->Caption : CString();
    if (kind != 1) {
        NoStructure(error, caption, name);
        return 1;
    }
    CString text, writeError;
    if (!MakeFTableText(text, name, caption, texts, writeError)) {
        error += writeError;
        return 1;
    }
    // The finished table text passes the same character and length checks as a plain value, so a
    // path containing "^" would be refused.
    return SetParamValue(params, name, text, error);
}

void GetParamCaption(CString& caption, const char* id, const sQueryType& type) {
    // Emptied first, so an id that matches no definition gives an empty caption, not the caller's
    // old one.
    caption.Empty();
    for (const auto& d : type.Params)
        if (std::strcmp(d.IdParam, id ? id : "") == 0) {
            caption = d.NameParam;
            return;
        }
}
