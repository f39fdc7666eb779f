/*
 * Keeps the dial-up call list as database records and gives the user two dialogs to change it. An
 * entry is stored as one slash-separated text: PhoneEntryContents builds it on saving and
 * PhoneEntryFromContents splits it on loading. CMailDialog holds the loaded, sorted list, and the
 * list dialog shows it and addresses entries by position. A successful add, change or delete is
 * followed by FillList, because positions hold only until the next load. The entry dialog writes
 * to the database itself on OK and offers the connections in the mail dialog's m_RasEntries, so
 * these need to be read before it opens.
 */
#include "calllist.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols_text.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/showerror.h"
#include "maildialog.h"
#include "mailmodule.h"
#include "resource.h"
#include "core/tevrand/moduleresource.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"

namespace {

constexpr long kCallListType = 802;
constexpr double kCallListTask = 3802;

// Leading digits are enough: "12x" gives 12, while "" or "x" gives 0, so a short record still
// loads, with zeros for its numbers.
long CallListNumber(const char* text) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return end != text ? value : 0;
}

} // namespace

// Nothing is escaped here, so the description must already be free of "/"; CAddEditPhone::OnOK
// sees to that. "Office", 3, 10, 0 becomes "/Office/3/10/0/".
CString PhoneEntryContents(const CString& description, long calls, long rank, long noCall) {
    CString text;
    text.Format("/%s/%d/%d/%d/", description.GetString(), static_cast<int>(calls), static_cast<int>(rank),
                static_cast<int>(noCall));
    return text;
}

// Reverses PhoneEntryContents: "/Office/3/10/0/" splits into "Office", "3", "10", "0" and a last
// empty field that is not used. Null arguments count as empty text.
sPhoneEntry PhoneEntryFromContents(const char* name, const char* contents, long code) {
    // Field n is the text after the n-th "/" up to the next one.
    std::vector<std::string> fields;
    std::string text = contents ? contents : "";
    size_t at = text.find('/');
    // The slash that ends one field also starts the next. The last field runs to the end of the
    // text, so "/A/5" still yields "A" and "5".
    while (at != std::string::npos) {
        size_t next = text.find('/', at + 1);
        fields.push_back(text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
    }
    // Fields count from 1, so 0 must not be asked for. One beyond the end is empty, which gives an
    // empty description or a zero.
    auto field = [&](size_t n) { return n <= fields.size() ? fields[n - 1] : std::string(); };
    sPhoneEntry e;
    e.Name = name ? name : "";
    e.Description = field(1).c_str();
    // Done after the split: a "/" put back earlier would have started a new field and shifted the
    // numbers.
    e.Description.Replace('~', '/');
    e.Calls = CallListNumber(field(2).c_str());
    e.Rank = CallListNumber(field(3).c_str());
    e.NoCall = CallListNumber(field(4).c_str());
    e.Code = code;
    return e;
}

// ---------------------------------------------------------------- the send dialog's lists

CString brennox::ConnectionKey(const CString& name) {
    // The copy includes the terminating zero, because the upper-casing works in place on a plain
    // character array. Two names mean the same connection when their keys are equal, whatever
    // their case or outer spaces.
    std::vector<char> buffer(name.GetString(), name.GetString() + name.GetLength() + 1);
    MakeUpperCyr(buffer.data());
    return CString(buffer.data()).Trim();
}

void CMailDialog::ReadPhoneBookEntries(std::vector<CString>& list) {
    list = brennox::Transport().GetRASEntries();
}

// Reads the names first and then selects each record for its contents. The list is rebuilt from
// nothing, so positions and references taken from m_CallList before the call no longer hold.
void CMailDialog::LoadCallList() {
    m_CallList.clear();
    std::vector<sAnalytic> names;
    ReadAnalyticNames(m_Sql, kCallListType, names);
    for (const sAnalytic& n : names) {
        sChoiceAnalytic record;
        record.AnalyticType = kCallListType;
        record.AnalyticCode = n.AnalyticCode;
        bool found = false;
        // Success and existence are reported separately, so both are tested. A record that fails,
        // is missing or is not open is left out without a message.
        if (record.Select(kCallListTask, &m_Sql, &found) != 1 || !found || record.IsOpen != 1) continue;
        // The parts are joined before parsing, since saving cuts the text by length and a cut may
        // fall inside a field.
        char contents[sChoiceAnalytic::kContentsPartSize] = {};
        std::snprintf(contents, sizeof contents, "%s%s%s", record.Contents1, record.Contents2,
                      record.Contents3);
        m_CallList.push_back(PhoneEntryFromContents(record.AnalyticName, contents, record.AnalyticCode));
    }
    // Entries that may be dialled come before barred ones, then the lower rank comes first. Rank
    // 20, barred rank 5 and rank 10 end up as 10, 20, barred 5. Equal entries keep the order in
    // which they were read.
    std::stable_sort(m_CallList.begin(), m_CallList.end(), [](const sPhoneEntry& a, const sPhoneEntry& b) {
        if (a.NoCall != b.NoCall) return a.NoCall < b.NoCall;
        return a.Rank < b.Rank;
    });
}

void CMailDialog::FillConnectionCombo() {
    // May be called before the window is ready; it then does nothing, and DefaultRAS is not read
    // again either.
    if (!m_hWnd || !m_bInitialised) return;
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_MAIL_RASLIST));
    if (!combo) return;
    DefaultRAS = orn::profile::GetString(Section(), "DefaultRAS", "");
    combo->ResetContent();
    combo->SetItemData(combo->AddString(brennox::kNoConnection), 0);
    bool known = false;
    for (size_t i = 0; i < m_RasEntries.size(); ++i) {
        // AddString returns the row actually used, which differs from i if the combo box sorts;
        // the item data keeps the position in m_RasEntries.
        combo->SetItemData(combo->AddString(m_RasEntries[i]), static_cast<DWORD_PTR>(i));
        known = known || brennox::ConnectionKey(m_RasEntries[i]) == brennox::ConnectionKey(DefaultRAS);
    }
    // A default that is no longer in the phone book gives way to "no connection" in memory; the
    // profile is not rewritten here.
    if (!known) DefaultRAS = brennox::kNoConnection;
    combo->SelectString(-1, DefaultRAS);
}

// ---------------------------------------------------------------- the list dialog

BEGIN_MESSAGE_MAP(CSelectPhoneDialog, CDialog)
ON_BN_CLICKED(IDC_SP_ADD, OnAdd)
ON_BN_CLICKED(IDC_SP_EDIT, OnEdit)
ON_BN_CLICKED(IDC_SP_DELETE, OnDelete)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_SP_LIST, OnItemChanged)
ON_NOTIFY(NM_DBLCLK, IDC_SP_LIST, OnDoubleClick)
END_MESSAGE_MAP()

CSelectPhoneDialog::CSelectPhoneDialog(CMailDialog* dialog, CWnd* parent)
    : CDialog(IDD_SELECTPHONE, parent), m_pDlg(dialog) {}

INT_PTR CSelectPhoneDialog::DoModal() {
    // The module is found by the address of ChooseFolder. The object has to live until the modal
    // loop ends, hence a local variable and not a temporary.
    CModuleResourceManage resources(orn::module::FromAddress(reinterpret_cast<const void*>(&ChooseFolder)));
    return CDialog::DoModal();
}

BOOL CSelectPhoneDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_List.SubclassDlgItem(IDC_SP_LIST, this);
    CRect client;
    m_List.GetClientRect(&client);
    const struct {
        const char* title;
        double part;
        int format;
    } columns[] = {{"Удаленное соед.", 0.2, LVCFMT_LEFT},
                   {"Описание", 0.35, LVCFMT_LEFT},
                   {"Число звонков", 0.2, LVCFMT_CENTER},
                   {"Приоритет", 0.15, LVCFMT_CENTER},
                   {"Запрет", 0.1, LVCFMT_CENTER}};
    // The parts add up to 1 and the cast drops fractions, so the columns never exceed the client
    // width: 400 pixels give 80, 140, 80, 60 and 40. The bound must match the table's rows.
    for (int i = 0; i < 5; ++i)
        m_List.InsertColumn(i, columns[i].title, columns[i].format,
                            static_cast<int>(client.Width() * columns[i].part));
    FillList();
    if (m_List.GetItemCount() > 0)
        m_List.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return TRUE;
}

void CSelectPhoneDialog::FillList() {
    m_pDlg->LoadCallList();
    m_List.DeleteAllItems();
    CString number;
    for (size_t i = 0; i < m_pDlg->m_CallList.size(); ++i) {
        const sPhoneEntry& e = m_pDlg->m_CallList[i];
        int row = m_List.InsertItem(static_cast<int>(i), e.Name);
        m_List.SetItemText(row, 1, e.Description);
        number.Format("%d", static_cast<int>(e.Calls));
        m_List.SetItemText(row, 2, number);
        number.Format("%d", static_cast<int>(e.Rank));
        m_List.SetItemText(row, 3, number);
        m_List.SetItemText(row, 4, e.NoCall ? "X" : "");
        // TakeSelection reads the position from the item data and not from the row number.
        m_List.SetItemData(row, i);
    }
    // A row whose state changes makes OK available: every new row does.
    if (m_List.GetItemCount() > 0)
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(TRUE);
}

// With no selection it returns false and changes nothing. True does not prove that the position is
// in range, so OnEdit and OnDelete test m_nPos again before indexing.
bool CSelectPhoneDialog::TakeSelection() {
    int row = m_List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return false;
    m_nPos = static_cast<int>(m_List.GetItemData(row));
    if (m_nPos >= 0 && static_cast<size_t>(m_nPos) < m_pDlg->m_CallList.size())
        m_sName = m_pDlg->m_CallList[m_nPos].Name;
    return true;
}

void CSelectPhoneDialog::OnItemChanged(NMHDR*, LRESULT* result) {
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(TRUE);
    if (result) *result = 0;
}

void CSelectPhoneDialog::OnDoubleClick(NMHDR*, LRESULT* result) {
    if (m_List.GetNextItem(-1, LVNI_SELECTED) >= 0) OnEdit();
    if (result) *result = 0;
}

void CSelectPhoneDialog::OnOK() {
    // Without a selected row the dialog stays open.
    if (TakeSelection()) CDialog::OnOK();
}

void CSelectPhoneDialog::OnAdd() {
    CAddEditPhone add(CAddEditPhone::Add, nullptr, m_pDlg, this);
    if (add.DoModal() == IDOK) FillList();
}

void CSelectPhoneDialog::OnEdit() {
    if (!TakeSelection() || m_nPos < 0 || static_cast<size_t>(m_nPos) >= m_pDlg->m_CallList.size()) {
        MessageBox("Не выделено ни одно удаленное соединение для редактирования !", "Ошибка",
                   MB_OK | MB_ICONERROR);
        return;
    }
    // A copy, so the entry being edited does not depend on m_CallList while the dialog is open.
    sPhoneEntry entry = m_pDlg->m_CallList[m_nPos];
    CAddEditPhone edit(CAddEditPhone::Edit, &entry, m_pDlg, this);
    if (edit.DoModal() == IDOK) FillList();
}

void CSelectPhoneDialog::OnDelete() {
    if (!TakeSelection() || m_nPos < 0 || static_cast<size_t>(m_nPos) >= m_pDlg->m_CallList.size()) return;
    // This reference points into m_CallList and is dead once FillList below reloads the list.
    const sPhoneEntry& entry = m_pDlg->m_CallList[m_nPos];
    if (MessageBox("Вы действительно хотите удалить из списка удаленное соединение " + entry.Name + " ?",
                   "Вопрос", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    sChoiceAnalytic record;
    record.AnalyticType = kCallListType;
    record.AnalyticCode = entry.Code;
    long rc = record.Close(kCallListTask, &m_pDlg->m_Sql);
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    FillList();
}

// ---------------------------------------------------------------- the entry dialog

BEGIN_MESSAGE_MAP(CAddEditPhone, CDialog)
ON_BN_CLICKED(IDC_AP_NOCALL, OnNoCall)
END_MESSAGE_MAP()

CAddEditPhone::CAddEditPhone(int mode, const sPhoneEntry* entry, CMailDialog* dialog, CWnd* parent)
    : CDialog(IDD_ADDEDITPHONE, parent), m_nMode(mode), m_pDlg(dialog) {
    // When adding, the defaults of the header stand: 1 call, rank 10, not barred, and code 0 until
    // OnOK obtains one.
    if (mode == Edit && entry) {
        m_nCode = entry->Code;
        m_sName = entry->Name;
        m_sDescription = entry->Description;
        m_nCalls = entry->Calls;
        m_nRank = entry->Rank;
        m_bNoCall = entry->NoCall;
    }
}

BOOL CAddEditPhone::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_nMode == Add ? "Удаленное соединение - добавление"
                                 : "Удаленное соединение - редактирование");
    // The fields filter what is typed: text, then whole numbers.
    for (int id : {IDC_AP_DESCRIPTION, IDC_AP_CALLS, IDC_AP_RANK}) {
        // m_Fields owns these objects for the dialog's lifetime; they have to outlast the
        // subclassing of their controls.
        CWnd* field = id == IDC_AP_DESCRIPTION ? static_cast<CWnd*>(new StrEdit) : new NumEdit;
        field->SubclassDlgItem(id, this);
        m_Fields.emplace_back(field);
    }
    SendDlgItemMessage(IDC_AP_CONNECTION, CB_LIMITTEXT, 250, 0);
    SendDlgItemMessage(IDC_AP_DESCRIPTION, EM_LIMITTEXT, 100, 0);
    // Three digits allow up to 999 calls, and the four below a rank up to 9999.
    SendDlgItemMessage(IDC_AP_CALLS, EM_LIMITTEXT, 3, 0);
    SendDlgItemMessage(IDC_AP_RANK, EM_LIMITTEXT, 4, 0);
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_AP_CONNECTION));
    if (combo) {
        for (const CString& name : m_pDlg->m_RasEntries)
            combo->AddString(name);
        combo->SelectString(-1, m_sName);
    }
    SetDlgItemText(IDC_AP_DESCRIPTION, m_sDescription);
    SetDlgItemInt(IDC_AP_CALLS, static_cast<UINT>(m_nCalls), FALSE);
    SetDlgItemInt(IDC_AP_RANK, static_cast<UINT>(m_nRank), FALSE);
    CheckDlgButton(IDC_AP_NOCALL, m_bNoCall ? 1 : 0);
    // Brings the two number fields into line with the check box just set.
    OnNoCall();
    return TRUE;
}

// Barring only greys the numbers out. OnOK still reads them, so they are stored and come back when
// the bar is lifted.
void CAddEditPhone::OnNoCall() {
    m_bNoCall = IsDlgButtonChecked(IDC_AP_NOCALL) ? 1 : 0;
    for (int id : {IDC_AP_CALLS, IDC_AP_RANK})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(m_bNoCall ? FALSE : TRUE);
}

void CAddEditPhone::OnOK() {
    CString name;
    if (CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_AP_CONNECTION));
        combo && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), name);
    m_sName = name;
    GetDlgItemText(IDC_AP_DESCRIPTION, m_sDescription);
    m_sDescription = m_sDescription.Left(200);
    // The stored text is cut at "/": a typed one is kept as "~", as the dictionary's contents keep it.
    m_sDescription.Replace('/', '~');
    // An empty field reads as 0.
    m_nCalls = static_cast<long>(GetDlgItemInt(IDC_AP_CALLS, nullptr, FALSE));
    m_nRank = static_cast<long>(GetDlgItemInt(IDC_AP_RANK, nullptr, FALSE));
    m_bNoCall = IsDlgButtonChecked(IDC_AP_NOCALL) ? 1 : 0;
    sChoiceAnalytic record;
    record.AnalyticType = kCallListType;
    record.AnalyticCode = m_nCode;
    // Only a new entry asks for a code; an edit keeps its own, so the same record is changed.
    if (m_nMode == Add) record.AnalyticCode = record.GetAnCodeRet(&m_pDlg->m_Sql);
    std::snprintf(record.AnalyticName, sizeof record.AnalyticName, "%s", m_sName.GetString());
    const CString contents = PhoneEntryContents(m_sDescription, m_nCalls, m_nRank, m_bNoCall);
    // The contents run over the three parts of the record.
    std::snprintf(record.Contents1, sizeof record.Contents1, "%s", contents.Left(251).GetString());
    // Mid returns an empty string when the first part held everything: 200 characters of
    // description, 3 and 4 digits, the flag and five slashes make 213.
    std::snprintf(record.Contents2, sizeof record.Contents2, "%s", contents.Mid(251, 251).GetString());
    record.IsOpen = 1;
    long rc =
        m_nMode == Add ? record.Add(kCallListTask, &m_pDlg->m_Sql) : record.Change(3802.1, &m_pDlg->m_Sql);
    // On failure the dialog stays open with what was typed, and the next OK reads the controls
    // afresh.
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    CDialog::OnOK();
}
