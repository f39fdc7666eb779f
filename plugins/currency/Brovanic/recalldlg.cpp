/*
 * Shows a recall for entry, fills it from the journal's parameter list and writes it back there.
 * Data moves in two stages: LoadFromParams and SaveToParams work between the list and the members,
 * DoDataExchange between the members and the controls. The kind and exchange-rate handlers
 * therefore read the controls into the members, change the members and write them back. The print
 * texts for rate and kind are not written here; they come from brovanic::CheckRecall, which also
 * judges the values.
 */
#include "recalldlg.h"

#include <cstdlib>

#include "checkmsg.h"
#include "core/ostrevan/bankdict.h"
#include "core/tevrand/moduleresource.h"
#include "platform/win/mfc/ddx.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "recallcheck.h"
#include "resource.h"
#include "waitcursor.h"
#include "plugins/currency/common/dealentries.h"

CBrovanicDlg::CBrovanicDlg(int mode, std::vector<CParam>* params, long id, long status, CWnd* parent)
    : DealForm(mode, params, nullptr, id, status, parent) {}

void CBrovanicDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1000, m_numEdit);
    DDX_Control(pDX, 1001, m_dateEdit);
    DDX_Control(pDX, 1002, m_amountEdit);
    DDX_Control(pDX, 1018, m_rateEdit);
    DDX_Control(pDX, 1003, m_currency);
    DDX_Control(pDX, 1004, m_accRetEdit);
    DDX_Control(pDX, 1005, m_bank);

    // Covers the pair 1006 and 1007: m_kind is 0 for a purchase and 1 for a sale, the values
    // "Type" is stored with.
    DDX_Radio(pDX, 1006, m_kind);
    DDX_Text(pDX, 1000, m_num);
    DDX_Date(pDX, 1001, m_date);
    DDX_Money(pDX, 1002, m_amount);
    DDX_Text(pDX, 1008, m_rateCaption);
    DDX_Check(pDX, 1039, m_isStockRate);
    DDX_CurrCode(pDX, 1003, m_currencyCode);
    DDX_Iban(pDX, 1004, m_accRet);
    DDX_BankBic(pDX, 1005, m_bic);
    // Placed after the check box's exchange because it takes m_isStockRate, which must be current
    // by then.
    ExchangeRate(pDX, m_rateEdit, m_rate, m_isStockRate);
}

BOOL CBrovanicDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CString title = brovanic::RecallQueryType().Name;
    if (m_mode == currency::kModeNew) title += " : Добавление";
    if (m_mode == currency::kModeEdit) title += " : Редактирование";
    if (m_mode == currency::kModeCopy) title += " : Создание копии";
    SetWindowText(title);
    ApplyParamWidths();
    LoadFromParams();
    UpdateData(FALSE);
    // Reads the controls back into the members, so the loaded values must already be on screen:
    // called before UpdateData(FALSE), it would replace them with the contents of the empty
    // controls.
    OnStockRate();
    return TRUE;
}

void CBrovanicDlg::ApplyParamWidths() {
    SizeToParams({{"Num", &m_numEdit}, {"Rate", &m_rateEdit}},
                 true);
}

void CBrovanicDlg::LoadFromParams() {
    if (m_mode == currency::kModeEdit || m_mode == currency::kModeCopy) {
        // The first parameter that does not read ends loading: the rest keep
        // their defaults and the reader's own text is shown.
        currency::DealParamReader read(*m_params);
        const auto ok = [&read] { return read.FailedNames().IsEmpty(); };
        CString bank, scratchBank, scratchCurrency;
        // The reader fills longs while the members are ints; the copies are taken over only after
        // a read that succeeded.
        long stock = m_isStockRate, kind = m_kind;
        read.Text("Num", m_num);
        if (ok()) read.DateOf("Date", m_date);
        if (ok()) read.Amount("Amount", m_amount);
        if (ok()) read.Long("ValCode", m_currencyCode);
        if (ok()) read.Iban("AccRet", m_accRet);
        if (ok()) read.Text("BankRet", bank);
        if (ok()) {
            // The old forms stored the bank's numeric code.
            if (bank.GetLength() > 3) {
                // The same split as in CheckRecall: up to three characters is a code, such as
                // "795", and anything longer is kept as the BIC.
                m_bic = bank;
            } else if (!bank.IsEmpty()) {
                const char* bic = CBankDict::GetBICbyCode(std::atol(bank));
                m_bic = bic ? bic : "";
            }
            read.Double("Rate", m_rate);
        }
        if (ok()) read.Long("IsStockRate", stock);
        if (ok()) m_isStockRate = stock ? 1 : 0;
        // Names the form derives itself: read only so that a damaged one stops
        // loading as the others do.
        if (ok()) read.Text("BankNameRet", scratchBank);
        if (ok()) read.Text("CurrName", scratchCurrency);
        if (ok()) read.Long("Type", kind);
        if (ok()) m_kind = static_cast<int>(kind);
        if (!ok() && !read.Error().IsEmpty())
            ::MessageBox(GetSafeHwnd(), read.Error(), "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
    }
    // Runs for a new recall too, and after a load that stopped early, so the labels agree with
    // whatever m_kind holds.
    ApplyKindLabels();
}

// The two labels travel differently: the rate caption is a member and appears at the next
// UpdateData(FALSE), while the group's title is set on the control at once. A kind other than 0 or
// 1 leaves both as they were.
void CBrovanicDlg::ApplyKindLabels() {
    if (m_kind == 0) {
        m_rateCaption = "Макс. курс покупки";
        SetDlgItemText(1009, "Вернуть сумму в белорусских рублях");
    } else if (m_kind == 1) {
        m_rateCaption = "Мин. курс продажи";
        SetDlgItemText(1009, "Вернуть сумму в иностранной валюте");
    }
}

int CBrovanicDlg::SaveToParams() {
    CModuleResourceManage resources(brovanic::ResourceModule());
    CString code, kind, bankName;
    // No currency chosen is -1 and is written as 0, which CheckRecall refuses.
    code.Format("%ld", m_currencyCode < 0 ? 0L : m_currencyCode);
    kind.Format("%d", m_kind);
    const long bank = CBankDict::GetCodebyBIC(m_bic);
    if (bank > 0) bankName = CBankDict::GetNameByCode(bank, 0).c_str();
    currency::DealParamWriter w(*m_params);
    // The chain stops at the first write that fails, with the earlier parameters already in the
    // list. The currency name is fetched only if the writes before it succeeded.
    const bool ok = w.Text("Num", m_num) && w.DateOf("Date", m_date) && w.Amount("Amount", m_amount) &&
                    w.Text("ValCode", code) && w.Iban("AccRet", m_accRet) && w.Text("BankRet", m_bic) &&
                    w.Text("Rate", currency::FormatMinDecimals(m_rate, 2)) &&
                    w.Long("IsStockRate", m_isStockRate) && w.Text("BankNameRet", bankName) &&
                    w.Text("CurrName", brovanic::GetCurrencyName(m_currencyCode, m_amount.ToDouble())) &&
                    w.Text("Type", kind);
    if (!ok) {
        w.Report(this);
        return 0;
    }
    return 1;
}

void CBrovanicDlg::OnStockRate() {
    UpdateData(TRUE);
    m_isStockRate = IsDlgButtonChecked(1039) ? 1 : 0;
    m_rateEdit.EnableWindow(!m_isStockRate);
    // A rate left in place would win over the flag in CheckRecall's rate text, so it is dropped.
    if (m_isStockRate) m_rate = 0;
    UpdateData(FALSE);
}

void CBrovanicDlg::OnKind() {
    UpdateData(TRUE);
    ApplyKindLabels();
    UpdateData(FALSE);
}

BOOL CBrovanicDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case 1039:
            OnStockRate();
            return TRUE;
        case 1006:
        case 1007:
            OnKind();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
