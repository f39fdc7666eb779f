// The journal view's context menu, the availability of its commands, the
// rights rule for other officers' queries, online queries and the recall.
#include <cstring>
#include <string>

#include "analyticchoice.h"
#include "childframe.h"
#include "edition.h"
#include "core/tevrand/moduleresource.h"
#include "querymngimpl.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "querydoc.h"
#include "querymng.h"
#include "queryview.h"
#include "resource.h"
#include "squery.h"
#include "viewtools.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Decided once for the process by the first journal that opens its context
// menu: whether the recall application (type 70) exists.
int g_viewMenuRecallType = -1;

// The position of the item with that command, -1 when the menu lacks it.
int ViewMenuPosition(CMenu* menu, UINT command) {
    // GetMenuItemID answers -1 for an item that opens a submenu, so such an item cannot match an
    // ordinary command id. The first match from the top wins.
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i)
        if (menu->GetMenuItemID(static_cast<int>(i)) == command) return static_cast<int>(i);
    return -1;
}

// A type that was not found (null) counts as not read-only, so the callers leave their command
// enabled in that case.
bool ViewMenuIsReadOnly(const sQueryType* type) {
    return type && std::strcmp(type->Mode, "ReadOnly") == 0;
}

} // namespace

// Returns the AnalyticCode of the first row of list 590 that is switched on and names the type, or
// 0 when the profile turns online work off or no row fits. Example: Values {70, 94, 0, 0, 1} with
// queryType 94 returns that row's code; with 0 in the last place the row is passed over.
long CheckOnlineMode(long queryType) {
    const CString section = CString("Settings\\") + GetPassport()->ID + "\\Online";
    // The setting defaults to 0, so a profile without it ends here and the list is not loaded.
    if (orn::profile::GetInt(section, "UseOnline", 0) == 0) return 0;
    std::vector<sAnalytic> rows;
    LoadAnalyticNames(rows, 590, MainConnection, 1);
    for (const auto& r : rows) {
        if (r.Values[4] != 1) continue;
        for (int i = 0; i < 4; ++i)
            if (r.Values[i] == queryType) return r.AnalyticCode;
    }
    return 0;
}

// Works in place: the write pointer trails the read pointer, so the text can only shrink. The
// result is a yes/no flag, not a count. "12 345,6" with the set " ," becomes "123456" and gives 1.
int RemoveCharsOf(char* text, const char* set) {
    if (!text || !set) return 0;
    char* out = text;
    int removed = 0;
    for (const char* in = text; *in; ++in) {
        if (std::strchr(set, *in))
            removed = 1;
        else
            *out++ = *in;
    }
    *out = 0;
    return removed;
}

// The result points to one buffer per thread, so the next call on the same thread overwrites it:
// copy it before calling again. Text is cut to 255 characters, null gives an empty string, and a
// CR LF pair becomes two blanks.
const char* TextWithoutLineBreaks(const char* text) {
    static thread_local char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s", text ? text : "");
    for (char* p = buffer; *p; ++p)
        if (*p == '\r' || *p == '\n') *p = ' ';
    return buffer;
}

// Turns a grid row into an index into the document's queries. With one title row, row 1 is index
// 0; with a double title, row 2 is. The cast comes before the subtraction because a title row has
// to give a negative number, which callers test for.
long CQueryView::RowToIndex(ROWCOL row) const {
    return static_cast<long>(row) - 1 - (m_bDoubleTitle ? 1 : 0);
}

// Use the output only when this returns true: it fails without a document or a current cell, on a
// title row, and when the document cannot supply the query.
bool CQueryView::CurrentQuery(sQuery& out) {
    CQueryDocument* doc = GetDoc();
    ROWCOL row = 0, col = 0;
    if (!doc || !GetCurrentCell(row, col)) return false;
    const long index = RowToIndex(row);
    return index >= 0 && doc->GetQuery(index, &out);
}

// A null query means the current row's one. Without a document or a current query the three
// outputs stay untouched, so the caller must set them beforehand, as IsCommandAllowed does with
// -1.
void CQueryView::GetQueryRights(long* first, long* view, long* change, const sQuery* query) {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    sQuery q;
    if (!query) {
        if (!CurrentQuery(q)) return;
        query = &q;
    }
    doc->GetQueryRights(first, view, change, query);
}

// Presetting -1 keeps "could not be determined" apart from 0, "refused". Most checks here compare
// with 0, so -1 does not block them.
void CQueryView::CheckQueryViewRight(long* first, long* view, long* change, const sQuery* query) {
    *first = *view = *change = -1;
    GetQueryRights(first, view, change, query);
}

// Takes the state worked out from the query's status and type and applies the rights of the
// current query to it. A command not named below passes through unchanged.
int CQueryView::IsCommandAllowed(int enabled, UINT command) {
    long first = -1, view = -1, change = -1;
    GetQueryRights(&first, &view, &change);
    // Every command that shows the query's text needs the right to view it.
    if (view == 0 &&
        (command == ID_Q_PRINT || command == Edition().copyCommand || command == ID_Q_PRINT_LIST ||
         command == ID_Q_COPY_ACC || command == ID_Q_ADD_TEMPLATE || command == Edition().inOutCommand ||
         command == Edition().editCommand || command == Edition().changeTermsCommand ||
         command == ID_Q_AKKRED_LETTERS))
        enabled = 0;
    if (change == 0) {
        if (command == ID_Q_DEL) enabled = 0;
        // This line assigns instead of only lowering: with no right to change, the edit command
        // follows the view right alone, so view 1 enables it and 0 or -1 disables it.
        if (command == Edition().editCommand) enabled = view == 1;
    }
    // Export is withheld only when both rights are refused; one of them is enough to keep it.
    if (command == ID_Q_EXPORT && view == 0 && change == 0) enabled = 0;
    if ((command == ID_Q_ENABLE_SEND || command == ID_Q_DISABLE_SEND) &&
        !SendSwitchAllowed(command, view, change))
        enabled = 0;
    return enabled;
}

// True means the refusal was shown and the caller should stop. Only signing, printing and editing
// are explained to the user; for other commands, or without a current query, the answer is false
// and no message appears.
bool CQueryView::TellRightsRefusal(UINT command) {
    const bool signs = command == ID_Q_ENABLE_SEND;
    if (!signs && command != ID_Q_PRINT && command != Edition().editCommand) return false;
    sQuery q;
    if (!CurrentQuery(q)) return false;
    long first = -1, view = -1, change = -1;
    CheckQueryViewRight(&first, &view, &change, &q);
    if (view != 0) return false;
    CString text;
    text.Format(signs ? "Нет прав на подпись документов типа \"%s\"."
                      : "Нет прав на просмотр документов типа \"%s\".",
                q.TypeName);
    MessageBox(text, "Сообщение", MB_OK | MB_ICONWARNING);
    return true;
}

// Letting another officer's query go signs it: a co-signer who may read it
// signs; holding it back changes it.
bool CQueryView::SendSwitchAllowed(UINT command, long view, long change) {
    // With view 1 and change 0 the query may be let go but not held back.
    return command == ID_Q_ENABLE_SEND ? view != 0 : change != 0;
}

// Judges the query passed in, not the current row. Target 17 is checked as letting go, and any
// other target as holding back.
bool CQueryView::SendSwitchAllowed(long target, const sQuery& query) {
    long first = -1, view = -1, change = -1;
    CheckQueryViewRight(&first, &view, &change, &query);
    return SendSwitchAllowed(target == 17 ? ID_Q_ENABLE_SEND : ID_Q_DISABLE_SEND, view, change);
}

int CQueryView::IsMenuActive(int flag, UINT command) {
    return IsCommandAllowed(flag, command);
}

void CQueryView::OnUpdateQuery(CCmdUI* ui) {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    const UINT id = ui->m_nID;
    // The settings command and the quick filter are settled before the row check below, since
    // neither depends on a selected query.
    if (id == ID_Q_EXPIMP_SETTINGS) {
        ui->Enable(doc->HasSettingsRight() == 1);
        return;
    }
    if (id == ID_Q_QUICK_FILTER) {
        ROWCOL r = 0, c = 0;
        bool on = false;
        // Column 0 is ruled out first because c - 1 would wrap round. Kinds from 11 up are
        // parameters: with three of them, kinds 11, 12 and 13 allow the filter, provided the
        // journal has rows.
        if (GetCurrentCell(r, c) && c >= 1 && c <= m_Kinds.size()) {
            const long kind = m_Kinds[c - 1];
            on = kind > 10 && kind < 11 + static_cast<long>(doc->m_Lists.Params.size()) &&
                 !doc->m_Rows.empty();
        }
        ui->Enable(IsCommandAllowed(on, id));
        return;
    }
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || RowToIndex(row) < 0) {
        ui->Enable(FALSE);
        return;
    }
    int flag = 1;
    sQuery q;
    const bool copied = doc->GetQuery(RowToIndex(row), &q);
    const long s = q.Err.Status;
    // Where the query cannot be copied these leave the state as it came.
    const bool needsQuery = id == ID_Q_RECALL_PT || id == ID_Q_RECALL || id == Edition().changeTermsCommand ||
                            (doc->m_AllTypes && (id == Edition().copyCommand || id == ID_Q_COPY_ACC));
    // Other commands go on without the copy: their flag stays 1 and only the rights can lower it.
    if (needsQuery && !copied) return;
    if (copied) {
        if (id == ID_Q_RECALL_PT) flag = s == 4 || s == 6 || s == 36 || s == 41 || s == 49;
        // The ribbon's edit command keeps its text: only the context menu renames it.
        if (!Edition().ribbon && id == Edition().editCommand) {
            if (s == 30 || s == 71 || s == 72)
                ui->SetText("Обработать\tEnter");
            else
                ui->SetText("Редактировать\tEnter");
        }
        if (id == Edition().copyCommand || id == ID_Q_COPY_ACC) {
            // In a journal of all types the type must be looked up for the row's query; otherwise
            // the journal's single type serves. A failed lookup leaves the flag at 1.
            const sQueryType* t = doc->m_AllTypes ? doc->FindQueryTypePtr(q.QueryType) : &doc->m_QueryType;
            if (ViewMenuIsReadOnly(t)) flag = 0;
            if (id == ID_Q_COPY_ACC && t && t->AccountKind == 0) flag = 0;
        }
        if (id == ID_Q_RECALL) flag = s == 4 || s == 5;
        if (id == ID_Q_FREE_AWAITING) flag = AwaitsBank(q);
        if (id == Edition().changeTermsCommand) flag = s == 6;
    }
    // Rights are applied last, on top of what status and type have decided.
    ui->Enable(IsCommandAllowed(flag, id));
}

void CQueryView::OnUpdateQueryReadOnly(CCmdUI* ui) {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    int flag = 1;
    // A journal of all types has no single mode to test, so the read-only rule applies only to a
    // journal of one type.
    if (!doc->m_AllTypes && ViewMenuIsReadOnly(&doc->m_QueryType)) flag = 0;
    if (ui->m_nID == ID_Q_IMPORT && doc->m_QueryType.QueryType == 111) flag = 0;
    ui->Enable(IsCommandAllowed(flag, ui->m_nID));
}

BOOL CQueryView::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    CPoint screen = point;
    // The grid passes client coordinates, while OnContextMenu and TrackPopupMenu work in screen
    // coordinates.
    ClientToScreen(&screen);
    OnContextMenu(this, screen);
    return TRUE;
}

// Back to -1, so that the next context menu asks again whether type 70 exists; otherwise the first
// answer holds for the rest of the process.
void CQueryView::ForgetProcessChoices() {
    g_viewMenuRecallType = -1;
}

// Shift+F10 or the Menu key: the current query's context menu, at its row.
LRESULT CQueryView::OnContextMenuKey(WPARAM, LPARAM lParam) {
    // Windows sends -1 for the keyboard. A message with a mouse position goes to default handling,
    // as right clicks on cells arrive through OnRButtonClickedRowCol.
    if (lParam != -1) return Default();
    ROWCOL row = 0, col = 0;
    // Without a current cell the point stays (-1, -1), which OnContextMenu replaces with the
    // window's corner.
    CPoint point(-1, -1);
    if (GetCurrentCell(row, col)) {
        const CRect cell = CalcRectFromRowCol(row, col);
        point = CPoint(cell.left, cell.bottom);
        ClientToScreen(&point);
    }
    OnContextMenu(this, point);
    return 0;
}

void CQueryView::OnContextMenu(CWnd* wnd, CPoint point) {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    CMenu menu;
    {
        CModuleResourceManage resources(JournalModule());
        if (!menu.LoadMenu(Edition().menuId)) return;
    }
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    ROWCOL row = 0, col = 0;
    // On a title row, or with no current cell, the menu is shown as loaded, without the additions
    // that depend on a query.
    if (GetCurrentCell(row, col) && RowToIndex(row) >= 0) {
        sQuery q;
        if (!doc->GetQuery(RowToIndex(row), &q)) return;
        if (g_viewMenuRecallType < 0) g_viewMenuRecallType = doc->FindQueryTypePtr(70) != nullptr;
        if (g_viewMenuRecallType == 1) {
            // The recall item goes directly below the command that holds a query back. A menu
            // without that command gets no recall item.
            const int at = ViewMenuPosition(popup, ID_Q_DISABLE_SEND);
            if (at >= 0)
                popup->InsertMenu(static_cast<UINT>(at + 1), MF_BYPOSITION, ID_Q_RECALL, "Отозвать документ");
        }
        const long s = q.Err.Status;
        // Keep these statuses and the text in step with OnUpdateQuery, which sets the same caption
        // outside the ribbon edition.
        if (s == 30 || s == 71 || s == 72)
            popup->ModifyMenu(Edition().editCommand, MF_BYCOMMAND | MF_STRING, Edition().editCommand,
                              "Обработать\tEnter");
        const long t = q.QueryType, bank = doc->m_BankNo;
        // Inserts directly below the list printing command, or at the end when the menu lacks it.
        // Each later addition therefore lands above the earlier one: for type 164 and bank 8, the
        // change of terms stands above the guarantee messages.
        auto add = [&](UINT command, const char* text) {
            const int at = ViewMenuPosition(popup, ID_Q_PRINT_LIST);
            const UINT position = at >= 0 ? static_cast<UINT>(at + 1) : popup->GetMenuItemCount();
            popup->InsertMenu(position, MF_BYPOSITION | MF_STRING, command, text);
        };
        if (t == 29 && bank == 7) add(ID_Q_RECALL_PT, "Сформировать отзыв ПТ");
        if (t == 36 || t == 38) add(ID_Q_AKKRED_LETTERS, "Просмотр сообщений по аккредитиву");
        if (t >= 164 && t <= 169) add(ID_Q_AKKRED_LETTERS, "Просмотр сообщений по гарантии");
        if (t == 800 && bank == 7) add(ID_Q_RECALL_KART, "Сформировать заявление на отзыв");
        // The types offered here and just below, 164 and 36, are the two that
        // OnChangeTermsApplication can turn into an application.
        if (t == 164 && bank == 8)
            add(Edition().changeTermsCommand, "Заявление на изменение условий банковской гарантии");
        if (t == 36 && bank == 8)
            add(Edition().changeTermsCommand, "Заявление на изменение условий аккредитива");
    }
    if (point.x == -1 && point.y == -1) {
        CRect r;
        (wnd ? wnd : this)->GetWindowRect(&r);
        point = r.TopLeft();
    }
    // The owner receives the chosen command and the menu's opening message, so the parent is
    // preferred and the view itself is only the fallback.
    CWnd* owner = GetParent() ? GetParent() : this;
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, owner);
}

// The source is not a copy of the selected query: it carries just the ID, as the parameter
// ClientID, for the new query of type 70. Without a query manager nothing happens.
void CQueryView::OnOtzyvDoc() {
    CQueryDocument* doc = GetDoc();
    sQuery selected;
    if (!doc || !CurrentQuery(selected)) return;
    sQuery source;
    CString id;
    id.Format("%d", static_cast<int>(selected.ID));
    source.AddParam(sInputParam(0, 0, "ClientID", id));
    sQuery recall;
    recall.QueryType = 70;
    if (CIQueryMng* mng = doc->QueryMng()) mng->NewCopy(&recall, &source, 0);
}

// The row comes from the document's m_OnlineRow, not from the message's arguments, so it must be
// set before this message is handled.
LRESULT CQueryView::OnPrintOnline(WPARAM, LPARAM) {
    CQueryDocument* doc = GetDoc();
    if (doc) PrintParam(static_cast<ROWCOL>(doc->m_OnlineRow), 1, nullptr);
    return 0;
}

LRESULT CQueryView::OnRefreshOnline(WPARAM, LPARAM) {
    Refresh();
    return 0;
}
