// The query selection dialog and its grid. The worker reads the rows into a
// list of its own and hands it over whole when the load ends, so the dialog's
// thread never sees a list being filled.
#include "selectdlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "classloader.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/progress.h"
#include "core/tevrand/textexchange.h"
#include "analyticchoice.h"
#include "cellread.h"
#include "querycolumns.h"
#include "textcolors.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "querymng.h"
#include "querymngimpl.h"
#include "pluginlib/querystream.h"
#include "pluginlib/typelists.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Shows the stored queries of one type, or of all types when the type is -1, in a grid where the
// user can pick, create, edit and delete them. Opening the dialog sets up the columns and starts a
// worker, which reads and sorts the rows on its own connection and swaps them into m_Rows; the
// grid then copies out a row for each cell it draws. A column is known by its code, not its place:
// 1 to 10 are fixed, 11 and up are parameters. m_hLoading holds off closing and a second load, and
// the destructor waits for m_hIdle.
constexpr UINT kSelGridId = 1043;
constexpr UINT kSelCreate = 1034, kSelEdit = 1035, kSelRemove = 1036;
constexpr UINT kSelMenu = 6338;
// The same numbers as ID_Q_ADD, ID_Q_EDIT and ID_Q_DEL of the journal. The buttons have ids of
// their own, and the message map leads both sets to the same handlers.
constexpr UINT kSelMenuCreate = 2420, kSelMenuEdit = 3178, kSelMenuRemove = 2421;
// The ribbon journal's number of the edit command.
constexpr UINT kSelRibbonEdit = 2425;
// The second text contains %d and must be formatted with the number of rows.
constexpr UINT kSelAskOne = 3183, kSelAskMany = 3184;
// Holds only the window's size. The column layout is kept under CQuerySelectGridWnd::Section().
const char* const kSelSection = "DialogParameters\\CQueryMngSelectDlg";

// StartLoad passes this number to the progress helper, and the message map leads it to OnStopExec.
// Registration gives a number that does not clash with the window messages of other code.
const UINT g_selStopExec = ::RegisterWindowMessage("MESSAGE_STOPEXEC(CQueryMngSelectDlg)");

// Cuts a difference down to -1, 0 or 1, so -37 gives -1. CompareRows can then return the result as
// an int.
int SelSign(long v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// ToLong decides first. Dates with an equal ToLong are then settled by the class's own operators,
// so a finer difference that those see still gives an order.
int SelCompareDates(const Date& a, const Date& b) {
    if (a.ToLong() != b.ToLong()) return a.ToLong() < b.ToLong() ? -1 : 1;
    if (a == b) return 0;
    return a < b ? -1 : 1;
}

int SelCompareBytes(const char* a, const char* b) {
    return SelSign(std::strcmp(a, b)); // strcmp compares as unsigned characters
}

// Balance decides before client, and client before key: balance 100 with client 9 comes before
// balance 200 with client 1.
int SelCompareAccounts(const Account& a, const Account& b) {
    if (a.GetBalance() != b.GetBalance()) return a.GetBalance() < b.GetBalance() ? -1 : 1;
    if (a.GetClient() != b.GetClient()) return a.GetClient() < b.GetClient() ? -1 : 1;
    if (a.GetKey() != b.GetKey()) return a.GetKey() < b.GetKey() ? -1 : 1;
    return 0;
}

// Text that Money rejects counts as 0. This also keeps an exception from leaving a comparison in
// the middle of std::sort.
double SelAmount(const char* text) {
    try {
        return Money(text).ToDouble();
    } catch (...) {
        return 0;
    }
}

// The row's text colour by its error and state; -1 keeps the base's.
long SelRowColour(const sQuery& q) {
    // An error type outranks the state: a row with status 4 would be green, but with an error set
    // it is red.
    if (q.Err.ErrorType != 0) return RGB(175, 0, 0);
    switch (q.Err.Status) {
    case 1:
        return RGB(0, 127, 127);
    case 3:
    case 5:
    case 7:
    case 9:
    case 11:
    case 14:
    case 20:
        return RGB(175, 0, 0);
    case 4:
    case 12:
    case 15:
        return RGB(0, 127, 64);
    case 6:
    case 19:
    case 35:
        return RGB(128, 128, 64);
    case 13:
    case 18:
        return RGB(90, 90, 90);
    case 16:
        // Black is a real colour here with the value 0, which is why "no colour of its own" has to
        // be -1.
        return RGB(0, 0, 0);
    case 17:
        return RGB(0, 0, 127);
    case 30:
        return RGB(90, 118, 226);
    default:
        return -1;
    }
}

// The integer after a format's first two characters ("A(550)" gives 550).
long SelFormatNumber(const char* format) {
    // A format such as "D" has nothing after two characters and gives 0. "N(25,2)" gives 25, since
    // atol stops at the comma. "N13" gives 3, so callers must handle that format before they ask
    // for its number.
    return std::strlen(format) > 2 ? std::atol(format + 2) : 0;
}

// The part of a definition's name after its group.
const char* SelShortName(const char* name) {
    // Cuts at the first dot, so "A.B.C" gives "B.C", and a name without a dot comes back whole.
    // The result points into the argument and lives no longer than it does.
    const char* dot = std::strchr(name, '.');
    return dot ? dot + 1 : name;
}

// Menu items take their enabled state from the dialog's update handlers.
class SelMenuCmdUI : public CCmdUI {
public:
    HMENU menu = nullptr;
    // Works by position, so m_nIndex must be set for the item before DoUpdate runs.
    void Enable(BOOL on) override {
        ::EnableMenuItem(menu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
        // Tells DoUpdate that a handler has decided. Without it, DoUpdate would go on to enable
        // each item that has a command handler and undo the choice just made.
        m_bEnableChanged = TRUE;
    }
};

// The dialog's controls take their enabled state from its update handlers;
// controls without one are left as they are.
void SelUpdateControls(CWnd* dlg) {
    for (HWND child = ::GetWindow(dlg->GetSafeHwnd(), GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        // The grid is skipped because its state is not a command's. Cancel is visited but has no
        // update handler, so it stays enabled, even during a load.
        if (id == 0 || id == kSelGridId) continue;
        CCmdUI state;
        state.m_nID = id;
        // The base CCmdUI enables or disables the window named by m_pOther, so it must be the
        // control whose id is in m_nID.
        state.m_pOther = CWnd::FromHandle(child);
        state.DoUpdate(dlg, FALSE);
    }
}

const DWORD kSelButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The grid ends at 331 and the buttons start at 340. OnSize adds the same change of width to both,
// so this gap survives resizing. WS_THICKFRAME is what lets the user drag the border.
const orn::res::Table kSelTable{
    {{3712,
      "Запрос типа",
      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER,
      "MS Sans Serif",
      8,
      0,
      0,
      400,
      220,
      {
          {kSelGridId, "GXWND", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 7, 7, 324, 206},
          {IDOK, "Button", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 340, 7, 53, 14},
          {IDCANCEL, "Button", "Отмена", kSelButton, 340, 25, 53, 14},
          {kSelCreate, "Button", "Создать", kSelButton, 340, 50, 53, 14},
          {kSelEdit, "Button", "Изменить", kSelButton, 340, 68, 53, 14},
          {kSelRemove, "Button", "Удалить", kSelButton, 340, 86, 53, 14},
      },
      WS_EX_TOOLWINDOW}},
    {
        {kSelAskOne, "Вы действительно хотите удалить выделенный запрос?"},
        {kSelAskMany, "Вы действительно хотите удалить %d выделенных запросов?"},
    },
    {{kSelMenu,
      {{0,
        "Запросы",
        MF_POPUP,
        {{kSelMenuCreate, "Создать\tIns", 0, {}},
         {kSelMenuEdit, "Изменить\tEnter", 0, {}},
         {kSelMenuRemove, "Удалить\tDel", 0, {}}}}}}},
    {},
    {},
    {},
};
const orn::res::Registrar g_selRegistrar(kSelTable, orn::res::Kind::Extension);

} // namespace

// ================================================================ the grid

BEGIN_MESSAGE_MAP(CQuerySelectGridWnd, CBaseGridWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CQuerySelectGridWnd::CQuerySelectGridWnd() {
    // OnContextMenu asks the grid for this id when it loads the popup.
    SetIdMenu(kSelMenu);
}

CQuerySelectGridWnd::~CQuerySelectGridWnd() = default;

// Names identify columns in a saved layout, so they must not change between runs. For one type,
// code 13 is parameter 2 and gives its IdParam. With all types there is a single parameter column
// under one fixed name. A code with no parameter behind it gives an empty name.
CString CQuerySelectGridWnd::GetColumnName(long code, const CQueryMngSelectDlg* dlg) {
    if (code >= 1 && code <= 10) return kQueryColumnIDs[code - 1];
    if (!dlg || dlg->m_AllTypes) return "@ALLPARAMS";
    const sQueryTypeParam* def = dlg->GetTypeParam(code - 11);
    return def ? CString(def->IdParam) : CString();
}

// Positions count from 1. One outside the list falls back to code 1, the ID column, so a caller
// gets a code it can sort by.
long CQuerySelectGridWnd::GetColumnCode(long position) const {
    if (position <= 0 || position > static_cast<long>(m_Codes.size())) return 1;
    return m_Codes[position - 1];
}

void CQuerySelectGridWnd::Init(CQueryMngSelectDlg* dlg) {
    // Set before anything else, because the layout section, the titles and the row count are all
    // worked out through this pointer.
    m_pDlg = dlg;
    SubclassDlgItem(kSelGridId, dlg);
    Initialize();
    // Ten fixed columns plus one for each parameter, so a type with three parameters has 13. With
    // all types the parameters share column 11.
    m_nColCount = dlg->m_AllTypes ? 11 : 10 + dlg->GetTypeParamCount();
    m_Codes.clear();
    m_IDs.clear();
    for (ROWCOL p = 1; p <= m_nColCount; ++p) {
        // At first each code equals its position. m_Codes and m_IDs describe the same columns and
        // must be reordered together.
        m_Codes.push_back(static_cast<long>(p));
        m_IDs.push_back(GetColumnName(static_cast<long>(p), dlg));
    }
    if (!GetGlobalData()->DefaultWindow) RestoreColumnsPosition();
    OnInitialUpdate();
    // With one type the type name would be the same in each row, so its column is hidden. It is
    // looked up by code because the saved order may have moved it from third place.
    if (!dlg->m_AllTypes)
        for (ROWCOL c = 1; c <= m_nColCount; ++c)
            if (m_Codes[c - 1] == 3) {
                HideCols(c, c);
                break;
            }
    const int widths[] = {5, 5, 25, 12, 12, 12, 15, 4, 13, 25, 30};
    for (ROWCOL c = 1; c <= std::min<ROWCOL>(m_nColCount, 11); ++c)
        SetColumnWidth(c, widths[c - 1]);
    if (!dlg->m_AllTypes)
        for (long i = 0; i < dlg->GetTypeParamCount(); ++i) {
            const char* f = dlg->GetTypeParam(i)->Type;
            int w = 20;
            // "D" takes 12 characters, "N13" takes 15, "C(40)" takes 40, and other formats keep
            // 20. "N13" has to be tested before the general N case, which would read its number as
            // 3.
            if (std::strcmp(f, "D") == 0)
                w = 12;
            else if (std::strcmp(f, "N13") == 0)
                w = 15;
            else if (f[0] == 'C' || f[0] == 'N')
                w = static_cast<int>(SelFormatNumber(f));
            SetColumnWidth(static_cast<ROWCOL>(11 + i), w);
        }
    if (!quintarel::HasSavedWidths(Section())) quintarel::FitColumnsToTitles(*this);
}

void CQuerySelectGridWnd::RestoreColumnsPosition() {
    // The saved value is a list of names, and each known name moves to the next free place from
    // the left. Columns that the list does not mention follow in their present order: with columns
    // A B C D and the saved text "C A", the result is C A B D. Unknown names are passed over, so a
    // layout survives the removal of a parameter.
    const CString order = orn::profile::GetString(Section(), "ColumnsPosition", "");
    if (order.IsEmpty()) return;
    size_t placed = 0;
    bool signatures = false;
    CString token;
    auto place = [&](const CString& name) {
        if (name.IsEmpty()) return;
        signatures = signatures || name == "@ECP";
        for (size_t i = 0; i < m_IDs.size(); ++i) {
            if (m_IDs[i] != name) continue;
            // A list that repeats names could count more places than there are columns. This stops
            // before the insertion below would go past the end.
            if (placed >= m_IDs.size()) return;
            // Code and name are copied out first, since the erase shifts the elements behind them.
            const long code = m_Codes[i];
            const CString id = m_IDs[i];
            m_Codes.erase(m_Codes.begin() + static_cast<long>(i));
            m_IDs.erase(m_IDs.begin() + static_cast<long>(i));
            m_Codes.insert(m_Codes.begin() + static_cast<long>(placed), code);
            m_IDs.insert(m_IDs.begin() + static_cast<long>(placed), id);
            ++placed;
            return;
        }
    };
    // Runs one step past the last character, so a final name without a separator after it is
    // placed too. "A, B" yields an empty token between the comma and the space, which place()
    // ignores.
    for (int i = 0; i <= order.GetLength(); ++i) {
        if (i == order.GetLength() || order[i] == ' ' || order[i] == ',') {
            place(token);
            token.Empty();
        } else {
            token += order[i];
        }
    }
    // An older layout without the signatures column gets it third.
    if (!signatures && m_Codes.size() > 2)
        for (size_t i = 0; i < m_Codes.size(); ++i)
            if (m_Codes[i] == 2) {
                const CString id = m_IDs[i];
                // Index 2 is the third place. The check for more than two columns keeps that index
                // valid after the erase has shortened the list by one.
                m_Codes.erase(m_Codes.begin() + static_cast<long>(i));
                m_IDs.erase(m_IDs.begin() + static_cast<long>(i));
                m_Codes.insert(m_Codes.begin() + 2, 2);
                m_IDs.insert(m_IDs.begin() + 2, id);
                break;
            }
}

CString CQuerySelectGridWnd::Section() {
    return quintarel::LayoutSection(GetClassNameA());
}

void CQuerySelectGridWnd::SetColumnWidth(ROWCOL col, int chars) {
    SetWidthColumn(col, chars);
}

CString CQuerySelectGridWnd::GetClassNameA() {
    // Forms the profile key of the layout from the passport's ID and MFO and the query type, so
    // each type keeps its own columns: type 12 ends in "CQueryView12". Before m_pDlg is set this
    // would give the key for all types.
    const Passport* p = GetPassport();
    CString key;
    if (m_pDlg && !m_pDlg->m_AllTypes)
        key.Format("%s:%ld\\CQueryView%ld", p->ID, static_cast<long>(p->MFO), m_pDlg->m_QueryType);
    else
        key.Format("%s:%ld\\CQueryViewAll", p->ID, static_cast<long>(p->MFO));
    return key;
}

char* CQuerySelectGridWnd::GetTitleWnd(char* buffer) {
    // The text functions of the grid write up to 1024 bytes, so the buffer passed in must be at
    // least that large.
    std::snprintf(buffer, 1024, "%s", m_pDlg ? m_pDlg->m_Title.GetString() : "");
    return buffer;
}

char* CQuerySelectGridWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // The base fills in its title first, and only the header cells of known columns are replaced
    // after that.
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (col == 0 || row != 0 || col > m_Codes.size()) return buffer;
    const long code = m_Codes[col - 1];
    if (code <= 10) {
        std::snprintf(buffer, 1024, "%s", kQueryColumnTitles[code - 1]);
        return buffer;
    }
    // Parameter headers are dark blue to set them apart from the ten fixed columns.
    style.SetTextColor(RGB(0, 0, 127));
    const sQueryTypeParam* def = m_pDlg && !m_pDlg->m_AllTypes ? m_pDlg->GetTypeParam(code - 11) : nullptr;
    std::snprintf(buffer, 1024, "%s", m_pDlg && m_pDlg->m_AllTypes ? "Параметры" : def ? def->NameParam : "");
    return buffer;
}

ROWCOL CQuerySelectGridWnd::GetRowCount() {
    // A double title takes up one more grid row, so row numbers must go through RowIndex before
    // they are used as an index into the list.
    return static_cast<ROWCOL>(m_pDlg ? m_pDlg->RowCount() : 0) + (m_bDoubleTitle ? 1 : 0);
}

char* CQuerySelectGridWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    // A copy, because the worker may swap the whole list while this cell is being drawn. A row
    // that is gone by then leaves the cell empty.
    sQuery q;
    if (!m_pDlg || col == 0 || col > m_Codes.size() || !m_pDlg->GetRow(RowIndex(row), q)) return buffer;
    const long colour = SelRowColour(q);
    if (colour != -1) style.SetTextColor(static_cast<COLORREF>(colour));
    const long code = m_Codes[col - 1];
    char date[64] = {};
    // Dates and "N13" are centred, other numbers go to the right and the rest to the left. "N13"
    // is tested ahead of the general N case so that it is not set right.
    auto alignByFormat = [&](const char* f) {
        if (std::strcmp(f, "D") == 0 || std::strcmp(f, "N13") == 0)
            style.SetHorizontalAlignment(DT_CENTER);
        else if (f[0] == 'N')
            style.SetHorizontalAlignment(DT_RIGHT);
        else
            style.SetHorizontalAlignment(DT_LEFT);
    };
    try {
        switch (code) {
        case 1:
            style.SetHorizontalAlignment(DT_CENTER);
            std::snprintf(buffer, 1024, "%ld", q.ID);
            break;
        case 2:
            style.SetHorizontalAlignment(DT_CENTER);
            // May go to the server the first time a row is drawn. ShownSignState fetches a
            // screenful at once and remembers the answers, so later draws are cheap.
            ShowSignState(m_pDlg->ShownSignState(RowIndex(row), q), q.Err.Status, buffer, style);
            break;
        case 3:
            std::snprintf(buffer, 1024, "%s", q.TypeName);
            break;
        case 4: {
            style.SetHorizontalAlignment(DT_CENTER);
            const long s = q.Err.Status;
            // With no send date, status 1 to 7, 12 or 15 shows this text in place of the creation
            // date. Status 16 without a send date still shows the date.
            if (q.DateSend.ToLong() == 0 && ((s >= 1 && s <= 7) || s == 12 || s == 15))
                std::strcpy(buffer, "Период. рассылка");
            else
                std::snprintf(buffer, 1024, "%s",
                              q.DateCreate.ToStr(date, sizeof date, static_cast<sDateFormat>(40)));
            break;
        }
        case 5:
        case 6:
            style.SetHorizontalAlignment(DT_CENTER);
            std::snprintf(buffer, 1024, "%s",
                          (code == 5 ? q.DateSend : q.DateAnswer)
                              .ToStr(date, sizeof date, static_cast<sDateFormat>(40)));
            break;
        case 7:
            style.SetHorizontalAlignment(DT_CENTER);
            // A query without balance and client has no account to show, so its cell stays empty.
            if (q.Account.GetBalance() != 0 || q.Account.GetClient() != 0) {
                char iban[80] = {};
                q.IBAN.Get(iban, sizeof iban, 1);
                std::snprintf(buffer, 1024, "%s", iban);
            }
            break;
        case 8:
            style.SetHorizontalAlignment(DT_RIGHT);
            std::snprintf(buffer, 1024, "%ld", q.Officer);
            break;
        case 9:
            style.SetHorizontalAlignment(DT_LEFT);
            // The number is written first on purpose: GetAnalyticText replaces it when list 550
            // has a name for the status and otherwise leaves it, so an unknown status shows as a
            // number.
            std::snprintf(buffer, 1024, "%ld", q.Err.Status);
            m_pDlg->GetAnalyticText(buffer, 550, q.Err.Status);
            break;
        case 10:
            style.SetHorizontalAlignment(DT_LEFT);
            std::snprintf(buffer, 1024, "%s", q.AnswerText);
            break;
        default:
            if (m_pDlg->m_AllTypes) {
                m_pDlg->GetParamText(buffer, q, nullptr, 0);
            } else if (const sQueryTypeParam* def = m_pDlg->GetTypeParam(code - 11)) {
                alignByFormat(def->Type);
                m_pDlg->GetParamText(buffer, q, def, code - 11);
            }
            break;
        }
    } catch (...) {
        // A value that cannot be shown leaves its cell empty.
        buffer[0] = 0;
    }
    return buffer;
}

// False when there is no current cell or it lies in the title. The index may still be past the
// last row, so callers check it against RowCount or GetRow.
bool CQuerySelectGridWnd::GetCurrentRow(long* index) {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return false;
    *index = RowIndex(row);
    return *index >= 0;
}

void CQuerySelectGridWnd::Refresh() {
    // Has no effect while a load is already running, as StartLoad returns at once then.
    if (m_pDlg) m_pDlg->StartLoad();
}

void CQuerySelectGridWnd::OnMovedCurrentCell(ROWCOL row, ROWCOL col) {
    CBaseGridWnd::OnMovedCurrentCell(row, col);
    // The buttons follow the row the user moved to.
    if (m_pDlg) SelUpdateControls(m_pDlg);
}

void CQuerySelectGridWnd::OnDblClickCell() {
    // Posted rather than called, so the dialog closes after the grid has finished handling the
    // click.
    if (m_pDlg) m_pDlg->PostMessage(WM_COMMAND, IDOK, 0);
}

BOOL CQuerySelectGridWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) {
    if (row > 0) OnDblClickCell();
    return TRUE;
}

// Tab would otherwise stay inside the grid, so the move to the next control is posted to the
// dialog. Insert and Delete call the handlers directly, without the enabled state of a button or
// menu item, which is why those handlers check the rights again.
void CQuerySelectGridWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (!m_pDlg) return CBaseGridWnd::OnKeyDown(key, repeat, flags);
    switch (key) {
    case VK_TAB:
        m_pDlg->PostMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    case VK_INSERT:
        m_pDlg->OnNewQuery();
        return;
    case VK_DELETE:
        m_pDlg->OnDeleteQuery();
        return;
    default:
        SelUpdateControls(m_pDlg);
        CBaseGridWnd::OnKeyDown(key, repeat, flags);
        SelUpdateControls(m_pDlg);
    }
}

// Clicks on headers build the list of sort keys. A header clicked right after another header
// starts a new list; one clicked after a row adds its column as a further key. From keys {4}, a
// click on a row and then on the header of column code 8 gives {4, 8}, and the header of code 5
// straight after that gives {5}. The keys stay and also order the next load.
BOOL CQuerySelectGridWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (m_pDlg) SelUpdateControls(m_pDlg);
    if (row != 0 || col == 0 || !m_pDlg) {
        m_TitleClick = 0;
        return TRUE;
    }
    const long code = GetColumnCode(static_cast<long>(col));
    if (m_TitleClick) m_SortKeys.clear();
    m_TitleClick = 1;
    // A column already among the keys keeps its place, and the order is not reversed.
    if (std::find(m_SortKeys.begin(), m_SortKeys.end(), code) != m_SortKeys.end()) return TRUE;
    m_SortKeys.push_back(code);
    CWaitCursor wait;
    m_pDlg->SortRows(m_SortKeys);
    Invalidate(TRUE);
    return TRUE;
}

BOOL CQuerySelectGridWnd::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    // WM_CONTEXTMENU carries screen coordinates, while the grid reports the click in its own.
    ClientToScreen(&point);
    if (m_pDlg)
        m_pDlg->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                            MAKELPARAM(point.x, point.y));
    return TRUE;
}

void CQuerySelectGridWnd::OnDestroy() {
    SaveSizes();
    CBaseGridWnd::OnDestroy();
}

void CQuerySelectGridWnd::SaveSizes() {
    // The base keeps "Size Column" and "Size Row" whatever the default-window setting.
}

// ================================================================ the dialog

BEGIN_MESSAGE_MAP(CQueryMngSelectDlg, CDialog)
ON_BN_CLICKED(kSelCreate, OnNewQuery)
ON_BN_CLICKED(kSelEdit, OnEditQuery)
ON_BN_CLICKED(kSelRemove, OnDeleteQuery)
ON_COMMAND(kSelMenuCreate, OnNewQuery)
ON_COMMAND(kSelMenuEdit, OnEditQuery)
ON_COMMAND(kSelRibbonEdit, OnEditQuery)
ON_COMMAND(kSelMenuRemove, OnDeleteQuery)
ON_UPDATE_COMMAND_UI(IDOK, OnUpdateQueryCmd)
ON_UPDATE_COMMAND_UI(kSelRemove, OnUpdateQueryCmd)
ON_UPDATE_COMMAND_UI(kSelMenuRemove, OnUpdateQueryCmd)
ON_UPDATE_COMMAND_UI(kSelEdit, OnUpdateEditQuery)
ON_UPDATE_COMMAND_UI(kSelMenuEdit, OnUpdateEditQuery)
ON_UPDATE_COMMAND_UI(kSelRibbonEdit, OnUpdateEditQuery)
ON_UPDATE_COMMAND_UI(kSelCreate, OnUpdateNewQuery)
ON_UPDATE_COMMAND_UI(kSelMenuCreate, OnUpdateNewQuery)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMsg)
ON_REGISTERED_MESSAGE(g_selStopExec, OnStopExec)
END_MESSAGE_MAP()

CQueryMngSelectDlg::CQueryMngSelectDlg(long queryType, Account account, Date from, Date to,
                                       std::vector<long>* result, const char* options, CWnd* parent)
    : CDialog(3712, parent), m_QueryType(queryType), m_AllTypes(queryType == -1), m_Account(account),
      m_DateFrom(from), m_DateTo(to), m_pResult(result), m_Options(options ? options : "") {
    // The definition is needed before the grid exists, because the parameters decide how many
    // columns it has. With all types there is no single definition to load.
    if (!m_AllTypes) {
        m_Type.QueryType = queryType;
        m_Type.Load(MainConnection);
        // Emptied so that LoadParams starts from nothing: column codes index this list as code
        // minus 11.
        m_Type.Params.clear();
        m_Type.LoadParams(0, MainConnection, 1);
    }
    // Both events are manual-reset, so testing them with a wait of 0 does not change them. They
    // start as "not loading" and "idle", the state in which the dialog can be destroyed without a
    // load ever having run.
    m_hLoading = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_hIdle = ::CreateEvent(nullptr, TRUE, TRUE, nullptr);
}

CQueryMngSelectDlg::~CQueryMngSelectDlg() {
    // A worker still reading writes into this dialog: it goes only after the worker.
    while (::WaitForSingleObject(m_hIdle, 0) != WAIT_OBJECT_0) {
        // The worker ends with a SendMessage to the progress window. Messages have to keep flowing
        // here, or that call could wait on this thread while this thread waits for the worker.
        orn::wnd::PumpPending();
        ::WaitForSingleObject(m_hIdle, 10);
    }
    if (m_hIdle) ::CloseHandle(m_hIdle);
    // Nothing is written unless OnSize has recorded a size, so a dialog that was never shown keeps
    // the stored one.
    if (m_SavedWidth > 0 && m_SavedHeight > 0) {
        orn::profile::WriteInt(kSelSection, "XSize", m_SavedWidth);
        orn::profile::WriteInt(kSelSection, "YSize", m_SavedHeight);
    }
    if (m_hLoading) ::CloseHandle(m_hLoading);
}

long CQueryMngSelectDlg::GetTypeParamCount() const {
    return m_AllTypes ? 0 : static_cast<long>(m_Type.Params.size());
}

const sQueryTypeParam* CQueryMngSelectDlg::GetTypeParam(long n) const {
    // The cast turns a negative number into a huge one, so a single comparison rejects both ends.
    // Code 3, for example, gives 3 - 11 = -8 and returns null.
    if (m_AllTypes || static_cast<unsigned long>(n) >= m_Type.Params.size()) return nullptr;
    return &m_Type.Params[static_cast<size_t>(n)];
}

bool CQueryMngSelectDlg::IsLoading() const {
    return ::WaitForSingleObject(m_hLoading, 0) == WAIT_OBJECT_0;
}

long CQueryMngSelectDlg::RowCount() {
    std::lock_guard lock(m_RowsMx);
    return static_cast<long>(m_Rows.size());
}

// Copies the row out under the lock, so the caller holds no reference into a list that a load may
// replace. The list can also shrink between RowCount and this call, hence the check of the index
// here.
bool CQueryMngSelectDlg::GetRow(long index, sQuery& out) {
    std::lock_guard lock(m_RowsMx);
    if (index < 0 || index >= static_cast<long>(m_Rows.size())) return false;
    out = *m_Rows[static_cast<size_t>(index)];
    return true;
}

// Gives the stored state, or -1 where signatures of users are asked for and lacking. Answers are
// kept by query ID in m_UsersLacking until the next load hands over its rows.
long CQueryMngSelectDlg::ShownSignState(long index, const sQuery& q) {
    // The list gives another officer's query without its text where the user may not view it.
    const auto wanted = [](const sQuery& r) {
        return UsersSignaturesAsked(r.SignState, r.Err.Status) &&
               (r.Officer == GetGlobalData()->CurrOfficer || !r.InputParams.empty());
    };
    if (!wanted(q) || !MainConnection) return q.SignState;
    {
        std::lock_guard lock(m_RowsMx);
        if (auto it = m_UsersLacking.find(q.ID); it != m_UsersLacking.end()) return it->second ? -1 : q.SignState;
    }
    // The row and those drawn after it on a screen, in one call.
    std::vector<long> ids = {q.ID};
    // Looks at up to 63 rows after this one: for index 10, rows 11 to 73. Asking for them together
    // saves a round trip for each row of the screen.
    for (long i = index + 1; i < index + 64; ++i) {
        sQuery r;
        if (!GetRow(i, r)) break;
        // Taken only after GetRow has returned, since GetRow locks m_RowsMx itself. For the server
        // call below the lock is free, so a finishing load need not wait for it.
        std::lock_guard lock(m_RowsMx);
        if (wanted(r) && !m_UsersLacking.count(r.ID)) ids.push_back(r.ID);
    }
    std::map<long, UsersSigns> signs;
    UsersSignaturesOf(*MainConnection, ids, signs);
    std::lock_guard lock(m_RowsMx);
    for (const auto& [id, one] : signs)
        m_UsersLacking[id] = one == UsersSigns::Lacking;
    // Indexing adds an entry of false for an ID the server did not answer, so that row is not
    // asked about again on the next draw.
    return m_UsersLacking[q.ID] ? -1 : q.SignState;
}

// Puts together the type, the account and the period. A date that is not set drops out: both dates
// give "с ... по ...", one gives its half, none gives "все". With all types the account is left
// out.
CString CQueryMngSelectDlg::BuildTitle() {
    char a[40] = {}, b[40] = {};
    m_DateFrom.ToStr(a, sizeof a, static_cast<sDateFormat>(static_cast<int>(Date::Format)));
    m_DateTo.ToStr(b, sizeof b, static_cast<sDateFormat>(static_cast<int>(Date::Format)));
    const bool hasFrom = m_DateFrom.ToLong() != 0, hasTo = m_DateTo.ToLong() != 0;
    CString period;
    if (!hasFrom && hasTo)
        period.Format("по %s", b);
    else if (hasFrom && hasTo)
        period.Format("с %s по %s", a, b);
    else if (hasFrom)
        period.Format("с %s", a);
    else
        period = "все";
    CString account;
    if (m_Account != 0) {
        // An account with a client but no balance is shown as an IBAN, found by client and key.
        // Other accounts are written out by the class itself.
        if (m_Account.GetBalance() == 0 && m_Account.GetClient() != 0) {
            char text[52] = {}, shown[80] = {};
            long out = 0;
            IBAN::SelectIBAN(m_Account.GetClient(), text, sizeof text - 1, out, MainConnection,
                             m_Account.GetKey());
            IBAN(text).Get(shown, sizeof shown, 1);
            account = shown;
        } else {
            char text[64] = {};
            account = m_Account.ToStr(text, 0);
        }
    }
    CString title;
    if (m_AllTypes)
        title.Format("%s (%s)", "Все запросы", period.GetString());
    else
        title.Format("%s %s (%s)", m_Type.Name, account.GetString(), period.GetString());
    return title;
}

BOOL CQueryMngSelectDlg::OnInitDialog() {
    CModuleResourceManage resources(JournalModule());
    CDialog::OnInitDialog();
    m_Title = BuildTitle();
    SetWindowText(m_Title);
    m_Grid.Init(this);
    CTextExchange options(m_Options);
    const struct {
        const char* field;
        int* flag;
        UINT button;
    } rights[] = {{"accessCreate", &m_Create, kSelCreate},
                  {"accessEdit", &m_Edit, kSelEdit},
                  {"accessRemove", &m_Remove, kSelRemove}};
    for (const auto& r : rights) {
        CString value;
        // Only a field that is present, not empty and reads as 0 takes a right away. A missing
        // field or "1" leaves the flag as it was. Hiding the button is not enough, because the
        // menu and the keys reach the same commands, so the handlers test the flag.
        if (options.GetNeedField(r.field, value) == 0 && !value.IsEmpty() && std::atoi(value) == 0) {
            *r.flag = 0;
            if (CWnd* b = GetDlgItem(r.button)) b->ShowWindow(SW_HIDE);
        }
    }
    CRect rect;
    GetWindowRect(&rect);
    const int w = static_cast<int>(orn::profile::GetInt(kSelSection, "XSize", rect.Width()));
    const int h = static_cast<int>(orn::profile::GetInt(kSelSection, "YSize", rect.Height()));
    // Comes after the grid's Init, because the change of size runs OnSize, which resizes the grid.
    // The position arguments are ignored under SWP_NOMOVE.
    SetWindowPos(nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
    {
        MarvoSql own;
        own.CreateConnect();
        // Filled before StartLoad because the worker reads this list without a lock to name the
        // types. IsDeleteBlocked uses it later.
        LoadQueryTypeList(m_AllTypesList, &own);
        own.ShutConnection();
    }
    StartLoad();
    SelUpdateControls(this);
    return TRUE;
}

void CQueryMngSelectDlg::StartLoad() {
    if (IsLoading()) return;
    // Set here, not by the worker, so that a second start before the worker runs finds it set;
    // the dialog is busy until the worker's last touch of it (the destructor waits for that).
    ::SetEvent(m_hLoading);
    ::ResetEvent(m_hIdle);
    // If the worker does not start, both events must go back. Otherwise OK and Cancel would keep
    // refusing and the destructor would wait for a worker that does not exist.
    if (!StdThreadProgress(this, &CQueryMngSelectDlg::LoadQueries, this, g_selStopExec)) {
        ::ResetEvent(m_hLoading);
        ::SetEvent(m_hIdle);
    }
}

// Runs on the worker's thread. It gathers everything in local rows and touches m_Rows only in the
// swap near the end.
UINT CQueryMngSelectDlg::LoadQueries(LPVOID param) {
    auto* pair = static_cast<sThreadProgressPair*>(param);
    auto* dlg = static_cast<CQueryMngSelectDlg*>(pair->pParam);
    CThreadProgress* progress = pair->pProgress;
    std::vector<std::unique_ptr<sQuery>> rows;
    // A connection of its own, since the dialog's thread may use MainConnection for names and
    // signatures at the same time.
    MarvoSql own;
    try {
        progress->SetInfoText("загрузка списка запросов. Ждите...");
        progress->SetPos(0);
        const GlobalData* g = GetGlobalData();
        long officer = g->ModeReport ? -1 : g->CurrOfficer;
        long type = dlg->m_QueryType, bal = dlg->m_Account.GetBalance(), cli = dlg->m_Account.GetClient(),
             key = dlg->m_Account.GetKey(), zero = 0;
        Date from = dlg->m_DateFrom, to = dlg->m_DateTo;
        // Moves the end of the period to the last second of its day, so queries entered during
        // that day are included. An end date that is not set stays as it is.
        if (to.ToLong() != 0) to.SetHour(23), to.SetMinute(59), to.SetSecond(59);
        if (own.CreateConnect()) {
            // Both procedures get these same values, so the count that sets the progress range is
            // taken over the same selection as the rows. They are set again after each SetProcCmd.
            auto params = [&] {
                own.SetParam("@Officer", &officer);
                own.SetParam("@QueryType", &type);
                own.SetParam("@AccBalance", &bal);
                own.SetParam("@AccClient", &cli);
                own.SetParam("@AccKey", &key);
                own.SetParam("@DateIn1", &from);
                own.SetParam("@DateIn2", &to);
                own.SetParam("@ForMail", &zero);
                own.SetParam("@ReestrType", &zero);
            };
            long count = 0, value = 0;
            own.SetProcCmd("OrnQueryListCount");
            params();
            if (own.Send())
                while (own.Exec()) {
                    // Only row results carry the count; status and other results are passed over.
                    if (own.ResType != CS_ROW_RESULT) continue;
                    own.Flush();
                    own.Bind(&value);
                    while (own.Fetch())
                        count = value;
                }
            progress->SetRange(0, count);
            progress->SetPos(0);
            own.SetProcCmd("OrnQueryList");
            params();
            own.SetParam("@Offc", &zero);
            own.SetParam("@QueryID", &zero);
            long pos = 0;
            std::unique_ptr<sQuery> current;
            // The reader calls back in the order of the data: a header opens a new row, and the
            // parameters that follow go to the row added last. A parameter that arrives before the
            // first header is dropped.
            ReadQueryRows(
                own, own.IsADO() != 0,
                [&](const sQueryHeaderRow& h) {
                    current = std::make_unique<sQuery>();
                    h.Fill(*current);
                    const char* typeName = "";
                    if (!dlg->m_AllTypes)
                        typeName = dlg->m_Type.Name;
                    else
                        for (const auto& t : dlg->m_AllTypesList)
                            if (t.QueryType == current->QueryType) {
                                typeName = t.Name;
                                break;
                            }
                    // The name is stored in the row because both the grid and the sort by column 3
                    // read it there. With all types, a type missing from the list leaves it empty.
                    std::snprintf(current->TypeName, sizeof current->TypeName, "%s", typeName);
                    rows.push_back(std::move(current));
                    progress->SetPos(++pos);
                },
                [&](const sQueryParamRow& p) {
                    if (!rows.empty())
                        rows.back()->AddParam(sInputParam(rows.back()->ID, p.num, p.name, p.value));
                },
                [] {});
            const long rc = own.GetReturnValue();
            // A return code other than 1 is reported, but the rows that were read are still sorted
            // and shown.
            if (rc != 1) ShowError(rc);
            progress->SetInfoText("сортировка...");
            // A copy, so that a click on a header during the sort does not change the keys under
            // it.
            const std::vector<long> keys = dlg->m_Grid.m_SortKeys;
            // The worker's connection is passed along because comparing a parameter column may
            // have to load a list of names.
            std::sort(rows.begin(), rows.end(),
                      [&](const auto& a, const auto& b) { return CompareRows(*a, *b, keys, dlg, &own) < 0; });
        }
    } catch (...) {
        // What was read before a failure is kept.
    }
    {
        std::lock_guard lock(dlg->m_RowsMx);
        // After the swap the old rows are in the local list and are freed when the worker returns,
        // outside the lock. The signature answers belong to the old load and go with it.
        dlg->m_Rows.swap(rows);
        dlg->m_UsersLacking.clear();
    }
    own.ShutConnection();
    // Idle before the progress window gives the dialog back, so its buttons work at once.
    ::ResetEvent(dlg->m_hLoading);
    ::SetEvent(progress->GetStopEvent());
    // SendMessage returns after the window has handled the message, so the close is over before
    // m_hIdle lets the destructor go on.
    if (CThreadProgressDialog* window = progress->GetDialog()) window->SendMessage(WM_CLOSE);
    ::SetEvent(dlg->m_hIdle); // the last touch of the dialog
    return 0;
}

LRESULT CQueryMngSelectDlg::OnStopExec(WPARAM, LPARAM) {
    // The load has ended: the grid shows the rows it handed over.
    if (m_Grid.GetSafeHwnd()) m_Grid.Invalidate(TRUE);
    SelUpdateControls(this);
    return 0;
}

// Holds the lock for the whole sort, so a draw or a finishing load waits for it. Comparing may
// take m_AnalyticsMx inside; new code must not take the two locks in the opposite order.
void CQueryMngSelectDlg::SortRows(const std::vector<long>& keys) {
    std::lock_guard lock(m_RowsMx);
    std::sort(m_Rows.begin(), m_Rows.end(),
              [&](const auto& a, const auto& b) { return CompareRows(*a, *b, keys, this) < 0; });
}

// Loads the names of a list once and keeps them for the life of the dialog, an empty list
// included. If the code has no name the buffer is left untouched, and callers rely on that to keep
// what they wrote there. The lock also covers the load, so the two threads do not fetch the same
// list twice.
void CQueryMngSelectDlg::GetAnalyticText(char* buffer, long type, long code, MarvoSql* sql) {
    std::lock_guard lock(m_AnalyticsMx);
    auto it = m_Analytics.find(type);
    if (it == m_Analytics.end()) {
        std::vector<sAnalytic> names;
        LoadAnalyticNames(names, type, sql ? sql : MainConnection, 1);
        it = m_Analytics.emplace(type, std::move(names)).first;
    }
    for (const auto& a : it->second)
        if (a.AnalyticCode == code) {
            std::snprintf(buffer, 1024, "%s", a.Name);
            return;
        }
}

char* CQueryMngSelectDlg::GetParamText(char* buffer, const sQuery& q, const sQueryTypeParam* def, long index,
                                       MarvoSql* sql) {
    buffer[0] = 0;
    if (m_AllTypes) {
        // Parameters SUM=5 and CUR=980 give "^SUM=5^CUR=980^", and a query without parameters
        // gives "^".
        CString all = "^";
        for (const auto& p : q.InputParams) {
            all += p.Name;
            all += "=";
            all += p.Value;
            all += "^";
        }
        std::snprintf(buffer, 1024, "%s", all.Left(1023).GetString());
        return buffer;
    }
    if (!def) return buffer;
    const char* name = SelShortName(def->IdParam);
    const sInputParam* found = nullptr;
    // Parameters usually stand in the order of the definition, so the same index is tried first
    // and the search below runs only when the name there differs. A parameter that is not found
    // leaves an empty text.
    if (index >= 0 && index < static_cast<long>(q.InputParams.size()) &&
        std::strcmp(q.InputParams[index].Name, name) == 0)
        found = &q.InputParams[index];
    for (size_t i = 0; !found && i < q.InputParams.size(); ++i)
        if (std::strcmp(q.InputParams[i].Name, name) == 0) found = &q.InputParams[i];
    if (!found) return buffer;
    std::snprintf(buffer, 1024, "%s", found->Value.Left(1023).GetString());
    const char* f = def->Type;
    if (f[0] == 'A') {
        char named[1024] = {};
        // For format "A(550)" and value "16" this looks up code 16 in list 550. With no name for
        // it, the code itself stays visible.
        GetAnalyticText(named, SelFormatNumber(f), std::atol(buffer), sql);
        if (named[0]) std::snprintf(buffer, 1024, "%s", named);
    } else if (f[0] == 'B') {
        if (std::strcmp(buffer, "0") == 0)
            std::strcpy(buffer, "Нет");
        else if (std::strcmp(buffer, "1") == 0)
            std::strcpy(buffer, "Да");
    } else if (std::strcmp(f, "N13") == 0) {
        const IBAN iban(buffer);
        char text[80] = {};
        // An empty IBAN clears the cell. One that cannot be formatted keeps the stored text.
        if (iban == IBAN())
            buffer[0] = 0;
        else if (iban.Get(text, sizeof text, 1))
            std::snprintf(buffer, 1024, "%s", text);
    } else if (std::strcmp(f, "N(25,2)") == 0) {
        try {
            char text[64] = {};
            Money(buffer).ToStr(text);
            std::snprintf(buffer, 1024, "%s", text);
        } catch (...) {
            // An amount that does not read keeps its text.
        }
    }
    return buffer;
}

// Takes the keys in turn, and the first one that tells the rows apart decides. A tie ends with the
// ID, so equal rows do not change places between sorts, and an empty list of keys sorts by ID
// alone.
int CQueryMngSelectDlg::CompareRows(const sQuery& a, const sQuery& b, const std::vector<long>& keys,
                                    CQueryMngSelectDlg* dlg, MarvoSql* sql) {
    const long byId = SelSign(a.ID - b.ID);
    for (long key : keys) {
        int r = 0;
        switch (key) {
        case 1:
            r = SelSign(a.ID - b.ID);
            break;
        case 2:
            r = SelSign(a.SignState - b.SignState);
            break;
        case 3:
            r = SelCompareBytes(a.TypeName, b.TypeName);
            // Queries of one type follow by creation date before the next key is looked at.
            if (r == 0) r = SelCompareDates(a.DateCreate, b.DateCreate);
            break;
        case 4:
            r = SelCompareDates(a.DateCreate, b.DateCreate);
            break;
        case 5:
            r = SelCompareDates(a.DateSend, b.DateSend);
            break;
        case 6:
            r = SelCompareDates(a.DateAnswer, b.DateAnswer);
            break;
        case 7:
            r = SelCompareAccounts(a.Account, b.Account);
            break;
        case 8:
            r = SelSign(a.Officer - b.Officer);
            break;
        case 9:
            r = SelSign(a.Err.Status - b.Err.Status);
            break;
        case 10:
            r = SelCompareBytes(a.AnswerText, b.AnswerText);
            break;
        default: {
            // With all types the parameter column does not order the rows, so the next key or the
            // ID decides.
            if (!dlg || dlg->m_AllTypes) break;
            const sQueryTypeParam* def = dlg->GetTypeParam(key - 11);
            if (!def) break;
            char ta[1024], tb[1024];
            // Compares what the user sees: a column of format A is ordered by the names shown, not
            // by the codes behind them.
            dlg->GetParamText(ta, a, def, key - 11, sql);
            dlg->GetParamText(tb, b, def, key - 11, sql);
            const char* f = def->Type;
            // A text that does not read as its format counts as empty (never as a
            // text beside values: the sort needs one order over all rows).
            if (std::strcmp(f, "D") == 0) {
                r = SelCompareDates(CellDate(ta), CellDate(tb));
            } else if (std::strcmp(f, "N13") == 0) {
                r = SelCompareAccounts(CellAccount(ta), CellAccount(tb));
            } else if (f[0] == 'N' && !std::strchr(f, ',')) {
                // Whole numbers are compared as values, so 9 comes before 10, where text would put
                // "10" first.
                const int x = std::atoi(ta), y = std::atoi(tb);
                r = x < y ? -1 : y < x ? 1 : 0;
            } else if (f[0] == 'N') {
                char sa[64], sb[64];
                // Padding with zeros to 30 characters makes text order agree with number order:
                // 5.00 and 12.50 become "0...05.00" and "0...12.50". A minus sign sorts before a
                // digit, so negative amounts come first. Between two negatives the text order is
                // backwards (-5.00 before -12.50), so the result is turned round below.
                std::snprintf(sa, sizeof sa, "%030.2f", SelAmount(ta));
                std::snprintf(sb, sizeof sb, "%030.2f", SelAmount(tb));
                r = SelCompareBytes(sa, sb);
                if (sa[0] == '-' && sb[0] == '-') r = -r;
            } else {
                r = SelCompareBytes(ta, tb);
            }
            break;
        }
        }
        if (r != 0) return r;
    }
    return static_cast<int>(byId);
}

// Only status 17 can block. The type's Option1 then decides, and a type that is not in the list
// counts as blocked.
bool CQueryMngSelectDlg::IsDeleteBlocked(const sQuery& q) const {
    if (q.Err.Status != 17) return false;
    for (const auto& t : m_AllTypesList)
        if (t.QueryType == q.QueryType) return t.Option1 != 0;
    return true;
}

void CQueryMngSelectDlg::OnOK() {
    if (IsLoading()) return;
    CRowColArray rows;
    m_Grid.GetSelectedRows(rows, FALSE, TRUE);
    std::vector<long> ids;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        sQuery q;
        if (GetRow(m_Grid.RowIndex(rows[i]), q)) ids.push_back(q.ID);
    }
    // Replaces the caller's whole list, so OK with no row selected returns an empty one. The
    // pointer may be null.
    if (m_pResult) *m_pResult = ids;
    EndDialog(IDOK);
}

void CQueryMngSelectDlg::OnCancel() {
    // The rows are being read into this dialog: it stays until they are in.
    if (IsLoading()) return;
    CDialog::OnCancel();
}

void CQueryMngSelectDlg::OnUpdateQueryCmd(CCmdUI* ui) {
    long index = 0;
    const bool row = m_Grid.GetSafeHwnd() && m_Grid.GetCurrentRow(&index) && index < RowCount();
    // OK needs only an existing current row. Deleting needs the right as well.
    if (ui->m_nID == kSelRemove || ui->m_nID == kSelMenuRemove)
        ui->Enable(row && m_Remove);
    else
        ui->Enable(row);
}

void CQueryMngSelectDlg::OnUpdateEditQuery(CCmdUI* ui) {
    long index = 0;
    sQuery q;
    const bool row = m_Grid.GetSafeHwnd() && m_Grid.GetCurrentRow(&index) && GetRow(index, q);
    // GetRow fills q only when the earlier tests pass, so the status must be read after row in
    // this condition.
    ui->Enable(row && q.Err.Status == 16 && m_Edit);
}

void CQueryMngSelectDlg::OnUpdateNewQuery(CCmdUI* ui) {
    ui->Enable(m_Create && (m_AllTypes || std::strcmp(m_Type.Mode, "ReadOnly") != 0));
}

// The manager comes from the loader passed in, and each caller keeps that loader in scope for as
// long as it uses the manager. A failure is reported here, so callers just return on null.
CIQueryMng* CQueryMngSelectDlg::LoadManager(CClassLoader& loader) {
    CIQueryMng* mng = nullptr;
    if (loader.LoadClass("CQueryMng", "Raventhal.dll") == 1) mng = AsQueryMng(loader.GetObject());
    if (!mng) ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
    return mng;
}

void CQueryMngSelectDlg::OnNewQuery() {
    // The same test as in OnUpdateNewQuery, repeated because the Insert key comes here without
    // going through a button or menu item.
    if (!m_Create || (!m_AllTypes && std::strcmp(m_Type.Mode, "ReadOnly") == 0)) return;
    CClassLoader loader;
    CIQueryMng* mng = LoadManager(loader);
    if (!mng || m_AllTypes) return;
    sQuery q;
    q.QueryType = m_QueryType;
    q.Account = m_Account;
    const int r = mng->New(&q, 0);
    const CString error = mng->GetErrorText();
    // 1 reloads the list, and 2 shows the manager's message if there is one. Other results pass
    // without a word.
    if (r == 1)
        m_Grid.Refresh();
    else if (r == 2 && !error.IsEmpty())
        ::MessageBox(GetSafeHwnd(), error, "Сообщение", MB_OK | MB_ICONWARNING);
}

void CQueryMngSelectDlg::OnEditQuery() {
    if (m_AllTypes || !m_Edit) return;
    long index = 0;
    sQuery q;
    // Only a query of status 16 can be edited. The row is read anew here rather than relying on
    // the state the button had.
    if (!m_Grid.GetCurrentRow(&index) || !GetRow(index, q) || q.Err.Status != 16) return;
    CClassLoader loader;
    CIQueryMng* mng = LoadManager(loader);
    if (!mng) return;
    // The manager works on a copy of the row. A change appears in the grid only through the reload
    // below.
    const int r = mng->Modify(&q, 0);
    const CString error = mng->GetErrorText();
    if (r == 1)
        m_Grid.Refresh();
    else if (r == 2 && !error.IsEmpty())
        ::MessageBox(GetSafeHwnd(), error, "Сообщение", MB_OK | MB_ICONWARNING);
}

void CQueryMngSelectDlg::OnDeleteQuery() {
    // The selection is a set of positions in the list, and a load that ends in between would put
    // other queries at those positions.
    if (!m_Remove || IsLoading()) return;
    CModuleResourceManage resources(JournalModule());
    CClassLoader loader;
    CIQueryMng* mng = LoadManager(loader);
    if (!mng) return;
    CWaitCursor wait;
    CRowColArray rows;
    m_Grid.GetSelectedRows(rows, FALSE, TRUE);
    const long n = static_cast<long>(rows.GetSize());
    if (n == 0) return;
    CString question;
    sQuery probe;
    if (n == 1) {
        // Makes sure the one selected row is a query and not a stale position before the user is
        // asked about it.
        if (!GetRow(m_Grid.RowIndex(rows[0]), probe)) return;
        question.LoadString(kSelAskOne);
    } else {
        CString format;
        format.LoadString(kSelAskMany);
        question.Format(format, static_cast<int>(n));
    }
    // MB_DEFBUTTON2 makes Cancel the default, so a stray Enter does not delete.
    if (::MessageBox(GetSafeHwnd(), question, "Подтверждение",
                     MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDOK)
        return;
    // The queries are copied before the first deletion, so the loop below does not depend on grid
    // positions.
    std::vector<sQuery> list;
    bool inMailbox = false, refused = false;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        sQuery q;
        if (!GetRow(m_Grid.RowIndex(rows[i]), q)) continue;
        if (q.Err.Status == 13) inMailbox = true;
        if (IsDeleteBlocked(q)) {
            refused = true;
            // A blocked query is taken out of the selection and skipped, and the others go on.
            // With three rows selected and one blocked, two are deleted.
            m_Grid.SelectRange(CGXRange().SetRows(rows[i]), FALSE);
            continue;
        }
        list.push_back(q);
    }
    // Asked before anything is deleted, so an answer other than Yes leaves all the queries in
    // place.
    if (inMailbox &&
        ::MessageBox(
            GetSafeHwnd(),
            "Внимание!\nВы пытаетесь удалить запрос с состоянием \"В почтовом ящике\".\nНеобходимо "
            "обязательно удалить этот запрос И ИЗ ПОЧТОВОГО ЯЩИКА, иначе он будет отправлен в банк.\n( "
            "Вызов почты - кнопка \"Пуск\"\\Программы\\Велтрани\\Почта)\n\n   Продолжить?",
            "Предупреждение", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    if (refused)
        ::MessageBox(
            GetSafeHwnd(),
            "Вы пытаетесь удалить запрос - активную операцию с состоянием \"Готов к отправке\".\n\n"
            "Необходимо сначала перевести этот запрос в состояние \"Подготовлен\" и только потом удалять.",
            "Ошибка", MB_OK | MB_ICONWARNING);
    bool changed = false;
    for (auto& q : list) {
        const int r = mng->Delete(&q, 0);
        if (r == 0) {
            const CString error = mng->GetErrorText();
            if (!error.IsEmpty()) ::MessageBox(GetSafeHwnd(), error, "Сообщение", MB_OK | MB_ICONINFORMATION);
        } else if (r < 0) {
            ShowError(r);
            // After an error the user is asked whether to go on only when more than one query was
            // to be deleted.
            if (list.size() > 1 && ::MessageBox(GetSafeHwnd(), "Продолжить?", "Подтверждение",
                                                MB_OKCANCEL | MB_ICONWARNING) != IDOK)
                return;
        }
        // A result of 0 leads to a reload just as a positive one does; a negative result does not.
        if (r >= 0) changed = true;
    }
    m_Grid.Redraw();
    if (changed) m_Grid.Refresh();
}

void CQueryMngSelectDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    // These are pixels of the whole window, unlike the dialog units of the template.
    info->ptMinTrackSize.x = 400;
    info->ptMinTrackSize.y = 300;
}

void CQueryMngSelectDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // The first size message has nothing to compare with and only records the size. After that the
    // controls follow the change: going from 600 x 330 to 650 x 350 moves the buttons 50 to the
    // right and makes the grid 50 wider and 20 taller.
    if (m_ClientWidth > 0 && m_Grid.GetSafeHwnd()) {
        const int dx = cx - m_ClientWidth, dy = cy - m_ClientHeight;
        for (UINT id :
             {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), kSelCreate, kSelEdit, kSelRemove})
            if (CWnd* b = GetDlgItem(id)) {
                CRect r;
                b->GetWindowRect(&r);
                // GetWindowRect answers in screen coordinates, but a child window is placed in
                // those of its parent.
                ScreenToClient(&r);
                b->SetWindowPos(nullptr, r.left + dx, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
        CRect g;
        m_Grid.GetWindowRect(&g);
        m_Grid.SetWindowPos(nullptr, 0, 0, g.Width() + dx, g.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
        m_Grid.Invalidate();
    }
    m_ClientWidth = cx;
    m_ClientHeight = cy;
    CRect w;
    // The outer size is kept, not the client size, because OnInitDialog gives it back to
    // SetWindowPos, which takes the outer one.
    GetWindowRect(&w);
    m_SavedWidth = w.Width();
    m_SavedHeight = w.Height();
}

void CQueryMngSelectDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    if (!wnd || wnd->GetSafeHwnd() != m_Grid.GetSafeHwnd()) return;
    CMenu menu;
    {
        CModuleResourceManage resources(JournalModule());
        if (!menu.LoadMenu(m_Grid.GetIdMenu())) return;
    }
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    // A menu opened from the keyboard arrives with -1, -1 and is shown at the grid's top left
    // corner.
    if (point.x == -1 && point.y == -1) {
        CRect r;
        m_Grid.GetWindowRect(&r);
        point = r.TopLeft();
    }
    // The dialog is the owner, so both the message that updates the items and the chosen command
    // come to it.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// A frame window updates its menus by itself, but a dialog does not, so the items are passed
// through the update handlers here before the popup appears.
LRESULT CQueryMngSelectDlg::OnInitMenuPopupMsg(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(lParam) || !wParam) return 0; // the system menu is not ours
    SelMenuCmdUI state;
    state.menu = reinterpret_cast<HMENU>(wParam);
    const int count = ::GetMenuItemCount(state.menu);
    state.m_nIndexMax = static_cast<UINT>(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(state.menu, i);
        // Separators have id 0 and submenus give -1; neither is a command.
        if (id == 0 || id == static_cast<UINT>(-1)) continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = id;
        // TRUE disables an item that has no handler in the dialog.
        state.DoUpdate(this, TRUE);
    }
    return 0;
}
