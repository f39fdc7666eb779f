/*
 * Moves the payment form's values between the host's parameter list and the controls. On opening,
 * the controls are attached first, then the parameters are read or defaults set, and the grid is
 * refreshed last. Saving goes the other way and stops at the first value that cannot be written.
 * The five sums bypass the dialog data exchange: both directions work on the grid's own arrays
 * under the numbered names Summ1 to Summ5 and vt1 to vt5.
 */
#include "form.h"

#include <cstdio>

#include "check.h"

#include "core/tevrand/moduleresource.h"
#include "pluginlib/paramio.h"

namespace mervantis {

namespace {

SumGridSettings FiveRows() {
    SumGridSettings s;
    // Must agree with the loops of five in InitInputParam and SaveInputParam and with the five
    // texts of kNoCurrency.
    s.rows = 5;
    s.layoutKey = "Kilmorant\\CSummsGrid";
    return s;
}

// Indexed by the row counted from 0, so entry 2 speaks of the third sum.
const char* const kNoCurrency[] = {"Не указан тип валюты для первой суммы", "Не указан тип валюты для второй суммы",
                                   "Не указан тип валюты для третей суммы",
                                   "Не указан тип валюты для четвертой суммы",
                                   "Не указан тип валюты для пятой суммы"};

bool NonZero(const Money& m) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", m.ToDouble());
    return CString(text) != "0.00" && CString(text) != "-0.00";
}

} // namespace

CMervantisDlg::CMervantisDlg() : CForeignTradeView(IDD_FORM), m_grid(FiveRows()) {}

// Runs in both directions, depending on the UpdateData argument. The account is not among these
// fields; ChooseAccount and ChosenAccount carry it.
void CMervantisDlg::DoDataExchange(CDataExchange* pDX) {
    CForeignTradeView::DoDataExchange(pDX);
    DDX_Date(pDX, IDC_PLAT_DATE, m_platDate);
    DDX_Text(pDX, IDC_DOG_NUM, m_dogNum);
    DDX_Date(pDX, IDC_DOG_DATE, m_dogDate);
    DDX_Text(pDX, IDC_PURPOSE, m_purpose);
    DDX_Text(pDX, IDC_ACT, m_act);
    DDX_Text(pDX, IDC_PERMISS_NUM, m_permissNum);
    DDX_Date(pDX, IDC_PERMISS_DATE, m_permissDate);
    DDX_Text(pDX, IDC_COUNTERPARTY, m_counterparty);
    DDX_Text(pDX, IDC_OTHER_DOCS, m_other);
    DDX_Date(pDX, IDC_PRESENTED, m_presented);
    DDX_Text(pDX, IDC_PAPERS, m_papers);
}

void CMervantisDlg::InitForm() {
    CModuleResourceManage resources(Instance());
    m_accountCombo.SubclassDlgItem(ftrade::IDC_ACCOUNT, this);
    m_platDateEdit.SubclassDlgItem(IDC_PLAT_DATE, this);
    m_dogNumEdit.SubclassDlgItem(IDC_DOG_NUM, this);
    m_dogDateEdit.SubclassDlgItem(IDC_DOG_DATE, this);
    m_purposeEdit.SubclassDlgItem(IDC_PURPOSE, this);
    m_actEdit.SubclassDlgItem(IDC_ACT, this);
    m_permissNumEdit.SubclassDlgItem(IDC_PERMISS_NUM, this);
    m_permissDateEdit.SubclassDlgItem(IDC_PERMISS_DATE, this);
    m_counterpartyEdit.SubclassDlgItem(IDC_COUNTERPARTY, this);
    m_otherEdit.SubclassDlgItem(IDC_OTHER_DOCS, this);
    m_presentedEdit.SubclassDlgItem(IDC_PRESENTED, this);
    m_papersEdit.SubclassDlgItem(IDC_PAPERS, this);
    UpdateData(FALSE);
    m_grid.SubclassDlgItem(IDC_GRID, this);
    FillAccountCombo(m_accountCombo);
    SetFieldLimits({{"DogNum", IDC_DOG_NUM},
                    {"NonResidentName", IDC_COUNTERPARTY},
                    {"Papers", IDC_PAPERS},
                    {"PlatNazn", IDC_PURPOSE},
                    {"PermissNum", IDC_PERMISS_NUM},
                    {"DopInfo", IDC_OTHER_DOCS},
                    {"AktInfo", IDC_ACT}});
    InitInputParam();
    // Comes after InitInputParam because it turns the currency codes just read into their list
    // lines.
    m_grid.OnInitialUpdate();
    // Shows the values that were read even when InitInputParam ended with a warning and skipped
    // its own update.
    UpdateData(FALSE);
}

// Mode 0 only sets defaults, mode 1 only reads the parameters, and mode 2 does both. In mode 2 the
// parameter "003" is not read, so the presentation date set here stays while the other fields come
// from the parameters.
void CMervantisDlg::InitInputParam() {
    const int mode = m_pHost ? m_pHost->m_nMode : 0;
    std::vector<CParam>& p = *m_pHost->m_pParams;
    if (mode == 0 || mode == 2) {
        m_presented = Date();
        m_presented = Date(m_presented.ToLong());
        m_platDate = Date(0L);
        m_dogDate = Date(0L);
    }
    CString raised;
    if (mode == 1 || mode == 2) {
        CString failed, error;
        // Collects the names of failed reads and lets the rest go on, so one message can list them
        // all, such as "DogDate Papers ".
        auto note = [&](int rc, const char* name) {
            if (rc) failed += CString(name) + " ";
        };
        if (mode == 1) note(GetParamDate(p, "003", m_presented, error), "003");
        IBAN acc;
        note(GetParamIBAN(p, "Acc", acc, error), "Acc");
        for (int r = 0; r < 5; ++r) {
            // Eight bytes hold the longest name, "Summ5", with its terminator in six.
            char summ[8], vt[8];
            std::snprintf(summ, sizeof summ, "Summ%d", r + 1);
            std::snprintf(vt, sizeof vt, "vt%d", r + 1);
            note(GetParamMoney(p, summ, m_grid.m_amounts[static_cast<size_t>(r)], error), summ);
            note(GetParamValue(p, vt, m_grid.m_currencies[static_cast<size_t>(r)], error), vt);
        }
        note(GetParamDate(p, "DogDate", m_dogDate, error), "DogDate");
        note(GetParamValue(p, "DogNum", m_dogNum, error), "DogNum");
        note(GetParamValue(p, "NonResidentName", m_counterparty, error), "NonResidentName");
        note(GetParamValue(p, "PlatNazn", m_purpose, error), "PlatNazn");
        note(GetParamDate(p, "PlatDate", m_platDate, error), "PlatDate");
        note(GetParamDate(p, "PermissDate", m_permissDate, error), "PermissDate");
        note(GetParamValue(p, "PermissNum", m_permissNum, error), "PermissNum");
        note(GetParamValue(p, "DopInfo", m_other, error), "DopInfo");
        note(GetParamValue(p, "AktInfo", m_act, error), "AktInfo");
        note(GetParamLong(p, "Papers", m_papers, error), "Papers");
        // An account missing from the list takes precedence over failed reads; only one of the two
        // messages is shown.
        if (!ChooseAccount(m_accountCombo, acc))
            raised = "Параметр \"Acc\" (Счет) содержит значение не существующее в списке счетов.";
        else if (!failed.IsEmpty())
            raised = "Ошибка при инициализации параметра(ов):" + failed;
    }
    if (raised.IsEmpty())
        UpdateData(FALSE);
    else
        ::MessageBox(GetSafeHwnd(), raised, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
}

// Returns 1 when all parameters are written and 0 on a refusal. Parameters are written in place,
// so those set before a refusal keep their new values until the next save overwrites them.
int CMervantisDlg::SaveInputParam() {
    if (!UpdateData(TRUE)) return 0;
    std::vector<CParam>& p = *m_pHost->m_pParams;
    CString error;
    auto refuse = [&](const CString& text) {
        ::MessageBox(GetSafeHwnd(), text, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    };
// A macro because the return has to leave SaveInputParam itself; a lambda could only return from
// its own body.
#define ORN_WRITE(call)                                                                                         \
    if ((call) != 0) return refuse(error);
    ORN_WRITE(SetParamValue(p, "Acc", ChosenAccount(m_accountCombo), error));
    CString sums;
    for (int r = 0; r < 5; ++r) {
        const Money& amount = m_grid.m_amounts[static_cast<size_t>(r)];
        // Zero rows give no line. Sums of 100 USD in row 1 and 250.5 EUR in row 3 give two lines,
        // each ending in a line break.
        if (!NonZero(amount)) continue;
        char text[64] = {};
        sums += CString(amount.ToStr(text)) + " " + m_grid.RowIso(r) + "\r\n";
    }
    ORN_WRITE(SetParamValue(p, "SumOutPut", sums, error));
    for (int r = 0; r < 5; ++r) {
        char summ[8], vt[8];
        std::snprintf(summ, sizeof summ, "Summ%d", r + 1);
        std::snprintf(vt, sizeof vt, "vt%d", r + 1);
        const Money& amount = m_grid.m_amounts[static_cast<size_t>(r)];
        // The cell holds a whole list line; RowIso gives its letter code, or an empty string when
        // the text is no known currency.
        const CString iso = m_grid.RowIso(r);
        if (NonZero(amount)) {
            if (iso.IsEmpty() || iso == " ") return refuse(kNoCurrency[r]);
            ORN_WRITE(SetParamMoney(p, summ, amount, error));
            ORN_WRITE(SetParamValue(p, vt, iso, error));
        } else {
            // A zero sum empties both parameters, so an amount or currency from an earlier save
            // does not remain.
            ORN_WRITE(SetParamValue(p, summ, "", error));
            ORN_WRITE(SetParamValue(p, vt, "", error));
        }
    }
    ORN_WRITE(SetParamDate(p, "DogDate", m_dogDate, error));
    ORN_WRITE(SetParamValue(p, "DogNum", m_dogNum, error));
    ORN_WRITE(SetParamValue(p, "NonResidentName", m_counterparty, error));
    ORN_WRITE(SetParamValue(p, "PlatNazn", m_purpose, error));
    ORN_WRITE(SetParamDate(p, "PlatDate", m_platDate, error));
    ORN_WRITE(SetParamDate(p, "003", m_presented, error));
    ORN_WRITE(SetParamDate(p, "PermissDate", m_permissDate, error));
    ORN_WRITE(SetParamValue(p, "PermissNum", m_permissNum, error));
    ORN_WRITE(SetParamValue(p, "DopInfo", m_other, error));
    ORN_WRITE(SetParamValue(p, "AktInfo", m_act, error));
    CString papers;
    // Pads to three digits: 12 is stored as "012".
    papers.Format("%03ld", m_papers);
    ORN_WRITE(SetParamValue(p, "Papers", papers, error));
#undef ORN_WRITE
    return 1;
}

} // namespace mervantis
