/*
 * Runs a record-list directory window from opening to closing. SetUpAccess loads the rights into
 * the accessor, which is then consulted twice: when a popup menu opens and again when a command is
 * routed, so a command sent without the menu is held back too. The context menu adds two filter
 * commands that narrow the shown records to the current cell's text or restore them. On closing,
 * the document asks the view for its dependent windows and its loading state.
 */
#include "dataviewdir.h"

#include "core/ostrevan/showerror.h"
#include "dirloader.h"
#include "platform/grid/style.h"
#include "platform/marvosql/marvosql.h"

IMPLEMENT_DYNCREATE(CDataViewDoc, CDocument)

BOOL CDataViewDoc::CanCloseFrame(CFrameWnd* frame) {
    // With no frame, or with another kind of view in it, the directory's own conditions are
    // skipped and the base class decides.
    auto* view = frame ? dynamic_cast<CDataDirView*>(frame->GetActiveView()) : nullptr;
    if (view) {
        auto& windows = view->m_dependents;
        for (auto it = windows.begin(); it != windows.end();) {
            if (!::IsWindow(*it)) {
                ++it;
                continue;
            }
            ::SendMessage(*it, WM_CLOSE, 0, 0);
            // SendMessage returns after the window has handled WM_CLOSE, so one that still exists
            // has refused. If the second of three refuses, the first is already closed and off the
            // list, and the third is not asked.
            if (::IsWindow(*it)) return FALSE;
            it = windows.erase(it);
        }
        if (!DirCloseAllowed(view->IsLoading(),
                             "Нельзя закрыть окно, пока выполняется запрос к базе данных!"))
            return FALSE;
    }
    return CDocument::CanCloseFrame(frame);
}

IMPLEMENT_DYNAMIC(CDataDirView, DataView)

BEGIN_MESSAGE_MAP(CDataDirView, DataView)
ON_COMMAND(ID_DATAVIEW_FILTER, OnFilter)
ON_COMMAND(ID_DATAVIEW_FILTER_OFF, OnFilterOff)
END_MESSAGE_MAP()

CGXStyle& DataDirCodeCell(CGXStyle& style, CDataRecord&, char*) {
    return style.SetHorizontalAlignment(DT_CENTER);
}

bool DataDirHasCurrent(CWnd* wnd) {
    auto* view = dynamic_cast<DataView*>(wnd);
    return view && view->GetShownRecords().GetCount() > 0 && view->GetCurrentRecord() != nullptr;
}

CBaseChildFrame* OpenDataViewDir(HINSTANCE module, UINT menu, const char* menuText, const char* title,
                                 CRuntimeClass* viewClass, UINT accelerators) {
    return OpenDirFrame(
        module, menu, menuText, title,
        [](CBaseChildFrame* frame) -> CDocument* { return new CDataViewDoc(frame); }, viewClass,
        accelerators);
}

void CDataDirView::SetUpAccess(HINSTANCE module, UINT menu, QN::MenuFilter filter,
                               std::initializer_list<double> codes) {
    // Init comes first: it gives the accessor the codes whose rights LoadRights then reads.
    m_access.Init(module, menu, filter, this, codes);
    m_access.LoadRights(MainConnection);
}

void CDataDirView::OnLoadEnded(long result) {
    // 1 is the successful result; other values go to ShowError.
    if (result != 1) ShowError(result);
}

BOOL CDataDirView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    const int update = static_cast<int>(CN_UPDATE_COMMAND_UI);
    // Ids the accessor does not know pass straight to the base class. For a known but forbidden
    // one, TRUE ends the routing here, so its handler does not run.
    if ((code == CN_COMMAND || code == update) && m_access.Knows(id) &&
        !m_access.IsAllowed(id)) {
        if (code == update && extra) static_cast<CCmdUI*>(extra)->Enable(FALSE);
        return TRUE;
    }
    return DataView::OnCmdMsg(id, code, extra, info);
}

LRESULT CDataDirView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Applied before the base class handles the message, while the menu is not yet on screen.
    if (message == WM_INITMENUPOPUP) m_access.Apply(reinterpret_cast<HMENU>(wParam));
    return DataView::WindowProc(message, wParam, lParam);
}

BOOL CDataDirView::OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint point) {
    // The clicked cell becomes current first, because the greying below and OnFilter both work on
    // the current cell.
    if (row >= 1 && col >= 1) SetCurrentCell(row, col);
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(m_nIdMenu), RT_MENU);
    HMENU menu = m_nIdMenu ? ::LoadMenu(module, MAKEINTRESOURCE(m_nIdMenu)) : nullptr;
    // Without a menu resource the popup starts empty. A submenu is destroyed together with its
    // menu, hence the choice of handle at the end.
    HMENU popup = menu ? ::GetSubMenu(menu, 0) : ::CreatePopupMenu();
    if (!popup) return TRUE;
    if (::GetMenuItemCount(popup) > 0) ::AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(popup, MF_STRING | (GetCurrentRecord() ? 0 : MF_GRAYED), ID_DATAVIEW_FILTER,
                 "Фильтр по значению");
    ::AppendMenu(popup, MF_STRING | (IsFiltered() ? 0 : MF_GRAYED), ID_DATAVIEW_FILTER_OFF, "Снять фильтр");
    CPoint screen = point;
    ClientToScreen(&screen);
    // The view owns the menu: it applies the rights when the menu opens and gets the command.
    ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu ? menu : popup);
    return TRUE;
}

void CDataDirView::OnFilter() {
    ROWCOL row = 0, col = 0;
    CDataRecord* record = GetCurrentCell(row, col) ? RecordOfRow(row) : nullptr;
    const sDataField* column = ColumnAt(col);
    // Returning here leaves an earlier filter in force.
    if (!record || !column || !column->name) return;
    m_filterInfo.Set({column->name, QN::ShownText(*record, *column)});
    // The test captures its own copy, so later changes to m_filterInfo do not reach a filter
    // already set.
    const QN::sFilterInfoEx info = m_filterInfo;
    SetFilter([info](const CDataRecord& r) { return info.Matches(r); });
    Refilter();
}

void CDataDirView::OnFilterOff() {
    m_filterInfo.conditions.clear();
    SetFilter(nullptr);
    Refilter();
}
