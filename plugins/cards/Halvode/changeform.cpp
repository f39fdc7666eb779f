/*
 * Runs the limits change form, moving values between the query's parameters, the members and the
 * controls. InitForm loads a stored query and then brings the controls in line with the account
 * and the variant. The handlers for the account, the variant and the two pick buttons read the
 * controls into the members first, change the members and show the result. Keep that order, or
 * what the user typed since the last exchange is lost. SaveToParams reads the controls once more
 * and writes the parameters back.
 */
#include "changeform.h"

#include <algorithm>
#include <cstdlib>

#include "checkmsg.h"
#include "core/tevrand/moduleresource.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "resource.h"

namespace {

// The order of the four buttons gives m_position its meaning: 0 is EUR, 1 USD, 2 the Belarusian
// rouble and 3 RUB.
const orn::cards::LimitsSetup kSetup = {{1023, 1024, 1025, 1026}, orn::cards::CurrencyFilter::Any, false};

} // namespace

CChangeForm::CChangeForm(orn::accountcert::CCertHost* host) : CLimitsForm(IDD_HALVODE_FORM, host, kSetup) {
    m_contract[1] = "-C-";
    m_second[1] = "-C-";
}

void CChangeForm::DoDataExchange(CDataExchange* pDX) {
    CLimitsForm::DoDataExchange(pDX);
    DDX_Control(pDX, 1015, m_fromEdit);
    DDX_Control(pDX, 1016, m_toEdit);
    ContractExchange(pDX);
    for (int i = 0; i < 3; ++i)
        DDX_Text(pDX, 1010 + i, m_second[i]);
    DDX_Text(pDX, 1008, m_rbs);
    DDX_Text(pDX, 1009, m_holder);
    DDX_Date(pDX, 1015, m_from);
    DDX_Date(pDX, 1016, m_to);
    if (pDX->m_bSaveAndValidate) {
        // If neither variant button is checked, the member keeps its value instead of falling back
        // to the card variant. The period has no such third case: anything but 1014 checked is 0.
        m_variant = IsDlgButtonChecked(1006) ? 0 : IsDlgButtonChecked(1007) ? 1 : m_variant;
        m_period = IsDlgButtonChecked(1014) ? 1 : 0;
    } else {
        CheckDlgButton(1006, m_variant == 0);
        CheckDlgButton(1007, m_variant == 1);
        CheckDlgButton(1013, m_period == 0);
        CheckDlgButton(1014, m_period == 1);
    }
}

void CChangeForm::InitForm() {
    InitBlock();
    for (int id : {1021, 1022})
        if (auto* button = static_cast<CButton*>(GetDlgItem(id)))
            button->SetBitmap(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(IDB_HALVODE_PICK)));
    // The RBS number and the holder are filled from the picked card record, so neither can be
    // typed and the two stay consistent.
    GetDlgItem(1009)->EnableWindow(FALSE);
    GetDlgItem(1008)->EnableWindow(FALSE);
    // The user gets no choice of period. The buttons still exist because DoDataExchange checks and
    // reads them.
    for (int id : {1013, 1014})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    // The currency is likewise not clicked: it follows the chosen account and the picked record.
    for (int id : kSetup.currencyButtons)
        GetDlgItem(id)->EnableWindow(FALSE);
    FillRbsNumbers();
    SetTextLimits({{"ContractNum1", 1003},
                   {"ContractNum2", 1004},
                   {"ContractNum3", 1005},
                   {"FIOOwner", 1009},
                   {"ContractNum11", 1010},
                   {"ContractNum12", 1011},
                   {"ContractNum13", 1012}});
    InitInputParam();
    // Must come before the two calls below. Both start by reading the controls, and still empty
    // controls would overwrite the members' starting values. InitInputParam does its own exchange,
    // but returns early when there is no stored query to load.
    UpdateData(FALSE);
    SetScrollSizes(MM_TEXT, GetTotalSize());
    OnAccountChanged();
    ApplyLimitVariant();
    m_denomination = IsDenomination(MainConnection) != 0;
    // The template labels this button BYR; after the denomination the same button stands for BYN.
    if (m_denomination) SetDlgItemText(1025, "BYN");
}

// Offers each RBS number of the card register once, however many records carry it. If the register
// cannot be loaded, the list stays empty and the form goes on.
void CChangeForm::FillRbsNumbers() {
    std::vector<sFirm> records;
    if (!orn::cards::LoadCardRegisterShown(this, records)) return;
    auto* combo = static_cast<CComboBox*>(GetDlgItem(1008));
    for (const sFirm& f : records)
        for (const sExtParam& p : f.ExtParams) {
            if (p.ParamID != "RBSNum") continue;
            if (std::find(m_rbsList.begin(), m_rbsList.end(), p.Value) != m_rbsList.end()) continue;
            m_rbsList.push_back(p.Value);
            // The item data is the number's index in m_rbsList. The push comes first, so size() -
            // 1 is the new entry: 0 for the first number.
            combo->SetItemData(combo->AddString(p.Value), m_rbsList.size() - 1);
        }
}

// Loads a stored query in modes 1 and 2. The getters return nonzero on failure; the names that
// failed are gathered in failures and shown together at the end, so one bad parameter does not
// stop the rest from loading.
void CChangeForm::InitInputParam() {
    const int mode = Mode();
    if (mode != 1 && mode != 2) return;
    CString failures, errors;
    std::vector<CParam>& params = Params();
    try {
        // The application date is taken over in mode 1 alone; in mode 2 the form keeps the date it
        // already has.
        if (mode == 1 && GetParamDate(params, "003", m_date, errors)) failures += "003 ";
        ReadStoredAccount(failures);
        ReadContract(failures);
        const auto text = [&](const char* name, CString& value) {
            if (GetParamValue(params, name, value, errors)) failures += CString(name) + " ";
        };
        const auto number = [&](const char* name, long& value) {
            if (GetParamLong(params, name, value, errors)) failures += CString(name) + " ";
        };
        long code = 0;
        if (GetParamLong(params, "Val", code, errors))
            failures += "Val ";
        else if (const int position = orn::cards::ValOfCurrency(code); position >= 0)
            m_position = position;
        number("TypeSetLimit", m_variant);
        text("RBSNum", m_rbs);
        text("FIOOwner", m_holder);
        text("ContractNum11", m_second[0]);
        text("ContractNum12", m_second[1]);
        text("ContractNum13", m_second[2]);
        // Read before the period because it decides how that is treated: version 1 queries have
        // TypePeriod loaded, for others the period is 0 whatever is stored.
        number("Version", m_version);
        if (m_version == 1)
            number("TypePeriod", m_period);
        else
            m_period = 0;
        if (GetParamDate(params, "PeriodFrom", m_from, errors)) failures += "PeriodFrom ";
        if (GetParamDate(params, "PeriodTo", m_to, errors)) failures += "PeriodTo ";
        CString limitsFailures;
        ReadLimits(limitsFailures);
        // Val was read above, in its place among the form's values.
        limitsFailures.Replace("Val ", "");
        failures += limitsFailures;
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CReqCorpCardDlg::_InitInputParam");
    } catch (...) {
        orn::checkmsg::ReportUnknown("CReqCorpCardDlg::_InitInputParam");
    }
    // Placed after the handlers so that the values read before an exception still reach the
    // screen.
    UpdateData(FALSE);
    ShowInitFailures(failures);
}

// Keeps the currency in step with the account. A rouble account forces position 2. Another account
// moves 2 to 0 but leaves the rest alone, so a RUB choice (3) survives a change between two
// foreign accounts.
void CChangeForm::OnAccountChanged() {
    UpdateData(TRUE);
    const sAccountItem* item = Chosen();
    if (!item) return;
    if (item->IsRub == 1)
        m_position = 2;
    else if (m_position == 2)
        m_position = 0;
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(kSetup.currencyButtons[i], i == m_position ? BST_CHECKED : BST_UNCHECKED);
}

// Enables the fields of the chosen variant and empties those of the other, so that no leftovers
// are saved. This matches the check, which blanks the same values.
void CChangeForm::ApplyLimitVariant() {
    UpdateData(TRUE);
    if (m_variant == 0) {
        for (int id : {1010, 1011, 1012})
            GetDlgItem(id)->EnableWindow(FALSE);
        for (int id : {1015, 1016})
            GetDlgItem(id)->EnableWindow(TRUE);
        for (CString& s : m_second)
            s.Empty();
        GetDlgItem(1017)->ShowWindow(SW_SHOW);
        GetDlgItem(1021)->EnableWindow(TRUE);
        GetDlgItem(1022)->EnableWindow(FALSE);
    } else if (m_variant == 1) {
        m_rbs.Empty();
        m_holder.Empty();
        for (int id : {1010, 1011, 1012})
            GetDlgItem(id)->EnableWindow(TRUE);
        for (int id : {1015, 1016})
            GetDlgItem(id)->EnableWindow(FALSE);
        m_from = Date(0L);
        m_to = Date(0L);
        GetDlgItem(1017)->ShowWindow(SW_HIDE);
        // The first contract is copied as a starting value when the second has no first part. A
        // second contract loaded from the query is therefore kept.
        if (m_second[0].IsEmpty())
            for (int i = 0; i < 3; ++i)
                m_second[i] = m_contract[i];
        GetDlgItem(1021)->EnableWindow(FALSE);
        GetDlgItem(1022)->EnableWindow(TRUE);
    }
    UpdateData(FALSE);
}

// Shared by both pick buttons. It reads the controls before the picker opens, so the callers may
// change members and call UpdateData(FALSE) without losing typed text. On false the callers leave
// the form as it was.
bool CChangeForm::PickFitting(sFirm& record, CString parts[3]) {
    UpdateData(TRUE);
    const sAccountItem* item = Chosen();
    if (!item) {
        MessageBox("Необходимо выбрать счет.", "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        GetDlgItem(1002)->SetFocus();
        return false;
    }
    if (!m_picker.Pick(this, "", nullptr, nullptr, record)) {
        SendMessage(WM_NEXTDLGCTL, 0, 0);
        return false;
    }
    const CString contract = orn::cards::FirmValue(record, "ContractNum");
    const long currency = std::atol(orn::cards::FirmValue(record, "Cur").GetString());
    const bool national = currency == 974 || currency == 933;
    // Compares two yes/no answers, so a mismatch is refused either way. A rouble account with a
    // record in 840 gives true against false, and so does a foreign account with one in 933.
    if ((item->IsRub == 1) != national) {
        CString text;
        text.Format("Выбранный номер контракта %s и валюта %d не соответствуют валюте счета.", contract.GetString(),
                    static_cast<int>(currency));
        MessageBox(text, "Ошибка", MB_OK | MB_ICONSTOP);
        return false;
    }
    orn::cards::SplitContract(contract, parts);
    // Runs after the fit test, so a refused record cannot change the currency. A currency without
    // a button leaves the position as it is.
    if (const int position = orn::cards::ValOfCurrency(currency); position >= 0) m_position = position;
    return true;
}

void CChangeForm::OnSelectCard() {
    sFirm record;
    CString parts[3];
    if (!PickFitting(record, parts)) return;
    for (int i = 0; i < 3; ++i)
        m_contract[i] = parts[i];
    m_rbs = orn::cards::FirmValue(record, "RBSNum");
    m_holder = orn::cards::FirmValue(record, "FIO");
    UpdateData(FALSE);
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CChangeForm::OnSelectContract() {
    sFirm record;
    CString parts[3];
    if (!PickFitting(record, parts)) return;
    // In the contract variant the picked contract serves as both: the application's own and the
    // one whose cards get the limits.
    for (int i = 0; i < 3; ++i)
        m_contract[i] = m_second[i] = parts[i];
    UpdateData(FALSE);
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

BOOL CChangeForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case 1021:
            OnSelectCard();
            return TRUE;
        case 1022:
            OnSelectContract();
            return TRUE;
        // Clicking a variant button has to refresh the form at once, since it decides which fields
        // are open and which are cleared.
        case 1006:
        case 1007:
            ApplyLimitVariant();
            return TRUE;
        default:
            break;
        }
    }
    return CLimitsForm::OnCommand(wParam, lParam);
}

// Writes the form back into the query's parameters. Each ok() test skips the remaining values once
// an error text is set, so the first error is the one kept. An exception gives 0; otherwise
// FinishSave gets the errors and decides the result.
int CChangeForm::SaveToParams() {
    CModuleResourceManage resources(halvode::ResourceModule());
    UpdateData(TRUE);
    std::vector<CParam>& params = Params();
    CString errors;
    try {
        SaveAccount(errors);
        SaveContract(errors);
        const auto ok = [&] { return errors.IsEmpty(); };
        // Val goes with the limits below; the variant's values come first.
        if (ok()) SetParamLong(params, "TypeSetLimit", m_variant, errors);
        if (ok()) SetParamString(params, "RBSNum", m_rbs, errors);
        if (ok()) SetParamString(params, "FIOOwner", m_holder, errors);
        for (int i = 0; i < 3 && ok(); ++i) {
            CString name;
            // Gives ContractNum11, ContractNum12 and ContractNum13, the parts of the second
            // contract, not an eleventh to thirteenth one.
            name.Format("ContractNum1%d", i + 1);
            SetParamString(params, name, m_second[i], errors);
        }
        if (ok()) SetParamLong(params, "TypePeriod", m_period, errors);
        if (ok()) SetParamDate(params, "PeriodFrom", m_from, errors);
        if (ok()) SetParamDate(params, "PeriodTo", m_to, errors);
        SaveLimits(errors);
    } catch (...) {
        return 0;
    }
    return FinishSave(errors);
}
