// The validating writers' check of a value against the parameter's entry of
// the payment check template.
#include <cstring>

#include "kestlewintemplate.h"
#include "paramio.h"

// Answers 1 when the value breaks the template's entry and appends one line to error, so a caller
// can gather several refusals in one text. A name without an entry, or a null value, counts as
// fitting and answers 0.
int CheckParamByTemplate(const CKestlewinTemplate& tmpl, const char* name, const char* caption,
                         const char* value, CString& error) {
    const sKestlewinParam* e = tmpl.Find(name);
    if (!e || !value) return 0;
    const long length = static_cast<long>(std::strlen(value));
    CString reason;
    // Length is counted in bytes. With Length 9 and FixedLength set, "12345678" is refused and
    // "123456789" goes on to the character test, while an empty value passes, since this check
    // leaves presence alone.
    if (length > e->Length)
        reason.Format("длина больше %ld", e->Length);
    else if (e->FixedLength && length != 0 && length != e->Length)
        reason.Format("длина должна быть %ld", e->Length);
    else
        for (const char* p = value; *p && reason.IsEmpty(); ++p) {
            // The first offending character sets reason, which ends the loop, so one value yields
            // one message. Kind PAYCHECK_DIGIT also accepts a dot, and a kind not named below has
            // its length checked but not its characters.
            const bool latin = *p >= 'A' && *p <= 'Z', digit = *p >= '0' && *p <= '9';
            if (e->Kind == PAYCHECK_STRLAT && !latin)
                reason = "допустимы только прописные латинские буквы";
            else if (e->Kind == PAYCHECK_STRLATD && !latin && !digit)
                reason = "допустимы только прописные латинские буквы и цифры";
            else if (e->Kind == PAYCHECK_DIGIT && !digit && *p != '.')
                reason = "допустимы только цифры";
            else if ((e->Kind == PAYCHECK_STRING || e->Kind == PAYCHECK_EXTSTRING) &&
                     (!CKestlewinTemplate::IsAllowedText(*p) || CKestlewinTemplate::IsSmallLetter(*p)))
                reason.Format("недопустимый символ '%c'", *p);
        }
    if (reason.IsEmpty()) return 0;
    error.AppendFormat(" - параметр \"%s\" (%s) не соответствует шаблону проверки: %s.\r\n",
                       caption ? caption : "", name, reason.GetString());
    return 1;
}

int SetParamValue(std::vector<CParam>& params, const char* name, const char* value, CString& error,
                  const CKestlewinTemplate* tmpl) {
    if (tmpl) {
        // The stored parameter is looked up for its caption. When the name is not in params the
        // template is skipped and the overload without a template decides the result.
        const CParam* p = FindParamByShortName(params, name);
        if (p && CheckParamByTemplate(*tmpl, name, p->Caption, value, error) != 0) return 1;
    }
    return SetParamValue(params, name, value, error);
}

int CheckParamIBAN(std::vector<CParam>& params, const char* name, const IBAN& value, CString& error,
                   const CKestlewinTemplate* tmpl) {
    // An empty IBAN is passed on as empty text, through the same check and store as a filled one.
    char text[256] = {};
    if (!value.IsEmpty()) value.Get(text, sizeof text, IBAN_STORED);
    return SetParamValue(params, name, text, error, tmpl);
}
