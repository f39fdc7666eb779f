// The date fields of CTextExchange: written and read in layout 46 (day, month,
// four-digit year, then hours, minutes and seconds).
#include "core/carbonel/date.h"
#include "textexchange.h"

void CTextExchange::AddField(const char* name, Date& value) {
    char buf[Date::StrSize + 1] = {};
    value.ToStr(buf, sizeof buf, DATE_DDMMYYYY_HHMMSS);
    AddField(name, buf);
}

// A value that is no date answers -1, like a field without a length, and
// leaves the date as it was.
long CTextExchange::GetNeedField(const char* name, Date& value) {
    CString text;
    const long r = GetFieldValue(CString(name), text);
    if (r != 0) return r;
    try {
        value = Date(text, DATE_DDMMYYYY_HHMMSS);
    } catch (const DateError&) {
        return -1;
    }
    return 0;
}

void CTextExchange::ReplaceField(const char* name, Date& value) {
    char buf[Date::StrSize + 1] = {};
    value.ToStr(buf, sizeof buf, DATE_DDMMYYYY_HHMMSS);
    ReplaceField(name, buf);
}
