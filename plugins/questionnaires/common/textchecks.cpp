/*
 * Formats numbers, turns dictionary codes into texts and checks typed addresses, legal forms and
 * reporting dates. The two address checks stop at the first broken rule, put its message in the
 * caller's string and return 0; on success they return 1 and leave the string as it was.
 * Dictionary lookups come in pairs: one function searches a list it is given, the other loads the
 * list and calls it. The locality list is then kept for the process, while the legal forms are
 * loaded at each call.
 */
#include "textchecks.h"

#include <cmath>
#include <cstdio>

#include "core/carbonel/date.h"
#include "pluginlib/analyticchoice.h"

void FormatNumber(double value, int minDecimals, int keepZero, CString* out) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%lf", value);
    CString text = buffer;
    // Emptied before the padding, which skips an empty text: zero with two decimals asked stays ""
    // and does not become ".00".
    if (!keepZero && std::fabs(value) < 0.000001) text.Empty();
    // Cannot eat into the whole part, because the point stops it: "100.000000" becomes "100.".
    text.TrimRight('0');
    if (minDecimals > 0 && !text.IsEmpty()) {
        const int point = text.Find('.');
        int decimals = point < 0 ? 0 : text.GetLength() - point - 1;
        if (point < 0) text += ".";
        for (; decimals < minDecimals; ++decimals)
            text += "0";
    }
    // Removes the point left by a whole number, "100." giving "100". With minDecimals above 0 the
    // point has digits after it by now.
    if (minDecimals == 0) text.TrimRight('.');
    *out = text;
}

CString LocalityText(const std::vector<sChoiceAnalytic>& types, long code) {
    for (const sChoiceAnalytic& t : types)
        if (t.AnalyticCode == code) return CString(t.Measure) + ".";
    return CString();
}

void GetLocalityText(CString* out, long code) {
    // Filled while empty: codes added to the type later in the process are
    // not seen, as the dictionary is read once.
    static std::vector<sChoiceAnalytic> types;
    // A load that brings nothing leaves the list empty, so the next call tries again.
    if (types.empty()) LoadChoiceAnalytics(types, 89, nullptr, 1);
    *out = LocalityText(types, code);
}

namespace {

// Takes lower case alone, so callers pass their text through LatinLower first. The explicit ranges
// keep Cyrillic letters out whatever the locale.
bool IsLatinOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsLatin(char c) {
    return c >= 'a' && c <= 'z';
}

// True for an empty text; both callers have already refused one for lacking a dot or a name.
bool AllOfAddressSet(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (!IsLatinOrDigit(c) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

// Lower case of the Latin letters only: a Cyrillic letter stays what it is,
// and is refused as a character of the wrong set.
CString LatinLower(const CString& text) {
    CString lower = text;
    for (int i = 0; i < lower.GetLength(); ++i)
        if (lower[i] >= 'A' && lower[i] <= 'Z') lower.SetAt(i, static_cast<char>(lower[i] - 'A' + 'a'));
    return lower;
}

int Refuse(CString* message, const char* text) {
    *message = text;
    return 0;
}

} // namespace

int CheckEMail(CString address, CString* message) {
    const int at = address.Find('@');
    if (at < 0) return Refuse(message, "В строке E-mail не найден символ '@'");
    const CString name = LatinLower(address.Left(at));
    // The split is at the first '@', so a second one lands in the domain and is refused there by
    // the character set.
    const CString domain = LatinLower(address.Mid(at + 1));
    // Must precede the next check, which reads the first and last characters.
    if (name.IsEmpty()) return Refuse(message, "Введите имя E-mail адреса.");
    if (!IsLatinOrDigit(name[0]) || !IsLatinOrDigit(name[name.GetLength() - 1]))
        return Refuse(message,
                      "Первый и последний символы в наименовании E-mail должны быть либо цифрой, либо "
                      "символом латинского алфавита.");
    if (!AllOfAddressSet(name))
        return Refuse(message, "Наименование E-mail должно состоять из: [a-zA-Z], [0-9], [.], [_], [-].");
    // Also refuses an empty domain, which makes the indexing below valid.
    if (domain.Find('.') < 0) return Refuse(message, "Доменная часть E-mail должна содержать символ '.'.");
    if (!IsLatinOrDigit(domain[0]) || !IsLatin(domain[domain.GetLength() - 1]))
        return Refuse(message, "Первый символ в доменной части E-mail должен быть либо цифрой, либо символом "
                               "латинского алфавита.\nПоследний только символом латинского алфавита.");
    if (!AllOfAddressSet(domain))
        return Refuse(message, "Доменная часть E-mail должна состоять из: [a-zA-Z], [0-9], [.], [_], [-].");
    return 1;
}

int CheckWebAddress(CString address, CString* message) {
    CString rest = address;
    if (rest.Left(7) == "http://") rest = rest.Mid(7);
    if (rest.Left(4) == "www.") rest = rest.Mid(4);
    rest = LatinLower(rest);
    if (rest.Find('.') < 0)
        return Refuse(message, "Адрес сайта должен содержать  как минимум один символ '.'.");
    if (!IsLatinOrDigit(rest[0]) || !IsLatin(rest[rest.GetLength() - 1]))
        return Refuse(message, "Первый символ адреса сайта должен быть либо цифрой, либо символом латинского "
                               "алфавита.\nПоследний только символом латинского алфавита.");
    if (!AllOfAddressSet(rest))
        return Refuse(message, "Адрес сайта должен состоять из: [a-zA-Z], [0-9], [.], [_], [-].");
    return 1;
}

// A positive code found in the list wins and overwrites the name, whatever it was. Otherwise the
// trimmed name is looked up, with case significant: "  ООО " with an unknown code 7 becomes "ООО"
// with its own code. If that fails too, the trimmed name stays, with code -1 and other set to 1.
void ResolveLegalForm(const std::vector<sAnalytic>& forms, CString* name, int* code, int* other) {
    if (*code > 0)
        for (const sAnalytic& f : forms)
            if (f.AnalyticCode == *code) {
                *name = f.Name;
                *other = 0;
                return;
            }
    name->Trim();
    for (const sAnalytic& f : forms)
        if (*name == f.Name) {
            *code = f.AnalyticCode;
            *other = 0;
            return;
        }
    *code = -1;
    *other = 1;
}

void GetAnalytic487Name(CString* name, int* code, int* other) {
    std::vector<sAnalytic> forms;
    LoadAnalyticNames(forms, 487, nullptr, 1);
    ResolveLegalForm(forms, name, code, other);
}

// Returns an empty text when there is no fault. k picks the word for the first or second date and
// must be 0 or 1.
CString ReportDateFault(const Date& date, int k) {
    const Date now;
    const char* const which[] = {"первая", "вторая"};
    CString text;
    // A date that is not set passes. The 15th of a past month is refused for its day, the first of
    // next month for being later than now, and the first of the current month is accepted.
    if (date.ToLong() != 0 && (date.GetDay() != 1 || date > now)) {
        char shown[Date::StrSize] = {};
        text.Format("В таблице \"Сведения об имуществе\" %s дата отчетного периода %s не должна быть больше "
                    "текущей и\r\nдолжна содержать первое число месяца",
                    which[k], date.ToStr(shown, DATE_DDMMYYYY));
    }
    return text;
}
