#include "ibanlookup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/carbonel/account.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "tandrivalres.h"

bool CompareIbanAccChoice(const sIbanAccChoice& a, const sIbanAccChoice& b) {
    const int c = IBAN(a.IBAN).CompareAlpha(IBAN(b.IBAN));
    if (c != 0) return c < 0;
    return a.Currency < b.Currency;
}

namespace {

// The text of a failed procedure's code as the error box words it: the
// database's text, or the unknown-code text followed by the code.
CString FailureText(MarvoSql& sql, long code) {
    char text[kErrorTextSize] = {};
    GetErrorMessage(code, text, sql);
    CString out = text;
    if (out.IsEmpty() || out == "Неизвестный код ошибки!") {
        CString caption;
        caption.Format("Код ошибки = %d", static_cast<int>(code));
        out = "Неизвестный код ошибки!\r\n" + caption;
    }
    return out;
}

std::vector<sIbanAccChoice> ReadRows(MarvoSql& sql, bool by13, const char* iban, CString* error) {
    if (error) error->Empty();
    std::vector<sIbanAccChoice> rows;
    char text[51] = {};
    long n[17] = {};
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            if (by13) {
                // IBAN, balance, client, key, client code, account identifier, kind,
                // currency, national flag, open flag.
                sql.Bind(text, 50);
                for (int i = 0; i < 9; ++i)
                    sql.Bind(&n[i]);
            } else {
                // Seventeen columns: client 2nd, key 3rd, currency 5th, flag 7th.
                for (int i = 0; i < 17; ++i)
                    sql.Bind(&n[i]);
            }
            while (sql.Fetch()) {
                sIbanAccChoice r;
                if (by13) {
                    if (n[8] != 1) continue;
                    std::snprintf(r.IBAN, sizeof r.IBAN, "%s", text);
                    // In IBAN mode an account is kept by its identifier and
                    // currency: those stand for the client and key parts.
                    r.Client = n[4], r.Key = n[6], r.Currency = n[6];
                } else {
                    if (n[6] != 1) continue;
                    std::snprintf(r.IBAN, sizeof r.IBAN, "%s", iban);
                    r.Client = n[1], r.Key = n[2], r.Currency = n[4];
                }
                rows.push_back(r);
            }
        }
    const long rc = sql.GetReturnValue();
    if (rc != 1) {
        if (error)
            *error = FailureText(sql, rc);
        else
            ShowError(rc);
    }
    return rows;
}

} // namespace

std::vector<sIbanAccChoice> ReadIbanRowsBy13(const Account& account, MarvoSql& sql, CString* error) {
    long b = account.GetBalance(), c = account.GetClient(), k = account.GetKey();
    sql.SetProcCmd("OrnAccIBANSelectByAcc13");
    sql.SetParam("@AccBalance", &b);
    sql.SetParam("@AccClient", &c);
    sql.SetParam("@AccKey", &k);
    return ReadRows(sql, true, nullptr, error);
}

std::vector<sIbanAccChoice> ReadIbanRowsByIban(const char* iban, long currency, MarvoSql& sql,
                                               CString* error) {
    long curr = currency > 0 ? currency : 0;
    sql.SetProcCmd("OrnAccountSelectByIBAN");
    sql.SetParam("@IBAN", iban);
    sql.SetParam("@Currency", &curr);
    return ReadRows(sql, false, iban, error);
}

int ChooseIbanRow(std::vector<sIbanAccChoice>& rows, long requested, const IbanChooser& chooser,
                  sIbanAccChoice& chosen) {
    if (rows.empty()) return IBAN_NONE;
    const long national = GetGlobalData()->NatCurrency;
    const sIbanAccChoice* nationalRow = nullptr;
    const sIbanAccChoice* otherRow = nullptr;
    for (const auto& r : rows)
        (r.Currency == national ? nationalRow : otherRow) = &r;
    const size_t n = rows.size();
    if (requested == -933 && otherRow && ((n == 2 && nationalRow) || n == 1)) {
        chosen = *otherRow;
        return IBAN_CHOSEN_DIRECT;
    }
    if (requested > 0)
        for (const auto& r : rows)
            if (r.Currency == requested) {
                chosen = r;
                return IBAN_CHOSEN_DIRECT;
            }
    if (n == 1 && requested == 0) {
        chosen = rows.front();
        return IBAN_CHOSEN_DIRECT;
    }
    std::sort(rows.begin(), rows.end(), CompareIbanAccChoice);
    const int index = chooser ? chooser("Выберите счет IBAN", rows) : -1;
    if (index < 0 || index >= static_cast<int>(n)) return IBAN_CANCELLED;
    chosen = rows[static_cast<size_t>(index)];
    return IBAN_CHOSEN_BY_USER;
}

// ---------------------------------------------------------------- dialog 129

namespace {

class CAccountChoiceDlg : public CDialog {
public:
    CAccountChoiceDlg(const char* label, std::vector<sIbanAccChoice>& rows, CWnd* parent)
        : CDialog(IDD_ACCOUNT_CHOICE, parent), m_label(label), m_rows(rows) {}
    int m_chosen = -1;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDlgItemText(IDC_AC_LABEL, m_label);
        CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_AC_LIST));
        for (const auto& r : m_rows) {
            char printable[64] = {};
            IBAN(r.IBAN).Get(printable, sizeof printable, 1);
            CString iso = CCurrencyDictionary::GetISO(r.Currency);
            if (iso.IsEmpty()) iso.Format("%d", static_cast<int>(r.Currency));
            CString line;
            line.Format("%s (%s)", printable, iso.GetString());
            list->AddString(line);
        }
        list->SetCurSel(-1);
        return TRUE;
    }
    void OnOK() override {
        CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_AC_LIST));
        const int sel = list->GetCurSel();
        if (sel < 0) {
            MessageBox("Выберите счет", "Внимание", MB_OK | MB_ICONWARNING);
            list->SetFocus();
            return;
        }
        m_chosen = sel;
        CDialog::OnOK();
    }

private:
    CString m_label;
    std::vector<sIbanAccChoice>& m_rows;
};

} // namespace

int ShowAccountChoice(const char* label, std::vector<sIbanAccChoice>& rows, CWnd* parent) {
    CAccountChoiceDlg dialog(label, rows, parent);
    if (dialog.DoModal() != IDOK) return -1;
    return dialog.m_chosen;
}
