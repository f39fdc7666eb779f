#include "conversiondlg.h"

#include <cstdlib>

#include "checkmsg.h"
#include "conversion.h"
#include "core/tevrand/moduleresource.h"
#include "core/ostrevan/globaldata.h"
#include "paramio.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/currency/common/dealhelpers.h"
#include "resource.h"
#include "waitcursor.h"

namespace {

// Choose and add buttons of the accounts: (choose, add, account edit).
const int kAccountButtons[][3] = {{1022, 1026, 1021}, {1025, 1028, 1014}, {1023, 1027, 1011}};

} // namespace

CSaleInDialog::CSaleInDialog(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                             CWnd* parent)
    : currency::CDealDialog(IDD_CONVERSION, mode, params, account, id, status, parent) {
    fallowin::ConversionQueryType();
}

long CSaleInDialog::QueryType() const {
    return fallowin::kQueryType;
}

int CSaleInDialog::Check(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page) {
    if (control) *control = -1;
    if (page) *page = -1;
    if (!query) return fallowin::kRefused;
    CModuleResourceManage resources(fallowin::ResourceModule());
    orn::plug::WaitCursor wait;
    return orn::checkmsg::Guard("CSaleInDialog::CheckQueryInternal", fallowin::kRefused, [&] {
        int focus = -1;
        const int rc = fallowin::CheckConversion(*query, parent, focus);
        if (control) *control = focus;
        return rc;
    });
}

void CSaleInDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1009, m_dateEdit);
    DDX_Control(pDX, 1034, m_calcDateEdit);
    DDX_Control(pDX, 1010, m_numEdit);
    DDX_Control(pDX, 1076, m_appFace1Edit);
    DDX_Control(pDX, 1077, m_face1Edit);
    DDX_Control(pDX, 1078, m_face2Edit);
    DDX_Control(pDX, 1007, m_faceSellerEdit);
    DDX_Control(pDX, 1008, m_telEdit);
    DDX_Control(pDX, 1029, m_korrAccEdit);
    DDX_Control(pDX, 1030, m_korrBankEdit);
    DDX_Control(pDX, 1021, m_accSellerEdit);
    DDX_Control(pDX, 1014, m_acc2Edit);
    DDX_Control(pDX, 1011, m_acc1Edit);
    DDX_Control(pDX, 1020, m_bankSeller);
    DDX_Control(pDX, 1024, m_bank2);
    DDX_Control(pDX, 1031, m_bank1);
    DDX_Control(pDX, 1016, m_currency);
    DDX_Control(pDX, 1001, m_currency2);
    DDX_Control(pDX, 1017, m_amountEdit);
    DDX_Control(pDX, 1002, m_receivedEdit);
    DDX_Control(pDX, 1018, m_rateEdit);
    DDX_Control(pDX, 1019, m_typeCombo);

    DDX_Date(pDX, 1009, m_date);
    DDX_Date(pDX, 1034, m_calcDate);
    DDX_Text(pDX, 1010, m_num);
    DDX_Text(pDX, 1076, m_appFace1);
    DDX_Text(pDX, 1077, m_face1);
    DDX_Text(pDX, 1078, m_face2);
    DDX_Text(pDX, 1007, m_faceSeller);
    DDX_Text(pDX, 1008, m_tel);
    DDX_Text(pDX, 1029, m_korrAcc);
    DDX_Text(pDX, 1030, m_korrBank);
    DDX_Iban(pDX, 1021, m_accSeller);
    DDX_Iban(pDX, 1014, m_acc2);
    DDX_Iban(pDX, 1011, m_acc1);
    DDX_BankCode(pDX, 1020, m_mfos);
    DDX_BankCode(pDX, 1024, m_mfo2);
    DDX_BankCode(pDX, 1031, m_mfo1);
    DDX_CurrCode(pDX, 1016, m_val);
    DDX_CurrCode(pDX, 1001, m_val2);
    DDX_Money(pDX, 1017, m_amount);
    DDX_Money(pDX, 1002, m_received);
    DDX_AnalyticCode(pDX, 1019, m_type);
    if (pDX->m_bSaveAndValidate)
        m_rate = m_rateEdit.GetValue();
    else
        m_rateEdit.SetValue(m_rate);
}

void CSaleInDialog::Show() {
    m_showing = true;
    UpdateData(FALSE);
    m_showing = false;
    UpdateAmountsEnabled();
}

void CSaleInDialog::UpdateAmountsEnabled() {
    const bool both = m_currency.GetCurSel() >= 0 && m_currency2.GetCurSel() >= 0;
    for (int id : {1017, 1018, 1002})
        GetDlgItem(id)->EnableWindow(both);
}

BOOL CSaleInDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    CString title = fallowin::ConversionQueryType().Name;
    if (m_mode == currency::kModeNew) title += " - добавление";
    if (m_mode == currency::kModeEdit) title += " - редактирование";
    if (m_mode == currency::kModeCopy) title += " - копия";
    SetWindowText(title);
    ApplyParamWidths();
    LoadFromParams();
    const bool firms = FirmFormsAvailable();
    for (const auto& b : kAccountButtons)
        for (int i : {0, 1})
            GetDlgItem(b[i])->EnableWindow(firms);
    for (int id : {1062, 1063})
        GetDlgItem(id)->EnableWindow(firms);
    return TRUE;
}

void CSaleInDialog::ApplyParamWidths() {
    for (const CParam& p : *m_params) {
        const CString format = p.Format;
        if (format.GetLength() < 3 || (format[0] != 'C' && format[0] != 'N') || format[1] != '(' || format == "N13")
            continue;
        const int width = std::atoi(format.Mid(2));
        const int comma = format.Find(',');
        const int decimals = comma >= 0 ? std::atoi(format.Mid(comma + 1)) : 0;
        const struct {
            const char* name;
            CEdit* edit;
        } limits[] = {{"Num", &m_numEdit},          {"FaceSeller", &m_faceSellerEdit}, {"Tel", &m_telEdit},
                      {"KorrBank", &m_korrBankEdit}, {"KorrAcc", &m_korrAccEdit},     {"AppFace1", &m_appFace1Edit},
                      {"Face1", &m_face1Edit},       {"Face2", &m_face2Edit}};
        for (const auto& l : limits)
            if (p.Name == l.name) l.edit->LimitText(width);
        if (p.Name == "Rate") m_rateEdit.SetFormat(width - decimals - 1, decimals);
    }
}

void CSaleInDialog::LoadFromParams() {
    std::vector<CParam>& params = *m_params;
    if (m_mode == currency::kModeNew || m_mode == currency::kModeCopy) m_num = currency::GetNextNumber(fallowin::kQueryType);
    if (m_mode == currency::kModeNew) {
        m_appFace1 = DefaultHeadPosition();
        m_face1 = GetPassport()->FirstFace;
        m_face2 = GetPassport()->SecondFace;
    } else if (m_mode == currency::kModeEdit || m_mode == currency::kModeCopy) {
        CString failed, error;
        auto mark = [&](int rc, const char* name) {
            if (rc != 0) failed += CString(name) + " ";
        };
        auto text = [&](const char* name, CString& value) { mark(GetParamValue(params, name, value, error), name); };
        auto number = [&](const char* name, long& value) {
            CString t;
            const int rc = GetParamValue(params, name, t, error);
            mark(rc, name);
            if (rc == 0) value = std::atol(t);
        };
        auto iban = [&](const char* name, IBAN& value) { mark(GetParamIBAN(params, name, value, error), name); };
        if (m_mode == currency::kModeEdit) {
            mark(GetParamDate(params, "003", m_date, error), "003");
            text("Num", m_num);
        }
        iban("AccSeller", m_accSeller);
        number("MFOS", m_mfos);
        text("FaceSeller", m_faceSeller);
        text("Tel", m_tel);
        number("Val", m_val);
        mark(GetParamMoney(params, "Amount", m_amount, error), "Amount");
        mark(GetParamDouble(params, "Rate", m_rate, error), "Rate");
        number("Val2", m_val2);
        mark(GetParamMoney(params, "Amount2", m_received, error), "Amount2");
        text("KorrAcc", m_korrAcc);
        text("KorrBank", m_korrBank);
        iban("Acc1", m_acc1);
        number("MFO1", m_mfo1);
        iban("Acc2", m_acc2);
        number("MFO2", m_mfo2);
        CString type;
        text("NaZavtra", type);
        m_type = std::atol(type.GetLength() > 2 ? type.GetString() + 3 : type.GetString());
        mark(GetParamDate(params, "CalcDate", m_calcDate, error), "CalcDate");
        text("AppFace1", m_appFace1);
        text("Face1", m_face1);
        text("Face2", m_face2);
        if (!failed.IsEmpty())
            ::MessageBox(GetSafeHwnd(), "Ошибка при инициализации параметра(ов):" + failed, "Предупреждение",
                         MB_OK | MB_ICONWARNING);
    }
    Show();
}

void CSaleInDialog::CalcSettlementDate() {
    if (m_date.ToLong() == 0 || m_type < 1) return;
    Date next(0L);
    if (currency::GetWorkDay(m_date, m_type - 1, next) == 1) m_calcDate = next;
}

// The automatic recalculation when a field is left (1017 amount, 1002 amount
// received, 1018 rate, 1016 and 1001 the currencies).
void CSaleInDialog::Recalculate(int field) {
    using currency::IsZeroAmount;
    using currency::SameAmount;
    if (field == 1017 && SameAmount(m_amountEdit.GetValue().ToDouble(), m_amount.ToDouble()) &&
        !IsZeroAmount(m_receivedEdit.GetValue().ToDouble()))
        return;
    if (field == 1002) {
        const double shown = m_receivedEdit.GetValue().ToDouble();
        const bool changed = !SameAmount(shown, m_received.ToDouble()) && !IsZeroAmount(shown);
        if (!changed && !IsZeroAmount(m_rateEdit.GetValue())) return;
    }
    if (field == 1018) {
        const double shown = m_rateEdit.GetValue();
        if (shown == m_rate || shown == 0) return;
    }
    UpdateData(TRUE);
    const bool rate = !IsZeroAmount(m_rate), amount = !IsZeroAmount(m_amount.ToDouble()),
               received = !IsZeroAmount(m_received.ToDouble());
    int direction = -1;
    switch (field) {
    case 1017:
        direction = rate ? 0 : received ? 2 : -1;
        break;
    case 1002:
        direction = rate ? 1 : amount ? 2 : -1;
        break;
    case 1018:
        direction = amount ? 0 : received ? 1 : -1;
        break;
    case 1016:
        direction = rate ? 0 : received ? 2 : -1;
        break;
    case 1001:
        direction = rate ? 1 : received ? 2 : -1;
        break;
    }
    if (direction >= 0) fallowin::CalcConversion(m_val, m_val2, m_amount, m_rate, m_received, direction);
    Show();
}

int CSaleInDialog::SaveToParams() {
    CModuleResourceManage resources(fallowin::ResourceModule());
    std::vector<CParam>& p = *m_params;
    CString error;
    auto s = [&](const char* name, const CString& value) { return SetParamString(p, name, value, error) == 0; };
    auto i = [&](const char* name, const IBAN& value) { return SetParamIBAN(p, name, value, error) == 0; };
    auto m = [&](const char* name, const Money& value) { return SetParamMoney(p, name, value, error) == 0; };
    // A code is written only when its list has a choice.
    auto code = [&](const char* name, CComboBox& box, long value) {
        return box.GetCurSel() < 0 || SetParamLong(p, name, value, error) == 0;
    };
    CString type;
    if (m_typeCombo.GetCurSel() >= 0) type.Format("%d", static_cast<int>(m_type));
    const bool ok = SetParamDate(p, "003", m_date, error) == 0 && s("Num", m_num) && s("AppFace1", m_appFace1) &&
                    s("Face1", m_face1) && s("Face2", m_face2) && i("AccSeller", m_accSeller) &&
                    code("MFOS", m_bankSeller, m_mfos) && i("Acc1", m_acc1) && code("MFO1", m_bank1, m_mfo1) &&
                    i("Acc2", m_acc2) && code("MFO2", m_bank2, m_mfo2) && s("FaceSeller", m_faceSeller) &&
                    s("Tel", m_tel) && code("Val", m_currency, m_val) && m("Amount", m_amount) &&
                    m("Amount2", m_received) && code("Val2", m_currency2, m_val2) && s("NaZavtra", type) &&
                    SetParamDate(p, "CalcDate", m_calcDate, error) == 0 && s("Rate", fallowin::FormatRate(m_rate)) &&
                    s("KorrAcc", m_korrAcc) && s("KorrBank", m_korrBank);
    if (!ok) {
        ::MessageBox(GetSafeHwnd(), error, "Предупреждение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    std::erase_if(p, [](const CParam& c) { return c.Name.IsEmpty(); });
    return 1;
}

BOOL CSaleInDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (m_showing) return CDialog::OnCommand(wParam, lParam);
    if (code == EN_KILLFOCUS && (id == 1017 || id == 1002 || id == 1018)) {
        Recalculate(id);
        return TRUE;
    }
    if (code == CBN_KILLFOCUS && (id == 1016 || id == 1001)) {
        Recalculate(id);
        return TRUE;
    }
    if (code == CBN_SELCHANGE && (id == 1016 || id == 1001)) {
        UpdateAmountsEnabled();
        return TRUE;
    }
    if ((code == CBN_SELCHANGE && id == 1019) || (code == EN_KILLFOCUS && id == 1009)) {
        UpdateData(TRUE);
        CalcSettlementDate();
        Show();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        for (const auto& b : kAccountButtons) {
            IBAN& acc = b[2] == 1021 ? m_accSeller : b[2] == 1014 ? m_acc2 : m_acc1;
            long& bank = b[2] == 1021 ? m_mfos : b[2] == 1014 ? m_mfo2 : m_mfo1;
            if (id == b[0]) {
                UpdateData(TRUE);
                currency::FirmFields f;
                if (SelectFirm(1, f)) {
                    acc = IBAN(f.Acc);
                    bank = std::atol(f.MFO);
                    Show();
                }
                return TRUE;
            }
            if (id == b[1]) {
                UpdateData(TRUE);
                char text[64] = {};
                acc.Get(text, sizeof text, 1);
                CString codeText;
                codeText.Format("%d", static_cast<int>(bank));
                AddFirm(1, {{"Acc", text}, {"MFO", codeText}});
                return TRUE;
            }
        }
        if (id == 1063) {
            UpdateData(TRUE);
            currency::FirmFields f;
            if (SelectFirm(2, f)) {
                m_faceSeller = f.FIO;
                m_tel = f.Tel;
                Show();
            }
            return TRUE;
        }
        if (id == 1062) {
            UpdateData(TRUE);
            AddFirm(2, {{"FIO", m_faceSeller}, {"Tel", m_tel}});
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
