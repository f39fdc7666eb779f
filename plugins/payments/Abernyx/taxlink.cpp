/*
 * Runs the choice of a tax certificate as a loop around the query manager's list. The chosen query
 * is loaded in two steps, then its account and date are compared with the order's. A failed load
 * or a mismatch empties the reference and opens the list again, while a match writes the ID and
 * ends the loop. An exception on the way is reported like a manager that could not be loaded.
 */
#include "taxlink.h"

#include <vector>

#include "classloader.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "querymng.h"
#include "squery.h"
#include "platform/win/afx.h"

namespace abernyx {

namespace {

constexpr long kTaxCertificateType = 173;

void TaxLinkError(CWnd* owner, const CString& text) {
    ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text, "Ошибка", MB_OK | MB_ICONSTOP);
}

// The two texts name one account (as IBANs) / one day (layout 3).
bool TaxLinkSameAccount(const char* a, const char* b) {
    // An exception from either text counts as a mismatch, so the user is told about the accounts
    // and may choose again. Let through, it would reach the outer handler and end the choice with
    // the message about the query manager.
    try {
        return IBAN(a) == IBAN(b);
    } catch (...) {
        return false;
    }
}
bool TaxLinkSameDate(const char* a, const char* b) {
    try {
        return Date(a, DATE_DDMMYYYY).ToLong() == Date(b, DATE_DDMMYYYY).ToLong();
    } catch (...) {
        return false;
    }
}

} // namespace

void SelectTaxCertificate(CWnd* owner, const char* payerAccount, const char* documentDate,
                          CString& refPayTaxID) {
    HWND hwnd = owner ? owner->GetSafeHwnd() : nullptr;
    auto noManager = [&] {
        refPayTaxID.Empty();
        TaxLinkError(owner,
                     "Не могу загрузить менеджер запросов.\r\nВы можете сформировать справку об уплате "
                     "налогов вручную.");
    };
    try {
        // Declared outside the loop, so the loader outlives every use of mng.
        CClassLoader loader;
        CIQueryMng* mng =
            loader.LoadClass("CQueryMng", "Raventhal.dll") == 1 ? AsQueryMng(loader.GetObject()) : nullptr;
        if (!mng) {
            noManager();
            return;
        }
        mng->SetWnd(hwnd);
        for (;;) {
            std::vector<long> ids;
            // A cancelled choice and a failed one both return IDCANCEL; the error text tells them
            // apart. With a text the reference is emptied, without one it keeps its former value.
            if (mng->SelectQuery(kTaxCertificateType, Account(), &ids, nullptr) == IDCANCEL) {
                const char* error = mng->GetErrorText();
                if (error && *error) {
                    refPayTaxID.Empty();
                    ::MessageBox(hwnd, error, "Сообщение", MB_OK | MB_ICONWARNING);
                }
                return;
            }
            CLIENT_SQUERY::sQuery tax;
            tax.ID = ids.empty() ? 0 : ids.front();
            CString text;
            // Kept aside so that both load messages name the ID that was asked for, whatever Load
            // leaves in tax.ID. An empty selection shows as 0.
            const long chosen = tax.ID;
            if (tax.Load(nullptr, 1, 1, 1) != 1 || tax.QueryType != kTaxCertificateType) {
                refPayTaxID.Empty();
                text.Format("Ошибка загрузки запроса с ID - %ld", chosen);
                TaxLinkError(owner, text);
                continue;
            }
            // The parameters apart from the header, so that the user learns which of the two failed.
            if (tax.Load(nullptr, 1, 0, 1) != 1) {
                refPayTaxID.Empty();
                text.Format("Ошибка загрузки параметров запроса с ID - %ld", chosen);
                TaxLinkError(owner, text);
                continue;
            }
            if (tax.ID <= 0) {
                refPayTaxID.Empty();
                continue;
            }
            CString account, date;
            tax.GetParam("Acc", account);
            tax.GetParam("003", date);
            if (!TaxLinkSameAccount(account, payerAccount)) {
                refPayTaxID.Empty();
                TaxLinkError(owner,
                             "Счет платежного поручения не совпадает со счетом в справке об уплате налогов.");
                continue;
            }
            if (!TaxLinkSameDate(date, documentDate)) {
                refPayTaxID.Empty();
                TaxLinkError(owner,
                             "Дата платежного поручения не совпадает с датой в справке об уплате налогов.");
                continue;
            }
            refPayTaxID.Format("%ld", tax.ID);
            return;
        }
    } catch (...) {
        noManager();
    }
}

} // namespace abernyx
