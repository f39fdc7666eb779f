/*
 * Shows what a bank's answer brought on tab pages and writes it to the database when the user
 * confirms. The dialog creates its pages in OnInitDialog, and each page reads the answer's file,
 * named by the FileFromBank parameter, in its Init. OnOK runs the pages' Apply from the last tab
 * to the first, stops at a failure and stores the request's new status only when all have
 * succeeded. The accounts page has a connection of its own and leaves the writing to AccountMerge,
 * while the passport and the request's status go through MainConnection. The caller's parameters
 * and account are held by pointer and must stay valid while the dialog is open.
 */
#include "importdlg.h"

#include <cstring>

#include "accpropdlg.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "database/errors.h"
#include "pluginlib/namedtrans.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/profile.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;

namespace {
// The help command, which the dialog leaves without an answer.
constexpr UINT kHelpCommand = 57670;
} // namespace

namespace irvantle {

// Each received account is matched against the registry and then inserted, updated or left alone,
// as the options say. Commit is reached only when no write failed and no update missed its row;
// the other ways out leave the transaction uncommitted, and the promise of an unchanged database
// rests on that.
long AccountMerge::Apply(CAccStorage& storage, std::vector<sAccRecord>& registry,
                         std::vector<sAccRecord>& received, LeftAccounts* left) const {
    LeftAccounts untouched;
    // Nothing came: the registry stays as it is, whatever the options say.
    if (received.empty()) return 1;
    // The connection is dereferenced for the transaction right after this, so connecting has to
    // come first.
    storage.Connect();
    CNamedTransaction trans(*storage.Connection(), "ACCIMPORT_TRNS");
    if (!trans.IsOpen()) return trans.BeginResult();
    long rc = 1;
    // An update that reached no row is counted, not taken as written.
    auto updated = [&](long result, const sAccRecord& r) { return untouched.Note(result, r) ? 1L : result; };
    // Closing runs before the received accounts are written. The other way round it would also
    // close the accounts the bank has just reported open.
    if (closeAll)
        for (sAccRecord& a : registry)
            if ((rc = updated(storage.Close(a), a)) != 1) return rc;
    for (sAccRecord& r : received) {
        // With both options set every record is skipped, as a closed one fails the first test and
        // an open one the second. Only closeAll then has an effect.
        if ((onlyOpen && !r.isOpen) || (onlyClose && r.isOpen)) continue;
        sAccRecord* match = nullptr;
        // The first match wins. The page loads open accounts ahead of closed ones, so an account
        // found in both states is matched by its open row.
        for (sAccRecord& a : registry)
            if (a.StoredText() == r.StoredText() &&
                (ibanMode ? a.currency == r.currency : a.isBYB == r.isBYB)) {
                match = &a;
                break;
            }
        // The registry's description replaces the received one before the update, so an import
        // does not overwrite it with the bank's text.
        if (match) CopyField(r.description, match->description);
        rc = 1;
        if (onlyOpen) {
            // An account missing from the registry is inserted and one closed there is updated;
            // one already open there is not written at all.
            if (!match && r.isOpen)
                rc = storage.Insert(r);
            else if (match && r.isOpen && !match->isOpen)
                rc = updated(storage.Update(r), r);
        } else if (onlyClose) {
            // A closed account the registry lacks is passed over, and so is one already closed
            // there.
            if (match && !r.isOpen && match->isOpen) rc = updated(storage.Update(r), r);
        } else if (match) {
            // An account the bank keeps in the state the registry has it in
            // needs no change: where the user's rights do not reach its row
            // (an office-wide account, another officer's) it stays as it is
            // and the rest of his import goes on; a change of its state
            // stays the administrator's.
            const long result = storage.Update(r);
            // For example, the registry has an open account under officer 5 and the bank sends it
            // open under officer 7. If the update reaches no row, the result counts as 1 and the
            // import goes on. With the same officer on both sides, or a different state, the
            // account is noted in untouched instead.
            const bool unchanged =
                result == orn::db::kNotFound && match->officer != r.officer && match->isOpen == r.isOpen;
            rc = unchanged ? 1 : updated(result, r);
        } else if (r.isOpen) {
            // Closed accounts the registry has never had do not come here; they leave rc at 1 and
            // add nothing.
            rc = storage.Insert(r);
        }
        // A real database error ends the loop at once. Missed rows were turned into 1 by updated,
        // so the loop runs on and collects all of them before the import is given up below.
        if (rc != 1) return rc;
    }
    if (!untouched.Empty()) {
        if (left) *left = untouched;
        return orn::db::kNotFound;
    }
    return trans.Commit();
}

// The coloured account list.

BEGIN_MESSAGE_MAP(CAccountColorList, CListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

void CAccountColorList::OnCustomDraw(NMHDR* nm, LRESULT* result) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(nm);
    *result = CDRF_DODEFAULT;
    // The list control sends the per-row notifications only if this stage is answered with
    // CDRF_NOTIFYITEMDRAW; without it no row would get its colour.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT || !m_records) return;
    const size_t index = static_cast<size_t>(draw->nmcd.lItemlParam);
    // The rows can outlive their records for a while: Init empties the vectors first and refills
    // the lists at its end, and a repaint in between would index past the end.
    if (index >= m_records->size()) return;
    const sAccRecord& r = (*m_records)[index];
    COLORREF colour = 0;
    if (!r.isOpen)
        draw->clrText = GetSysColor(COLOR_GRAYTEXT);
    else if (CurrencyRowColour(r.isBYB, colour))
        draw->clrText = colour;
}

// The accounts page.

BEGIN_MESSAGE_MAP(CAccImportView, CDialog)
ON_NOTIFY(NM_DBLCLK, IDC_PAGE_RECEIVED, OnReceivedDblClk)
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_PAGE_PROPERTIES, OnProperties)
ON_WM_SIZE()
END_MESSAGE_MAP()

CAccImportView::CAccImportView() = default;

// The page owns m_sql, which stays null if Init never ran.
CAccImportView::~CAccImportView() {
    if (m_sql) {
        m_sql->ShutConnection();
        delete m_sql;
    }
}

// The window and its lists have to exist before Init, which sets the check boxes and fills the
// lists. The lists keep pointers to the page's own vectors, so those may be refilled but the page
// object must stay where it is.
BOOL CAccImportView::CreatePage(CWnd* parent, UINT id) {
    if (!Create(IDD_ACC_PAGE, parent)) return FALSE;
    SetDlgCtrlID(static_cast<int>(id));
    m_registryList.SubclassDlgItem(IDC_PAGE_REGISTRY, this);
    m_receivedList.SubclassDlgItem(IDC_PAGE_RECEIVED, this);
    m_registryList.SetRecords(&m_registry);
    m_receivedList.SetRecords(&m_received);
    for (CListCtrl* list : {&m_registryList, &m_receivedList}) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
        static const int widths[] = {210, 75, 50, 100, 75};
        // The captions are taken by adding the column number to IDS_COL_ACCOUNT, so the five
        // string ids must stay consecutive and in column order.
        for (int c = 0; c < 5; ++c)
            list->InsertColumn(c, LoadModuleString(IDS_COL_ACCOUNT + c), LVCFMT_CENTER, widths[c]);
    }
    // This first layout is what OnSize measures from. Until m_base is filled, OnSize does nothing,
    // which covers size messages that arrive while the window is being created.
    CRect client;
    GetClientRect(&client);
    m_baseSize = client.Size();
    for (int item : {IDC_PAGE_REGISTRY_GROUP, IDC_PAGE_REGISTRY, IDC_PAGE_RECEIVED_GROUP, IDC_PAGE_RECEIVED,
                     IDC_OPT_GROUP, IDC_OPT_CLOSE_ALL, IDC_OPT_ONLY_OPEN, IDC_OPT_ONLY_CLOSE})
        m_base[item] = ItemRect(item);
    return TRUE;
}

CRect CAccImportView::ItemRect(int id) {
    CRect r;
    if (CWnd* w = GetDlgItem(id)) {
        w->GetWindowRect(&r);
        ScreenToClient(&r);
    }
    return r;
}

void CAccImportView::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_base.empty() || m_baseSize.cx <= 0 || cx <= 0 || cy <= 0) return;
    // The differences are taken from the first layout and not from the previous size, so rounding
    // does not add up over many resizings.
    const int dx = cx - m_baseSize.cx, dy = cy - m_baseSize.cy;
    auto place = [this](int id, const CRect& r) {
        if (CWnd* w = GetDlgItem(id)) w->MoveWindow(&r);
    };
    // The options keep their height and follow the bottom edge; their group
    // takes the new width.
    CRect options = m_base[IDC_OPT_GROUP];
    options.OffsetRect(0, dy);
    options.right += dx;
    place(IDC_OPT_GROUP, options);
    for (int id : {IDC_OPT_CLOSE_ALL, IDC_OPT_ONLY_OPEN, IDC_OPT_ONLY_CLOSE}) {
        CRect r = m_base[id];
        r.OffsetRect(0, dy);
        place(id, r);
    }
    // The two lists share the height above the options in the proportion
    // they had at first, each inside its group as before.
    const CRect& firstGroup = m_base[IDC_PAGE_REGISTRY_GROUP];
    const CRect& secondGroup = m_base[IDC_PAGE_RECEIVED_GROUP];
    const int baseArea = secondGroup.bottom - firstGroup.top;
    const int area = baseArea + dy;
    if (baseArea <= 0 || area <= 0) return;
    // Stretches a height measured from the first group's top. With that top at 10, baseArea 200
    // and dy 100, area is 300 and y = 110 becomes 10 + 100 * 300 / 200 = 160. The product is
    // formed in long long to keep it from overflowing.
    auto scaled = [&](int y) {
        return firstGroup.top +
               static_cast<int>(static_cast<long long>(y - firstGroup.top) * area / baseArea);
    };
    for (auto [group, list] : {std::pair{IDC_PAGE_REGISTRY_GROUP, IDC_PAGE_REGISTRY},
                               std::pair{IDC_PAGE_RECEIVED_GROUP, IDC_PAGE_RECEIVED}}) {
        const CRect& g = m_base[group];
        const CRect& l = m_base[list];
        CRect ng(g.left, scaled(g.top), g.right + dx, scaled(g.bottom));
        // Only the group is scaled; the list keeps its distances from the group's top and bottom
        // edges, so the caption and frame stay clear.
        CRect nl(l.left, ng.top + (l.top - g.top), l.right + dx, ng.bottom - (g.bottom - l.bottom));
        place(group, ng);
        place(list, nl);
    }
    Invalidate();
}

void CAccImportView::ShowRow(CListCtrl& list, int row, const sAccRecord& r) {
    CString officer;
    officer.Format("%ld", r.officer);
    list.SetItemText(row, 0, r.PrintText());
    list.SetItemText(row, 1, r.isBYB == 1 ? "Рубли" : "Валюта");
    list.SetItemText(row, 2, officer);
    list.SetItemText(row, 3, r.description);
    list.SetItemText(row, 4, r.typeAcc);
}

void CAccImportView::FillList(CListCtrl& list, std::vector<sAccRecord>& records) {
    list.DeleteAllItems();
    for (size_t i = 0; i < records.size(); ++i) {
        int row = list.InsertItem(static_cast<int>(i), records[i].PrintText());
        list.SetItemData(row, i);
        ShowRow(list, row, records[i]);
    }
}

// Loads both sides anew: the registry from the database and the received accounts from the
// answer's file. Without the parameter or a readable file m_received stays empty, and Apply then
// succeeds without writing.
void CAccImportView::Init(int mode, std::vector<CParam>* params, Account* account, long queryId,
                          long status) {
    for (UINT id : {IDC_OPT_CLOSE_ALL, IDC_OPT_ONLY_OPEN, IDC_OPT_ONLY_CLOSE})
        CheckDlgButton(id, BST_UNCHECKED);
    m_mode = mode, m_params = params, m_account = account, m_queryId = queryId, m_status = status;
    // The connection is made once and kept, so a second Init refills the lists over the same one.
    if (!m_sql) {
        m_sql = new MarvoSql;
        m_sql->CreateConnect();
        m_storage.SetConnection(nullptr, m_sql);
    }
    m_registry.clear();
    // Open accounts are read first and closed ones appended; the matching in AccountMerge::Apply
    // depends on this order. A failed read is shown and the other part is still loaded.
    for (long open : {1L, 0L}) {
        std::vector<sAccRecord> part;
        long rc = m_storage.List(part, CAccStorage::Filter(-1, 0, open));
        if (rc != 1) ShowError(rc);
        m_registry.insert(m_registry.end(), part.begin(), part.end());
    }
    m_received.clear();
    CString file, error;
    if (m_params && GetParamValue(*m_params, "FileFromBank", file, error) == 0) {
        CString text;
        if (ReadReceivedFile(file, text)) {
            CTextExchange t(text);
            CTextExchange block;
            const bool ibanMode = GetGlobalData()->IbanMode == 1;
            for (int more = t.FindFirstBlock("AccRecord", block); more == 1; more = t.FindNextBlock(block))
                m_received.push_back(AccountFromBlock(block, ibanMode));
        }
    }
    FillList(m_registryList, m_registry);
    FillList(m_receivedList, m_received);
}

// The row number serves directly as the index into m_received, so the list must keep the order
// FillList gave it. The account dialog works on a copy, so cancelling leaves the record as it was.
// The correction stays in memory until Apply writes it.
void CAccImportView::EditReceived(int row) {
    if (row < 0 || size_t(row) >= m_received.size()) return;
    sAccRecord copy = m_received[row];
    CAccPropDlg dlg(this, &copy, m_sql, 0);
    if (dlg.DoModal() != IDOK) return;
    m_received[row] = copy;
    ShowRow(m_receivedList, row, copy);
}

void CAccImportView::OnReceivedDblClk(NMHDR*, LRESULT* result) {
    // With nothing selected GetNextItem gives -1, which EditReceived turns away.
    EditReceived(m_receivedList.GetNextItem(-1, LVNI_SELECTED));
    if (result) *result = 0;
}

void CAccImportView::OnContextMenu(CWnd* wnd, CPoint pos) {
    if (!wnd || wnd->GetSafeHwnd() != m_receivedList.GetSafeHwnd()) return;
    CModuleResourceManage resources(Instance());
    HMENU menu = ::LoadMenu(Instance(), MAKEINTRESOURCE(IDR_PAGE_MENU));
    if (!menu) return;
    HMENU popup = ::GetSubMenu(menu, 0);
    const bool selected = m_receivedList.GetNextItem(-1, LVNI_SELECTED) >= 0;
    ::EnableMenuItem(popup, ID_PAGE_PROPERTIES, MF_BYCOMMAND | (selected ? MF_ENABLED : MF_GRAYED));
    // The chosen item comes back to this window as a WM_COMMAND message and leads to OnProperties,
    // so the menu can be destroyed right after the call.
    if (popup) ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, pos.x, pos.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
}

void CAccImportView::OnProperties() {
    EditReceived(m_receivedList.GetNextItem(-1, LVNI_SELECTED));
}

BOOL CAccImportView::PreTranslateMessage(MSG* msg) {
    // Enter in the received list corrects the selected account; it does not
    // reach the dialog, whose default button would import.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
        msg->hwnd == m_receivedList.GetSafeHwnd()) {
        OnProperties();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

int CAccImportView::Apply(CString& message) {
    AccountMerge merge;
    merge.closeAll = IsDlgButtonChecked(IDC_OPT_CLOSE_ALL) == BST_CHECKED;
    merge.onlyOpen = IsDlgButtonChecked(IDC_OPT_ONLY_OPEN) == BST_CHECKED;
    merge.onlyClose = IsDlgButtonChecked(IDC_OPT_ONLY_CLOSE) == BST_CHECKED;
    merge.ibanMode = GetGlobalData()->IbanMode == 1;
    LeftAccounts left;
    long rc = merge.Apply(m_storage, m_registry, m_received, &left);
    // This is tested before rc because missed accounts also give a result other than 1, and their
    // names tell the user more than the general error text.
    if (!left.Empty()) {
        message = "Счета не импортированы.\r\n" + left.Text();
        return 0;
    }
    if (rc != 1) {
        char text[kErrorTextSize] = {};
        GetErrorMessage(rc, text, *m_storage.Connection());
        message = text;
        return 0;
    }
    // An empty answer is still a success, so the request can be marked as processed; the empty
    // message keeps the dialog from reporting an import.
    if (m_received.empty())
        message.Empty();
    else
        message = LoadModuleString(IDS_IMPORTED);
    return 1;
}

// The passport page.

void CPassportView::Init(int, std::vector<CParam>* params, Account*, long queryId, long) {
    m_params = params;
    m_queryId = queryId;
    // The list was created with an empty rectangle, so the column widths come from the parent tab
    // control. A width of 650 gives 200 and 400.
    CRect r;
    if (CWnd* parent = GetParent()) parent->GetWindowRect(&r);
    const int w = r.Width();
    InsertColumn(0, "Наименование", LVCFMT_LEFT, (w - 50) / 3);
    InsertColumn(1, "Значение", LVCFMT_LEFT, (w - 50) * 2 / 3);
    CString file, error;
    if (!m_params || GetParamValue(*m_params, "FileFromBank", file, error) != 0) return;
    m_captions.SetAt("PassportUNN", "УНП клиента");
    m_captions.SetAt("PassportNameFirm", "Наименование клиента");
    m_captions.SetAt("PassportAddressFirm", "Адрес");
    m_captions.SetAt("PassportRecord", "Запись паспорта");
    ReadBankPassportFile(file, m_values);
    int row = 0;
    for (const char* name : {"PassportUNN", "PassportNameFirm", "PassportAddressFirm"}) {
        CString value, caption;
        if (!m_values.Lookup(name, value)) continue;
        m_captions.Lookup(name, caption);
        // The list is created with a sorting style, so the row may land elsewhere than asked. The
        // value has to go to the index that InsertItem returns.
        int i = InsertItem(row++, caption);
        SetItemText(i, 1, value);
    }
}

int CPassportView::Apply(CString& message) {
    // With no passport lines in the answer there is nothing to write, and the page counts as
    // applied.
    if (m_values.IsEmpty()) return 1;
    message.Empty();
    Passport p;
    long rc = LoadPassport(p, MainConnection);
    if (rc == 1) {
        CString unn, name, address;
        m_values.Lookup("PassportUNN", unn);
        m_values.Lookup("PassportNameFirm", name);
        m_values.Lookup("PassportAddressFirm", address);
        // A text longer than its field is stored cut; a blank UNP leaves the stored one.
        Passport received{};
        CopyField(received.UNN, unn);
        CopyField(received.NameFirma, name);
        CopyField(received.Adress, address);
        // The answer's own import writes these three into the passport, for
        // a user who may process the answer: the rest of the passport stays
        // the administrators'.
        MarvoSql& sql = *MainConnection;
        long id = m_queryId;
        sql.SetProcCmd("PassportBankDataApply");
        sql.SetParam("@QueryID", &id);
        sql.SetParam("@UNN", received.UNN, CS_INPUTVALUE, 256);
        sql.SetParam("@NameFirma", received.NameFirma, CS_INPUTVALUE, 256);
        sql.SetParam("@Adress", received.Adress, CS_INPUTVALUE, 256);
        rc = sql.ExecProc();
        // The answer's passport lines go once applied: an import of the same
        // answer again (the administrator's after a user's) finds the passport
        // holding them already, nothing to do, and goes on with the accounts.
        if (rc == orn::db::kNotFound) return 1;
        // The passport is read back after the write, so the shared copy takes what the database
        // now holds and not the texts sent to it.
        if (rc == 1) rc = LoadPassport(p, MainConnection);
        if (rc == 1) {
            *GetPassport() = p;
            message = "Параметры паспорта успешно обновлены.";
            return 1;
        }
    }
    // A failed load, a failed procedure and a failed reload all end here, with rc telling which
    // error to show.
    char text[kErrorTextSize] = {};
    GetErrorMessage(rc, text, *MainConnection);
    message = text;
    return 0;
}

// The dialog.

BEGIN_MESSAGE_MAP(CAccImportDlg, CDialog)
ON_NOTIFY(TCN_SELCHANGING, IDC_IMPORT_TABS, OnTabChanging)
ON_NOTIFY(TCN_SELCHANGE, IDC_IMPORT_TABS, OnTabChanged)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_PAINT()
ON_MESSAGE(WM_QUERYDRAGICON, OnQueryDragIcon)
ON_WM_DESTROY()
ON_COMMAND(kHelpCommand, OnHelp)
END_MESSAGE_MAP()

const char* const CAccImportDlg::kSizeSection = "DialogParameters\\CFrameDialog_IRVANTLEView";

CAccImportDlg::CAccImportDlg(int mode, std::vector<CParam>* params, Account* account, long queryId,
                             long status, CWnd* parent)
    : CDialog(IDD_ACC_IMPORT, parent), m_mode(mode), m_params(params), m_account(account), m_queryId(queryId),
      m_status(status) {
    m_bankNo = GetPassportBankNo();
}

CAccImportDlg::~CAccImportDlg() = default;

// The pointer is borrowed, as m_pages keeps ownership. An unknown tab, such as the -1 of an empty
// selection, gives null.
CIImportPage* CAccImportDlg::Page(int tab) const {
    auto it = m_pages.find(tab);
    return it == m_pages.end() ? nullptr : it->second.get();
}

// Size messages can arrive before the tab control is attached, and the handle test gives null for
// them.
CIImportPage* CAccImportDlg::CurrentPage() const {
    return m_tabs.GetSafeHwnd() ? Page(m_tabs.GetCurSel()) : nullptr;
}

void CAccImportDlg::PlacePage(CIImportPage* page, int margin) {
    if (!page || !page->GetWnd()->GetSafeHwnd()) return;
    CRect r;
    m_tabs.GetClientRect(&r);
    // AdjustRect with FALSE turns the control's whole area into the part below the tabs. The pages
    // are children of the tab control, so the result is already in their parent's coordinates.
    m_tabs.AdjustRect(FALSE, &r);
    r.DeflateRect(margin, margin);
    page->GetWnd()->MoveWindow(&r);
    page->GetWnd()->ShowWindow(SW_SHOW);
}

void CAccImportDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    CIImportPage* page = CurrentPage();
    // The first size message has no earlier size to compare with, so it is only recorded below.
    if (m_lastCx != 0 && page) {
        m_tabs.MoveWindow(0, 0, cx, cy - 45);
        const int dx = cx - m_lastCx, dy = cy - m_lastCy;
        for (int id : {IDOK, IDCANCEL})
            if (CWnd* button = GetDlgItem(id)) {
                CRect r;
                button->GetWindowRect(&r);
                ScreenToClient(&r);
                // The buttons follow the bottom edge and move sideways by half the change in
                // width: from 600 to 700 they go 50 to the right.
                button->SetWindowPos(nullptr, r.left + dx / 2, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
        PlacePage(page, 0);
        page->GetWnd()->Invalidate();
        Invalidate();
    }
    m_lastCx = cx, m_lastCy = cy;
    // The outer size is kept, not the client size, because OnInitDialog passes the saved values to
    // SetWindowPos, which takes outer sizes.
    CRect outer;
    GetWindowRect(&outer);
    m_width = outer.Width(), m_height = outer.Height();
}

void CAccImportDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    // Until OnInitDialog has measured the window m_minSize is zero and the system's own limits
    // stand.
    if (m_minSize.cx > 0) info->ptMinTrackSize = CPoint(m_minSize.cx, m_minSize.cy);
}

void CAccImportDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    const UINT kIconEraseBkgnd = 0x0027;
    SendMessage(kIconEraseBkgnd, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect r;
    GetClientRect(&r);
    dc.DrawIcon((r.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2,
                (r.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2, m_icon);
}

LRESULT CAccImportDlg::OnQueryDragIcon(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_icon);
}

void CAccImportDlg::OnDestroy() {
    if (m_width > 0 && m_height > 0) {
        orn::profile::WriteInt(kSizeSection, "XSize", m_width);
        orn::profile::WriteInt(kSizeSection, "YSize", m_height);
    }
    m_icon = nullptr;
    CDialog::OnDestroy();
}

void CAccImportDlg::AddPage(std::unique_ptr<CIImportPage> page, const char* text, UINT id) {
    // Pages are only ever added, so the map's size is also the index of the new tab.
    const int tab = static_cast<int>(m_pages.size());
    CIImportPage* p = page.get();
    m_pages[tab] = std::move(page);
    m_tabs.InsertItem(tab, text);
    // The two pages create their windows differently, and CIImportPage has no call for it. The
    // window must exist before Init fills it.
    if (auto* accounts = dynamic_cast<CAccImportView*>(p))
        accounts->CreatePage(&m_tabs, id);
    else if (auto* passport = dynamic_cast<CPassportView*>(p))
        passport->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SORTDESCENDING,
                         CRect(0, 0, 0, 0), &m_tabs, id);
    p->Init(m_mode, m_params, m_account, m_queryId, m_status);
}

BOOL CAccImportDlg::OnInitDialog() {
    CModuleResourceManage resources(Instance());
    CDialog::OnInitDialog();
    m_icon = reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_ACC_IMPORT));
    SetIcon(m_icon, FALSE);
    m_tabs.SubclassDlgItem(IDC_IMPORT_TABS, this);
    // For this bank number the file is read ahead to decide which tabs are needed. An answer with
    // neither accounts nor passport data still gets an accounts page, so the dialog never opens
    // without one.
    if (m_bankNo == 15) {
        CString file, error;
        if (GetParamValue(*m_params, "FileFromBank", file, error) != 0) {
            MessageBox(error, "Ошибка", MB_OK | MB_ICONERROR);
            file.Empty();
        }
        std::vector<sAccRecord> accounts;
        CMapStringToString passport;
        ReadBankAccountFile(file, accounts);
        ReadBankPassportFile(file, passport);
        if (!accounts.empty()) AddPage(std::make_unique<CAccImportView>(), "Счета", 1024);
        if (!passport.IsEmpty()) AddPage(std::make_unique<CPassportView>(), "Паспорт", 1025);
        if (m_pages.empty()) AddPage(std::make_unique<CAccImportView>(), "Счета", 1024);
    } else {
        AddPage(std::make_unique<CAccImportView>(), "Счета", 1024);
    }
    SetWindowText("Информация из банка");
    m_tabs.SetCurSel(0);
    for (auto& [tab, page] : m_pages)
        if (tab != 0) page->GetWnd()->ShowWindow(SW_HIDE);

    // The size of the last closing; the resource's size is the smallest.
    CRect outer;
    GetWindowRect(&outer);
    // This is measured before the saved size is applied; otherwise the last saved size would
    // become the smallest one allowed.
    m_minSize = CSize(outer.Width(), outer.Height());
    const int cx = static_cast<int>(orn::profile::GetInt(kSizeSection, "XSize", outer.Width()));
    const int cy = static_cast<int>(orn::profile::GetInt(kSizeSection, "YSize", outer.Height()));
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);

    // If the saved size equals the present one, no size message follows, so the tab control is
    // placed here in any case.
    CRect client;
    GetClientRect(&client);
    m_tabs.MoveWindow(0, 0, client.Width(), client.Height() - 45);
    // The buttons come after the pages in the window order.
    for (int id : {IDOK, IDCANCEL})
        if (CWnd* button = GetDlgItem(id))
            ::SetWindowPos(button->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PlacePage(Page(0));
    return TRUE;
}

void CAccImportDlg::OnTabChanging(NMHDR*, LRESULT* result) {
    // During this notification the selection is still the old tab, so its page is the one hidden.
    // The zero result lets the change go on.
    if (CIImportPage* p = Page(m_tabs.GetCurSel())) p->GetWnd()->ShowWindow(SW_HIDE);
    if (result) *result = 0;
}

void CAccImportDlg::OnTabChanged(NMHDR*, LRESULT* result) {
    // The selection is now the new tab. Its page is placed as well as shown, because OnSize moves
    // only the current page and this one may have missed a resizing while hidden.
    PlacePage(Page(m_tabs.GetCurSel()));
    if (result) *result = 0;
}

void CAccImportDlg::OnOK() {
    sQuery q;
    q.ID = m_queryId;
    // The request is loaded before any page is applied, so a failure here leaves the database
    // untouched and the dialog open.
    if (q.Load(MainConnection, 1, 1, 1) != 1) {
        CString text;
        text.Format("Ошибка загрузки описания запроса с ID = %d.", static_cast<int>(m_queryId));
        MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    // The page entered last is applied first.
    for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it) {
        CString message;
        // A failing page ends the dialog before the status update, so the request keeps its stored
        // status. What the pages before it wrote stays written.
        if (it->second->Apply(message) == 0) {
            MessageBox(message, "Ошибка", MB_OK | MB_ICONERROR);
            EndDialog(IDOK);
            return;
        }
        if (!message.IsEmpty()) MessageBox(message, "Внимание", MB_OK | MB_ICONINFORMATION);
    }
    // Reached only when every page has succeeded. If the update then fails, the dialog stays open,
    // and another press of the button applies the pages again.
    q.Err.Status = 12, q.Err.ErrorType = 0, q.Err.Error = 0;
    long rc = q.Update(0, MainConnection, 1);
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    EndDialog(IDOK);
}

} // namespace irvantle
