#include "docrow.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"

namespace cardindex {

const char* const kTextBadFormat =
    "\"Параметр \"%s\" (%s) - содержит неверную форматную строку.\r\nФормат значения должен быть:\r\n"
    "NameDoc1=значение1~NumDoc1=значение1~DateDoc1=значение1~ValDoc=значение1~SumDoc1=значение1~"
    "SumDocRes=значение1~[NameDoc2=значение2~NumDoc2=значение2~...]\r\nДля типа Дата формат значения "
    "должен быть - DD.MM.YYYY\r\nДля типа Деньги формат должен быть вида - dddd.dd\"";
const char* const kTextBadDate = " \"Параметр \"%s\" (%s) содержит неверное значение типа Дата: '%s'.\"\n";
const char* const kTextBadSum =
    "\"Параметр \"%s\" (%s) содержит неверное значение Полная сумма документа: '%s'.\"\n";
const char* const kTextBadRest =
    "\"Параметр \"%s\" (%s) содержит неверное значение Сумма остатка к платежу: '%s'.\"\n";

void sDocRow::SetCurrency(const char* iso) {
    std::snprintf(Currency, sizeof Currency, "%.3s", iso ? iso : "");
}

namespace {

// One "key=value~" field cut off the front of the text.
struct Field {
    std::string key, value;
};
enum class Cut { Field, NoTilde, NoEquals, End };

Cut NextField(std::string& rest, Field& field, bool trimBlanks) {
    if (rest.empty()) return Cut::End;
    const size_t tilde = rest.find('~');
    if (tilde == std::string::npos) return Cut::NoTilde;
    const std::string piece = rest.substr(0, tilde);
    rest.erase(0, tilde + 1);
    const size_t eq = piece.find('=');
    if (eq == std::string::npos) return Cut::NoEquals;
    field.key = piece.substr(0, eq);
    field.value = piece.substr(eq + 1);
    if (trimBlanks) {
        while (!field.key.empty() && field.key.back() == ' ')
            field.key.pop_back();
        while (!field.value.empty() && field.value.back() == ' ')
            field.value.pop_back();
    }
    return Cut::Field;
}

std::string WithoutLineBreaks(const char* text) {
    std::string s = text ? text : "";
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

CString DateText(const Date& date) {
    char text[64] = {};
    date.ToStr(text, sizeof text, Date::GetFormat());
    return text;
}

void LogWarning(const char* place, const char* text) {
    CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), place, text);
}

} // namespace

CString WriteDocTable(Layout layout, const DocRows& rows, bool denominated) {
    CString text;
    int npp = 0;
    for (const sDocRow& row : rows) {
        char sum[Money::StrSize] = {};
        text.AppendFormat("Npp=%d~NameDoc=%s~NumDoc=%s~DateDoc=%s~", ++npp, row.Name.GetString(),
                          row.Number.GetString(), DateText(row.DocDate).GetString());
        if (layout == Layout::Selvaric) {
            char rest[Money::StrSize] = {};
            text.AppendFormat("ValDoc=%s~SumDoc=%s~SumDocRes=%s~", row.Currency, row.Sum.ToStr(sum),
                              row.Rest.ToStr(rest));
        } else {
            if (denominated) {
                std::snprintf(sum, sizeof sum, "%.02f", row.Sum.ToDouble());
            } else {
                row.Sum.ToStrFinSum(sum);
                if (const size_t n = std::strlen(sum); n > 0 && sum[n - 1] == '=') sum[n - 1] = '\0';
            }
            text.AppendFormat("SumDoc=%s~SumDocStr=%s~", sum, row.SumText.GetString());
        }
    }
    return text;
}

bool ReadDocTable(Layout layout, const char* text, DocRows& rows) {
    std::string rest = WithoutLineBreaks(text);
    sDocRow row;
    Field f;
    while (NextField(rest, f, false) == Cut::Field) {
        const char* v = f.value.c_str();
        try {
            if (f.key == "NameDoc") {
                row.Name = v;
            } else if (f.key == "NumDoc") {
                row.Number = v;
            } else if (f.key == "DateDoc") {
                row.DocDate = v;
            } else if (f.key == "SumDoc") {
                row.Sum = v;
            } else if (layout == Layout::Selvaric && f.key == "ValDoc") {
                row.SetCurrency(v);
            } else if (layout == Layout::Selvaric && f.key == "SumDocRes") {
                row.Rest = v;
                rows.push_back(row);
                row = sDocRow();
            } else if (layout == Layout::Tamborel && f.key == "SumDocStr") {
                row.SumText = v;
                rows.push_back(row);
                row = sDocRow();
            }
        } catch (...) {
            return false;
        }
    }
    return true;
}

namespace {

int SelvaricVector(std::string rest, DocRows& rows, CString& message, const char* caption) {
    const char* place = "CSelvaricDlg::MakeVectorFromStr";
    sDocRow row;
    Field f;
    for (;;) {
        const Cut cut = NextField(rest, f, false);
        if (cut == Cut::End) return 1;
        if (cut == Cut::NoEquals && rest.empty()) return 1;
        if (cut != Cut::Field) {
            message.Format(kTextBadFormat, caption, "_Table");
            return 0;
        }
        const char* v = f.value.c_str();
        if (f.key == "Npp") continue;
        if (f.key == "NameDoc") {
            row.Name = v;
        } else if (f.key == "NumDoc") {
            row.Number = v;
        } else if (f.key == "DateDoc") {
            try {
                row.DocDate.Reset(v, DATE_DDMMYYYY);
            } catch (...) {
                LogWarning(place, "Ошибка при преобразовании параметра в тип Date");
                message.Format(kTextBadDate, caption, "_Table", v);
                return 0;
            }
        } else if (f.key == "ValDoc") {
            if (*v) row.SetCurrency(v);
        } else if (f.key == "SumDoc" || f.key == "SumDocRes") {
            const bool full = f.key == "SumDoc";
            try {
                (full ? row.Sum : row.Rest).Reset(v);
            } catch (...) {
                LogWarning(place, "Ошибка при преобразовании параметра в тип Money");
                message.Format(full ? kTextBadSum : kTextBadRest, caption, "_Table", v);
                return 0;
            }
            // The working row is kept: a row lacking a field takes the one before.
            if (!full) rows.push_back(row);
        } else {
            message.Format(kTextBadFormat, caption, "_Table");
            return 0;
        }
    }
}

int TamborelVector(std::string rest, DocRows& rows) {
    const char* place = "CTamborelDlg::MakeVectorFromStr";
    sDocRow row;
    Field f;
    for (;;) {
        const Cut cut = NextField(rest, f, true);
        if (cut == Cut::End) return 1;
        if (cut == Cut::NoEquals && rest.empty()) return 1;
        if (cut != Cut::Field) return 0;
        const char* v = f.value.c_str();
        if (f.key == "NameDoc" || f.key == "NumDoc") {
            if (!*v) return 0;
            (f.key == "NameDoc" ? row.Name : row.Number) = v;
        } else if (f.key == "DateDoc") {
            try {
                row.DocDate.Reset(v, DATE_DDMMYYYY);
            } catch (...) {
                LogWarning(place, "Ошибка при преобразовании параметра в тип Date");
                return 0;
            }
        } else if (f.key == "SumDoc") {
            try {
                row.Sum.Reset(v);
            } catch (...) {
                LogWarning(place, "Ошибка при преобразовании параметра в тип Money");
                return 0;
            }
        } else if (f.key == "SumDocStr") {
            row.SumText = v;
            rows.push_back(row);
        }
    }
}

} // namespace

int MakeVectorFromStr(Layout layout, const char* text, DocRows& rows, CString& message, const char* caption) {
    std::string rest = text ? text : "";
    if (layout == Layout::Selvaric)
        return SelvaricVector(std::move(rest), rows, message, caption ? caption : "");
    return TamborelVector(std::move(rest), rows);
}

} // namespace cardindex
