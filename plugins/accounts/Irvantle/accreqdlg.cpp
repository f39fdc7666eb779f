/*
 * Edits the parameters of an account request and hands them over for storing. LoadParams fills the
 * members according to the mode (0 new, 1 edit, 2 copy), the data exchange moves them to and from
 * the controls, and SaveParams writes them back into the caller's parameter vector. OnOK runs
 * these steps in order and closes the form only when the request is stored. The sync variant
 * reuses all of it and differs through Sync() and its own template.
 */
#include "accreqdlg.h"

#include <cstdlib>

#include "controls/plovent/dateedit.h"
#include "plugins/accounts/common/requestform.h"
#include "core/tevrand/moduleresource.h"
#include "pluginlib/docnumber.h"
#include "pluginlib/paramio.h"
#include "pluginlib/querytype.h"
#include "platform/marvosql/marvosql.h"
#include "resources.h"

namespace irvantle {

// A templateId of 0 selects the ordinary layout; the sync variant passes its own. The pointers are
// kept, not copied, so params and account must outlive the dialog.
CAccReqDlg::CAccReqDlg(int mode, std::vector<CParam>* params, Account* account, long queryId, long status,
                       CWnd* parent, UINT templateId)
    : CDialog(templateId ? templateId : IDD_ACC_REQ, parent), m_mode(mode), m_params(params),
      m_account(account), m_queryId(queryId), m_status(status) {
    // Today's date is the start value. Only edit mode replaces it with the stored one, so a copy
    // gets today's date.
    m_requestDate.SetCurrent();
}

CAccReqSyncDlg::CAccReqSyncDlg(int mode, std::vector<CParam>* params, Account* account, long queryId,
                               long status, CWnd* parent)
    : CAccReqDlg(mode, params, account, queryId, status, parent, IDD_ACC_REQ_SYNC) {}

BOOL CAccReqSyncDlg::PreTranslateMessage(MSG* msg) {
    if (!msg) return FALSE;
    // The high bit of GetKeyState tells that Ctrl is down now. The low four style bits hold the
    // button type, hence the mask before comparing.
    if (msg->message == WM_KEYDOWN && msg->wParam == 'R' && (::GetKeyState(VK_CONTROL) & 0x8000)) {
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(m_hWnd, focus) &&
            (::GetWindowLong(focus, GWL_STYLE) & 0x0F) == BS_AUTORADIOBUTTON) {
            ::SendMessage(focus, BM_SETCHECK, BST_UNCHECKED, 0);
            // BM_SETCHECK changes the mark without a click notification, so the click is posted by
            // hand. Returning TRUE then keeps the key from being handled further.
            PostMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focus), BN_CLICKED),
                        reinterpret_cast<LPARAM>(focus));
            return TRUE;
        }
    }
    if (msg->message == WM_CHAR && (msg->wParam == '+' || msg->wParam == '-')) return FALSE;
    return CAccReqDlg::PreTranslateMessage(msg);
}

// The number comes from the main connection, in the numbering of query type 196.
CString CAccReqDlg::GetNewNumber() {
    return NextDocNumber(MainConnection, 196).c_str();
}

// atoi reads the leading digits, so number "0012" goes into the name as 12; a text without leading
// digits gives 0.
CString CAccReqDlg::FileForNumber(const CString& number) {
    CString file;
    file.Format(LoadModuleString(IDS_ACCS_FILE), std::atoi(number));
    return file;
}

BOOL CAccReqDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_date.SubclassDlgItem(IDC_REQ_DATE, this);
    static const char* const kTitles[] = {"Запрос счетов из банка - добавление",
                                          "Запрос счетов из банка - редактирование",
                                          "Запрос счетов из банка - копия"};
    if (m_mode >= 0 && m_mode <= 2) SetWindowText(kTitles[m_mode]);
    LoadParams();
    // The base call has already shown the members' initial values, so the loaded ones need a
    // second exchange.
    UpdateData(FALSE);
    return TRUE;
}

void CAccReqDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Date(dx, IDC_REQ_DATE, m_requestDate);
    // The sync template has no radio buttons, so there is nothing to exchange there.
    if (!Sync()) DDX_Radio(dx, IDC_REQ_ALL, m_typeReq);
}

void CAccReqDlg::LoadParams() {
    CString failed, error;
    std::vector<CParam>& p = *m_params;
    // A parameter that cannot be read leaves its member as it was and adds its name to one common
    // warning; loading goes on.
    auto readInt = [&](const char* name, int& value) {
        int v = 0;
        if (GetParamInt(p, name, v, error) == 0)
            value = v;
        else
            failed += CString(name) + " ";
    };
    if (Sync() && (m_mode == 1 || m_mode == 2)) readInt("PassportSync", m_passportSync);
    // A copy is a new request, so like an added one it takes a fresh number and a file name made
    // from it. Only editing keeps the stored pair.
    if (m_mode == 0 || m_mode == 2) {
        m_number = GetNewNumber();
        m_fileFromBank = FileForNumber(m_number);
        // Without this m_typeReq would stay -1 and no radio button would be selected.
        if (m_mode == 0 && !Sync()) m_typeReq = 0;
    } else if (m_mode == 1) {
        if (GetParamDate(p, "003", m_requestDate, error) != 0) failed += "003 ";
        if (GetParamValue(p, "Num", m_number, error) != 0) failed += "Num ";
        if (GetParamValue(p, "FileFromBank", m_fileFromBank, error) != 0) failed += "FileFromBank ";
    }
    if (m_mode == 1 || m_mode == 2) readInt("TypeReq", m_typeReq);
    if (!failed.IsEmpty())
        MessageBox("Ошибка при инициализации параметра(ов):" + failed, "Предупреждение",
                   MB_OK | MB_ICONEXCLAMATION);
}

// Returns 1 when all parameters are written and 0 after a refusal the user has been told about.
// Values go straight into the caller's vector, so a 0 may come after some of them were set.
int CAccReqDlg::SaveParams() {
    CModuleResourceManage resources(Instance());
    std::vector<CParam>& p = *m_params;
    if (Sync()) m_typeReq = 0, m_passportSync = 1;
    CString dateText, error;
    m_date.GetWindowText(dateText);
    // Strips blanks and separators from both ends, so a mask with nothing typed, such as
    // "__.__.____", counts as empty.
    dateText.Trim(" ._/-");
    if (dateText.IsEmpty() || SetParamDate(p, "003", m_requestDate, error) != 0) {
        m_date.SetFocus();
        CString caption;
        // The message names the field by its caption: the sync layout looks it up in the query
        // type's description, the other takes it from the parameter itself. If none is found the
        // caption is empty.
        if (Sync()) {
            sQueryType type;
            type.QueryType = 196;
            if (type.Load(MainConnection) == 1 && type.LoadParams(0, MainConnection) == 1)
                caption = GetQueryParamCaption("003", type);
        } else {
            if (const CParam* c = FindParamByShortName(p, "003")) caption = c->Caption;
        }
        CString text;
        text.Format(LoadModuleString(IDS_PARAM_NOT_SET), caption.GetString());
        MessageBox(text, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    CString typeReq, sync;
    typeReq.Format("%d", m_typeReq);
    sync.Format("%d", m_passportSync);
    auto write = [&](const char* name, const CString& value) {
        if (SetParamValue(p, name, value, error) == 0) return true;
        MessageBox(error, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return false;
    };
    if (!write("Num", m_number) || !write("TypeReq", typeReq) || !write("FileFromBank", m_fileFromBank))
        return 0;
    if (Sync() && !write("PassportSync", sync)) return 0;
    if (!write("NewAccAutoAdd", "0")) return 0;
    // Removes parameters without a name. After an erase the next element moves to index i, so i
    // advances only when nothing was removed.
    for (size_t i = 0; i < p.size();)
        if (p[i].Name.IsEmpty())
            p.erase(p.begin() + static_cast<long>(i));
        else
            ++i;
    return 1;
}

// The order is fixed: leave the field, read the controls, fill the parameters, store. Any step
// that fails leaves the form open.
void CAccReqDlg::OnOK() {
    if (accounts::EnterMovesFocus(*this)) return;
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(GetDlgItem(IDOK))) return;
    if (!UpdateData(TRUE)) return;
    if (SaveParams() == 0) return;
    if (accounts::StoreRequest(196, m_mode, m_params, m_account, m_queryId, m_status)) EndDialog(IDOK);
}

} // namespace irvantle
