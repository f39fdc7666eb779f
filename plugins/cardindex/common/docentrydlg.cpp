#include "docentrydlg.h"

#include <cstring>

#include "core/ostrevan/choiceanalytic.h"
#include "demandpicker.h"
#include "platform/marvosql/marvosql.h"

namespace cardindex {

namespace {

const char* DocName(Layout layout) {
    return layout == Layout::Selvaric ? "Платежное поручение" : "Платежное требование";
}

} // namespace

long GetCurrencyCodeByISO(const char* iso) {
    MarvoSql sql;
    if (!sql.CreateConnect("", "", "", "")) return -1;
    sql.SetProcCmd("GetCurrencyParamByISO");
    sql.SetParam("@CurrISO", iso ? iso : "");
    if (!sql.Send()) return -1;
    long code = -1, last = -1;
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        sql.Flush();
        sql.Bind(&code);
        while (sql.Fetch())
            last = code;
    }
    return last;
}

CString CheckDocEntry(Layout layout, const CString& dateText, const sDocRow& row, long currency,
                      int* control) {
    const bool selvaric = layout == Layout::Selvaric;
    auto fail = [&](int id, const char* text) {
        if (control) *control = id;
        return CString(text);
    };
    CString number = row.Number;
    number.TrimLeft();
    if (dateText.IsEmpty()) return fail(IDC_DE_DATE, "Не заполнено поле \"Дата документа\"");
    if (!selvaric && number.IsEmpty()) return fail(IDC_DE_NUMBER, "Не заполнено поле \"Номер документа\"");
    const UINT nameId = selvaric ? IDC_DE_NAME_VAL : IDC_DE_NAME;
    if (row.Name.IsEmpty()) return fail(nameId, "Не заполнено поле \"Наименование документа\"");
    // "~" closes a field of the list: inside a value it would cut the row.
    if (row.Number.Find('~') >= 0)
        return fail(IDC_DE_NUMBER, "Поле \"Номер документа\" содержит недопустимый символ '~'");
    if (row.Name.Find('~') >= 0)
        return fail(nameId, "Поле \"Наименование документа\" содержит недопустимый символ '~'");
    if (selvaric && currency < 1) return fail(IDC_DE_CURRENCY, "Не заполнено поле \"Валюта документа\"");
    const char* sumField = selvaric ? "Полная сумма документа" : "Сумма";
    CString text;
    if (row.Sum == 0.0) {
        text.Format("Не заполнено поле \"%s\"", sumField);
        return fail(IDC_DE_SUM, text);
    }
    if (row.Sum < 0.0) {
        text.Format("Поле \"%s\" не может быть отрицательным", sumField);
        return fail(IDC_DE_SUM, text);
    }
    if (selvaric && row.Rest == 0.0)
        return fail(IDC_DE_REST, "Не заполнено поле \"Сумма остатка к платежу\"");
    if (selvaric && row.Rest < 0.0)
        return fail(IDC_DE_REST, "Поле \"Сумма остатка к платежу\" не может быть отрицательным");
    return CString();
}

CNotPaidDocEntryDlg::CNotPaidDocEntryDlg(Layout layout, sDocRow& row, int mode, const Account* account,
                                         CWnd* parent)
    : CDialog(IDD_DOC_ENTRY, parent), m_layout(layout), m_row(row), m_mode(mode), m_account(account) {}

void CNotPaidDocEntryDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DE_DATE, m_dateEdit);
    DDX_Control(pDX, IDC_DE_NUMBER, m_numberEdit);
    DDX_Control(pDX, NameId(), m_nameCombo);
    DDX_Date(pDX, IDC_DE_DATE, m_date);
    DDX_Text(pDX, IDC_DE_NUMBER, m_number);
    if (m_layout == Layout::Selvaric) {
        DDX_Control(pDX, IDC_DE_CURRENCY, m_currencyCombo);
        DDX_Control(pDX, IDC_DE_SUM, m_sumFloat);
        DDX_Control(pDX, IDC_DE_REST, m_restFloat);
        DDX_CurrCode(pDX, IDC_DE_CURRENCY, m_currency);
    } else {
        DDX_Control(pDX, IDC_DE_SUM, m_sumMoney);
        DDX_Control(pDX, IDC_DE_REST, m_restMoney);
    }
    DDX_Money(pDX, IDC_DE_SUM, m_sum);
    DDX_Money(pDX, IDC_DE_REST, m_rest);
}

BOOL CNotPaidDocEntryDlg::OnInitDialog() {
    const bool selvaric = m_layout == Layout::Selvaric;
    m_rest = m_row.Rest;
    if (m_mode == 1) {
        m_date = m_row.DocDate;
        m_number = m_row.Number;
        m_sum = m_row.Sum;
        if (selvaric) m_currency = GetCurrencyCodeByISO(m_row.Currency);
    }
    CDialog::OnInitDialog();
    m_nameCombo.ResetContent();
    m_nameCombo.AddString(DocName(m_layout));
    m_numberEdit.SetLimitText(selvaric ? 10 : 16);
    if (selvaric) {
        m_sumFloat.SetFormat(25, 2);
        m_restFloat.SetFormat(25, 2);
    }
    if (m_mode == 1) {
        SetWindowText("Изменение расчетного документа");
        const int found = m_nameCombo.FindStringExact(-1, m_row.Name);
        m_nameCombo.SetCurSel(found);
    } else {
        SetWindowText("Добавление расчетного документа");
        m_nameCombo.SetCurSel(0);
        if (selvaric) m_currency = -1;
    }
    UpdateData(FALSE);
    return TRUE;
}

void CNotPaidDocEntryDlg::OnOK() {
    // Enter in a field moves on to the next one; with Ctrl or Alt held it saves.
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    const bool held = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
    if (!held && focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd()) {
        NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE)) return;
    sDocRow row = m_row;
    m_nameCombo.GetWindowText(row.Name);
    row.Number = m_number;
    row.DocDate = m_date;
    row.Sum = m_sum;
    if (m_layout == Layout::Selvaric) row.Rest = m_rest;
    CString dateText;
    GetDlgItemText(IDC_DE_DATE, dateText);
    // A date edit with its mask and no digit holds no date.
    if (dateText.SpanIncluding(" ._/-:") == dateText) dateText.Empty();
    int control = 0;
    const CString refusal = CheckDocEntry(m_layout, dateText, row, m_currency, &control);
    if (!refusal.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), refusal, "Сообщение", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* c = GetDlgItem(control)) GotoDlgCtrl(c);
        return;
    }
    if (m_layout == Layout::Selvaric) {
        sChoiceAnalytic currency;
        currency.AnalyticType = 4;
        currency.AnalyticCode = m_currency;
        bool found = false;
        row.SetCurrency(currency.Select(0, MainConnection, &found) == 1 && found ? currency.Measure : "");
    }
    m_row = row;
    EndDialog(IDOK);
}

BOOL CNotPaidDocEntryDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_layout == Layout::Tamborel && LOWORD(wParam) == IDC_DE_PICK && HIWORD(wParam) == BN_CLICKED) {
        PickDemand();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CNotPaidDocEntryDlg::PickDemand() {
    if (!UpdateData(TRUE)) return;
    CDemandPickerDlg picker(m_account, this);
    if (picker.DoModal() != IDOK) return;
    sDemandRow demand;
    if (!picker.GetPickedRow(&demand)) return;
    // The creation date of the stored demand, its number and amount; the
    // name and the recall amount stay.
    m_date = demand.Created;
    m_number = demand.Number;
    m_sum = demand.Amount;
    UpdateData(FALSE);
}

} // namespace cardindex
