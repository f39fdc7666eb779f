#include "dopparams.h"

#include <cstdio>
#include <cstdlib>

#include "analyticselect.h"
#include "classloader.h"
#include "combos.h"
#include "core/carbonel/money.h"
#include "ids.h"
#include "interfaces.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/ui/driver.h"
#include "platform/win/window/messages.h"
#include "plugins/payments/common/dialogparts.h"

namespace mordavine {

namespace {

const char* const kAllPassportFields =
    "\r\nДолжны быть заполнены все реквизиты паспорта сделки либо ни один из них.";

CString DopAmountText(double amount) {
    if (amount == 0) return CString();
    CString t;
    t.Format("%.2lf", amount);
    return t;
}

// The amount edits write group separators; a comma typed elsewhere is the decimal one.
double DopReadAmount(const CString& text, bool* readable) {
    *readable = true;
    CString t = CString(text).Trim();
    if (t.IsEmpty()) return 0;
    try {
        return Money(t.GetString()).ToDouble();
    } catch (...) {
    }
    t.Replace(",", ".");
    try {
        return Money(t.GetString()).ToDouble();
    } catch (...) {
        *readable = false;
        return 0;
    }
}

} // namespace

CDopParamsDlg::CDopParamsDlg(CWnd* parent, const sDopValues& values, int bankNo, const sDopLimits& limits)
    : CDialog(IDD_DOP_PARAMS, parent), m_values(values), m_bankNo(bankNo), m_limits(limits) {}

CString CDopParamsDlg::Text(int id) const {
    return ControlText(const_cast<CDopParamsDlg*>(this), id);
}

void CDopParamsDlg::SetText(int id, const CString& text) {
    if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}

void CDopParamsDlg::Show(int id, bool show) {
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CDopParamsDlg::Enable(int id, bool enable) {
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(enable);
}

void CDopParamsDlg::ToControls() {
    char acc[IBAN::PrintSize] = {};
    if (!m_values.commAccount.IsEmpty()) m_values.commAccount.Get(acc, sizeof acc, IBAN_STORED);
    SetText(IDC_DP_COMM_ACC, acc);
    SelectCode(GetDlgItem(IDC_DP_COMM_CURR), m_values.commCurrency);
    char date[Date::StrSize] = {};
    m_values.pspDate.ToStr(date, DATE_DDMMYYYY);
    SetText(IDC_DP_DATE, date);
    SetText(IDC_DP_PN1, m_values.pn1);
    SetText(IDC_DP_PN2, m_values.pn2);
    SetText(IDC_DP_NUM3, m_values.num3);
    SetText(IDC_DP_SUM, DopAmountText(m_values.pspSum));
    SelectCode(GetDlgItem(IDC_DP_CURR), m_values.pspCurrency);
    SetText(IDC_DP_CO, m_values.co);
    SelectCode(GetDlgItem(IDC_DP_PCURR), m_values.pCurr);
    SelectCode(GetDlgItem(IDC_DP_PDC), m_values.pdc);
    SelectCode(GetDlgItem(IDC_DP_PTC), m_values.ptc);
    SelectCode(GetDlgItem(IDC_DP_PCC), m_values.pcc);
    SetText(IDC_DP_INFO, m_values.info);
    SetText(IDC_DP_FIELD2, m_values.field2);
    SetText(IDC_DP_DETAIL2, m_values.detail2);
    SetText(IDC_DP_SPIS, DopAmountText(m_values.spisAmount));
    SelectCode(GetDlgItem(IDC_DP_SPIS_CURR), m_values.spisCurrency);
    CheckRadioButton(IDC_DP_KIND0, IDC_DP_KIND2,
                     m_kind == 2   ? IDC_DP_KIND2
                     : m_kind == 1 ? IDC_DP_KIND1
                                   : IDC_DP_KIND0);
}

bool CDopParamsDlg::FromControls(int* badControl) {
    bool ok = true;
    m_values.commAccount.Clear();
    const CString acc = Text(IDC_DP_COMM_ACC).Trim();
    if (!acc.IsEmpty()) m_values.commAccount.Set(acc.GetString());
    m_values.commCurrency = SelectedCode(GetDlgItem(IDC_DP_COMM_CURR));
    const CString date = Text(IDC_DP_DATE).Trim();
    m_values.pspDate = Date(0L);
    if (!date.IsEmpty()) try {
            m_values.pspDate = Date(date.GetString(), DATE_DDMMYYYY);
        } catch (...) {
            ok = false;
            if (badControl) *badControl = IDC_DP_DATE;
        }
    m_values.pn1 = Text(IDC_DP_PN1).Trim();
    m_values.pn2 = Text(IDC_DP_PN2).Trim();
    m_values.num3 = Text(IDC_DP_NUM3).Trim();
    bool readable = true;
    m_values.pspSum = DopReadAmount(Text(IDC_DP_SUM), &readable);
    if (!readable && ok) ok = false, badControl && (*badControl = IDC_DP_SUM);
    m_values.pspCurrency = SelectedCode(GetDlgItem(IDC_DP_CURR));
    m_values.co = Text(IDC_DP_CO).Trim();
    m_values.pCurr = SelectedCode(GetDlgItem(IDC_DP_PCURR));
    m_values.pdc = SelectedCode(GetDlgItem(IDC_DP_PDC));
    m_values.ptc = SelectedCode(GetDlgItem(IDC_DP_PTC));
    m_values.pcc = SelectedCode(GetDlgItem(IDC_DP_PCC));
    m_values.info = Text(IDC_DP_INFO);
    m_values.info.MakeUpper();
    m_values.field2 = Text(IDC_DP_FIELD2);
    m_values.detail2 = Text(IDC_DP_DETAIL2);
    m_values.spisAmount = DopReadAmount(Text(IDC_DP_SPIS), &readable);
    if (!readable && ok) ok = false, badControl && (*badControl = IDC_DP_SPIS);
    m_values.spisCurrency = SelectedCode(GetDlgItem(IDC_DP_SPIS_CURR));
    return ok;
}

int CDopParamsDlg::SelectedKind() const {
    if (IsDlgButtonChecked(IDC_DP_KIND2)) return 2;
    if (IsDlgButtonChecked(IDC_DP_KIND1)) return 1;
    return 0;
}

BOOL CDopParamsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_dateEdit.SubclassDlgItem(IDC_DP_DATE, this);
    m_sumEdit.SubclassDlgItem(IDC_DP_SUM, this);
    m_spisEdit.SubclassDlgItem(IDC_DP_SPIS, this);
    m_spisEdit.SetZeroShow(FALSE);
    for (auto [combo, id] : {std::pair<CurrComboBox*, int>{&m_commCurrency, IDC_DP_COMM_CURR},
                             {&m_pspCurrency, IDC_DP_CURR},
                             {&m_valuationCurrency, IDC_DP_PCURR},
                             {&m_spisCurrency, IDC_DP_SPIS_CURR}})
        if (combo->SubclassDlgItem(id, this)) combo->Reload();
    for (int id : {IDC_DP_PDC, IDC_DP_PTC, IDC_DP_PCC})
        FillAnalytic(GetDlgItem(id), 18);
    const std::pair<int, int> limits[] = {{IDC_DP_CO, m_limits.co},     {IDC_DP_PN1, m_limits.pn1},
                                          {IDC_DP_PN2, m_limits.pn2},   {IDC_DP_FIELD2, m_limits.field2},
                                          {IDC_DP_INFO, m_limits.info}, {IDC_DP_DETAIL2, m_limits.detail2}};
    for (const auto& [id, limit] : limits)
        if (limit > 0) SendDlgItemMessage(id, EM_LIMITTEXT, limit);
    const bool several = !m_values.field2.IsEmpty() || !m_values.detail2.IsEmpty();
    CheckDlgButton(IDC_DP_SEVERAL, several);
    if (m_bankNo == 2) {
        for (int id : {IDC_DP_SUM_LABEL, IDC_DP_SUM, IDC_DP_CURR_LABEL, IDC_DP_CURR})
            Show(id, true);
        Show(IDC_DP_FIELD2_LABEL, false);
        Show(IDC_DP_FIELD2, false);
        m_values.info.Empty();
        Enable(IDC_DP_INFO, false);
        Enable(IDC_DP_INFO_LABEL, false);
        for (int id : {IDC_DP_DATE, IDC_DP_PN1, IDC_DP_PN2, IDC_DP_KIND0, IDC_DP_DATE_LABEL, IDC_DP_PN1_LABEL,
                       IDC_DP_PN2_LABEL})
            Show(id, false);
    } else if (m_bankNo == 8) {
        for (int id : {IDC_DP_PDC, IDC_DP_PTC, IDC_DP_PCC, IDC_DP_PCURR})
            Enable(id, false);
        Enable(IDC_DP_INFO, true);
        Enable(IDC_DP_INFO_LABEL, true);
    } else {
        m_values.info.Empty();
        Enable(IDC_DP_INFO, false);
        Enable(IDC_DP_INFO_LABEL, false);
        m_values.pspSum = 0;
        m_values.pspCurrency = -1;
        m_values.spisAmount = 0;
        m_values.spisCurrency = -1;
        Enable(IDC_DP_SPIS, false);
    }
    if (m_values.spisAmount == 0 && m_values.spisCurrency == -1) Enable(IDC_DP_SPIS, false);
    m_kind = 0;
    if (m_values.pspDate.ToLong() == 0 && !m_values.num3.IsEmpty()) m_kind = 1;
    if (m_values.noRegistration) m_kind = 2;
    if (m_bankNo == 2) {
        m_kind = m_values.noRegistration ? 2 : 1;
        if (m_values.pspSum != 0 && m_values.pspCurrency != -1 && m_values.pspCurrency != 0)
            CheckDlgButton(IDC_DP_SEVERAL, 1);
    }
    ToControls();
    SetRegistrationKind(m_kind);
    OnSeveral();
    OnPaymentDetail(true);
    // The commission account's currency is asked in edition 17 only.
    Show(IDC_DP_COMM_CURR, m_bankNo == 17);
    Show(IDC_DP_COMM_CURR_LABEL, m_bankNo == 17);
    if (m_bankNo != 17) m_values.commCurrency = -1;
    return TRUE;
}

void CDopParamsDlg::SetRegistrationKind(int kind) {
    m_kind = kind;
    const bool dated = kind == 0;
    for (int id : {IDC_DP_DATE, IDC_DP_PN1, IDC_DP_PN2}) {
        Enable(id, dated);
        if (!dated) SetText(id, "");
    }
    Enable(IDC_DP_NUM3, kind == 1);
    if (kind != 1) SetText(IDC_DP_NUM3, "");
    CheckRadioButton(IDC_DP_KIND0, IDC_DP_KIND2,
                     kind == 2   ? IDC_DP_KIND2
                     : kind == 1 ? IDC_DP_KIND1
                                 : IDC_DP_KIND0);
}

void CDopParamsDlg::OnSeveral() {
    if (IsDlgButtonChecked(IDC_DP_SEVERAL)) {
        if (m_bankNo == 2) {
            for (int id : {IDC_DP_SUM_LABEL, IDC_DP_SUM, IDC_DP_CURR_LABEL, IDC_DP_CURR})
                Show(id, true);
        } else {
            Enable(IDC_DP_FIELD2_LABEL, true);
            Enable(IDC_DP_FIELD2, true);
        }
        Enable(IDC_DP_DETAIL2_LABEL, true);
        Enable(IDC_DP_DETAIL2, true);
        return;
    }
    for (int id : {IDC_DP_FIELD2_LABEL, IDC_DP_FIELD2, IDC_DP_DETAIL2_LABEL, IDC_DP_DETAIL2})
        Enable(id, false);
    SetText(IDC_DP_FIELD2, "");
    SetText(IDC_DP_DETAIL2, "");
    m_values.field2.Empty();
    m_values.detail2.Empty();
    if (m_bankNo == 2) {
        for (int id : {IDC_DP_SUM_LABEL, IDC_DP_SUM, IDC_DP_CURR_LABEL, IDC_DP_CURR})
            Show(id, false);
        m_values.pspSum = 0;
        m_values.pspCurrency = -1;
        SetText(IDC_DP_SUM, "");
        SelectCode(GetDlgItem(IDC_DP_CURR), -1);
    }
}

void CDopParamsDlg::OnPaymentDetail(bool exchange) {
    if (exchange) FromControls(nullptr);
    const bool nothing = m_values.pspDate.ToLong() == 0 && m_values.num3.IsEmpty() &&
                         (m_bankNo != 2 || (m_values.co.IsEmpty() && m_values.pCurr <= 0 &&
                                            m_values.pdc <= 0 && m_values.ptc <= 0 && m_values.pcc <= 0));
    if (nothing) {
        CheckDlgButton(IDC_DP_SEVERAL, 0);
        OnSeveral();
        Enable(IDC_DP_SEVERAL, false);
    } else {
        Enable(IDC_DP_SEVERAL, true);
    }
}

void CDopParamsDlg::ChooseOperationCode() {
    CClassLoader loader;
    if (loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll") != 1) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
    } else if (auto* chooser = loader.Get<CIAnalyticSelectVal>()) {
        sAnalytic value{};
        value.AnalyticCode = std::atol(Text(IDC_DP_CO).GetString());
        if (chooser->SelectValue(212, &value, this, MainConnection, 0) == 1) {
            m_values.co.Format("%04ld", static_cast<long>(value.AnalyticCode));
            SetText(IDC_DP_CO, m_values.co);
        }
    }
    OnPaymentDetail(false);
    NextDlgCtrl();
}

BOOL CDopParamsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) switch (id) {
        case IDC_DP_CO_CHOOSE:
            ChooseOperationCode();
            return TRUE;
        case IDC_DP_SEVERAL:
            FromControls(nullptr);
            OnSeveral();
            return TRUE;
        case IDC_DP_KIND0:
        case IDC_DP_KIND1:
            if (m_bankNo == 2) {
                SetRegistrationKind(m_kind);
                return TRUE;
            }
            [[fallthrough]];
        case IDC_DP_KIND2:
            FromControls(nullptr);
            SetRegistrationKind(id == IDC_DP_KIND2 ? 2 : id == IDC_DP_KIND1 ? 1 : 0);
            return TRUE;
        default:
            break;
        }
    if ((code == EN_KILLFOCUS && (id == IDC_DP_DATE || id == IDC_DP_CO)) ||
        (code == CBN_KILLFOCUS &&
         (id == IDC_DP_PCURR || id == IDC_DP_PDC || id == IDC_DP_PTC || id == IDC_DP_PCC)))
        OnPaymentDetail(true);
    return CDialog::OnCommand(wParam, lParam);
}

bool CDopParamsDlg::Refuse(const char* text, int focus) {
    ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
    if (CWnd* c = GetDlgItem(focus)) GotoDlgCtrl(c);
    return false;
}

void CDopParamsDlg::OnOK() {
    if (paydlg::EnterMovesOn(*this)) return;
    int bad = 0;
    if (!FromControls(&bad)) {
        ::MessageBox(GetSafeHwnd(), "Значение поля задано неверно.", "Ошибка", MB_OK | MB_ICONERROR);
        if (CWnd* c = GetDlgItem(bad)) GotoDlgCtrl(c);
        return;
    }
    if (!m_values.commAccount.IsEmpty() && m_values.commAccount.IsValid(1) != 1) {
        Refuse("Счет списания комиссии задан неверно либо указан неверный контрольный разряд!",
               IDC_DP_COMM_ACC);
        return;
    }
    if (!Text(IDC_DP_COMM_ACC).Trim().IsEmpty() && m_values.commAccount.IsEmpty()) {
        Refuse("Счет списания комиссии задан неверно либо указан неверный контрольный разряд!",
               IDC_DP_COMM_ACC);
        return;
    }
    if (m_bankNo == 17) {
        if (!m_values.commAccount.IsEmpty() && m_values.commCurrency <= 0) {
            Refuse("Не заполнен код валюты счета для списания комиссии.\r\n", IDC_DP_COMM_CURR);
            return;
        }
        if (m_values.commAccount.IsEmpty()) m_values.commCurrency = -1;
    }
    m_kind = SelectedKind();
    m_values.noRegistration = m_kind == 2;
    const bool numbers = !m_values.pn1.IsEmpty() || !m_values.pn2.IsEmpty();
    const bool dated = m_values.pspDate.ToLong() != 0;
    bool nothing = false;
    CString t;
    if (!numbers && !dated && m_values.num3.IsEmpty()) {
        if (m_values.pspSum == 0) {
            nothing = true;
        } else {
            t = CString("Не заполнен ни один из номеров паспорта сделки.") + kAllPassportFields;
            Refuse(t, IDC_DP_PN1);
            return;
        }
    } else if (numbers || dated) {
        if (m_values.pn1.IsEmpty() || m_values.pn1.GetLength() < m_limits.pn1) {
            Refuse(CString("Не заполнен 1 номер паспорта сделки.") + kAllPassportFields, IDC_DP_PN1);
            return;
        }
        if (m_values.pn2.IsEmpty() || m_values.pn2.GetLength() < m_limits.pn2) {
            Refuse(CString("Не заполнен 2 номер паспорта сделки.") + kAllPassportFields, IDC_DP_PN2);
            return;
        }
        if (!dated) {
            Refuse(CString("Не заполнена дата паспорта сделки.") + kAllPassportFields, IDC_DP_DATE);
            return;
        }
    }
    bool registration = false;
    if (!nothing) {
        if (m_bankNo == 2 && IsDlgButtonChecked(IDC_DP_SEVERAL)) {
            if (m_values.pspSum == 0) {
                Refuse(CString("Не заполнена сумма паспорта сделки.") + kAllPassportFields, IDC_DP_SUM);
                return;
            }
            if (m_values.pspCurrency == -1 || m_values.pspCurrency == 0) {
                Refuse(CString("Не заполнена валюта паспорта сделки.") + kAllPassportFields, IDC_DP_CURR);
                return;
            }
        }
        registration = true;
    }
    const long co = std::atol(m_values.co.GetString());
    if (!m_values.co.IsEmpty() && co >= 110 && co <= 122 && !registration && m_kind != 2) {
        if (::MessageBox(GetSafeHwnd(),
                         "При заполненном поле \"Код операции\", по возможности должны быть заполнены\r\nвсе "
                         "реквизиты паспорта сделки.\r\nПродолжить сохранение без заполнения данных полей?",
                         "Предупреждение", MB_YESNO | MB_ICONWARNING) != IDYES) {
            if (CWnd* c = GetDlgItem(IDC_DP_DATE)) GotoDlgCtrl(c);
            return;
        }
    }
    EndDialog(IDOK);
}

} // namespace mordavine
