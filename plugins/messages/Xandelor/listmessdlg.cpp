// The list of the bank's messages, or of the bank's letters on one application.
#include <algorithm>

#include "pluginlib/classloader.h"
#include "pluginlib/entrypoints.h"
#include "core/tevrand/stdlog.h"
#include "docview/feldrin.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/app.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "pluginlib/interfaces.h"
#include "pluginlib/querytype.h"
#include "xandelor.h"

namespace xandelor {

namespace {
// Lists the bank's messages (mode 0) or the letters on one application (mode 1) and opens the
// selected one. OnInitDialog does the main work in a fixed order: it restores the size, stores and
// shows a message just received, then loads m_entries and fills the list. Rows carry the message's
// ID, by which OpenSelected finds the entry again, so sorting m_entries and refilling keeps the
// two in step. A message opens in CBankMessageDlg, a letter through its plug-in's print class or
// the plain viewer. Window size and column widths are kept in the profile between openings.
const char* const kListSizeSection = "DialogParameters\\CListMessDlg";
const char* const kColumnSection = "ListView";
} // namespace

BEGIN_MESSAGE_MAP(CListMessDlg, CDialog)
ON_BN_CLICKED(IDC_SHOW_NEW, OnShowNew)
ON_BN_CLICKED(IDC_OPEN, OnOpen)
ON_NOTIFY(NM_DBLCLK, IDC_MESSAGES, OnDblClk)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_MESSAGES, OnColumnClick)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
HICON ModuleIcon(UINT id) {
    CWinApp* app = AfxGetApp();
    return app ? app->LoadIcon(id) : nullptr;
}
} // namespace

// A null received text means that no message has come, while an empty one still counts as
// received; m_hasReceived keeps that difference, which the string alone would lose.
CListMessDlg::CListMessDlg(int mode, const char* received, long queryId, CWnd* parent)
    : CDialog(IDD_LISTMESS, parent), m_mode(mode), m_received(received ? received : ""),
      m_hasReceived(received != nullptr), m_queryId(queryId) {}

CListMessDlg::~CListMessDlg() {
    // The width stays zero when OnInitDialog never measured the window, and then the stored size
    // is left alone. The window is already gone here, so the size comes from m_last.
    if (m_last.Width() > 0) {
        orn::profile::WriteInt(kListSizeSection, "XSize", m_last.Width());
        orn::profile::WriteInt(kListSizeSection, "YSize", m_last.Height());
    }
}

BOOL CListMessDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(ModuleIcon(IDI_MESSAGES), FALSE);
    // The control is attached before the size is restored, since OnSize resizes the list only when
    // m_list has a window.
    m_list.SubclassDlgItem(IDC_MESSAGES, this);
    CheckDlgButton(IDC_SHOW_NEW, ShowNewMessages() ? BST_CHECKED : BST_UNCHECKED);
    GetWindowRect(&m_last);
    // The template's size is the smallest the user may drag the window to.
    m_smallest = CSize(m_last.Width(), m_last.Height());
    // From here OnSize acts; m_last must already be measured, because the SetWindowPos below sends
    // WM_SIZE at once.
    m_laidOut = true;
    const int width = static_cast<int>(orn::profile::GetInt(kListSizeSection, "XSize", 0));
    const int height = static_cast<int>(orn::profile::GetInt(kListSizeSection, "YSize", 0));
    if (width > 0 && height > 0) SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);

    if (m_hasReceived) {
        sBankMessage message;
        message.text = m_received;
        // A message that cannot be kept is still shown, and the user told.
        if (const long rc = message.Insert(); rc != 1) {
            CString logged;
            // The log gets at most the first 200 characters of the message.
            logged.Format("Сообщение из банка не сохранено (%ld): %s", rc, m_received.Left(200).GetString());
            CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CListMessDlg::OnInitDialog", logged);
            MessageBox("Сообщение из банка не сохранено в базе данных: оно будет показано только сейчас.",
                       "Ошибка", MB_OK | MB_ICONERROR);
        }
        // Checked after Insert, so with notices switched off the message is still stored and
        // merely not shown.
        if (!IsDlgButtonChecked(IDC_SHOW_NEW)) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        CBankMessageDlg shown(m_received, this);
        shown.DoModal();
    }
    // The received message was stored above, so this load can list it too. Any mode other than 0
    // or 1 gives an empty list; a result other than 1 closes the window.
    const long rc = m_mode == 0   ? LoadMessages(m_entries)
                    : m_mode == 1 ? LoadLetters(m_queryId, m_entries)
                                  : 1;
    if (rc != 1) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_images.Create(16, 16, ILC_COLOR | ILC_MASK, 6, 4);
    // The order of adding sets the image numbers Fill uses: 0 for the new message, 1 for any other
    // row.
    m_images.Add(ModuleIcon(IDI_NEW_MESSAGE));
    m_images.Add(ModuleIcon(IDI_MESSAGE));
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    m_list.InsertColumn(0, "Дата время", LVCFMT_LEFT, 140);
    m_list.InsertColumn(1, "Тема/Сообщение", LVCFMT_LEFT, 290);
    for (int col = 0; col < 2; ++col) {
        CString key;
        key.Format("Col%d", col);
        const int width = static_cast<int>(orn::profile::GetInt(kColumnSection, key, 0));
        // A missing or zero stored width leaves the one given to InsertColumn.
        if (width > 0) m_list.SetColumnWidth(col, width);
    }
    Fill();
    return TRUE;
}

// Rebuilds the rows in the order of m_entries and selects the first, so a selection made before
// sorting is not kept.
void CListMessDlg::Fill() {
    m_list.DeleteAllItems();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const sBankMessage& m = *m_entries[i];
        char when[Date::StrSize] = {};
        Date(m.date).ToStr(when, DATE_DDMMYYYY_HHMMSS);
        const int image = i == 0 && m_hasReceived ? 0 : 1;
        const int row = m_list.InsertItem(static_cast<int>(i), when, image);
        m_list.SetItemText(row, 1, ListSubject(m.text));
        // The ID, not the position, ties the row to its entry in OpenSelected.
        m_list.SetItemData(row, static_cast<DWORD_PTR>(m.ID));
    }
    if (!m_entries.empty())
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CListMessDlg::SortByDate() {
    // m_direction starts at 1, so the first click on the date column turns it to 0 and sorts
    // oldest first; the second turns it back to 1, newest first.
    m_direction = m_direction == 0 ? 1 : 0;
    const bool ascending = m_direction == 0;
    std::stable_sort(m_entries.begin(), m_entries.end(), [ascending](const auto& a, const auto& b) {
        const long da = a->date.ToLong(), db = b->date.ToLong();
        const long ta = a->date.TimeToLong(), tb = b->date.TimeToLong();
        // The time decides only between equal dates. Entries equal in both are neither less nor
        // more, as the sort requires, and keep their present order.
        const bool less = da != db ? da < db : ta < tb;
        const bool more = da != db ? da > db : ta > tb;
        return ascending ? less : more;
    });
    Fill();
}

void CListMessDlg::OpenSelected() {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (!(m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) continue;
        const long id = static_cast<long>(m_list.GetItemData(row));
        for (auto& entry : m_entries) {
            if (entry->ID != id) continue;
            if (m_mode == 0) {
                // The whole text is loaded at the moment of opening, into the entry itself.
                entry->LoadText();
                CBankMessageDlg shown(entry->text, this);
                shown.DoModal();
            } else {
                OpenLetter(*entry);
            }
            break;
        }
    }
}

void CListMessDlg::OpenLetter(sBankMessage& letter) {
    // A fresh list for each opening: the viewer or the print class takes it over, while
    // letter.fields stays with the entry and can be opened again.
    auto* list = new CDocShowArray;
    for (INT_PTR i = 0; i < letter.fields.GetSize(); ++i)
        list->Add(letter.fields[i]);
    sQueryType type;
    type.QueryType = letter.query.QueryType;
    type.Load(MainConnection);
    // The letter's own plug-in prints it; a type without a print class shows the plain document.
    CClassLoader loader;
    CString refused;
    // The module name comes from the query type's record and is checked before it goes into the
    // path to load. When it is refused, the user sees the reason and then the plain document.
    if (!CheckModuleSetting(type.Module, "OrnQueryTypes.Module", refused))
        MessageBox(refused, "Ошибка", MB_OK | MB_ICONERROR);
    else if (type.Module[0] && loader.LoadClass("CQueryPrint", CString("RES\\") + type.Module) == 1)
        if (auto* print = loader.Get<CIQueryPrint>()) {
            // When PrintQuery returns false the list is still ours to free; otherwise it must not
            // be touched again.
            if (!print->PrintQuery(&letter.query, list, this, 1, nullptr, 1, 1, MainConnection, nullptr))
                delete list;
            return;
        }
    DocShowDialog(list, this, 1);
}

void CListMessDlg::OnShowNew() {
    SetShowNewMessages(IsDlgButtonChecked(IDC_SHOW_NEW) != 0);
}

void CListMessDlg::OnDblClk(NMHDR*, LRESULT* result) {
    OpenSelected();
    *result = 0;
}

void CListMessDlg::OnColumnClick(NMHDR* header, LRESULT* result) {
    // Column 0 is the date; clicks on the subject column do nothing.
    if (reinterpret_cast<NMLISTVIEW*>(header)->iSubItem == 0) SortByDate();
    *result = 0;
}

void CListMessDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (!m_laidOut) return;
    CRect now;
    GetWindowRect(&now);
    const int dx = now.Width() - m_last.Width(), dy = now.Height() - m_last.Height();
    // The buttons keep their distance from the lower right corner and the list takes up the
    // growth: from 600x300 to 650x340 the buttons move by 50 and 40, and the list grows by as
    // much.
    for (UINT id : {static_cast<UINT>(IDC_OPEN), static_cast<UINT>(IDCANCEL)}) {
        CWnd* w = GetDlgItem(id);
        if (!w) continue;
        CRect r;
        w->GetWindowRect(&r);
        ScreenToClient(&r);
        w->SetWindowPos(nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    if (m_list.m_hWnd) {
        CRect r;
        m_list.GetWindowRect(&r);
        m_list.SetWindowPos(nullptr, 0, 0, std::max(0, r.Width() + dx), std::max(0, r.Height() + dy),
                            SWP_NOMOVE | SWP_NOZORDER);
    }
    m_last = now;
}

void CListMessDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    // Windows asks for the limits before OnInitDialog has measured the template; until then its
    // own stand.
    if (info && m_smallest.cx > 0) {
        info->ptMinTrackSize.x = m_smallest.cx;
        info->ptMinTrackSize.y = m_smallest.cy;
    }
}

void CListMessDlg::OnDestroy() {
    // WM_DESTROY reaches the dialog before its child windows are destroyed, so the list can still
    // tell its column widths.
    if (m_list.m_hWnd)
        for (int col = 0; col < 2; ++col) {
            CString key;
            key.Format("Col%d", col);
            orn::profile::WriteInt(kColumnSection, key, m_list.GetColumnWidth(col));
        }
    CDialog::OnDestroy();
}

} // namespace xandelor
