#include "vistorel.h"

#include <cstring>
#include <string>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "squery.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/ui/driver.h"

namespace {

enum class Kind { Amount, Date, Account, Digits };

struct Rule {
    const char* name;
    Kind kind;
    const char* caption;
};

// Values the bank reads by kind; an empty value is left to the other rules.
const Rule kRules[] = {
    {"004", Kind::Amount, "Сумма"},
    {"DatePlt", Kind::Date, "Дата платежного поручения"},
    {"SrokPlt", Kind::Date, "Дата исполнения"},
    {"Acc", Kind::Account, "Счет по дебету"},
    {"KorAcc", Kind::Account, "Счет по кредиту"},
    {"OchPlat", Kind::Digits, "Очередность платежа"},
    {"Plat1", Kind::Digits, "Код платежа в бюджет"},
};

bool Readable(Kind kind, const char* value) {
    try {
        switch (kind) {
        case Kind::Amount: {
            Money m(value);
            (void)m;
            return true;
        }
        case Kind::Date: {
            Date d(value, DATE_DDMMYYYY);
            return d.ToLong() > 0;
        }
        case Kind::Account: {
            IBAN a(value);
            return a.IsValid(1) != 0;
        }
        case Kind::Digits:
            for (const char* p = value; *p; ++p)
                if (*p < '0' || *p > '9') return false;
            return true;
        }
    } catch (...) {
    }
    return false;
}

} // namespace

long Vistorel(CLIENT_SQUERY::sQuery* query, CWnd* parent, MarvoSql*) {
    if (!query) return 0;
    for (const sInputParam& p : query->InputParams) {
        for (const Rule& r : kRules) {
            if (std::strcmp(p.Name, r.name) != 0 || p.Value.IsEmpty()) continue;
            if (Readable(r.kind, p.Value.GetString())) continue;
            CString text;
            text.Format("Значение параметра \"%s\" (%s) не может быть прочитано: \"%s\".", r.caption, r.name,
                        p.Value.GetString());
            ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
            return 0;
        }
    }
    return 1;
}
