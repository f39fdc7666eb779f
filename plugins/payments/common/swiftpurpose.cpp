// The transfer form's purpose, charges and urgency: purpose templates of the
// directory, the extra-charge marks, bank 13's field 72 code "/OUROUR/" and
// its languages of fields 70 and 72, and bank 1's joined purpose length.
#include <cstdlib>

#include "analyticchoice.h"
#include "classloader.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/stredit.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/textexchange.h"
#include "customselect.h"
#include "dictionaries/pardoval/forms.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/wnd.h"
#include "swiftcheckparts.h"
#include "swiftform.h"
#include "swiftlayout.h"

namespace swift {

CRestrStrEdit* CSwiftFormView::Restricted(int id) {
    for (const auto& e : m_restricted)
        if (e->GetSafeHwnd() && e->GetDlgCtrlID() == id) return e.get();
    return nullptr;
}

int CSwiftFormView::Charges() const {
    return Checked(7101) ? 1 : Checked(7102) ? 2 : Checked(7100) ? 0 : -1;
}

void CSwiftFormView::SetCharges(int charges) {
    for (int i = 0; i < 3; ++i)
        SetCheck(7100 + i, i == charges);
}

long CSwiftFormView::Currency() const {
    return ComboData(20303) > 0 ? ComboData(20303) : m_currency;
}

// Bank 13: the field 72 code for the transfer as it would become; false when
// the user would not have field 72 cut, the change then to be taken back.
bool CSwiftFormView::ApplyField72(long currency, long convCurrency, bool conv, bool urgent, int charges) {
    if (m_ed != Edition::Cindravel || m_bank != 13) return true;
    CString text = Text(1035);
    if (ApplyOurOurCode(currency, convCurrency, conv, urgent, charges == 1, text) != 1) return false;
    if (text != Text(1035)) SetText(1035, text);
    return true;
}

void CSwiftFormView::OnUrgentClicked() {
    const bool urgent = Checked(20301);
    if (!ApplyField72(Currency(), ComboData(3201), Checked(4567), urgent, Charges()))
        SetCheck(20301, !urgent);
    m_urgent = Checked(20301);
}

void CSwiftFormView::OnChargesClicked() {
    UpdateExtraChargeChecks();
    const int charges = Charges();
    if (ApplyField72(Currency(), ComboData(3201), Checked(4567), Checked(20301), charges))
        m_charges = charges;
    else
        SetCharges(m_charges >= 0 && m_charges <= 2 ? m_charges : -1);
    UpdateExtraChargeChecks();
}

void CSwiftFormView::OnConvCurrencyKillFocus() {
    if (m_ed != Edition::Cindravel || m_bank != 13) return;
    if (!ApplyField72(Currency(), ComboData(3201), Checked(4567), Checked(20301), Charges()))
        SendDlgItemMessage(3201, CB_SETCURSEL, static_cast<WPARAM>(-1));
}

// The marks of extra charges are for bank 17 alone, the guaranteed full
// amount there only with OUR.
void CSwiftFormView::UpdateExtraChargeChecks() {
    if (m_ed == Edition::Cindravel && !GetDlgItem(1028)) return;
    if (m_ed == Edition::Cindravel) {
        const UINT layout = FormLayoutOf(m_ed, BankNoByCode());
        if (layout != IDD_CIN_FORM && layout != IDD_CIN_FORM_7) return;
    }
    if (m_bank != 17) {
        for (int id : {1028, 1029}) {
            Enable(id, false);
            SetCheck(id, false);
        }
        return;
    }
    const bool our = Charges() == 1;
    Enable(1029, our);
    if (!our) SetCheck(1029, false);
}

// Bank 13: field 70 in the language of the beneficiary's bank, English for a
// foreign one that is not Russian; field 72 then carries the Russian text.
void CSwiftFormView::UpdateField72Language() {
    if (m_ed != Edition::Cindravel || m_bank != 13) return;
    int russian = 0;
    const CString bic = CString(Text(5704)).Trim();
    const bool english = IsForeignBankCode(bic, &russian) == 1 && !russian;
    SendDlgItemMessage(1053, CB_SETCURSEL, english ? 1 : 0);
    OnPurposeLanguageChanged();
}

void CSwiftFormView::OnPurposeLanguageChanged() {
    if (m_ed != Edition::Cindravel || m_bank != 13) return;
    const LRESULT language = SendDlgItemMessage(1053, CB_GETCURSEL);
    if (language != 0 && language != 1) return;
    if (CRestrStrEdit* purpose = Restricted(7000))
        purpose->SetValidSymbols(language == 1 ? SwiftLatinChars() : SwiftCyrillicChars());
    SetText(1037, language == 1 ? "72: Назначение платежа на русском:"
                                : "72: Назначение платежа на русском (продолжение):");
}

// Bank 13: field 57 by a bank code of Belarus (kind 0, option D) or by a BIC
// (kind 1, option A); a change of kind starts field 57 anew.
void CSwiftFormView::OnField57Kind(int kind) {
    if (m_ed != Edition::Cindravel || m_bank != 13) return;
    if (kind != m_field57Kind) {
        m_field57Kind = kind;
        SetCheck(5701, kind == 1);
        SetCheck(5703, kind == 0);
        for (int id : {5706, 5704, 1030})
            SetText(id, "");
        SetBankBY57(-1);
    }
    SetCheck(1047, kind == 0);
    SetCheck(1048, kind == 1);
    UpdateOptions();
}

// Bank 7: the value date is the execution date, or the document date when
// there is none.
void CSwiftFormView::OnLatinPurposeKillFocus() {
    if (m_ed == Edition::Cindravel && m_bank == 7 && CString(Text(1034)).Trim().IsEmpty())
        Enable(1034, false);
}

// A purpose template of the directory: the purpose (and the English one
// where the form has it enabled); bank 7 and Dunstaval keep the goods too.
void CSwiftFormView::OnChoosePurpose() {
    CModuleResourceManage resources(ModuleInstance());
    auto* forms = m_templates ? m_templates->Get<CIStdFirmFormsEx>() : nullptr;
    if (!forms) {
        FocusNextControl();
        return;
    }
    sFirm record;
    long chosen = 0;
    if (forms->SelectFirm(&record, nullptr, 6, &chosen, this, nullptr, nullptr) != 1) {
        FocusNextControl();
        return;
    }
    const bool cin = m_ed == Edition::Cindravel;
    const bool goods = !cin || m_bank == 7;
    CString text, latin, kind, desc, attribute;
    bool hasText = false, hasLatin = false;
    for (const sExtParam& p : record.ExtParams) {
        if (p.ParamID == "Text") text = p.Value, hasText = true;
        if (p.ParamID == "TextLat") latin = p.Value, hasLatin = true;
        if (p.ParamID == "Vid_tovara") kind = p.Value;
        if (p.ParamID == "Desc_tovar") desc = p.Value;
        if (p.ParamID == "PrizOpl") attribute = p.Value;
    }
    auto tooLong = [&](int id, const CString& value, const char* format) {
        const int limit = static_cast<int>(SendDlgItemMessage(id, EM_GETLIMITTEXT));
        if (limit <= 0 || value.GetLength() <= limit) return false;
        CString message;
        message.Format(format, value.GetLength() - limit, limit, value.GetLength());
        ::MessageBox(GetSafeHwnd(), message, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return true;
    };
    if (hasText && goods &&
        tooLong(7000, text,
                "Длина назначения платежа превышает допустимый размер на %d символа(ов) (допустимый - %d, "
                "введено - %d).\r\nПопробуйте сократить текст."))
        return;
    if (hasLatin && cin && m_bank == 7) {
        if (tooLong(1034, latin,
                    "Длина назначения платежа на английском языке превышает допустимый размер на %d "
                    "символа(ов)\r\n(допустимый - %d, введено - %d). Попробуйте сократить текст."))
            return;
        Enable(1034, true);
    }
    if (hasText) SetText(7000, text);
    if (hasLatin && cin) {
        CWnd* edit = GetDlgItem(1034);
        if (edit && edit->IsWindowEnabled()) SetText(1034, latin);
    }
    if (goods) {
        sChoiceAnalytic code;
        code.AnalyticType = 807;
        code.AnalyticCode = std::atol(kind);
        bool found = false;
        code.Select(0, MainConnection, &found);
        m_values["Vid_tovara"] = found ? CString(code.AnalyticName) : CString();
        m_values["Desc_tovar"] = desc;
        CString prizOpl;
        prizOpl.Format("%ld", std::atol(attribute));
        m_values["PrizOpl"] = prizOpl;
    }
    FocusNextControl();
}

// Bank 1: field 70, field 72 and the English purpose go out joined; a
// character typed into the English purpose that the join has no room for is
// taken back.
void CSwiftFormView::OnPurposeLatChange() {
    if (m_ed != Edition::Cindravel || m_bank != 1 || m_restoring) return;
    const CString latin = Text(1034);
    if (latin.GetLength() > m_latinBefore.GetLength()) {
        CString message;
        if (CheckPurposeJoinLength(m_ed, Text(7000), latin, CString(), &message) == 0) {
            ::MessageBox(GetSafeHwnd(), message, "Ошибка", MB_OK | MB_ICONERROR);
            m_restoring = true;
            SetText(1034, m_latinBefore);
            m_restoring = false;
            SendDlgItemMessage(1034, EM_SETSEL, LOWORD(m_latinSelection), HIWORD(m_latinSelection));
            if (m_latinSelection == 0) SendDlgItemMessage(1034, EM_SCROLLCARET);
            return;
        }
    }
    m_latinBefore = latin;
    m_latinSelection = static_cast<DWORD>(SendDlgItemMessage(1034, EM_GETSEL));
}

// The budget payment code from the directory of budget payment codes.
void CSwiftFormView::OnChoosePaymentCode() {
    CModuleResourceManage resources(ModuleInstance());
    CClassLoader loader;
    if (loader.LoadClass("CCustomSelectVal", "Vardimon.dll") != 1) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Ошибка", MB_OK | MB_ICONERROR);
        FocusNextControl();
        return;
    }
    if (auto* chooser = loader.Get<CICustomSelectVal>()) {
        CTextExchange options;
        options.AddField("extinspectpay", "1");
        options.AddField("extfinancialpay", "1");
        CString code, second;
        if (chooser->SelectVal(&code, &second, this, nullptr, 0, options) == 1 && !code.IsEmpty())
            SetText(1010, code);
    }
    FocusNextControl();
}

} // namespace swift
