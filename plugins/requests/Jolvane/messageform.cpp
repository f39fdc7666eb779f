/*
 * Runs the form for a message tied to a payment order, and clears the order's reference when a
 * message is deleted. The constructor reads the caller's parameters into members, OnInitDialog
 * shows them, the picker may replace the order's fields, and OnOK writes them into a copy of the
 * list and stores the query. Only after a successful store does the caller's list change. The
 * list, ID and status are held as raw pointers, so they must outlive the modal run. The mode picks
 * the path: 0 adds, 1 edits, 2 adds a copy.
 */
#include "messageform.h"

#include <cstdlib>
#include <cstring>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "messagetext.h"
#include "paymentpicker.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "pluginlib/squery.h"

namespace jolvane {

CAddInfoDlg::CAddInfoDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                         CWnd* parent)
    : CDialog(IDD_ADDINFO, parent), m_mode(mode), m_params(params), m_account(account), m_id(id),
      m_status(status) {
    // A new message starts with the empty members; only an edit or a copy has earlier values to
    // read.
    if (mode != 1 && mode != 2) return;
    std::vector<CParam>& p = *m_params;
    CString error;
    long copyId = 0;
    // In mode 2 with a _CopyID of 57 only the text is taken over, and the order has to be picked
    // again. With 0 the order's fields are read as in an edit.
    GetParamLong(p, "_CopyID", copyId, error);
    // A copy made from another document starts without the payment order.
    if (mode == 1 || copyId == 0) {
        // A nonzero answer means the date was not read; zero is the form's value for no date,
        // tested in ShowValues and OnOK.
        if (GetParamDate(p, "PPDate", m_date, error)) m_date = Date(0L);
        GetParamValue(p, "PPNum", m_number, error);
        GetParamValue(p, "PPID", m_paymentId, error);
    }
    m_text = JoinMessageText(p);
}

BOOL CAddInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_dateEdit.SubclassDlgItem(IDC_AI_DATE, this);
    m_numberEdit.SubclassDlgItem(IDC_AI_NUMBER, this);
    CString title;
    GetWindowText(title);
    title += m_mode == 0 ? "добавление" : m_mode == 1 ? "редактирование" : "добавление копии";
    SetWindowText(title);
    // The text takes what its pieces hold together.
    const int textLimit = MessageLimit(*m_params);
    // Both -1 (no limit) and 0 (no pieces) leave the control's own limit alone. EM_LIMITTEXT
    // restrains typing only, not text set by code, so SpreadMessageText still checks the length.
    if (textLimit > 0) SendDlgItemMessage(IDC_AI_TEXT, EM_LIMITTEXT, static_cast<WPARAM>(textLimit));
    if (const CParam* number = FindParamByShortName(*m_params, "PPNum"))
        if (const int limit = GetParamFormatLimit(number->Format); limit > 0)
            SendDlgItemMessage(IDC_AI_NUMBER, EM_LIMITTEXT, static_cast<WPARAM>(limit));
    // Opened from within another dialog (the payment order's), the order stays
    // as it is: the form's owner, a top-level window, then has an owner itself.
    CWnd* owner = GetParent();
    // Child windows are climbed past first, since it is the top-level window whose own owner tells
    // whether another dialog lies beneath.
    while (owner && (owner->GetStyle() & WS_CHILD))
        owner = owner->GetParent();
    if (owner && (owner->GetParent() || owner->GetOwner()))
        if (CWnd* pick = GetDlgItem(IDC_AI_PICK)) pick->EnableWindow(FALSE);
    ShowValues();
    GotoDlgCtrl(GetDlgItem(IDC_AI_TEXT));
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it from the
    // text to the first tab stop.
    return FALSE;
}

void CAddInfoDlg::ShowValues() {
    if (m_date.ToLong() != 0)
        m_dateEdit.SetValue(m_date);
    else
        SetDlgItemText(IDC_AI_DATE, "");
    SetDlgItemText(IDC_AI_NUMBER, m_number);
    SetDlgItemText(IDC_AI_ID, m_paymentId);
    SetDlgItemText(IDC_AI_TEXT, m_text);
}

void CAddInfoDlg::OnPick() {
    // The typed text is saved first because ShowValues rewrites the text field from m_text;
    // otherwise picking an order would discard unsaved typing.
    GetDlgItemText(IDC_AI_TEXT, m_text);
    CSelectPaymentDlg picker(m_account, this);
    if (picker.DoModal() != IDOK) return;
    CString id, number, currency;
    Money amount;
    Date date{0L};
    // OK in the picker without a chosen row answers 0, and the earlier order stays. The amount and
    // currency are fetched only because the call returns them together.
    if (picker.GetSelected(id, amount, number, date, currency) != 1) return;
    m_paymentId = id;
    m_number = number;
    m_date = date;
    ShowValues();
}

BOOL CAddInfoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_AI_PICK && HIWORD(wParam) == BN_CLICKED) {
        OnPick();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CAddInfoDlg::OnOK() {
    GetDlgItemText(IDC_AI_TEXT, m_text);
    if (m_text.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), "Не задан текст дополнительной информации", "Сообщение",
                     MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_AI_TEXT));
        return;
    }
    std::vector<CParam>& p = *m_params;
    // The values are written into a copy: a refused one leaves the journal's list as it was.
    std::vector<CParam> written = p;
    // All writers append to the same string, so the user sees every refusal in one message.
    CString errors, dateText;
    if (m_date.ToLong() != 0) {
        SetParamDate(written, "PPDate", m_date, errors);
        GetParamValue(written, "PPDate", dateText, errors);
    } else {
        // Written even when empty, so that the date of an earlier order does not remain.
        SetParamString(written, "PPDate", "", errors);
    }
    SetParamString(written, "PPNum", m_number, errors);
    SetParamString(written, "PPID", m_paymentId, errors);
    CString info;
    // Number 15 gives "№ 15 от " followed by the date; without a number the parameter is emptied.
    if (!m_number.IsEmpty()) {
        char shown[32] = {};
        if (m_date.ToLong() != 0) m_date.ToStr(shown, sizeof shown, Date::GetFormat());
        info.Format("№ %s от %s", m_number.GetString(), shown);
    }
    SetParamString(written, "PP_Info", info, errors);
    SpreadMessageText(written, m_text, errors);
    if (!errors.IsEmpty()) {
        // Nothing is stored with values that were refused: the user mends them first.
        ::MessageBox(GetSafeHwnd(), errors, "Ошибки в структуре параметров!", MB_OK | MB_ICONERROR);
        GotoDlgCtrl(GetDlgItem(IDC_AI_TEXT));
        return;
    }
    CLIENT_SQUERY::sQuery query;
    query.QueryType = kMessageType;
    query.Officer = GetGlobalData()->CurrOfficer;
    if (m_account) query.Account = *m_account;
    query.SetParams(written);
    long rc = 1;
    if (m_mode == 0 || m_mode == 2) {
        // A new or copied message starts in state 16. The caller's ID and status are filled only
        // once the insert has answered 1.
        query.Err.Status = 16;
        rc = query.Insert(MainConnection, 1);
        if (rc == 1) {
            if (m_id) *m_id = query.ID;
            if (m_status) *m_status = 16;
        }
    } else if (m_mode == 1) {
        // An edit writes back under the ID and state the caller gave.
        query.ID = m_id ? *m_id : 0;
        query.Err.Status = m_status ? *m_status : 16;
        rc = query.Update(1, MainConnection, 1);
    }
    if (rc != 1) {
        ShowError(rc, nullptr, GetSafeHwnd());
        return;
    }
    // p refers to the caller's list, which is replaced only now, so a failed store leaves it
    // unchanged and the form open.
    p = written;
    EndDialog(IDOK);
}

int RunAddInfoForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                   CWnd* parent) {
    // The constructor dereferences the list for an edit or copy and OnInitDialog does so in every
    // mode, hence the test before the form is built.
    if (!params) return IDCANCEL;
    try {
        CAddInfoDlg dlg(mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CAddInfoDlg::DoModal");
    } catch (...) {
        orn::checkmsg::ReportUnknown("CAddInfoDlg::DoModal");
    }
    return IDCANCEL;
}

void ForgetMessageInOrder(long messageId, const std::vector<sInputParam>& params) {
    long orderId = 0;
    for (const sInputParam& p : params)
        if (std::strcmp(p.Name, "PPID") == 0) orderId = std::strtol(p.Value.GetString(), nullptr, 10);
    if (orderId == 0 || messageId == 0) return;
    CLIENT_SQUERY::sQuery order;
    order.ID = orderId;
    // The order is read afresh, and the message's PPID alone is not enough: the record must load,
    // be of type 9 and still be in state 16.
    if (order.Load(MainConnection, 1, 1, 1) != 1 || order.QueryType != 9 || order.Err.Status != 16) return;
    bool emptied = false;
    // Only a reference to this very message is emptied. When message 57 is deleted, an order
    // holding 57 loses it, while one holding 58 already points to another message and is not
    // updated.
    for (sInputParam& p : order.InputParams)
        if (std::strcmp(p.Name, "RefJolvaneID") == 0 && !p.Value.IsEmpty() &&
            std::strtol(p.Value.GetString(), nullptr, 10) == messageId) {
            p.Value.Empty();
            emptied = true;
        }
    if (emptied) order.Update(1, MainConnection, 1);
}

} // namespace jolvane
