// The titled statement form (editions 9 and 16) and its IBAN switch period
// variant (edition 15): the title line, budget codes, foreign-operation lines.
#include <cstdlib>

#include "core/carbonel/date.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/profile.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "statementforms.h"
#include "vpskarchive.h"

namespace stmtform::titled {

// The IBAN switch period's additions to the standard layout.
struct IbanPeriod {
    CString requisites; // "Header101"
    CString oldAccount; // "Header6_ADD"
};

void TitledLayout(Writer& w, CDocShowArray* list, bool shortLayout, const IbanPeriod* iban) {
    CString budget, purpose;
    int state = 0;
    bool justBegun = false;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        sItemDocShow& item = list->ElementAt(i);
        const CString& code = item.strCode;
        for (bool again = true; again;) {
            again = false;
            if (state == 0) {
                if (code == "Header6") {
                    if (item.strValue.GetLength() > 4) {
                        sItemDocShow* denomination = First(list, "VpskDenomination");
                        const bool special = !iban && denomination && denomination->strValue == "1";
                        w.Gap("Header61", special ? "СПЕЦИАЛЬНАЯ ВЫПИСКА из лицевого счета "
                                                  : "ВЫПИСКА из лицевого счета ");
                        w.Add(item);
                    }
                } else if (code == "DateIn") {
                    if (iban) {
                        w.Gap("Header101", iban->requisites);
                        w.Gap("Header6_ADD", iban->oldAccount);
                    }
                    w.Begin("Docs");
                    state = 1;
                    again = true;
                } else {
                    w.Add(item);
                }
            } else if (state == 1) {
                if (code == "DocDate") {
                    w.Begin("BeginDocs");
                    justBegun = true;
                    budget.Empty();
                    purpose.Empty();
                    state = 2;
                    again = true;
                } else if (code == "DB" || code == "I3") {
                    state = 2;
                    again = true;
                } else {
                    w.Add(item);
                }
            } else if (state == 2) {
                if (code == "DocDate") {
                    if (justBegun) {
                        justBegun = false;
                    } else {
                        w.Flush("PayInBudget", budget);
                        if (shortLayout) {
                        } else if (!iban || !purpose.IsEmpty()) {
                            w.Flush("PayNameCell", purpose);
                        } else {
                            // A document without a purpose is set off by a line.
                            w.Begin("HMP_LINE");
                            w.Gap("HMP_SEPARATORLINE", CString());
                        }
                        w.Begin("BeginDocs");
                        budget.Empty();
                        purpose.Empty();
                    }
                    w.Add(item);
                } else if (code == "DB" || code == "I3") {
                    w.Flush("PayInBudget", budget);
                    if (shortLayout) {
                    } else if (iban && !purpose.IsEmpty()) {
                        // The last purpose block is marked.
                        w.Begin("PayNameCell");
                        w.Gap("PayNameCell", purpose);
                        w.Gap("KorNameOnly", "ROW-KorNameOnly");
                        purpose.Empty();
                    } else {
                        w.Flush("PayNameCell", purpose);
                    }
                    w.Begin("EndDesc");
                    state = 3;
                    again = true;
                } else if (code == "CodPayInBudget") {
                    TrimFlatten(item.strValue);
                    if (!item.strValue.IsEmpty()) Append(budget, item.strValue, shortLayout ? "\r\n" : "");
                } else if (!shortLayout && (code == "StrVneshOper" || code == "CodReportDoc")) {
                    TrimFlatten(item.strValue);
                    if (!item.strValue.IsEmpty()) {
                        purpose += purpose.IsEmpty() ? CString(' ', 15) : "\r\n" + CString(' ', 15);
                        purpose += item.strValue;
                    }
                } else if (code == "Nazn") {
                    if (shortLayout) continue; // the short form shows no purpose
                    TrimFlatten(item.strValue);
                    if (!item.strValue.IsEmpty()) Append(purpose, item.strValue, "\r\n ");
                } else {
                    CVpskPrint::FlattenText(item.strValue);
                    w.Add(item);
                }
            } else {
                w.Add(item);
            }
        }
    }
}

// A date of the IBAN switch period; day 0 for an empty or unreadable text.
Date PeriodDate(const char* text) {
    try {
        if (text && *text) return Date(text, Date::GetFormat());
    } catch (...) {
    }
    return Date(0L);
}

bool IsSet(const Date& d) {
    return d > Date(0L);
}

// The fixed requisites of the edition's bank, in the BIC or the bank-code form.
CString Requisites(bool bic) {
    static const char* const kCity = "Г. МИНСК";
    static const char* const kBank = "ЗАО \"ЗЕЛВАРБАНК\"";
    static const char* const kBic = "ZLVRBY22";
    static const char* const kCode = "749";
    CString line;
    line.Format("%s, %s, %s%s", kCity, kBank, bic ? "БИК " : "код:", bic ? kBic : kCode);
    return line;
}

} // namespace stmtform::titled

void CVpskPrint::BuildTitledForm(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int,
                                 CString* text, int, int, const char*) {
    CReport report = stmtform::NewReport();
    stmtform::Writer w{report};
    if (list) {
        const long t = query ? query->QueryType : 0;
        sItemDocShow* form = stmtform::First(list, "-01");
        const CString name = form ? form->strValue : CString();
        const bool shortLayout = ((t == 3 || t == 4) && name == "descBYBInvNew.txt") ||
                                 ((t == 5 || t == 6) && name == "descCURInvNew.txt");
        report.CleanReportData();
        w.Begin("BeginDesc");
        stmtform::titled::TitledLayout(w, list, shortLayout, nullptr);
    }
    RenderForm(report, list, parent, text, true);
}

void CVpskPrint::BuildIbanPeriodForm(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int,
                                     CString* text, int, int, const char*, MarvoSql* connection) {
    CReport report = stmtform::NewReport();
    stmtform::Writer w{report};
    const long t = query ? query->QueryType : 0;
    if (list) {
        char setting[256] = {};
        GetBankSetting(29, setting, MainConnection);
        const Date switchDate = stmtform::titled::PeriodDate(setting);
        sItemDocShow* in = stmtform::First(list, "DateIn");
        sItemDocShow* out = stmtform::First(list, "DateOut");
        const Date start = stmtform::titled::PeriodDate(in ? in->strValue.GetString() : nullptr);
        const Date end = stmtform::titled::PeriodDate(out ? out->strValue.GetString() : nullptr);
        const bool afterSwitch =
            stmtform::titled::IsSet(end) && stmtform::titled::IsSet(switchDate) && switchDate < end;
        stmtform::titled::IbanPeriod iban;
        iban.requisites = stmtform::titled::Requisites(afterSwitch);
        if (query && stmtform::titled::IsSet(start) && stmtform::titled::IsSet(switchDate) &&
            start < switchDate) {
            char native[256] = {};
            if (query->IBAN.GetNative(query->Curr, native, 255, connection))
                iban.oldAccount.Format("Формат счета до 04.07.2017 № %s", native);
        }
        if (sItemDocShow* form = stmtform::First(list, "-01")) {
            const CString section = VpskProfileSection();
            long number = 0;
            if (stmtform::IsRouble(t))
                number = static_cast<long>(orn::profile::GetInt(section, "TemplMod400", 0));
            else if (stmtform::IsCurrency(t))
                number = static_cast<long>(orn::profile::GetInt(section, "TemplMod600", 0));
            form->strValue += TemplateSuffix(number);
            if (afterSwitch) form->strValue += "_ibn";
        }
        if (stmtform::IsRouble(t) || stmtform::IsCurrency(t)) {
            report.CleanReportData();
            w.Begin("BeginDesc");
            stmtform::titled::TitledLayout(w, list, false, &iban);
        }
    }
    RenderForm(report, list, parent, text, true);
}
