/*
 * Holds the dialogs that enter or change a rouble or currency client, set the filter of rouble
 * clients and choose a kind of export. The client dialogs take most of their texts from the given
 * record in the constructor and read the purpose once the window exists. On OK they collect the
 * controls, fill a plain record and hand it to CClientDict, closing only when the answer is 1 or
 * more. The filter and export dialogs write their result through the caller's pointer instead.
 */
#include "clientdlgs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clientdict.h"
#include "clientselect.h"
#include "contentsfield.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "invalidchars.h"
#include "platform/marvosql/marvosql.h"
#include "pardovalres.h"

namespace {

CString DlgPart(sChoiceAnalytic& a, int n) {
    char buffer[sChoiceAnalytic::kContentsPartSize] = {};
    a.GetContentsPart(n, buffer, sizeof(buffer));
    return buffer;
}

// The purpose record of a client, when it is there and open.
bool ReadPurpose(long type, long code, MarvoSql* sql, CString& purpose) {
    sChoiceAnalytic a;
    a.AnalyticType = type;
    a.AnalyticCode = code;
    // On false the caller's purpose text is left as it was.
    if (a.Select(0, sql) != 1 || !a.IsOpen) return false;
    purpose = DlgPart(a, 1);
    return true;
}

} // namespace

// Enter in a field also reaches OnOK through the default button. It counts as storing only with
// Ctrl or Alt held or with the focus on this dialog's own OK button; otherwise the focus moves on
// to the next control. Callers must return at once on false.
bool OkMeansStore(CDialog& dialog) {
    const bool held = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    CWnd* focus = CWnd::GetFocus();
    if (held || (focus && focus->GetDlgCtrlID() == IDOK && focus->GetParent() == &dialog)) return true;
    // Posted, not sent, so the focus moves after the current handler has returned.
    dialog.PostMessage(WM_NEXTDLGCTL, 0, 0);
    return false;
}

// ---------------------------------------------------------------- CClientBYRDlg

BEGIN_MESSAGE_MAP(CClientBYRDlg, CDialog)
ON_EN_CHANGE(1038, OnNameChange)
ON_EN_CHANGE(1061, OnPurposeChange)
END_MESSAGE_MAP()

CClientBYRDlg::CClientBYRDlg(sChoiceAnalytic* record, MarvoSql* connection, CWnd* parent)
    : CDialog(IDD_CLIENT_BYR, parent), m_record(record), m_connection(connection),
      m_change(record && record->AnalyticCode > 0) {
    // A record with a positive code is changed; with none the fields keep their defaults and OK
    // adds a client.
    if (m_change) {
        m_name = m_record->AnalyticName;
        m_bank = m_record->RelationAnCode1;
        m_unp = DlgPart(*m_record, 2);
        m_cbu = DlgPart(*m_record, 3);
        m_accountText = DlgPart(*m_record, 1);
    }
    // A stored account goes into the IBAN field only when it reads back unchanged.
    const int length = m_accountText.GetLength();
    if (m_change && length > 0) {
        m_ibanField = false;
        // Other lengths, such as 20, are not tried and go to the plain field. Lengths 15 and 33
        // are compared with print form 1, 13 and 28 with form 0.
        if (length == 13 || length == 15 || length == 28 || length == 33) {
            IBAN value(m_accountText);
            char back[IBAN::PrintSize] = {};
            value.Get(back, sizeof(back), (length == 15 || length == 33) ? 1 : 0);
            // A text that comes back different stays in the plain field, so it is shown as stored
            // and not as IBAN would rewrite it.
            if (m_accountText == back) {
                m_ibanField = true;
                m_account = value;
            }
        }
    }
    if (m_cbu == "0") m_cbu.Empty();
}

BOOL CClientBYRDlg::OnInitDialog() {
    // The base call runs the first data exchange, which binds the edits; their limits can be set
    // only after it.
    CDialog::OnInitDialog();
    m_cbuEdit.LimitText(3);
    m_purposeEdit.LimitText(332);
    m_nameEdit.LimitText(200);
    if (m_change && ReadPurpose(kPurposesBYR, m_record->AnalyticCode, m_connection, m_purpose))
        m_purpose = m_purpose.Left(332);
    // The purpose was read after the first exchange, so a second one is needed to show it. The cut
    // to 332 is made by hand because LimitText restrains typing, not text set by the program.
    UpdateData(FALSE);
    return TRUE;
}

void CClientBYRDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1038, m_nameEdit);
    DDX_Control(pDX, 1039, m_bankCombo);
    // Control 1040 is bound to one of two edit members. The constructor settles the choice, and it
    // must not change while the window exists, since the exchange below and OnOK follow the same
    // flag.
    if (m_ibanField)
        DDX_Control(pDX, 1040, m_ibanEdit);
    else
        DDX_Control(pDX, 1040, m_plainEdit);
    DDX_Control(pDX, 1003, m_unpEdit);
    DDX_Control(pDX, 1088, m_cbuEdit);
    DDX_Control(pDX, 1061, m_purposeEdit);
    DDX_Text(pDX, 1038, m_name);
    // MFC expects a DDV check directly after the DDX call of the same control, so that a failure
    // puts the focus there.
    DDV_MaxChars(pDX, m_name, 200);
    DDX_BankCode(pDX, 1039, m_bank);
    if (m_ibanField)
        DDX_Iban(pDX, 1040, m_account);
    else
        DDX_Text(pDX, 1040, m_accountText);
    DDX_UNN(pDX, 1003, m_unp);
    DDX_Text(pDX, 1088, m_cbu);
    DDX_Text(pDX, 1061, m_purpose);
}

void CClientBYRDlg::CleanField(CEdit& edit) {
    CString text;
    edit.GetWindowText(text);
    std::string buffer = text.str();
    // A nonzero answer leaves the edit untouched; on zero the buffer is written back.
    if (ReplaceInvalidChars(buffer.data(), this)) return;
    int start = 0, end = 0;
    // Setting the text resets the caret, so the selection is saved first and restored afterwards.
    // In a single-line edit it also sends the change notice again, which enters this method once
    // more with the replaced text.
    edit.GetSel(start, end);
    edit.SetWindowText(buffer.c_str());
    edit.SetSel(start, end);
}

void CClientBYRDlg::OnNameChange() {
    // A change notice may come before DDX_Control has bound the edit; it is then ignored.
    if (m_nameEdit.GetSafeHwnd()) CleanField(m_nameEdit);
}
void CClientBYRDlg::OnPurposeChange() {
    if (m_purposeEdit.GetSafeHwnd()) CleanField(m_purposeEdit);
}

void CClientBYRDlg::OnOK() {
    if (!OkMeansStore(*this)) return;
    if (!UpdateData(TRUE)) return;
    CWaitCursor wait;
    if (m_bank == -1) m_bank = 0;
    // The check needs both a bank and an account in the IBAN field; a plain text or an account
    // without a bank passes on unchecked.
    if (m_ibanField && m_bank > 0 && !m_account.IsEmpty()) {
        bool valid;
        // In mode 1 the account is checked by itself; otherwise its key is checked against the
        // bank together with the balance and client parts.
        if (GetGlobalData()->IbanMode == 1)
            valid = m_account.IsValid(1) != 0;
        else
            valid = CheckAccountKey(m_bank, m_account.GetBalance(), m_account.GetClient(),
                                    m_account.GetKey()) == 1;
        if (!valid) {
            ErrorMsg("Указанный счет не является корректным");
            return;
        }
    }
    sClientBYR client{};
    client.size = kClientBYRSize;
    CopyField(client.name, m_name);
    client.bankCode = m_bank;
    if (m_ibanField) {
        char text[IBAN::PrintSize] = {};
        // BuildBYR later reduces this printed form to its Latin letters and digits.
        m_account.Get(text, sizeof(text), 1);
        CopyField(client.account, text);
    } else {
        CopyField(client.account, m_accountText);
    }
    CopyField(client.unp, m_unp);
    CopyField(client.cbu, m_cbu);
    CopyField(client.purpose, m_purpose);
    CClientDict dict;
    long rc;
    if (m_change) {
        client.id = m_record->AnalyticCode;
        rc = dict.UpdateClientBYR(&client, MainConnection, 0);
    } else {
        rc = dict.AddClientBYR(&client, MainConnection, 0);
    }
    if (rc >= 1) {
        EndDialog(IDOK);
        return;
    }
    // The dialog stays open with the entered data, so the user can correct it and try again.
    ShowError(rc);
}

// ---------------------------------------------------------------- CClientFilterDlg

CClientFilterDlg::CClientFilterDlg(sChoiceAnalytic* filter, CWnd* parent)
    : CDialog(IDD_CLIENT_FILTER, parent), m_filter(filter) {
    // Account and UNP are the first and second "/"-separated parts.
    CString contents = CString(filter->Contents1);
    // Gives the text between slash n and the next one, or an empty string when either is missing.
    // In "/A1/77/" the slashes stand at 0, 3 and 6, so part 1 is "A1" and part 2 is "77".
    auto between = [&](int n) {
        int pos = -1;
        for (int i = 0; i < n; ++i) {
            pos = contents.Find('/', pos + 1);
            if (pos < 0) return CString();
        }
        int end = contents.Find('/', pos + 1);
        return end < 0 ? CString() : contents.Mid(pos + 1, end - pos - 1);
    };
    m_account = between(1);
    m_unp = between(2);
    m_bank = filter->RelationAnCode1;
    m_name = filter->AnalyticName;
}

BOOL CClientFilterDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nameEdit.LimitText(200);
    return TRUE;
}

void CClientFilterDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1038, m_nameEdit);
    DDX_Control(pDX, 1039, m_bankCombo);
    DDX_Control(pDX, 1040, m_accountEdit);
    DDX_Control(pDX, 1003, m_unpEdit);
    DDX_Text(pDX, 1038, m_name);
    DDX_BankCode(pDX, 1039, m_bank);
    DDX_IbanStr(pDX, 1040, m_account);
    DDX_UNN(pDX, 1003, m_unp);
}

void CClientFilterDlg::OnOK() {
    if (!OkMeansStore(*this)) return;
    if (!UpdateData(TRUE)) return;
    // A fresh filter replaces the caller's whole record, so fields not set here return to their
    // initial values.
    sChoiceAnalytic filter;
    filter.AnalyticType = kClientsBYR;
    CopyField(filter.AnalyticName, m_name);
    filter.RelationAnType1 = 3;
    filter.RelationAnCode1 = m_bank < 0 ? 0 : m_bank;
    CString contents;
    // The closing slash is needed, as the constructor finds no part without one. An empty account
    // and UNP give "//0/".
    contents.Format("/%s/%s/", static_cast<const char*>(m_account),
                    m_unp.IsEmpty() ? "0" : static_cast<const char*>(m_unp));
    CopyField(filter.Contents1, contents);
    *m_filter = filter;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- CClientValDlg

namespace {

// The fields in the order of the dialog's exchange: control, limit, contents part
// on opening (0: the code's name; -1: the purpose).
struct ValField {
    int id;
    int limit;
    int part;
};
// The row number is also the index into m_texts, and OnOK uses those indexes as literals. Row 6,
// for example, is control 21025, part 8 and bankCode; moving a row means changing OnOK too.
const ValField kValFields[10] = {{1040, 50, 0},   {1038, 140, 1}, {1003, 12, 2},  {21023, 140, 4},
                                 {21024, 140, 5}, {21007, 12, 3}, {21025, 12, 8}, {21026, 12, 6},
                                 {21027, 34, 7},  {1013, 332, -1}};

} // namespace

CClientValDlg::CClientValDlg(sChoiceAnalytic* record, MarvoSql* connection, CWnd* parent)
    : CDialog(IDD_CLIENT_VAL, parent), m_record(record), m_connection(connection),
      m_edit(record && record->AnalyticCode > 0) {
    if (!m_edit) return;
    // The purpose row, part -1, matches neither branch and is filled in OnInitDialog.
    for (int i = 0; i < 10; ++i) {
        if (kValFields[i].part == 0)
            m_texts[i] = m_record->AnalyticName;
        else if (kValFields[i].part > 0)
            m_texts[i] = DlgPart(*m_record, kValFields[i].part);
    }
}

BOOL CClientValDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < 10; ++i)
        if (CEdit* e = static_cast<CEdit*>(GetDlgItem(kValFields[i].id))) e->LimitText(kValFields[i].limit);
    // The field is shown but cannot be edited; its text still passes through the exchange, so a
    // change stores the value it was opened with.
    if (CWnd* inn = GetDlgItem(21007)) inn->EnableWindow(FALSE);
    // A client without an open purpose record leaves this text unchanged.
    if (m_edit) ReadPurpose(kPurposesVAL, m_record->AnalyticCode, m_connection, m_texts[9]);
    UpdateData(FALSE);
    return TRUE;
}

void CClientValDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    int edit = 0;
    for (int i = 0; i < 10; ++i) {
        // One edit has a member of its own, so edit counts the others separately: row 9 uses
        // m_edits[8].
        if (kValFields[i].id == 21027)
            DDX_Control(pDX, kValFields[i].id, m_corrAccountEdit);
        else
            DDX_Control(pDX, kValFields[i].id, m_edits[edit++]);
        DDX_Text(pDX, kValFields[i].id, m_texts[i]);
    }
}

void CClientValDlg::OnOK() {
    if (!OkMeansStore(*this)) return;
    if (!UpdateData(TRUE)) return;
    CWaitCursor wait;
    sClientVAL client{};
    // The full size makes CClientDict take the later fields and store the purpose as well.
    client.size = kClientVALSize;
    CopyField(client.account, m_texts[0]);
    CopyField(client.name, m_texts[1]);
    CopyField(client.unp, m_texts[2]);
    CopyField(client.bankName, m_texts[3]);
    CopyField(client.correspondent, m_texts[4]);
    CopyField(client.inn, m_texts[5]);
    CopyField(client.bankCode, m_texts[6]);
    CopyField(client.corrBankCode, m_texts[7]);
    CopyField(client.corrAccount, m_texts[8]);
    CopyField(client.purpose, m_texts[9]);
    CClientDict dict;
    long rc;
    if (m_edit) {
        client.id = m_record->AnalyticCode;
        rc = dict.UpdateClientVAL(&client, MainConnection, 0);
    } else {
        rc = dict.AddClientVAL(&client, MainConnection, 0);
    }
    if (rc >= 1) {
        EndDialog(IDOK);
        return;
    }
    ShowError(rc);
}

// ---------------------------------------------------------------- CExportKindDlg

BEGIN_MESSAGE_MAP(CExportKindDlg, CDialog)
ON_LBN_DBLCLK(IDC_EXPORT_KINDS, OnDblClk)
END_MESSAGE_MAP()

CExportKindDlg::CExportKindDlg(long* kind, CWnd* parent) : CDialog(IDD_EXPORT_KIND, parent), m_kind(kind) {}

BOOL CExportKindDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_EXPORT_KINDS));
    list->ResetContent();
    const char* kinds[] = {"Экспорт данных в формате импорта (кодировка ANSII)",
                           "Экспорт списка в текстовом виде", "Экспорт в Excel"};
    // The kind number travels as item data, so it stays right even if the list box orders its
    // lines differently.
    for (int i = 0; i < 3; ++i)
        list->SetItemData(list->AddString(kinds[i]), i);
    list->SetCurSel(0);
    return TRUE;
}

void CExportKindDlg::OnOK() {
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_EXPORT_KINDS));
    const int sel = list->GetCurSel();
    // With no line selected or no pointer given, the caller's value stays as it was, though the
    // dialog still ends with IDOK.
    if (sel >= 0 && m_kind) *m_kind = static_cast<long>(list->GetItemData(sel));
    EndDialog(IDOK);
}

void CExportKindDlg::OnDblClk() {
    OnOK();
}
