/*
 * Carries the currency, four counts, four amounts and the date of a limits form between
 * parameters, members and controls, and checks the same parameters without the form. ReadLimits
 * fills the members and must run before InitBlock, which pushes them to the controls; SaveLimits
 * writes the members back, so they must be up to date by then. m_position links the currency
 * buttons, the account and the saved Val. CheckLimits works from the parameters alone and stops at
 * the first refusal.
 */
#include "limitsblock.h"

#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "paramio.h"
#include "platform/marvosql/marvosql.h"

namespace orn::cards {

// The four tables run in parallel: index 0 ties BNalOper1 to control 1050 and BNalSum1 to 1052.
// Reordering one without the others would link a name to the wrong field.
const char* const kCountNames[4] = {"BNalOper1", "BNalOper7", "NalOper1", "NalOper7"};
const char* const kSumNames[4] = {"BNalSum1", "BNalSum7", "NalSum1", "NalSum7"};
const int kCountControls[4] = {1050, 1051, 1054, 1055};
const int kSumControls[4] = {1052, 1053, 1056, 1057};

// Setup is kept by reference, not copied, so the caller's LimitsSetup must outlive the form.
CLimitsForm::CLimitsForm(UINT templateId, orn::accountcert::CCertHost* host, const LimitsSetup& setup)
    : CCardForm(templateId, host), m_setup(setup) {}

long CLimitsForm::NationalCode() const {
    if (m_setup.nationalByDenomination) return m_denomination ? 933 : 974;
    return NationalCurrency();
}

void CLimitsForm::DoDataExchange(CDataExchange* pDX) {
    CCardForm::DoDataExchange(pDX);
    for (int i = 0; i < 4; ++i) {
        DDX_Control(pDX, kCountControls[i], m_countEdits[i]);
        DDX_Control(pDX, kSumControls[i], m_sumEdits[i]);
        DDX_Text(pDX, kCountControls[i], m_counts[i]);
        DDX_Money(pDX, kSumControls[i], m_sums[i]);
    }
    DDX_Control(pDX, 1049, m_dateEdit);
    DDX_Date(pDX, 1049, m_date);
    // Saving takes the position from the checked button; if none is checked, m_position keeps its
    // value.
    if (pDX->m_bSaveAndValidate) {
        for (int i = 0; i < 4; ++i)
            if (IsDlgButtonChecked(m_setup.currencyButtons[i])) m_position = i;
    } else {
        for (int i = 0; i < 4; ++i)
            CheckDlgButton(m_setup.currencyButtons[i], i == m_position ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CLimitsForm::InitBlock() {
    InitCardForm(m_setup.accounts);
    const Date now;
    // The date is set to today on each start, built from day, month and year alone.
    m_date = Date(now.GetDay(), now.GetMonth(), now.GetYear());
    UpdateData(FALSE);
    SetTextLimits({{kCountNames[0], kCountControls[0]},
                   {kCountNames[1], kCountControls[1]},
                   {kCountNames[2], kCountControls[2]},
                   {kCountNames[3], kCountControls[3]}});
}

void CLimitsForm::ReadLimits(CString& failures) {
    std::vector<CParam>& params = Params();
    CString errors;
    // The texts in errors are dropped; the caller gets just the names of failed parameters. A Val
    // that ValOfCurrency does not know leaves m_position unchanged and is not reported.
    long code = 0;
    if (GetParamLong(params, "Val", code, errors))
        failures += "Val ";
    else if (const int position = ValOfCurrency(code); position >= 0)
        m_position = position;
    for (int i = 0; i < 4; ++i)
        if (GetParamLong(params, kCountNames[i], m_counts[i], errors)) failures += CString(kCountNames[i]) + " ";
    for (int i = 0; i < 4; ++i) {
        // An unreadable amount throws; catching it inside the loop sets that sum to 0 and lets the
        // remaining ones be read.
        try {
            if (GetParamMoney(params, kSumNames[i], m_sums[i], errors)) failures += CString(kSumNames[i]) + " ";
        } catch (const MoneyStrError&) {
            m_sums[i] = Money(0.0);
            failures += CString(kSumNames[i]) + " ";
        }
    }
}

void CLimitsForm::SaveLimits(CString& errors) {
    std::vector<CParam>& params = Params();
    // The 0 at index 2 is never used, because that position takes its code from NationalCode.
    static const long codes[4] = {978, 840, 0, 643};
    const long code = m_position == 2 ? NationalCode() : (m_position >= 0 && m_position < 4 ? codes[m_position] : 0);
    // An error text already present on entry blocks every write, and the first failure blocks
    // those after it.
    if (errors.IsEmpty()) SetParamLong(params, "Val", code, errors);
    for (int i = 0; i < 4 && errors.IsEmpty(); ++i)
        SetParamLong(params, kCountNames[i], m_counts[i], errors);
    for (int i = 0; i < 4 && errors.IsEmpty(); ++i)
        SetParamMoney(params, kSumNames[i], m_sums[i], errors);
    if (errors.IsEmpty()) SetParamDate(params, "003", m_date, errors);
}

void CLimitsForm::OnAccountChanged() {
    const sAccountItem* item = Chosen();
    const int* buttons = m_setup.currencyButtons;
    if (!item) {
        for (int i = 0; i < 4; ++i)
            GetDlgItem(buttons[i])->EnableWindow(TRUE);
        return;
    }
    // All four buttons are disabled and unchecked first, so the branches below need only enable
    // what the account permits.
    for (int i = 0; i < 4; ++i) {
        GetDlgItem(buttons[i])->EnableWindow(FALSE);
        CheckDlgButton(buttons[i], BST_UNCHECKED);
    }
    if (item->IsRub == 1) {
        m_position = 2;
        GetDlgItem(buttons[2])->EnableWindow(TRUE);
    } else if (GetGlobalData()->IbanMode == 1) {
        // Any code other than 643, 840 and 933 ends at 0, the EUR button.
        m_position = item->Curr == 643 ? 3 : item->Curr == 840 ? 1 : item->Curr == 933 ? 2 : 0;
        GetDlgItem(buttons[m_position])->EnableWindow(TRUE);
    } else {
        // Outside IBAN mode the currency is not taken from the account, so three buttons stay
        // open: position 1 is kept, while 2 moves to 0.
        if (m_position == 2) m_position = 0;
        for (int i : {0, 1, 3})
            GetDlgItem(buttons[i])->EnableWindow(TRUE);
    }
    CheckDlgButton(buttons[m_position], BST_CHECKED);
}

BOOL CLimitsForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == 1002 && HIWORD(wParam) == CBN_SELCHANGE) {
        OnAccountChanged();
        return TRUE;
    }
    return CCardForm::OnCommand(wParam, lParam);
}

long CheckLimits(RecordParams& params, CardCheck& check, CurrencyFilter filter, const char* string3,
                 const char* string9) {
    // Each count, then its amount: cashless a day, seven days; cash a day, seven days.
    for (int k = 0; k < 4; ++k) {
        // A missing count reads as -1 and is refused like 0; 1 is the lowest that passes.
        if (params.Number(kCountNames[k], -1) < 1) return check.NotSet(kCountNames[k], kCountControls[k]);
        const sInputParam* sum = params.Find(kSumNames[k]);
        double amount = 0;
        try {
            // A missing, empty or unreadable amount stays 0, so NoPositiveAmount refuses all three
            // in the same way.
            if (sum && !sum->Value.IsEmpty()) amount = Money(sum->Value.GetString()).ToDouble();
        } catch (const MoneyStrError&) {
            amount = 0;
        }
        if (NoPositiveAmount(amount)) return check.NotSet(kSumNames[k], kSumControls[k]);
    }
    if (params.DateOf("003").ToLong() == 0) return check.NotSet("003", 1049);
    const long val = params.Number("Val");
    const sChoiceAnalytic* currency = CCurrencyDictionary::GetCurrencyAnalytic(val);
    CString text;
    if (!currency || currency->IsOpen != 1) {
        text.Format("Для параметра \"%s\" (%s) задан код, которого нет в аналитике %d.",
                    check.Caption("Val").GetString(), "Val", 4);
        return check.Fail(text);
    }
    CardAccounts accounts;
    if (accounts.Load(filter) != 1)
        return check.Fail("Ошибка загрузки списка счетов для проверки входных параметров клиента.\r\nПопробуйте "
                          "перезапустить программу заново и попробовать ещё раз.");
    IBAN account;
    account.Set(params.Text("CardAcc"));
    const int listed = accounts.Find(account);
    const bool iban = GetGlobalData()->IbanMode == 1;
    // In IBAN mode a listed account in 840 with Val 933 is refused too; otherwise being listed is
    // enough.
    if (listed < 0 || (iban && accounts[static_cast<size_t>(listed)].Curr != val)) {
        // Both texts serve as format strings and must take two string arguments: the parameter
        // name, then its caption.
        text.Format(iban ? string9 : string3, "CardAcc", check.Caption("CardAcc").GetString());
        return check.Fail(text, 1002);
    }
    return 1;
}

} // namespace orn::cards
