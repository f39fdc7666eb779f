// Ellanor's exports for document forms: the filter dialog, then the choice of
// an incoming turnover, whose details come back in the caller's text.
#include <cstdio>
#include <cstdlib>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/textexchange.h"
#include "dialogs.h"
#include "platform/marvosql/marvosql.h"

using namespace ellanor;

namespace {

// A date text (day, month, year with any one separator); the empty date when it is none.
Date ReadDate(const CString& text) {
    int d = 0, m = 0, y = 0;
    char a = 0, b = 0;
    // "05.03.2024" yields all five parts: 5, '.', 3, '.', 2024. "05032024" is read as a single
    // number and gives the empty date, for which CPeriodFilterDlg keeps its default bound.
    if (std::sscanf(text.GetString(), "%d%c%d%c%d", &d, &a, &m, &b, &y) != 5) return Date(0L);
    try {
        return Date(static_cast<unsigned char>(d), static_cast<unsigned char>(m), y);
    } catch (...) {
        return Date(0L);
    }
}

CString Field(CTextExchange& text, const char* name) {
    CString value;
    text.GetNeedField(name, value);
    return value;
}

// The two codes are the opening and closing angle quotes of Windows-1251; both become the plain
// double quote.
CString Straight(const CString& text) {
    CString out = text;
    out.Replace('\xAB', '"');
    out.Replace('\xBB', '"');
    return out;
}

// Both exports write a turnover through this function, so a single answer and a block carry the
// same field names. The account goes out in its stored form, not the printable one used in the
// table.
void AddTurnover(CTextExchange& text, long currency, Date date, double sum, const CString& purpose,
                 const CString& name, const IBAN& acc, Date orderDate, const CString& number) {
    char plain[64] = {};
    acc.Get(plain, sizeof plain, IBAN_STORED);
    text.AddField("Val1", currency);
    text.AddField("PlatDate", date);
    text.AddField("Sum1", sum);
    text.AddField("PlatNazn", purpose);
    text.AddField("NerezName", name);
    text.AddField("Acc", plain);
    text.AddField("OpDate", orderDate);
    text.AddField("Num", number);
}

} // namespace

// Returns 1 when a turnover was chosen and 0 for a null text, a cancelled dialog or an exception.
// Exceptions are caught here because callers of a C interface cannot be expected to handle them.
extern "C" __attribute__((visibility("default"))) int SelectVpskOborot(CTextExchange* text) {
    if (!text) return 0;
    try {
        // Declared before the dialogs so that it stays in force until both are gone; their
        // templates belong to this module.
        CModuleResourceManage resources(Instance());
        const CString accText = Field(*text, "Acc");
        IBAN acc;
        if (!accText.IsEmpty()) {
            // In this mode the field holds a national account number, which is looked up in the
            // account list to get its IBAN. Without a match the IBAN stays empty; with several,
            // the last one counts.
            if (GetGlobalData()->IbanMode == 1) {
                const Account national(accText.GetString());
                AccountList accounts;
                if (LoadAccountsList(accounts, false, MainConnection) == 1)
                    for (const auto& e : accounts)
                        if (e->Acc == national) acc = IBAN(e->Iban);
            } else {
                acc = IBAN(accText);
            }
        }
        const CString currencyText = Field(*text, "CurrCode");
        // An empty field means no currency and becomes -1, because atol would turn it into 0.
        const long currency = currencyText.IsEmpty() ? -1 : std::atol(currencyText);
        CPeriodFilterDlg filterDlg(acc, std::atol(Field(*text, "ReadOnlyAcc")), currency,
                                   std::atol(Field(*text, "ReadOnlyCurrCode")),
                                   ReadDate(Field(*text, "DateBegin")), ReadDate(Field(*text, "DateEnd")),
                                   nullptr);
        if (filterDlg.DoModal() != IDOK) return 0;
        CAutoFillDlg choice(nullptr);
        filterDlg.StoreFilter(choice.m_filter);
        if (choice.DoModal() != IDOK) return 0;
        // The caller's text is cleared only after both dialogs were accepted, so a cancelled
        // selection leaves the request as it was.
        text->Clear();
        AddTurnover(*text, choice.m_currency, choice.m_date, choice.m_sum.ToDouble(),
                    Straight(choice.m_purpose), Straight(choice.m_correspondent), choice.m_acc,
                    choice.m_orderDate, choice.m_number);
        return 1;
    } catch (...) {
        return 0;
    }
}

extern "C" __attribute__((visibility("default"))) int SelectVpskOborot2(CTextExchange* text) {
    if (!text) return 0;
    try {
        CModuleResourceManage resources(Instance());
        CAccPeriodFilterDlg filterDlg(IBAN(Field(*text, "Acc")), nullptr);
        if (filterDlg.DoModal() != IDOK) return 0;
        CAutoFillDlg choice(nullptr);
        filterDlg.StoreFilter(choice.m_filter);
        // CAccPeriodFilterDlg asks for no currency and its StoreFilter sets neither field, so both
        // get their values here. -1 is what SelectVpskOborot passes for an empty currency.
        choice.m_filter.Currency = -1;
        choice.m_filter.ShowAll = 0;
        if (choice.DoModal() != IDOK) return 0;
        // Only the edition-9 table chooses several turnovers; with the others
        // the list stays empty and so does the answer.
        text->Clear();
        // The row pointers are still good here, since choice owns the table and lives until the
        // end of the block.
        for (const CTurnoverRow* row : choice.m_chosenRows) {
            CTextExchange block;
            AddTurnover(block, row->Currency, row->DocDate, row->Credit, row->Purpose, row->Correspondent,
                        row->Acc, row->OrderDate, row->Number);
            text->AddOptField("Block", block.GetDataBuffer());
        }
        return 1;
    } catch (...) {
        return 0;
    }
}
