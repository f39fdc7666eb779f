/*
 * Shows a user dictionary in a grid dialog where records are filtered, sorted, chosen, edited,
 * exported and imported. m_all owns the records; m_shown holds plain pointers to them, rebuilt by
 * the grid's Filter and reordered by Sort, and the grid draws its record rows from m_shown.
 * Loading, export and import run in worker threads. Loading and import leave their rows in
 * m_imported, and OnStopExec moves these into m_all on the dialog's thread. An event per worker
 * marks it as running. Column order and window size are kept in the profile.
 */
#include "userdictselect.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/progress.h"
#include "core/tevrand/stdlog.h"
#include "clientdlgs.h"
#include "dictfile.h"
#include "dictio.h"
#include "dlgservices.h"
#include "extparamdb.h"
#include "forms.h"
#include "platform/marvosql/marvosql.h"
#include "namedtrans.h"
#include "pardovalres.h"
#include "passport.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"
#include "platform/win/resources/resources.h"

namespace {

// Both messages lead to OnStopExec through the message map; the load has one of its own, export
// and import share the second.
const UINT g_listLoaded = ::RegisterWindowMessage("MESSAGE_STOPEXEC(CClientSelectDialog)");
const UINT g_fileDone = ::RegisterWindowMessage("MESSAGE_STOPEXEC(CClientSelectDialog_2)");

// The edition of one bank of the built-in list that checks the currency of accounts.
constexpr int kCurrencyCheckBank = 1;
// Rows 0 to 2 are titles, row 3 takes the search texts and the records begin at row 4, so record i
// of m_shown stands in row i + 4. GetRowCount and GetTitle write the 3 out as a plain number and
// have to change along with these.
constexpr ROWCOL kFilterRow = 3, kFirstRecordRow = 4;

// OnInitDialog picks from here by a column's m_nType, so the order is fixed: type 4 gives
// "CStdColMoneyType". A class added at the end also needs the bound 7 there raised.
const char* const kColumnClasses[] = {"CStdColStringType", "CStdColDateType",  "CStdColAnalyticType",
                                      "CStdColBitmapType", "CStdColMoneyType", "CStdColSpecType",
                                      "CStdColCheckType"};

// Both sides of a text search go through this, so case does not count, Cyrillic letters of code
// page 1251 included.
CString Upper(const CString& text) {
    std::string s = text.str();
    for (char& c : s)
        c = Cp1251ToUpper(c);
    return s.c_str();
}

// Asks with a zero wait, so the caller is not held up.
bool Busy(HANDLE event) {
    return ::WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

// A worker's last step. SendMessage, unlike a posted message, returns after the progress window
// has handled WM_CLOSE.
void Finish(CThreadProgress* progress) {
    progress->SetPos(1);
    ::SetEvent(progress->GetStopEvent());
    ::SendMessage(progress->GetDialog()->GetSafeHwnd(), WM_CLOSE, 0, 0);
}

} // namespace

// Finds a cell's text by the column's field name. Two names beginning with "@@" stand for the
// record's own code and name; another name is looked up among the extended parameters. A parameter
// the record lacks gives an empty text, and so does code 0.
CString sGridFirmRec::GetDataValue(CIStdGridCollumn* column) {
    try {
        const CString key = column ? column->GetColDesc().m_strField : CString();
        if (key == "@@ID") {
            CString text;
            if (record.ID != 0) text.Format("%ld", record.ID);
            return text;
        }
        if (key == "@@NameRec") return record.Name;
        CString text;
        for (const auto& p : record.ExtParams) {
            if (p.ParamID != key) continue;
            // For type 7 the value and its Extra text are joined: "980" with "UAH" shows as "980 -
            // UAH". A value of blanks shows nothing, even where Extra is filled. If a parameter
            // stands twice in the record the later one wins, since the loop runs on.
            if (p.ParamType == 7) {
                CString value = p.Value;
                value.TrimRight();
                text.Empty();
                if (!value.IsEmpty())
                    text.Format("%s - %s", static_cast<const char*>(value),
                                static_cast<const char*>(p.Extra));
            } else {
                text = p.Value;
            }
        }
        return text;
    } catch (const std::exception& e) {
        // The exception ends here, so it does not pass into the grid while it draws; the cell just
        // stays empty.
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "sGridFirmRec::GetDataValue", e.what());
        return "";
    }
}

// ---------------------------------------------------------------- the grid

BEGIN_MESSAGE_MAP(CClientsWnd, CBaseGridWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CClientsWnd::CClientsWnd(CClientSelectDialog* owner) : m_owner(owner) {
    SetIdMenu(IDR_CLIENTS_MENU);
}

// Names the profile section for the layout, so each dictionary keeps its own column order. A name
// from the settings goes before the type; type 5 without a name gives "PardovalCClientsWnd_5".
// Initialize reads and OnDestroy writes under this name, so changing the texts would lose the
// orders already stored.
CString CClientsWnd::GetClassNameA() {
    CString name;
    if (!m_owner->m_dictName.IsEmpty())
        name.Format("%s\\%s", "Pardoval\\CClientsWnd", static_cast<const char*>(m_owner->m_dictName));
    else if (m_owner->m_dictType != 0)
        name.Format("%s_%d", "PardovalCClientsWnd", static_cast<int>(m_owner->m_dictType));
    else
        name = "PardovalCClientsWnd";
    return name;
}

char* CClientsWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Справочник ОРТ");
    return buffer;
}

BOOL CClientsWnd::IsLayoutRestoreAllowed() {
    return CBaseGridWnd::IsLayoutRestoreAllowed() && GetGlobalData()->DefaultWindow == 0;
}

// Needs the owner's m_columns complete, as the column count, order and widths come from it. The
// order is applied to m_columns itself, so grid column c and m_columns[c - 1] stay the same
// column.
void CClientsWnd::Initialize(CClientSelectDialog* owner) {
    SubclassDlgItem(IDC_CLIENTS_GRID, owner);
    CBaseGridWnd::Initialize();
    m_bDoubleTitle = 1;
    m_nColCount = static_cast<ROWCOL>(owner->m_columns.size());
    // Only the two title rows take their stored heights; the record rows keep the grid's own.
    const int recordRows = GetDefaultRowHeight();
    CBaseGridWnd::OnInitialUpdate();
    SetDefaultRowHeight(recordRows);
    for (ROWCOL c = 1; c <= m_nColCount; ++c)
        SetWidthColumn(c, 10);
    // Column order from the profile: the numbers listed first, the others after.
    CString order =
        orn::profile::GetString(quintarel::LayoutSection(GetClassNameA()), "Position Column", "NOVALUE");
    // With columns 1, 2, 3 and a stored "3, 1" the result is 3, 1, 2. Each match leaves rest, so a
    // number repeated in the profile is taken once, and a column the profile does not know lands
    // at the end instead of vanishing. Numbers without a column are passed over.
    if (order != "NOVALUE" && !owner->m_columns.empty()) {
        std::vector<sDictColumn> rest = owner->m_columns, ordered;
        std::string text = order.str();
        size_t pos = 0;
        while (pos <= text.size()) {
            size_t comma = text.find(',', pos);
            std::string piece =
                text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
            if (piece.find_first_not_of(' ') != std::string::npos) {
                const int number = std::atoi(piece.c_str());
                for (auto it = rest.begin(); it != rest.end(); ++it)
                    if (it->desc.m_nCol == number) {
                        ordered.push_back(*it);
                        rest.erase(it);
                        break;
                    }
            }
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
        ordered.insert(ordered.end(), rest.begin(), rest.end());
        owner->m_columns = ordered;
    }
    // Each column at least as wide as its title.
    quintarel::FitColumnsToTitles(*this, 0);
    // The initial filter: "key=value~" pairs naming columns.
    std::string pairs = owner->m_initialFilter.str();
    size_t pos = 0;
    // "Acc=2620~Val=980" gives two conditions if both columns are listed. A pair with an empty key
    // or value, or with a key that names no column, is skipped, while a piece without "=" ends the
    // reading. The conditions take effect at the next Filter, which OnStopExec calls after the
    // load.
    while (pos < pairs.size()) {
        size_t tilde = pairs.find('~', pos);
        std::string pair = pairs.substr(pos, tilde == std::string::npos ? std::string::npos : tilde - pos);
        size_t eq = pair.find('=');
        if (eq == std::string::npos) break;
        std::string key = pair.substr(0, eq), value = pair.substr(eq + 1);
        bool names = false;
        for (const auto& c : owner->m_columns) {
            const std::string field = c.desc.m_strField.str();
            names = names || (field.find('@') == std::string::npos && field == key) ||
                    (field.size() > 2 && field.substr(2) == key);
        }
        if (!key.empty() && !value.empty() && names) {
            sExtParam condition;
            condition.ParamID = key.c_str();
            condition.Value = value.c_str();
            m_filter.record.ExtParams.push_back(condition);
        }
        if (tilde == std::string::npos) break;
        pos = tilde + 1;
    }
}

// Stores the column numbers in their present order, as in "3, 1, 2". Initialize reads this form
// back; its atoi skips the blank after each comma.
void CClientsWnd::OnDestroy() {
    CString order;
    for (size_t i = 0; i < m_owner->m_columns.size(); ++i) {
        CString n;
        n.Format(i ? ", %d" : "%d", m_owner->m_columns[i].desc.m_nCol);
        order += n;
    }
    orn::profile::WriteString(quintarel::LayoutSection(GetClassNameA()), "Position Column", order);
    CBaseGridWnd::OnDestroy();
}

// The number of the last row, with row 0 not counted: 10 records give 13 and stand in rows 4 to
// 13. Without records the search row 3 remains.
ROWCOL CClientsWnd::GetRowCount() {
    return static_cast<ROWCOL>(m_owner->m_shown.size()) + 3;
}

BOOL CClientsWnd::IsTitle(ROWCOL row, ROWCOL col) {
    return row <= 2 || col == 0;
}

// The caller's buffer must hold 1024 bytes. It is emptied first, so a column past the list gets an
// empty title. Column 0 numbers the records from 1: row 4 shows "1".
char* CClientsWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    if (col == 0) {
        if (row >= kFirstRecordRow) std::snprintf(buffer, 1024, "%d", static_cast<int>(row - 3));
        return buffer;
    }
    if (col > m_owner->m_columns.size()) return buffer;
    const sDictColumn& c = m_owner->m_columns[col - 1];
    // The columns' titles stand once, whole, in the header row; the title row
    // under it stays empty above the search row.
    if (row == 0) {
        std::snprintf(buffer, 256, "%s", static_cast<const char*>(c.desc.m_strCaption));
        if (m_wrapTitles) style.SetWrapText(TRUE);
    }
    if (row == 2) {
        if (col == 1) std::strcpy(buffer, "ПОИСК:");
        style.SetInterior(RGB(160, 210, 128));
    }
    return buffer;
}

// Serves the search row from m_filter and the record rows from m_shown. The buffer must hold 1024
// bytes; a longer text is cut.
char* CClientsWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    if (col < 1 || col > m_owner->m_columns.size()) return buffer;
    CIStdGridCollumn* column = m_owner->m_columns[col - 1].Column();
    try {
        if (row == kFilterRow) {
            const CString key = m_owner->m_columns[col - 1].desc.m_strField;
            CString text;
            if (key == "@@ID") {
                if (m_filter.record.ID) text.Format("%ld", m_filter.record.ID);
            } else if (key == "@@NameRec") {
                text = m_filter.record.Name;
            } else {
                for (const auto& p : m_filter.record.ExtParams)
                    if (p.ParamID == key) text = p.Value;
            }
            std::snprintf(buffer, 1024, "%s", static_cast<const char*>(text));
            return buffer;
        }
        // For a row before the first record the subtraction would wrap to a huge index, so the one
        // test below turns away rows on either side of the records.
        const size_t index = row - kFirstRecordRow;
        if (index >= m_owner->m_shown.size()) return buffer;
        CString text = column ? column->GetValue(m_owner->m_shown[index])
                              : m_owner->m_shown[index]->GetDataValue(nullptr);
        if (column) column->SetStyle(style);
        // The stripe comes after the column's own style, so on even rows it has the last word on
        // the background.
        if (row % 2 == 0) style.SetInterior(RGB(230, 230, 230));
        std::snprintf(buffer, 1024, "%s", static_cast<const char*>(text));
    } catch (const std::exception&) {
        CString text;
        text.Format("Неизвестное исключение в %s", "CClientsWnd::GetString");
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CClientsWnd::GetString", text);
    }
    return buffer;
}

// The index counts in m_shown, not in m_all. Use it only when the answer is true: it is also
// written for a row past the last record.
bool CClientsWnd::CurrentRecord(int& index) {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row < kFirstRecordRow) return false;
    index = static_cast<int>(row - kFirstRecordRow);
    return index < static_cast<int>(m_owner->m_shown.size());
}

// Gives indexes into m_shown, leaving out title and search rows. They are sorted upwards because
// OnDelete corrects them one by one as rows disappear.
bool CClientsWnd::SelectedRecords(std::vector<int>& indexes) {
    CRowColArray rows;
    CGXGridWnd::GetSelectedRows(rows, FALSE, TRUE);
    indexes.clear();
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if (rows[i] >= kFirstRecordRow && rows[i] - kFirstRecordRow < m_owner->m_shown.size())
            indexes.push_back(static_cast<int>(rows[i] - kFirstRecordRow));
    std::sort(indexes.begin(), indexes.end());
    return !indexes.empty();
}

// Rebuilds m_shown from m_all in the order of m_all; the conditions of the search row must hold
// together. A record added to m_all is not listed until this has run. An earlier sort is not
// repeated here.
void CClientsWnd::Filter() {
    auto& all = m_owner->m_all;
    auto& shown = m_owner->m_shown;
    shown.clear();
    const sFirm& f = m_filter.record;
    const CString name = Upper(f.Name);
    CString code;
    // The code is matched as a piece of its digits: 12 finds 12, 112 and 1205. Code 0 sets no
    // condition.
    if (f.ID) code.Format("%ld", f.ID);
    for (auto& row : all) {
        const sFirm& r = row->record;
        if (!code.IsEmpty()) {
            CString mine;
            mine.Format("%ld", r.ID);
            if (mine.Find(code) < 0) continue;
        }
        if (!name.IsEmpty() && Upper(r.Name).Find(name) < 0) continue;
        bool keep = true;
        for (const auto& condition : f.ExtParams) {
            const CString wanted = Upper(condition.Value);
            // One fitting parameter of the wanted name is enough. A record that lacks the
            // parameter never sets found and drops out.
            bool found = false;
            for (const auto& p : r.ExtParams) {
                if (p.ParamID != condition.ParamID) continue;
                const CString value = Upper(p.Value), extra = Upper(p.Extra);
                // A "Val" has to equal the search text rather than contain it, so "98" does not
                // find "980", but a record whose value is empty or one blank passes too. Extra is
                // still searched for a piece: "ua" finds "UAH".
                if (condition.ParamID == "Val")
                    found = found || value == wanted || p.Value == " " || p.Value.IsEmpty() ||
                            extra.Find(wanted) >= 0;
                else
                    found =
                        found || value.Find(wanted) >= 0 || (!p.Extra.IsEmpty() && extra.Find(wanted) >= 0);
            }
            keep = keep && found;
        }
        if (keep) shown.push_back(row.get());
    }
    // Records alike in every column shown (a dictionary listed by a few of
    // its values: one contract of several cards) are one choice, listed once.
    std::vector<CIStdGridCollumn*> columns;
    for (const auto& c : m_owner->m_columns)
        columns.push_back(c.Column());
    // Likeness is judged by the text the columns show, so if one column has no object the merging
    // is left out and the rows stay as filtered.
    if (columns.empty() || std::find(columns.begin(), columns.end(), nullptr) != columns.end()) return;
    std::unordered_set<std::string> seen;
    std::vector<sGridFirmRec*> once;
    for (sGridFirmRec* row : shown) {
        std::string key;
        // The separator after each text keeps "ab" and "c" apart from "a" and "bc". The first
        // record of a group is the one listed, and so the one chosen or edited; the others stay in
        // m_all.
        for (CIStdGridCollumn* column : columns)
            key += row->GetDataValue(column).str() + '\x1F';
        if (seen.insert(std::move(key)).second) once.push_back(row);
    }
    shown = std::move(once);
}

// Compares by the clicked columns in the order of the clicks, a later one deciding when the
// earlier ones tie. Keys count columns from 1, and one outside the columns is passed over. A full
// tie must answer false, as std::sort demands a strict order; such rows may change places, since
// the sort is not stable.
void CClientsWnd::Sort() {
    auto& shown = m_owner->m_shown;
    std::sort(shown.begin(), shown.end(), [this](sGridFirmRec* a, sGridFirmRec* b) {
        for (int key : m_sortKeys) {
            if (key < 1 || static_cast<size_t>(key) > m_owner->m_columns.size()) continue;
            CIStdGridCollumn* column = m_owner->m_columns[key - 1].Column();
            const int rc = column ? column->Compare(a, b)
                                  : std::strcmp(a->GetDataValue(nullptr), b->GetDataValue(nullptr));
            if (rc != 0) return rc < 0;
        }
        return false;
    });
}

// Clicks on titles build up a sort: column 3 and then column 2 sorts by 3 and, within equal
// values, by 2. A click elsewhere ends the collecting but leaves the order alone, and the next
// title click starts a new sort.
BOOL CClientsWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (row != 0 || col == 0) {
        m_collecting = false;
        if (row == kFilterRow && col > 0) {
            SetCurrentCell(row, col);
            StartEditing();
        }
        return TRUE;
    }
    if (!m_collecting) m_sortKeys.clear();
    m_collecting = true;
    // A column already among the keys changes nothing; a second click on it does not turn the
    // order round.
    if (std::find(m_sortKeys.begin(), m_sortKeys.end(), static_cast<int>(col)) != m_sortKeys.end())
        return TRUE;
    m_sortKeys.push_back(static_cast<int>(col));
    Sort();
    Redraw();
    return TRUE;
}

// OK is posted, not sent, so the dialog acts on it after the grid is done with the click.
BOOL CClientsWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) {
    if (row >= kFirstRecordRow) m_owner->PostMessage(WM_COMMAND, IDOK, 0);
    return TRUE;
}

BOOL CClientsWnd::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    TrackContextMenu(this, IDR_CLIENTS_MENU, screen, m_owner);
    return TRUE;
}

// Typing is allowed in the search row alone; records are changed through OnEdit. The control is
// kept because OnEndEdit reads the typed text from it.
BOOL CClientsWnd::OnStartEditing(ROWCOL row, ROWCOL col) {
    m_pActiveControl = GetControl(row, col);
    return row == kFilterRow;
}

// Carries the typed text into m_filter and filters at once. The code goes through atol, so text
// that is no number becomes 0 and lifts the condition.
void CClientsWnd::SetFilterText(int column, const CString& text) {
    if (column < 1 || static_cast<size_t>(column) > m_owner->m_columns.size()) return;
    const CString key = m_owner->m_columns[column - 1].desc.m_strField;
    sFirm& f = m_filter.record;
    if (key == "@@ID") {
        f.ID = std::atol(text);
    } else if (key == "@@NameRec") {
        f.Name = text;
    } else if (key.Left(2) != "@@") {
        auto it = std::find_if(f.ExtParams.begin(), f.ExtParams.end(),
                               [&](const sExtParam& p) { return p.ParamID == key; });
        if (it != f.ExtParams.end()) {
            // An emptied cell removes its condition altogether. Left in place with an empty value,
            // it would still drop the records that lack this parameter.
            if (text.IsEmpty())
                f.ExtParams.erase(it);
            else
                it->Value = text;
        } else if (!text.IsEmpty()) {
            sExtParam p;
            p.ParamID = key;
            p.Value = text;
            f.ExtParams.push_back(p);
        }
    }
    CWaitCursor wait;
    Filter();
    Redraw();
    m_owner->UpdateControls();
}

// The buttons follow the current cell: moving onto the search row disables OK, edit and delete,
// because CurrentRecord then answers false. The window test covers cell moves made while the
// dialog has no window.
void CClientsWnd::OnMovedCurrentCell(ROWCOL row, ROWCOL col) {
    CBaseGridWnd::OnMovedCurrentCell(row, col);
    if (m_owner && m_owner->GetSafeHwnd()) m_owner->UpdateControls();
}

void CClientsWnd::OnEndEdit(ROWCOL row, ROWCOL col) {
    if (row != kFilterRow || !m_pActiveControl) return;
    CString text;
    m_pActiveControl->GetValue(text);
    SetFilterText(static_cast<int>(col), text);
}

// Insert, Delete and F4 call the dialog's handlers directly. These ask ButtonUsable themselves, so
// a hidden button shuts its key as well.
void CClientsWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_TAB:
        m_owner->PostMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    case VK_INSERT:
        m_owner->OnCreate();
        return;
    case VK_DELETE:
        m_owner->OnDelete();
        return;
    case VK_F4:
        m_owner->OnEdit();
        return;
    case VK_RETURN: {
        // On a record's row Enter chooses it, as a double click does.
        ROWCOL row = 0, col = 0;
        if (GetCurrentCell(row, col) && row >= kFirstRecordRow) {
            m_owner->PostMessage(WM_COMMAND, IDOK, 0);
            return;
        }
        // On the search row Enter goes on to the grid's own handling.
        break;
    }
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

// ---------------------------------------------------------------- the dialog

BEGIN_MESSAGE_MAP(CClientSelectDialog, CDialog)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_REGISTERED_MESSAGE(g_listLoaded, OnStopExec)
ON_REGISTERED_MESSAGE(g_fileDone, OnStopExec)
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMsg)
ON_UPDATE_COMMAND_UI(IDOK, OnUpdateRecordCommand)
ON_UPDATE_COMMAND_UI(IDC_CLIENTS_EDIT, OnUpdateRecordCommand)
ON_UPDATE_COMMAND_UI(IDC_CLIENTS_DELETE, OnUpdateRecordCommand)
ON_UPDATE_COMMAND_UI(ID_LIST_ADD, OnUpdateRecordCommand)
ON_UPDATE_COMMAND_UI(ID_LIST_EDIT, OnUpdateRecordCommand)
ON_UPDATE_COMMAND_UI(ID_LIST_DELETE, OnUpdateRecordCommand)
ON_UPDATE_COMMAND_UI(ID_LIST_IMPORT, OnUpdateRecordCommand)
ON_UPDATE_COMMAND_UI(IDC_CLIENTS_EXPORT, OnUpdateExport)
ON_UPDATE_COMMAND_UI(ID_LIST_EXPORT, OnUpdateExport)
END_MESSAGE_MAP()

CClientSelectDialog::CClientSelectDialog(sFirm* out, long dictType, const char* caption, CWnd* parent,
                                         const char* settings, const char* filter,
                                         std::vector<sFirm>* selected)
    : CDialog(IDD_USERDICT_SELECT, parent), m_dictType(dictType), m_initialFilter(filter ? filter : ""),
      m_out(out), m_caption(caption ? caption : ""), m_settings(settings ? settings : ""),
      m_selected(selected), m_grid(this) {
    m_firmLoader.LoadClass("CDtConstFirm", "Pardoval.dll");
    m_paramLoader.LoadClass("CDtExtParam", "Wolvane.dll");
    // The events are the busy marks of load, export and import, signalled while the worker runs.
    // Manual reset lets Busy ask repeatedly without clearing them; the worker that sets one also
    // resets it.
    m_loading = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_exporting = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_importing = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // The name becomes part of both profile sections, the grid's layout and the window's size, so
    // it has to be known before OnInitDialog reads them.
    m_settings.GetNeedField("NameUserDict", m_dictName);
}

CClientSelectDialog::~CClientSelectDialog() {
    ::CloseHandle(m_loading);
    ::CloseHandle(m_exporting);
    ::CloseHandle(m_importing);
}

// m_listPending covers the time between the start of the thread and the moment it sets m_loading,
// when the event alone would say that nothing runs.
bool CClientSelectDialog::Loading() const {
    return m_listPending || Busy(m_loading);
}

CString CClientSelectDialog::PlacementSection() const {
    CString section = "DialogParameters\\CClientSelectDialog";
    if (!m_dictName.IsEmpty()) section += "\\" + m_dictName;
    return section;
}

// The order of the steps counts. The settings decide buttons, accounts and columns; the columns
// must be complete before the grid is set up, and the grid before the window is fitted to it.
// Loading starts after these, so the worker finds m_accountFilter filled.
BOOL CClientSelectDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_caption);
    CString buttons;
    if (m_settings.GetOptField("BUTTONS", buttons) == 0) {
        CTextExchange b(buttons);
        const std::pair<const char*, UINT> names[] = {{"BUTTON_ADD", IDC_CLIENTS_ADD},
                                                      {"BUTTON_EDIT", IDC_CLIENTS_EDIT},
                                                      {"BUTTON_DEL", IDC_CLIENTS_DELETE},
                                                      {"BUTTON_EXPORT", IDC_CLIENTS_EXPORT},
                                                      {"BUTTON_IMPORT", IDC_CLIENTS_IMPORT}};
        for (const auto& n : names) {
            CString value;
            // Hiding does more than clear the screen: ButtonUsable answers false for a hidden
            // button, which also shuts the keys and menu commands that ask it.
            if (b.GetNeedField(n.first, value) == 0 && value == "Disable")
                if (CWnd* w = GetDlgItem(n.second)) w->ShowWindow(SW_HIDE);
        }
    }
    CString accs;
    if (m_settings.GetOptField("ACCS", accs) == 0) {
        CTextExchange a(accs);
        // Reads Acc1, Acc2 and so on up to the first one missing, so a gap ends the list: with
        // Acc1 and Acc3 given, just Acc1 is taken.
        for (int i = 1;; ++i) {
            long number = 0;
            CString name;
            name.Format("Acc%d", i);
            if (a.GetNeedField(name, number) != 0) break;
            m_accountFilter.push_back(number);
        }
    }
    if (auto* params = m_paramLoader.Get<CIDtStdExtParam>()) params->GetSetupList1(m_definitions, m_dictType);
    std::vector<sDictColumn> built;
    built.push_back({sGridColDesc(0, 1, "@@ID", "Код записи", 1, 0, 0, "", 0), nullptr});
    built.push_back({sGridColDesc(0, 2, "@@NameRec", "Наименование записи", 0, 0, 0, "", 0), nullptr});
    for (size_t i = 0; i < m_definitions.size(); ++i) {
        const sExtParam& d = m_definitions[i];
        // The result is an index into kColumnClasses: ParamType 3 becomes 1, 4 stays 4, 6 becomes
        // 2 and the rest become 0. Column numbers go on from 3, after the code and the name, so
        // the third parameter is column 5; the profile stores the order by these numbers.
        const int type = d.ParamType == 3 ? 1 : d.ParamType == 4 ? 4 : d.ParamType == 6 ? 2 : 0;
        const int flag =
            (d.ParamType == 2 || d.ParamType == 3 || d.ParamType == 5 || d.ParamType == 7) ? 1 : 0;
        built.push_back({sGridColDesc(type, static_cast<int>(3 + i), d.ParamID, d.ParamName, flag, 0, 0,
                                      type == 2 && d.ParamID == "Val" ? "3" : "", d.ParamTypeExt),
                         nullptr});
    }
    CString show;
    CString block;
    if (m_settings.GetOptField("COLLUMNS", block) == 0)
        CTextExchange(block).GetNeedField("ShowCollumn", show);
    // The setting both chooses the columns and puts them in order. A piece has to match the field
    // name exactly, blanks included, and "@@ID" and "@@NameRec" too are shown only if listed. Each
    // match leaves built, so a repeated name gives one column.
    if (!show.IsEmpty()) {
        std::string pieces = show.str();
        size_t pos = 0;
        while (pos <= pieces.size()) {
            size_t comma = pieces.find(',', pos);
            std::string piece =
                pieces.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
            for (auto it = built.begin(); it != built.end(); ++it)
                if (it->desc.m_strField.str() == piece) {
                    m_columns.push_back(*it);
                    built.erase(it);
                    break;
                }
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
    } else {
        m_columns = built;
    }
    for (auto& c : m_columns) {
        c.type = std::make_shared<CClassLoader>();
        // A type out of range falls back to index 0. If the class cannot be loaded the column
        // stays listed without an object, and GetString, Sort and Filter each have a branch for
        // that.
        const int index = c.desc.m_nType >= 0 && c.desc.m_nType < 7 ? c.desc.m_nType : 0;
        if (c.type->LoadClass(kColumnClasses[index], "Tevrand.dll") == 1 && c.Column())
            c.Column()->Init(c.desc, MainConnection);
    }
    m_grid.Initialize(this);
    CRect rect;
    GetWindowRect(&rect);
    // The first time as wide as the columns' titles need, within the screen.
    const int fitted = quintarel::FittingWindowWidth(*this, m_grid, 0, 0);
    const int width = static_cast<int>(orn::profile::GetInt(PlacementSection(), "XSize", fitted));
    const int height = static_cast<int>(orn::profile::GetInt(PlacementSection(), "YSize", rect.Height()));
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    if (!Busy(m_loading)) {
        m_listPending = true;
        StdThreadProgress(this, &CClientSelectDialog::LoadList, this, g_listLoaded);
    }
    UpdateControls();
    return TRUE;
}

// Runs in the worker thread and puts its rows into m_imported; m_all is left to OnStopExec.
// m_leftOut counts the accounts turned away, so that ShowWhyEmpty can tell a list emptied by the
// account filter from a dictionary without records.
UINT CClientSelectDialog::LoadList(LPVOID param) {
    auto* pair = static_cast<sThreadProgressPair*>(param);
    auto* dlg = static_cast<CClientSelectDialog*>(pair->pParam);
    CThreadProgress* progress = pair->pProgress;
    if (Busy(dlg->m_loading)) return 0;
    ::SetEvent(dlg->m_loading);
    progress->SetRange(0, 1);
    progress->SetInfoText("загрузка списка справочника. Ждите...");
    progress->SetPos(0);
    // The worker reads on a connection of its own.
    MarvoSql sql;
    sql.CreateConnect(nullptr, nullptr, nullptr, nullptr);
    CDtConstFirm firms;
    firms.SetConnect(&sql);
    std::vector<sFirm> records;
    firms.GetList(records, dlg->m_dictType, 1);
    dlg->m_leftOut = 0;
    for (const auto& r : records) {
        // The first four characters of "Acc" are read as a number: "26201234" gives 2620, kept if
        // m_accountFilter lists it. A record without "Acc" counts as -1. Other dictionary types,
        // or an empty filter, let the records through.
        if (dlg->m_dictType == 1 && !dlg->m_accountFilter.empty()) {
            const sExtParam* acc = const_cast<sFirm&>(r).GetExtParamByID("Acc");
            const long balance = acc ? std::strtol(acc->Value.Left(4), nullptr, 10) : -1;
            if (std::find(dlg->m_accountFilter.begin(), dlg->m_accountFilter.end(), balance) ==
                dlg->m_accountFilter.end()) {
                ++dlg->m_leftOut;
                continue;
            }
        }
        dlg->m_imported.push_back(std::make_unique<sGridFirmRec>(r));
    }
    sql.ShutConnection();
    // Not busy any more before the end is reported: the end message may
    // arrive before this thread runs again.
    ::ResetEvent(dlg->m_loading);
    Finish(progress);
    return 0;
}

// The common end of the three workers; an export adds no rows of its own. Moving the unique
// pointers leaves the records at their addresses, so pointers to them stay valid when m_all grows.
LRESULT CClientSelectDialog::OnStopExec(WPARAM, LPARAM) {
    if (!Busy(m_loading)) m_listPending = false;
    // The rows a worker gathered join the list on this thread.
    for (auto& row : m_imported)
        m_all.push_back(std::move(row));
    m_imported.clear();
    m_grid.Filter();
    FitToRecords();
    // On the search row no record is current, so UpdateControls below disables OK, edit and delete
    // until the user goes to a record.
    if (!m_shown.empty()) m_grid.SetCurrentCell(kFilterRow, 1);
    if (!Loading()) ShowWhyEmpty();
    // The end of one worker does not give the dialog back while another runs.
    if (Busy(m_loading) || Busy(m_exporting) || Busy(m_importing)) return 0;
    EnableWindow(TRUE);
    UpdateControls();
    m_grid.Redraw();
    return 0;
}

void CClientSelectDialog::ShowWhyEmpty() {
    CWnd* note = GetDlgItem(IDC_CLIENTS_NOTE);
    if (!note || !m_grid.GetSafeHwnd()) return;
    CString why;
    // Records were read but none passed the account filter, so the note names the balance accounts
    // wanted, in the form "2620, 2625".
    if (m_all.empty() && m_leftOut > 0) {
        CString accounts;
        for (long a : m_accountFilter) {
            CString one;
            one.Format(accounts.IsEmpty() ? "%ld" : ", %ld", a);
            accounts += one;
        }
        why.Format("Ни один из счетов справочника (%d) не подходит: здесь берется счет на балансовом "
                   "счете %s.",
                   m_leftOut, static_cast<const char*>(accounts));
    } else if (m_all.empty()) {
        why = "В справочнике нет записей.";
        if (ButtonUsable(IDC_CLIENTS_ADD)) why += " Добавьте запись кнопкой \"Создать\".";
    }
    const bool shown = note->IsWindowVisible() != FALSE;
    // True when the note is already as visible as it should be: no reason and hidden, or a reason
    // and shown. Then the text alone is set. Without this test a repeated call would shorten or
    // lengthen the grid once more.
    if (why.IsEmpty() == !shown) {
        note->SetWindowText(why);
        return;
    }
    // The note takes the grid's lower edge while it is shown.
    CRect n, g;
    note->GetWindowRect(&n);
    m_grid.GetWindowRect(&g);
    // A note 30 pixels high takes 34 from the grid when it appears, and the same 34 go back when
    // it is hidden.
    const int taken = why.IsEmpty() ? -(n.Height() + 4) : n.Height() + 4;
    m_grid.SetWindowPos(nullptr, 0, 0, g.Width(), g.Height() - taken, SWP_NOMOVE | SWP_NOZORDER);
    note->SetWindowText(why);
    note->ShowWindow(why.IsEmpty() ? SW_HIDE : SW_SHOW);
}

// A button hidden by the settings and one disabled for want of a record both count as not usable.
// Handlers reached by key need this test, since a key does not pass through the button.
bool CClientSelectDialog::ButtonUsable(UINT id) {
    CWnd* w = GetDlgItem(id);
    return w && w->IsWindowVisible() && w->IsWindowEnabled();
}

// Export looks at m_all rather than at the rows shown, because the dictionary export writes the
// whole list whatever the filter.
void CClientSelectDialog::UpdateControls() {
    int index = 0;
    const bool record = m_grid.GetSafeHwnd() && m_grid.CurrentRecord(index);
    for (UINT id : {IDOK, IDC_CLIENTS_EDIT, IDC_CLIENTS_DELETE})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(record);
    if (CWnd* w = GetDlgItem(IDC_CLIENTS_EXPORT)) w->EnableWindow(!m_all.empty());
}

// A menu command needs a current record and a usable button of the same purpose. For IDOK and the
// buttons' own ids button stays 0, and the record decides alone.
void CClientSelectDialog::OnUpdateRecordCommand(CCmdUI* ui) {
    int index = 0;
    const bool record = m_grid.CurrentRecord(index);
    UINT button = 0;
    switch (ui->m_nID) {
    case ID_LIST_ADD:
        button = IDC_CLIENTS_ADD;
        break;
    case ID_LIST_EDIT:
        button = IDC_CLIENTS_EDIT;
        break;
    case ID_LIST_DELETE:
        button = IDC_CLIENTS_DELETE;
        break;
    case ID_LIST_IMPORT:
        button = IDC_CLIENTS_IMPORT;
        break;
    }
    ui->Enable(record && (button == 0 || ButtonUsable(button)));
}

void CClientSelectDialog::OnUpdateExport(CCmdUI* ui) {
    CWnd* w = GetDlgItem(IDC_CLIENTS_EXPORT);
    ui->Enable(!m_all.empty() && w && w->IsWindowVisible());
}

// MFC runs the update handlers for the menus of frame windows, not for those of a dialog, so the
// popup is brought up to date by hand before it opens.
LRESULT CClientSelectDialog::OnInitMenuPopupMsg(WPARAM wParam, LPARAM) {
    UpdatePopupMenu(this, reinterpret_cast<HMENU>(wParam));
    return 0;
}

BOOL CClientSelectDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_CLIENTS_ADD:
    case ID_LIST_ADD:
        OnCreate();
        return TRUE;
    case IDC_CLIENTS_EDIT:
    case ID_LIST_EDIT:
        OnEdit();
        return TRUE;
    case IDC_CLIENTS_DELETE:
    case ID_LIST_DELETE:
        OnDelete();
        return TRUE;
    case IDC_CLIENTS_EXPORT:
    case ID_LIST_EXPORT:
        OnExportCommand();
        return TRUE;
    case IDC_CLIENTS_IMPORT:
    case ID_LIST_IMPORT:
        OnImport();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// A window too narrow for the first records' texts (an account) grows as far
// as the work area allows, never shrinks, also where it kept the widths it had
// (a record read since may be longer); where it is still too narrow, the
// titles take two lines. Then each column is as wide as its title and those
// texts, within it.
void CClientSelectDialog::FitToRecords() {
    // Measuring stops about fifty records down, which bounds the work on a long list; wider texts
    // further down do not count.
    const ROWCOL rows = kFirstRecordRow + 50;
    CRect window;
    GetWindowRect(&window);
    const int wider = quintarel::FittingWindowWidth(*this, m_grid, 0, rows);
    if (wider > window.Width()) {
        RECT area{};
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
        // Within the work area: a window that would pass its right edge moves left.
        const int left = std::max<int>(area.left, std::min<int>(window.left, area.right - wider));
        // In a work area from 0 to 1920, a window at 1500 that needs 700 goes to 1220, so its
        // right edge meets 1920. If it needs more than the area holds, the left edge stays at the
        // area's own.
        SetWindowPos(nullptr, left, window.top, wider, window.Height(), SWP_NOZORDER);
    }
    // Once the titles wrap they stay so: later calls skip this step and just fit the height of the
    // title row again.
    if (!m_grid.m_wrapTitles && quintarel::FittingWidth(m_grid, 0, rows) > m_grid.GetGridRect().Width()) {
        m_grid.m_wrapTitles = true;
        quintarel::FitTitleRowToLines(m_grid, 0, 2);
    }
    quintarel::FitColumnsToWindow(m_grid, 0, rows);
    if (m_grid.m_wrapTitles) quintarel::FitTitleRowToTitles(m_grid, 0);
}

// A record joins m_all when the form answers 1. The search row keeps its conditions, so a new
// record that does not meet them is not listed.
void CClientSelectDialog::OnCreate() {
    if (!ButtonUsable(IDC_CLIENTS_ADD)) return;
    CClassLoader forms;
    if (forms.LoadClass("CStdFirmForms", "Pardoval.dll") == 1)
        if (auto* f = forms.Get<CIStdFirmForms>()) {
            sFirm record;
            record.DictType = m_dictType;
            long result = 0;
            if (f->NewFirm(&record, &result, this) == 1)
                m_all.push_back(std::make_unique<sGridFirmRec>(record));
        }
    m_grid.Filter();
    FitToRecords();
    ShowWhyEmpty();
    m_grid.Redraw();
    UpdateControls();
}

void CClientSelectDialog::OnEdit() {
    if (!ButtonUsable(IDC_CLIENTS_EDIT)) return;
    int index = 0;
    CClassLoader forms;
    if (forms.LoadClass("CStdFirmForms", "Pardoval.dll") == 1 && m_grid.CurrentRecord(index))
        if (auto* f = forms.Get<CIStdFirmForms>()) {
            long result = 0;
            // The form gets the address of the record that m_all owns, so what it changes there
            // needs no copying back. The Filter below may then drop the row from view if it no
            // longer fits.
            f->EditFirm(&m_shown[index]->record, &result, this);
        }
    m_grid.Filter();
    FitToRecords();
    m_grid.Redraw();
}

void CClientSelectDialog::OnDelete() {
    std::vector<int> indexes;
    if (!ButtonUsable(IDC_CLIENTS_DELETE) || !m_grid.SelectedRecords(indexes)) return;
    CString text;
    if (indexes.size() == 1)
        text.Format(LoadPardovalString(IDS_DELETE_RECORD),
                    static_cast<const char*>(m_shown[indexes[0]]->record.Name));
    else
        text.Format(LoadPardovalString(IDS_DELETE_RECORDS), static_cast<int>(indexes.size()));
    if (::MessageBox(GetSafeHwnd(), text, LoadPardovalString(IDS_DELETE_CAPTION),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    auto* firms = m_firmLoader.Get<CIDtFirm>();
    if (!firms) return;
    int removed = 0;
    for (int index : indexes) {
        // The indexes were taken before the first removal, so each is lowered by the rows already
        // gone: 2, 5 and 6 are removed at 2, 4 and 4. A refused deletion is not counted, which
        // keeps the later places right.
        const int at = index - removed;
        sGridFirmRec* row = m_shown[at];
        if (firms->Delete(&row->record) != 1) continue;
        m_shown.erase(m_shown.begin() + at);
        // The code is copied out because erasing from m_all destroys the record that row points
        // to. The pointer has left m_shown by then, so the grid does not reach the destroyed
        // record through it.
        const long id = row->record.ID;
        m_all.erase(
            std::remove_if(m_all.begin(), m_all.end(),
                           [&](const std::unique_ptr<sGridFirmRec>& r) { return r->record.ID == id; }),
            m_all.end());
        ++removed;
    }
    ShowWhyEmpty();
    UpdateControls();
    m_grid.Redraw();
}

// m_out gets the current record and m_selected the marked ones; the caller may leave out either by
// passing null.
void CClientSelectDialog::OnOK() {
    int index = 0;
    if (m_grid.CurrentRecord(index) && m_out) *m_out = m_shown[index]->record;
    if (m_selected) {
        std::vector<int> indexes;
        if (m_grid.SelectedRecords(indexes))
            for (int i : indexes)
                m_selected->push_back(m_shown[i]->record);
    }
    // The last three digits of the passport's ID choose the bank: 12345 asks for 345. At that bank
    // an account whose "Val" is not a positive number keeps the dialog open.
    if (m_out && m_dictType == 1 &&
        GetBankNoByCode(std::atol(GetPassport()->ID) % 1000) == kCurrencyCheckBank) {
        const sExtParam* val = m_out->GetExtParamByID("Val");
        if (val && std::atol(val->Value) <= 0) {
            ::MessageBox(
                GetSafeHwnd(),
                "Для выбранного счета не заполнено поле \"Валюта\".\r\nИзмените счет справочника, заполнив "
                "поле \"Валюта\".",
                "Предупреждение", MB_OK | MB_ICONWARNING);
            if (CWnd* edit = GetDlgItem(IDC_CLIENTS_EDIT)) edit->SetFocus();
            return;
        }
    }
    EndDialog(IDOK);
}

// The dialog takes no input while the worker runs; OnStopExec enables it again. The worker itself
// sets the busy event, which is why that is not done here.
void CClientSelectDialog::Start(UINT (*worker)(LPVOID), HANDLE busy, UINT message) {
    if (Busy(busy)) return;
    EnableWindow(FALSE);
    StdThreadProgress(this, worker, this, message);
}

// Kind 0 hands the whole dictionary to a worker that writes it as record blocks. Another kind
// writes from the grid on this thread, 2 as a spreadsheet and the rest as text.
void CClientSelectDialog::OnExportCommand() {
    long kind = 0;
    CExportKindDlg dlg(&kind, &m_grid);
    if (dlg.DoModal() != IDOK) return;
    if (kind == 0) {
        OnExport();
        return;
    }
    // The amount columns show the program's own formatting of stored amounts.
    std::vector<ROWCOL> amounts;
    // Column type 4 is the money class in kColumnClasses. Grid columns count from 1, hence i + 1.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].desc.m_nType == 4) amounts.push_back(static_cast<ROWCOL>(i + 1));
    ExportGridText(m_grid, kind == 2 ? GridTextKind::Spreadsheet : GridTextKind::Text, this, amounts);
}

void CClientSelectDialog::OnExport() {
    Start(&CClientSelectDialog::ExportToFile, m_exporting, g_fileDone);
}

void CClientSelectDialog::OnImport() {
    Start(&CClientSelectDialog::ImportFromFile, m_importing, g_fileDone);
}

// Runs in a worker thread and reads m_all there, while Start keeps the dialog disabled. It goes
// through m_all, not m_shown, so neither filter nor sort affects the file.
UINT CClientSelectDialog::ExportToFile(LPVOID param) {
    auto* pair = static_cast<sThreadProgressPair*>(param);
    auto* dlg = static_cast<CClientSelectDialog*>(pair->pParam);
    CThreadProgress* progress = pair->pProgress;
    CModuleResourceManage resources(PardovalInstance());
    if (Busy(dlg->m_exporting)) return 0;
    ::SetEvent(dlg->m_exporting);
    progress->SetRange(0, static_cast<long>(dlg->m_all.size()) - 1);
    progress->SetPos(0);
    progress->SetInfoText("экспорт справочника. Ждите...");
    CString path;
    if (ChooseDictionaryFile(false, progress->GetDialog(), path)) {
        std::string text;
        long count = 0;
        bool stopped = false;
        for (size_t i = 0; i < dlg->m_all.size(); ++i) {
            if (Busy(progress->GetStopEvent())) {
                stopped = true;
                break;
            }
            text += DictRecordBlock(dlg->m_all[i]->record);
            progress->SetPos(static_cast<long>(i));
            ++count;
        }
        HWND owner = progress->GetDialog()->GetSafeHwnd();
        if (stopped) {
            // Stopping writes an empty text, so no partial list is left that could pass for a full
            // export.
            WriteWholeFile(path, "");
        } else if (!WriteWholeFile(path, text)) {
            ::MessageBox(owner, LoadPardovalString(IDS_EXPORT_FAILED), "Экспорт в файл",
                         MB_OK | MB_ICONERROR);
        } else {
            CString done;
            done.Format(LoadPardovalString(IDS_EXPORT_DONE), static_cast<const char*>(path),
                        static_cast<int>(count));
            ::MessageBox(owner, done, "Экспорт в файл", MB_OK | MB_ICONINFORMATION);
        }
    }
    // Not busy any more before the end is reported: the end message may
    // arrive before this thread runs again.
    ::ResetEvent(dlg->m_exporting);
    Finish(progress);
    return 0;
}

UINT CClientSelectDialog::ImportFromFile(LPVOID param) {
    auto* pair = static_cast<sThreadProgressPair*>(param);
    auto* dlg = static_cast<CClientSelectDialog*>(pair->pParam);
    CThreadProgress* progress = pair->pProgress;
    CModuleResourceManage resources(PardovalInstance());
    if (Busy(dlg->m_importing)) return 0;
    ::SetEvent(dlg->m_importing);
    progress->SetRange(0, 1);
    progress->SetPos(0);
    progress->SetInfoText("импорт справочника. Ждите...");
    HWND owner = progress->GetDialog()->GetSafeHwnd();
    const CString caption = LoadPardovalString(IDS_IMPORT_CAPTION);
    auto failed = [&] {
        ::MessageBox(owner, LoadPardovalString(IDS_IMPORT_FAILED), caption, MB_OK | MB_ICONERROR);
    };
    // The work sits in a lambda called on the spot, so an early return from it still reaches
    // ResetEvent and Finish below. Returning from the thread function itself would leave the
    // import marked busy and the progress window open.
    [&] {
        CClassLoader paramLoader, firmLoader;
        if (paramLoader.LoadClass("CDtExtParam", "Wolvane.dll") != 1) {
            ::MessageBox(owner, paramLoader.GetErrorText(), caption, MB_OK | MB_ICONERROR);
            return failed();
        }
        if (firmLoader.LoadClass("CDtConstFirm", "Pardoval.dll") != 1) {
            ::MessageBox(owner, firmLoader.GetErrorText(), caption, MB_OK | MB_ICONERROR);
            return failed();
        }
        CString path;
        if (!ChooseDictionaryFile(true, progress->GetDialog(), path)) return;
        std::string text;
        if (!ReadWholeFile(path, text)) return failed();
        long recs = 0;
        for (size_t at = text.find("REC"); at != std::string::npos; at = text.find("REC", at + 3))
            ++recs;
        progress->SetRange(0, recs - 1);
        MarvoSql sql;
        sql.CreateConnect(nullptr, nullptr, nullptr, nullptr);
        auto* params = paramLoader.Get<CIDtStdExtParam>();
        auto* firms = firmLoader.Get<CIDtFirm>();
        params->SetConnect(nullptr, &sql);
        std::vector<sFirm> records;
        std::vector<sExtParam> cached;
        // The first callback refills cached at each call and hands out a reference to it, so a
        // list of definitions holds until the next type is asked for. The second lets the user's
        // stop end the reading.
        const bool read = ParseDictFile(
            text, records,
            [&](long type) -> const std::vector<sExtParam>& {
                params->GetSetupList1(cached, type);
                return cached;
            },
            [&] { return Busy(progress->GetStopEvent()); });
        // Nothing has been inserted yet, so leaving here, or by Cancel below, just shuts the
        // connection.
        if (!read) return sql.ShutConnection();
        bool others = false;
        for (const auto& r : records)
            others = others || r.DictType != dlg->m_dictType;
        if (others) {
            // Yes inserts the records of other dictionaries too, No drops them and Cancel gives up
            // the import. The default button is the second, No.
            const int answer = ::MessageBox(owner, LoadPardovalString(IDS_OTHER_DICTIONARIES), caption,
                                            MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
            if (answer == IDCANCEL) return sql.ShutConnection();
            if (answer == IDNO)
                records.erase(std::remove_if(records.begin(), records.end(),
                                             [&](const sFirm& r) { return r.DictType != dlg->m_dictType; }),
                              records.end());
        }
        long inserted = 0;
        {
            // One transaction holds the inserts, and the first refused one leaves before Commit.
            // The braces end the life of the transaction object before the connection it uses is
            // shut.
            CNamedTransaction trans(sql, "IMPORT_DICTIONARY");
            if (!trans.IsOpen()) return failed();
            firms->SetConnect(&sql);
            for (auto& r : records) {
                const long rc = firms->Insert(&r);
                if (rc != 1) return failed();
                ++inserted;
            }
            if (trans.Commit() != 1) return failed();
        }
        sql.ShutConnection();
        // Rows are handed over after the commit, so the list does not show records that were not
        // stored. Those of another dictionary type are stored but do not belong in this list.
        for (const auto& r : records)
            if (r.DictType == dlg->m_dictType) dlg->m_imported.push_back(std::make_unique<sGridFirmRec>(r));
        CString msg;
        if (inserted > 0)
            msg.Format(LoadPardovalString(IDS_IMPORT_DONE), static_cast<const char*>(path),
                       static_cast<int>(inserted));
        else
            msg.Format(LoadPardovalString(IDS_IMPORT_NOTHING), static_cast<const char*>(path));
        ::MessageBox(owner, msg, caption, MB_OK | MB_ICONINFORMATION);
    }();
    // Not busy any more before the end is reported: the end message may
    // arrive before this thread runs again.
    ::ResetEvent(dlg->m_importing);
    Finish(progress);
    return 0;
}

// The buttons keep their distance from the right edge and the grid takes up the change: a window
// 50 wider moves the buttons 50 to the right and widens the grid by 50. While no earlier size is
// known there is nothing to compare with, and the size is just noted.
void CClientSelectDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_lastWidth != 0 && m_grid.GetSafeHwnd()) {
        const int dx = cx - m_lastWidth, dy = cy - m_lastHeight;
        for (UINT id : {IDOK, IDCANCEL, IDC_CLIENTS_ADD, IDC_CLIENTS_EDIT, IDC_CLIENTS_DELETE,
                        IDC_CLIENTS_EXPORT, IDC_CLIENTS_IMPORT})
            if (CWnd* w = GetDlgItem(id)) {
                CRect r;
                w->GetWindowRect(&r);
                ScreenToClient(&r);
                w->SetWindowPos(nullptr, r.left + dx, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
        CRect g;
        m_grid.GetWindowRect(&g);
        m_grid.SetWindowPos(nullptr, 0, 0, g.Width() + dx, g.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
        if (CWnd* note = GetDlgItem(IDC_CLIENTS_NOTE)) {
            CRect r;
            note->GetWindowRect(&r);
            ScreenToClient(&r);
            note->SetWindowPos(nullptr, r.left, r.top + dy, r.Width() + dx, r.Height(), SWP_NOZORDER);
        }
    }
    m_lastWidth = cx;
    m_lastHeight = cy;
    CRect outer;
    GetWindowRect(&outer);
    // The outer size is kept, not cx and cy, because OnInitDialog gives the stored numbers to
    // SetWindowPos, which counts the frame in.
    m_width = outer.Width();
    m_height = outer.Height();
}

void CClientSelectDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    SetMinTrackSize(reinterpret_cast<LPARAM>(info), 400, 300);
}

void CClientSelectDialog::OnDestroy() {
    // If no size was noted, the stored one is left as it is.
    if (m_width > 0) {
        orn::profile::WriteInt(PlacementSection(), "XSize", m_width);
        orn::profile::WriteInt(PlacementSection(), "YSize", m_height);
    }
    CDialog::OnDestroy();
}

// Builds the dialog and its context menu in code and adds them to the table. Positions are in
// dialog units. The note covers the foot of the grid, as both end at 215 (197 + 18 and 5 + 210),
// which is why ShowWhyEmpty shortens the grid before showing it.
void AppendUserDictResources(orn::res::Table& t) {
    constexpr DWORD kPush = WS_TABSTOP | BS_PUSHBUTTON;
    orn::res::DialogTemplate dlg{IDD_USERDICT_SELECT,
                                 "",
                                 DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                 "MS Sans Serif",
                                 8,
                                 0,
                                 0,
                                 400,
                                 220};
    dlg.items = {
        {IDC_CLIENTS_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 5, 320, 210},
        // Shown, under a shorter grid, only when the list is empty.
        {IDC_CLIENTS_NOTE, "Static", "", 0, 5, 197, 320, 18, 0, true},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 333, 5, 60, 14},
        {IDCANCEL, "Button", "Отмена", kPush, 333, 22, 60, 14},
        {IDC_CLIENTS_ADD, "Button", "Создать", kPush, 333, 50, 60, 14},
        {IDC_CLIENTS_EDIT, "Button", "Изменить", kPush, 333, 67, 60, 14},
        {IDC_CLIENTS_DELETE, "Button", "Удалить", kPush, 333, 84, 60, 14},
        {IDC_CLIENTS_EXPORT, "Button", "Экспорт...", kPush, 333, 140, 60, 14},
        {IDC_CLIENTS_IMPORT, "Button", "Импорт...", kPush, 333, 157, 60, 14},
    };
    t.dialogs.push_back(dlg);
    orn::res::MenuTemplate menu;
    menu.id = IDR_CLIENTS_MENU;
    // The key names after the tab are text for the eye; the keys themselves are handled in
    // CClientsWnd::OnKeyDown, so a change has to be made in both places.
    menu.items = {{0,
                   "Постоянные клиенты",
                   MF_POPUP,
                   {{ID_LIST_ADD, "Добавить\tIns", MF_STRING, {}},
                    {ID_LIST_EDIT, "Изменить\tF4", MF_STRING, {}},
                    {ID_LIST_DELETE, "Удалить\tDel", MF_STRING, {}},
                    {0, "", MF_SEPARATOR, {}},
                    {ID_LIST_EXPORT, "Экспорт...", MF_STRING, {}},
                    {ID_LIST_IMPORT, "Импорт...", MF_STRING, {}}}}};
    t.menus.push_back(menu);
}
