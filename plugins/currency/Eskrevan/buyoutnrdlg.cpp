/*
 * Runs the form of a non-resident's application to buy currency on the exchange. The user enters
 * either the currency amount or its equivalent, as m_entryMode says, and the other is computed.
 * Recalculation travels through the edits: writing the equivalent raises its change message, whose
 * handler computes the commission, and writing the commission brings the total up to date.
 * Comparisons with the members stop this chain from running in a circle. Fields is the parameter
 * table shared by loading and saving.
 */
#include "buyoutnrdlg.h"

#include <cmath>
#include <cstdlib>

#include "buyoutnrcheck.h"
#include "checkmsg.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/ibanfunc.h"
#include "core/tevrand/moduleresource.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "resource.h"
#include "waitcursor.h"
#include "plugins/currency/common/dealentries.h"

using currency::SameAmount;

namespace {

// Ties a choose and an add button to the account they serve; OnCommand finds its firm buttons by
// searching this table.
struct FirmButton {
    int choose, add;
    int account; // 0: the employee
};
const FirmButton kFirmButtons[] = {{1005, 1020, 1011}, {1013, 1021, 1008}, {1024, 1023, 0}};

} // namespace

void CBuyOutNRDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1007, m_dateEdit);
    DDX_Control(pDX, 1010, m_numEdit);
    DDX_Control(pDX, 1076, m_appFace1Edit);
    DDX_Control(pDX, 1077, m_face1Edit);
    DDX_Control(pDX, 1078, m_face2Edit);
    DDX_Control(pDX, 1011, m_accBuyerEdit);
    DDX_Control(pDX, 1004, m_bankBuyer);
    DDX_Control(pDX, 1008, m_accSpecEdit);
    DDX_Control(pDX, 1012, m_bankSpec);
    DDX_Control(pDX, 1014, m_faceBuyerEdit);
    DDX_Control(pDX, 1056, m_telEdit);
    DDX_Control(pDX, 1016, m_currency);
    DDX_Control(pDX, 1018, m_rateEdit);
    DDX_Control(pDX, 1017, m_amountEdit);
    DDX_Control(pDX, 1019, m_amount2Edit);
    DDX_Control(pDX, 1009, m_percEdit);
    DDX_Control(pDX, 1026, m_comEdit);
    DDX_Control(pDX, 1027, m_totalEdit);
    DDX_Control(pDX, 1031, m_dopInfoCombo);
    DDX_Control(pDX, 1033, m_ochPlatEdit);
    DDX_Control(pDX, 1037, m_sessionCombo);

    DDX_Date(pDX, 1007, m_date);
    DDX_Text(pDX, 1010, m_num);
    DDX_Text(pDX, 1076, m_appFace1);
    DDX_Text(pDX, 1077, m_face1);
    DDX_Text(pDX, 1078, m_face2);
    DDX_Iban(pDX, 1011, m_accBuyer);
    DDX_BankCode(pDX, 1004, m_mfob);
    DDX_Iban(pDX, 1008, m_accSpec);
    DDX_BankCode(pDX, 1012, m_mfosp);
    DDX_Text(pDX, 1014, m_faceBuyer);
    DDX_Text(pDX, 1056, m_tel);
    DDX_CurrCode(pDX, 1016, m_val);
    DDX_Check(pDX, 1039, m_isStockRate);
    DDX_Money(pDX, 1017, m_amount);
    DDX_Text(pDX, 1028, m_equivCaption);
    DDX_Money(pDX, 1019, m_amount2);
    DDX_Money(pDX, 1026, m_amountCom);
    DDX_Money(pDX, 1027, m_amountTotal);
    DDX_Text(pDX, 1031, m_dopInfo);
    DDX_Check(pDX, 1032, m_ochPlatOn);
    DDX_Text(pDX, 1033, m_ochPlat);
    ExchangeRate(pDX, m_rateEdit, m_rate, m_isStockRate);
    ExchangeNumber(pDX, m_percEdit, m_perc);
    // When values are being shown, the selection is cleared first, so a session that matches no
    // entry leaves the combo blank instead of on its former entry.
    if (!pDX->m_bSaveAndValidate) m_sessionCombo.SetCurSel(-1);
    ExchangeSession(pDX, m_sessionCombo, m_session);
}

// The session combo is filled before LoadFromParams, whose Show selects in it. The two click
// handlers run after loading, since they take their state from check boxes that Show has set, and
// UpdateButtons comes last because it needs the final m_ochPlatOn.
BOOL CBuyOutNRDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetModeTitle(eskrevan::BuyOutNRQueryType().Name);
    LoadDopInfoCache(1031);
    m_sessionCombo.ResetContent();
    FillSessionCombo(m_sessionCombo);
    // Stays disabled: LoadFromParams fixes the session at 0 and the user cannot change it.
    m_sessionCombo.EnableWindow(FALSE);
    ApplyParamWidths();
    LoadFromParams();
    OnStockRateClicked();
    OnOchPlatClicked();
    UpdateButtons();
    return TRUE;
}

void CBuyOutNRDlg::UpdateButtons() {
    const bool firms = FirmFormsAvailable();
    for (const FirmButton& b : kFirmButtons)
        for (int id : {b.choose, b.add})
            GetDlgItem(id)->EnableWindow(firms);
    GetDlgItem(1034)->EnableWindow(m_ochPlatOn);
}

void CBuyOutNRDlg::ApplyParamWidths() {
    SizeToParams({{"Num", &m_numEdit},           {"FaceBuyer", &m_faceBuyerEdit}, {"Tel", &m_telEdit},
                  {"AppFace1", &m_appFace1Edit}, {"Face1", &m_face1Edit},         {"Face2", &m_face2Edit},
                  {"OchPlat", &m_ochPlatEdit},   {"DopInfo", &m_dopInfoCombo},    {"Rate", &m_rateEdit},
                  {"Perc", &m_percEdit}},
                 false);
}

void CBuyOutNRDlg::LoadFromParams() {
    m_equivCaption.Format("Эквивалент для покупки, %s", IsDenomination(MainConnection) ? "BYN" : "BYR");
    if (m_mode == currency::kModeNew) {
        m_num = GetNextNumber();
        TakeQueryAccount(m_accSpec, &m_val);
        m_mfosp = GetPassport()->MFO;
        TakeDefaultFaces(m_appFace1, m_face1, m_face2);
    } else if (m_mode == currency::kModeEdit || m_mode == currency::kModeCopy) {
        CString session;
        m_isStockRate = 0;
        currency::DealParamReader read = ReadFields(Fields(session));
        // The number is taken after ReadFields, so nothing read from the source record can replace
        // a copy's new number.
        if (m_mode != currency::kModeEdit) m_num = GetNextNumber();
        if (m_mode == currency::kModeCopy && GetGlobalData()->IbanMode == 1) m_val = 0;
        // An edited application passes no currency to fill, so its stored one stays; a copy lets
        // it be set again along with the account.
        TakeQueryAccount(m_accSpec, m_mode == currency::kModeCopy ? &m_val : nullptr);
        // A stored amount of zero means that the equivalent was the entered side, so the form
        // reopens in mode 1.
        m_entryMode = currency::IsZeroAmount(m_amount.ToDouble()) ? 1 : 0;
        m_isStockRate = m_isStockRate ? 1 : 0;
        // Switches the sequence on only for a number of at least 1: "22" does, while "0", an empty
        // text or letters do not.
        m_ochPlatOn = !m_ochPlat.IsEmpty() && std::atoi(m_ochPlat) >= 1;
        read.Report(this);
    }
    m_session = 0;
    // Shown before the recalculation below, which relies on change messages being handled and so
    // must run after Show has finished.
    Show();
    CheckRadioButton(1035, 1036, m_entryMode == 1 ? 1036 : 1035);
    ApplyEntryMode();
    if (m_entryMode == 1)
        CalcAmount();
    else
        CalcEquivalent();
}

// The computed side is read-only, so only one of the two sums can be typed at a time: in mode 0
// the amount, in mode 1 the equivalent.
void CBuyOutNRDlg::ApplyEntryMode() {
    m_amountEdit.SetReadOnly(m_entryMode != 0);
    m_amount2Edit.SetReadOnly(m_entryMode == 0);
}

void CBuyOutNRDlg::CalcEquivalent() {
    // Into the equivalent's edit: its change handler follows with the commission.
    ShowEquivalent(m_val, m_amount.ToDouble(), m_rate, m_amount2, m_amount2Edit);
}

// The rate is a price for CurrencyScale units, hence the factor. With a scale of 100 and a rate of
// 3.5, an equivalent of 350 gives 100 * 350 / 3.5 = 10000. A rate of practically zero gives an
// amount of 0 instead of a division by it.
void CBuyOutNRDlg::CalcAmount() {
    m_amount = std::fabs(m_rate) > 0.000001 ? Money(currency::CurrencyScale(m_val) * m_amount2.ToDouble() / m_rate)
                                            : Money(0.0);
    m_amountEdit.SetValue(m_amount);
}

// Rounds half up, to hundredths after the denomination and to whole roubles before it. 1237.50 at
// 0.15 percent is 1.85625: adding 0.005 and cutting to hundredths gives 1.86, while adding 0.5 and
// cutting to units gives 2.
void CBuyOutNRDlg::CalcCommission() {
    const double v = m_amount2.ToDouble() * m_perc * 0.01;
    m_amountCom = IsDenomination(MainConnection) ? Money(std::floor((v + 0.005) * 100) * 0.01)
                                                 : Money(std::floor(v + 0.5));
    // Setting the edit raises EN_CHANGE for 1026, where the total is computed again.
    m_comEdit.SetValue(m_amountCom);
}

void CBuyOutNRDlg::CalcTotal() {
    m_amountTotal = Money(m_amount2.ToDouble() + m_amountCom.ToDouble());
    m_totalEdit.SetValue(m_amountTotal);
}

int CBuyOutNRDlg::SaveToParams() {
    CString session;
    if (m_session >= 0) session.Format("%ld", m_session);
    // session has to live until SaveFields returns, as the table keeps its address.
    return SaveFields(Fields(session));
}

currency::DealFields CBuyOutNRDlg::Fields(CString& session) {
    using enum currency::DealFormat;
    using currency::kEditOnly, currency::kWriteOnly, currency::kZeroBelow;
    // The Session row has control 0 because no edit of its own is to be focused, and it is only
    // written: loading sets m_session itself.
    return {{"003", 1007, DateOf, kEditOnly, &m_date}, {"Num", 1010, Text, kEditOnly, &m_num},
            {"AppFace1", 1076, Text, 0, &m_appFace1}, {"Face1", 1077, Text, 0, &m_face1},
            {"Face2", 1078, Text, 0, &m_face2}, {"AccBuyer", 1011, Iban, 0, &m_accBuyer},
            {"MFOB", 1004, Long, kZeroBelow, &m_mfob}, {"AccSpec", 1008, Iban, 0, &m_accSpec},
            {"MFOSP", 1012, Long, kZeroBelow, &m_mfosp}, {"FaceBuyer", 1014, Text, 0, &m_faceBuyer},
            {"Tel", 1056, Text, 0, &m_tel}, {"Val", 1016, Long, kZeroBelow, &m_val},
            {"Amount", 1017, Amount, 0, &m_amount}, {"Rate", 1018, Rate, 0, &m_rate, 4},
            {"IsStockRate", 1039, Long, 0, &m_isStockRate}, {"Amount2", 1019, Amount, 0, &m_amount2},
            {"AmountCom", 1026, Amount, 0, &m_amountCom}, {"AmountTotal", 1027, Amount, 0, &m_amountTotal},
            {"Perc", 1009, Rate, 0, &m_perc, 2}, {"DopInfo", 1031, Text, 0, &m_dopInfo},
            {"OchPlat", 1033, Text, 0, &m_ochPlat}, {"Session", 0, Text, kWriteOnly, &session}};
}

// With the exchange's own rate there is no rate to type, so the edit is locked and the member set
// to 0. Clearing the box unlocks the edit but does not bring the old rate back.
void CBuyOutNRDlg::OnStockRateClicked() {
    m_isStockRate = IsDlgButtonChecked(1039) ? 1 : 0;
    m_rateEdit.EnableWindow(!m_isStockRate);
    if (m_isStockRate) m_rate = 0;
    Show();
}

void CBuyOutNRDlg::OnOchPlatClicked() {
    SwitchPaymentSequence(1032, 1033, 1034, m_ochPlatOn, m_ochPlat);
}

void CBuyOutNRDlg::ChooseFirmFor(int button) {
    // Takes in the typed values first, because Show writes every member back to its control.
    UpdateData(TRUE);
    for (const FirmButton& b : kFirmButtons) {
        if (b.choose != button) continue;
        currency::FirmFields f;
        if (!SelectFirm(b.account ? 1 : 2, f)) continue;
        // Only the buyer's account keeps its type, which AddFirmFor passes on when this account is
        // stored.
        if (b.account == 1011) m_accBuyer = IBAN(f.Acc), m_mfob = std::atol(f.MFO), m_typeAcc = f.TypeAcc;
        if (b.account == 1008) m_accSpec = IBAN(f.Acc), m_mfosp = std::atol(f.MFO);
        if (!b.account) m_faceBuyer = f.FIO, m_tel = f.Tel;
        Show();
    }
    // The buttons of account 1008, this one and 1021 in AddFirmFor, leave the focus where it is.
    if (button != 1013) NextDlgCtrl();
}

void CBuyOutNRDlg::AddFirmFor(int button) {
    UpdateData(TRUE);
    for (const FirmButton& b : kFirmButtons) {
        if (b.add != button) continue;
        if (!b.account) {
            AddEmployee(m_faceBuyer, m_tel);
            continue;
        }
        if (b.account == 1011)
            AddFirmAccount(m_accBuyer, m_mfob, &m_typeAcc);
        else
            AddFirmAccount(m_accSpec, m_mfosp);
    }
    if (button != 1021) NextDlgCtrl();
}

BOOL CBuyOutNRDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE && !m_showing) {
        switch (id) {
        case 1017: {
            const Money v = m_amountEdit.GetValue();
            // CalcAmount writes this edit too. Its message then finds the same amount in m_amount
            // and stops here, so the two sums do not keep recalculating each other.
            if (!SameAmount(v.ToDouble(), m_amount.ToDouble())) {
                m_amount = v;
                CalcEquivalent();
            }
            return TRUE;
        }
        case 1018: {
            // While the exchange's rate is chosen, text changes in the locked edit must not alter
            // m_rate or the sums.
            if (m_isStockRate) return TRUE;
            const double v = m_rateEdit.GetValue();
            if (v != m_rate) {
                m_rate = v;
                CalcEquivalent();
            }
            return TRUE;
        }
        case 1019: {
            const Money v = m_amount2Edit.GetValue();
            // After CalcEquivalent the member already equals the edit, so the amount is left
            // alone; only an equivalent typed by the user leads back to it.
            if (!SameAmount(v.ToDouble(), m_amount2.ToDouble())) {
                m_amount2 = v;
                CalcAmount();
            }
            // Done even when the equivalent is unchanged, since this is where the commission
            // follows a recalculated sum.
            CalcCommission();
            // The total depends on the equivalent as well as on the commission, so it is computed
            // here directly.
            CalcTotal();
            return TRUE;
        }
        case 1009: {
            const double v = m_percEdit.GetValue();
            if (v != m_perc) {
                m_perc = v;
                // The total is not touched here; it follows from the change message that the
                // commission's edit sends.
                CalcCommission();
            }
            return TRUE;
        }
        case 1026:
            // Accepts a commission typed by hand as well as a computed one. A typed one lasts
            // until the equivalent or the percentage changes.
            m_amountCom = m_comEdit.GetValue();
            CalcTotal();
            return TRUE;
        }
    }
    if (code == CBN_KILLFOCUS && id == 1016) {
        UpdateData(TRUE);
        // Another currency may have another scale, so the computed side is worked out again and
        // the entered one kept.
        if (m_entryMode == 1) CalcAmount();
        if (m_entryMode == 0) CalcEquivalent();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case 1035:
        case 1036:
            // Saves what was typed in the former mode before the edits change roles; no sum is
            // recalculated by the switch itself.
            UpdateData(TRUE);
            m_entryMode = id == 1035 ? 0 : 1;
            ApplyEntryMode();
            return TRUE;
        case 1039:
            OnStockRateClicked();
            return TRUE;
        case 1032:
            OnOchPlatClicked();
            return TRUE;
        case 1034:
            ChoosePaymentSequenceInto(1033, m_date, m_ochPlat);
            NextDlgCtrl();
            return TRUE;
        }
        // Firm buttons are looked up in the table, so a new pair needs no case here. Clicks that
        // match nothing, such as OK and Cancel, go on to the base class.
        for (const FirmButton& b : kFirmButtons) {
            if (id == b.choose) ChooseFirmFor(id);
            if (id == b.add) AddFirmFor(id);
            if (id == b.choose || id == b.add) return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
