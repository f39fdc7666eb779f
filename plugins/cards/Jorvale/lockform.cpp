#include "lockform.h"

#include "checkmsg.h"
#include "paramio.h"
#include "resource.h"

namespace {

constexpr const char* kCache = "QUERY_248_PRI";
constexpr int kOperations[2] = {1006, 1007};
constexpr int kReasons[4] = {1008, 1009, 1010, 1011};

} // namespace

CLockForm::CLockForm(orn::accountcert::CCertHost* host) : CCardForm(IDD_JORVALE_FORM, host) {}

void CLockForm::DoDataExchange(CDataExchange* pDX) {
    CCardForm::DoDataExchange(pDX);
    const int ids[6] = {1003, 1004, 1005, 1017, 1018, 1012};
    for (int i = 0; i < 6; ++i)
        DDX_Control(pDX, ids[i], m_edits[i]);
    DDX_Control(pDX, 1049, m_dateEdit);
    ContractExchange(pDX);
    DDX_Text(pDX, 1017, m_holder);
    DDX_Text(pDX, 1018, m_rbs);
    DDX_Text(pDX, 1012, m_other);
    DDX_Date(pDX, 1049, m_date);
    const auto group = [&](const int* ids, int count, long& value) {
        if (pDX->m_bSaveAndValidate) {
            value = -1;
            for (int i = 0; i < count; ++i)
                if (IsDlgButtonChecked(ids[i])) value = i;
        } else {
            for (int i = 0; i < count; ++i)
                CheckDlgButton(ids[i], i == value ? BST_CHECKED : BST_UNCHECKED);
        }
    };
    group(kOperations, 2, m_lock);
    group(kReasons, 4, m_reason);
}

void CLockForm::InitForm() {
    InitCardForm(orn::cards::CurrencyFilter::Any);
    UpdateData(FALSE);
    m_edits[3].SetLimitText(63);
    m_edits[4].SetLimitText(33);
    if (auto* button = static_cast<CButton*>(GetDlgItem(1019)))
        button->SetBitmap(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(IDB_JORVALE_PICK)));
    SetTextLimits({{"ContractNum1", 1003},
                   {"ContractNum2", 1004},
                   {"ContractNum3", 1005},
                   {"FIOOwner", 1017},
                   {"RBSNum", 1018},
                   {"ReasonOther", 1012}});
    InitInputParam();
    UpdateData(FALSE);
    SetScrollSizes(MM_TEXT, GetTotalSize());
    ApplyOperation();
    ApplyReason();
}

void CLockForm::InitInputParam() {
    const int mode = Mode();
    CString failures, errors;
    std::vector<CParam>& params = Params();
    try {
        if (mode == 0 || mode == 2) {
            const Date now;
            m_date = Date(now.GetDay(), now.GetMonth(), now.GetYear());
            ContractFromCache(kCache, true);
            if (m_accounts.size() == 1) SelectAccount(0);
        }
        if (mode == 1 && GetParamDate(params, "003", m_date, errors)) failures += "003 ";
        if (mode == 1 || mode == 2) {
            ReadStoredAccount(failures);
            ReadContract(failures);
            if (GetParamValue(params, "FIOOwner", m_holder, errors)) failures += "FIOOwner ";
            if (GetParamValue(params, "RBSNum", m_rbs, errors)) failures += "RBSNum ";
            if (GetParamLong(params, "LockUnlock", m_lock, errors)) failures += "LockUnlock ";
            if (GetParamLong(params, "Reason", m_reason, errors)) failures += "Reason ";
            if (m_reason == 3 && GetParamValue(params, "ReasonOther", m_other, errors)) failures += "ReasonOther ";
        }
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CReqCorpCardDlg::_InitInputParam");
    } catch (...) {
        orn::checkmsg::ReportUnknown("CReqCorpCardDlg::_InitInputParam");
    }
    UpdateData(FALSE);
    ShowInitFailures(failures);
}

void CLockForm::ApplyOperation() {
    UpdateData(TRUE);
    if (m_lock == 0) {
        if (m_reason == 1 || m_reason == 2) m_reason = -1;
    } else if (m_lock == 1) {
        if (m_reason == 0) m_reason = -1;
    }
    if (m_lock == 0 || m_lock == 1)
        for (int i = 0; i < 4; ++i) {
            const bool enabled = m_lock == 0 ? (i == 0 || i == 3) : i != 0;
            GetDlgItem(kReasons[i])->EnableWindow(enabled);
        }
    UpdateData(FALSE);
}

void CLockForm::ApplyReason() {
    UpdateData(TRUE);
    const bool other = m_reason == 3;
    if (!other) m_other.Empty();
    GetDlgItem(1012)->EnableWindow(other);
    UpdateData(FALSE);
}

void CLockForm::OnPickCard() {
    UpdateData(TRUE);
    sFirm record;
    if (!m_picker.Pick(this, nullptr, nullptr, nullptr, record)) return;
    m_holder = orn::cards::FirmValue(record, "FIO");
    m_rbs = orn::cards::FirmValue(record, "RBSNum");
    UpdateData(FALSE);
}

BOOL CLockForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == 1019) {
            OnPickCard();
            return TRUE;
        }
        if (id == 1006 || id == 1007) {
            ApplyOperation();
            return TRUE;
        }
        if (id >= 1008 && id <= 1011) {
            ApplyReason();
            return TRUE;
        }
    }
    return CCardForm::OnCommand(wParam, lParam);
}

int CLockForm::SaveToParams() {
    UpdateData(TRUE);
    std::vector<CParam>& params = Params();
    CString errors;
    try {
        SaveAccount(errors);
        SaveContract(errors);
        if (errors.IsEmpty()) SetParamDate(params, "003", m_date, errors);
        if (errors.IsEmpty()) SetParamString(params, "FIOOwner", m_holder, errors);
        if (errors.IsEmpty()) SetParamString(params, "RBSNum", m_rbs, errors);
        // A group left without a choice is stored empty, so that the check
        // names it as not set rather than the setter refusing "-1" as too long.
        for (const auto& [name, value] : {std::pair{"LockUnlock", m_lock}, std::pair{"Reason", m_reason}}) {
            if (!errors.IsEmpty()) break;
            if (value < 0)
                SetParamString(params, name, "", errors);
            else
                SetParamLong(params, name, value, errors);
        }
        if (errors.IsEmpty() && m_reason == 3) SetParamString(params, "ReasonOther", m_other, errors);
    } catch (...) {
        return 0;
    }
    return FinishSave(errors, kCache);
}
