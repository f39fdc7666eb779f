/*
 * Reads the stored colours and the state names, shows them as a grouped grid, and writes back what
 * the user picks there. The document's constructor renames the stored codes, then the view's
 * Refresh raises m_Busy and starts Load on the worker, which leaves its rows in m_Pending and
 * posts a message to the view. OnLoaded takes the rows on the window's thread and only then lowers
 * m_Busy, which until that moment keeps the grid blank and its commands off. A change goes to the
 * dictionary first, and both the grid and the journal then read it back. The last functions serve
 * the journal's signature column.
 */
#include "textcolors.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analyticchoice.h"
#include "childframe.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "pluginlib/storedsigns.h"
#include "platform/marvosql/marvosql.h"
#include "querydoc.h"
#include "querymngimpl.h"
#include "queryview.h"
#include "toolresource.h"

IMPLEMENT_DYNCREATE(CTextColorSettingsDoc, CDocument)
IMPLEMENT_DYNCREATE(CTextColorSettingsView, CBaseGridView)

namespace {

// The view's own message: the loader's rows are ready.
constexpr UINT WM_TC_LOADED = WM_USER + 0x2A1;

constexpr COLORREF kColorHeader = RGB(255, 255, 0);

// Compares instead of subtracting, so two longs far apart cannot overflow into the wrong sign.
int ColorSign(long a, long b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// The window's order: the user's colours, then the defaults, each group under
// its title and by state; then the keys of the title clicks.
int ColorWindowCompare(const sColorRow& a, const sColorRow& b, const std::vector<long>& keys) {
    // The first key that tells the rows apart decides, and later keys only break ties. A key
    // without a branch here, such as column 2 or 3, leaves the rows equal.
    for (long key : keys) {
        int c = 0;
        if (key == 100)
            c = -ColorSign(a.UserSet, b.UserSet);
        else if (key == 101)
            c = -ColorSign(a.Header, b.Header);
        else if (key == 1)
            c = ColorSign(a.State, b.State);
        if (c != 0) return c;
    }
    return 0;
}

// Takes the digits three at a time: "090118226" gives 90, 118 and 226. A string that ends early
// leaves the remaining parts 0, so "090" is RGB(90, 0, 0).
COLORREF ColorFromMeasure(const char* measure) {
    int part[3] = {0, 0, 0};
    const size_t length = std::strlen(measure);
    for (int i = 0; i < 3; ++i) {
        if (length <= static_cast<size_t>(i * 3)) break;
        char piece[4] = {};
        // Copies no more than what is left of the string; the fourth byte of piece stays zero and
        // ends it for atoi.
        std::memcpy(piece, measure + i * 3, std::min<size_t>(3, length - i * 3));
        // Keeps the part within a byte: "300" becomes 44.
        part[i] = std::atoi(piece) & 0xFF;
    }
    return RGB(part[0], part[1], part[2]);
}

} // namespace

// The key numbers mean something else here than in ColorWindowCompare: 100 is the state here and
// the user-set group there. The window's own sorts go through ColorWindowCompare, so a change here
// does not reorder the grid.
int sColorRow::Compare(const sColorRow& other, const std::vector<long>& keys) const {
    for (long key : keys) {
        int c = 0;
        if (key == 1) {
            c = ColorSign(Colour, other.Colour);
            if (c == 0) c = -ColorSign(State, other.State);
        } else if (key == 100) {
            c = -ColorSign(State, other.State);
        } else if (key == 101) {
            c = -ColorSign(UserSet, other.UserSet);
        }
        if (c != 0) return c;
    }
    return 0;
}

COLORREF DefaultStateColor(long state) {
    switch (state) {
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
    case 47:
        return RGB(0, 127, 64);
    case 6:
    case 19:
    case 25:
    case 26:
    case 31:
    case 35:
    case 37:
    case 41:
    case 42:
        return RGB(128, 128, 64);
    case 13:
    case 18:
    case 50:
        return RGB(90, 90, 90);
    case 17:
        return RGB(0, 0, 127);
    case 23:
    case 38:
    case 39:
        return RGB(125, 0, 125);
    case 30:
        return RGB(90, 118, 226);
    // A state without a case of its own is drawn black.
    default:
        return RGB(0, 0, 0);
    }
}

// Closed codes are passed over, which is how SetDefault takes a colour away without removing its
// code. The 0 returned for no match is also the value of a stored black, so the result alone does
// not tell the two apart.
COLORREF StateColorFromCodes(const std::vector<sChoiceAnalytic>& codes, long state) {
    COLORREF colour = 0;
    for (const auto& c : codes)
        if (c.IsOpen == 1 && c.AnalyticCode == state && c.Measure[0]) colour = ColorFromMeasure(c.Measure);
    return colour;
}

// The zero padding matters, because ColorFromMeasure cuts at fixed places: RGB(90, 118, 226)
// written as "90118226" would be read back as 133, 182 and 26.
CString ColorToMeasure(COLORREF colour) {
    CString text;
    text.Format("%03d%03d%03d", static_cast<int>(GetRValue(colour)), static_cast<int>(GetGValue(colour)),
                static_cast<int>(GetBValue(colour)));
    return text;
}

// ---------------------------------------------------------------- the document

CTextColorSettingsDoc::CTextColorSettingsDoc() {
    // A document made this way has neither frame nor journal, so the code that uses those pointers
    // tests them first.
    UpdateColorNames();
}

CTextColorSettingsDoc::CTextColorSettingsDoc(CQueryChildFrame* frame, CQueryDocument* journal)
    : m_pFrame(frame), m_pJournal(journal) {
    UpdateColorNames();
}

CTextColorSettingsDoc::~CTextColorSettingsDoc() {
    // Whatever closed the window, the worker reads into this document: it ends first.
    m_Worker.Stop();
}

// The flag stays up until OnLoaded has taken the rows, so closing is refused for that last step
// too, not just while the worker reads.
BOOL CTextColorSettingsDoc::CanCloseFrame(CFrameWnd* frame) {
    if (IsBusy()) {
        ::MessageBox(frame ? frame->GetSafeHwnd() : nullptr,
                     "Не могу закрыть окно, пока выполняется запрос к базе данных !", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return CDocument::CanCloseFrame(frame);
}

// Runs in the constructors, before the view's first Refresh, so the first load already reads the
// new names. A code whose state has no name in type 550 keeps the text it had.
void CTextColorSettingsDoc::UpdateColorNames() {
    std::vector<sChoiceAnalytic> codes;
    std::vector<sAnalytic> names;
    LoadChoiceAnalytics(codes, 470, MainConnection, 1);
    LoadAnalyticNames(names, 550, MainConnection, 1);
    for (auto& code : codes)
        for (const auto& name : names)
            if (name.AnalyticCode == code.AnalyticCode) {
                std::snprintf(code.AnalyticName, sizeof code.AnalyticName, "%ld - %s",
                              static_cast<long>(name.AnalyticCode), name.Name);
                code.Change(0, MainConnection);
            }
}

long CTextColorSettingsDoc::Load() {
    std::vector<std::unique_ptr<sColorRow>> rows;
    // The worker reads through a connection of its own, as MainConnection is in use on the
    // window's thread.
    MarvoSql own;
    own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
    std::vector<sChoiceAnalytic> codes;
    std::vector<sAnalytic> names;
    LoadChoiceAnalytics(codes, 470, &own, 1);
    LoadAnalyticNames(names, 550, &own, 1);
    own.ShutConnection();
    for (const auto& c : codes) {
        auto row = std::make_unique<sColorRow>();
        row->UserSet = 1;
        std::snprintf(row->Name, sizeof row->Name, "%s", c.AnalyticName);
        row->State = c.AnalyticCode;
        row->Colour = static_cast<long>(ColorFromMeasure(c.Measure));
        rows.push_back(std::move(row));
    }
    // States with no stored code make up the default group; their UserSet stays 0 from the row's
    // initial value.
    for (const auto& n : names) {
        const bool set = std::any_of(codes.begin(), codes.end(), [&](const sChoiceAnalytic& c) {
            return c.AnalyticCode == n.AnalyticCode;
        });
        if (set) continue;
        auto row = std::make_unique<sColorRow>();
        std::snprintf(row->Name, sizeof row->Name, "%ld - %s", static_cast<long>(n.AnalyticCode), n.Name);
        row->State = n.AnalyticCode;
        // Not the colour shown: for a row with UserSet 0 the view asks DefaultStateColor.
        row->Colour = 0;
        rows.push_back(std::move(row));
    }
    // Decides which titles are needed, so that a group without rows gets none.
    const bool anySet = std::any_of(rows.begin(), rows.end(), [](const auto& r) { return r->UserSet == 1; });
    const bool anyDefault =
        std::any_of(rows.begin(), rows.end(), [](const auto& r) { return r->UserSet == 0; });
    // A title is an ordinary row that carries its group's UserSet. It is appended at the end, and
    // the sort in TakeLoaded brings it to the top of its group.
    auto header = [&](const char* text, long userSet) {
        auto row = std::make_unique<sColorRow>();
        row->UserSet = userSet;
        row->Header = 1;
        row->State = -1;
        row->Colour = 0;
        std::snprintf(row->Name, sizeof row->Name, "%s", text);
        rows.push_back(std::move(row));
    };
    if (anySet) header("Цвет текста установленный пользователем", 1);
    if (anyDefault) header("Цвет текста по умолчанию", 0);
    // The finished list is handed over in one move, so the window's thread cannot meet a
    // half-built one.
    std::lock_guard lock(m_PendingMutex);
    m_Pending = std::move(rows);
    return 0;
}

// The second function only posts: once the message is accepted, m_Busy stays 1 until OnLoaded
// clears it. With no window to post to, OnLoaded would not run, so the flag is lowered here
// instead.
bool CTextColorSettingsDoc::StartLoad(HWND view) {
    return m_Worker.Start(
        [this] {
            try {
                Load();
            } catch (...) {
                // The rows read so far are shown.
            }
        },
        [this, view] {
            // The rows become the window's on its own thread.
            if (!(view && ::IsWindow(view) && ::PostMessage(view, WM_TC_LOADED, 0, 0))) m_Busy = 0;
        });
}

void CTextColorSettingsDoc::TakeLoaded() {
    {
        std::lock_guard lock(m_PendingMutex);
        // This frees the previous rows, and m_Rows points at freed memory until it is refilled
        // below. Nothing may read through it in between; m_Busy is still up, which keeps GetString
        // and CurrentRow away.
        m_AllRows = std::move(m_Pending);
        // A vector that was moved from has no promised content, so it is emptied explicitly.
        m_Pending.clear();
    }
    // User-set rows first, the title first within each group, then states ascending: title, 3, 16,
    // then the other title, 1, 4.
    m_Keys = {100, 101, 1};
    std::stable_sort(m_AllRows.begin(), m_AllRows.end(),
                     [this](const auto& a, const auto& b) { return ColorWindowCompare(*a, *b, m_Keys) < 0; });
    m_Rows.clear();
    for (auto& r : m_AllRows)
        m_Rows.push_back(r.get());
}

// Reorders only the pointers; m_AllRows keeps its order and goes on owning the rows.
void CTextColorSettingsDoc::SortShown() {
    std::sort(m_Rows.begin(), m_Rows.end(), [this](const sColorRow* a, const sColorRow* b) {
        return ColorWindowCompare(*a, *b, m_Keys) < 0;
    });
}

long CTextColorSettingsDoc::SaveColor(const sColorRow& row) {
    sChoiceAnalytic code = GetChoiceAnalytic(470, row.State, 0, MainConnection);
    const CString measure = ColorToMeasure(static_cast<COLORREF>(row.Colour));
    // An empty name is taken to mean that the state has no code yet, and one is added below.
    if (code.AnalyticName[0]) {
        // Opens again a code that SetDefault had closed, so the state does not get a second one.
        code.IsOpen = 1;
        std::snprintf(code.Measure, sizeof code.Measure, "%s", measure.GetString());
        return code.Change(m_Task, MainConnection);
    }
    sChoiceAnalytic added;
    added.AnalyticType = 470;
    added.AnalyticCode = row.State;
    std::snprintf(added.AnalyticName, sizeof added.AnalyticName, "%.*s",
                  static_cast<int>(sizeof added.AnalyticName - 1), row.Name);
    std::snprintf(added.Measure, sizeof added.Measure, "%s", measure.GetString());
    added.IsOpen = 1;
    return added.Add(m_Task, MainConnection);
}

// Closes the code and leaves its digits in place. The code is read afresh, so only its open mark
// differs from what is stored.
long CTextColorSettingsDoc::SetDefault(const sColorRow& row) {
    sChoiceAnalytic code = GetChoiceAnalytic(470, row.State, 0, MainConnection);
    code.IsOpen = 0;
    return code.Change(m_Task, MainConnection);
}

// Reads at once on the calling thread, so the journal is redrawn with the new colours without
// waiting for this window's own load.
void CTextColorSettingsDoc::ReloadJournalColors() {
    if (!m_pJournal) return;
    LoadChoiceAnalytics(m_pJournal->m_TextColors, 470, MainConnection, 1);
    if (m_pJournal->m_pView) m_pJournal->m_pView->Redraw();
}

// ---------------------------------------------------------------- the view

BEGIN_MESSAGE_MAP(CTextColorSettingsView, CBaseGridView)
ON_COMMAND(ID_TC_CHANGE, OnChangeColor)
ON_COMMAND(ID_TC_DEFAULT, OnSetDefault)
ON_UPDATE_COMMAND_UI(ID_TC_CHANGE, OnUpdateChange)
ON_UPDATE_COMMAND_UI(ID_TC_DEFAULT, OnUpdateChange)
ON_MESSAGE(WM_USER + 1, OnUser1)
ON_MESSAGE(WM_TC_LOADED, OnLoaded)
END_MESSAGE_MAP()

CTextColorSettingsView::CTextColorSettingsView() {
    // Must agree with the three titles in GetTitle, the cases in GetString and the span of a title
    // row in OnLoaded.
    m_nColCount = 3;
    SetIdMenu(IDR_TEXT_COLOURS);
}

CTextColorSettingsDoc* CTextColorSettingsView::Doc() const {
    return dynamic_cast<CTextColorSettingsDoc*>(GetDocument());
}

void CTextColorSettingsView::OnInitialUpdate() {
    CBaseGridView::OnInitialUpdate();
    SetReadOnly(TRUE);
    if (CTextColorSettingsDoc* doc = Doc()) doc->m_pView = this;
    SetWidthColumn(1, 45);
    SetWidthColumn(2, 10);
    SetWidthColumn(3, 4);
    // Comes last: the load reports to this view's window handle, which has to exist by now.
    Refresh();
}

CString CTextColorSettingsView::GetClassNameA() {
    return "CTextColorSettingsView";
}

char* CTextColorSettingsView::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Настройка цвета текста");
    return buffer;
}

ROWCOL CTextColorSettingsView::GetRowCount() {
    CTextColorSettingsDoc* doc = Doc();
    // A double title takes one more grid row, and the row arithmetic in CurrentRow, GetString and
    // OnLoaded allows for the same one.
    return doc ? static_cast<ROWCOL>(doc->m_Rows.size()) + (m_bDoubleTitle ? 1 : 0) : 0;
}

// The pointer belongs to the document's m_AllRows and is good only until the next load is taken.
sColorRow* CTextColorSettingsView::CurrentRow() {
    CTextColorSettingsDoc* doc = Doc();
    ROWCOL row = 0, col = 0;
    if (!doc || doc->IsBusy() || !GetCurrentCell(row, col)) return nullptr;
    // Grid rows count from 1 and a double title takes the first: with it, grid row 4 is index 2,
    // without it index 3. A title row gives a negative index and so no row.
    const long i = static_cast<long>(row) - 1 - (m_bDoubleTitle ? 1 : 0);
    if (i < 0 || i >= static_cast<long>(doc->m_Rows.size())) return nullptr;
    return doc->m_Rows[i];
}

char* CTextColorSettingsView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    static const char* const titles[] = {"Состояние", "Цвет текста", "Изменение цвета"};
    if (row == 0 && col >= 1 && col <= 3) std::snprintf(buffer, 1024, "%s", titles[col - 1]);
    return buffer;
}

char* CTextColorSettingsView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    CTextColorSettingsDoc* doc = Doc();
    // While a load runs the cells stay blank, since the rows behind them are about to be replaced.
    if (!doc || doc->IsBusy()) return buffer;
    const long i = static_cast<long>(row) - 1 - (m_bDoubleTitle ? 1 : 0);
    if (i < 0 || i >= static_cast<long>(doc->m_Rows.size())) return buffer;
    const sColorRow& r = *doc->m_Rows[i];
    if (r.Header) {
        style.SetInterior(kColorHeader);
        style.SetTextColor(RGB(0, 0, 0));
        if (col == 1) std::snprintf(buffer, 1024, "%s", r.Name);
        return buffer;
    }
    // The row's text is drawn in the very colour it describes, so the name serves as a sample.
    const COLORREF text = r.UserSet ? static_cast<COLORREF>(r.Colour) : DefaultStateColor(r.State);
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%s", r.Name);
        style.SetHorizontalAlignment(DT_LEFT);
        break;
    case 2:
        // A colour the user set fills the cell; a default one is told by the word instead.
        if (r.UserSet)
            style.SetInterior(static_cast<COLORREF>(r.Colour));
        else
            std::strcpy(buffer, "Умолчание");
        break;
    case 3:
        style.SetControl(IDC_TC_BUTTON);
        style.SetChoiceList("...");
        style.SetHorizontalAlignment(DT_CENTER);
        break;
    default:
        break;
    }
    style.SetTextColor(text);
    return buffer;
}

void CTextColorSettingsView::Refresh() {
    CTextColorSettingsDoc* doc = Doc();
    if (!doc) return;
    long expected = 0;
    // Raises the flag in one atomic step, so a second Refresh during a load starts nothing.
    if (!doc->m_Busy.compare_exchange_strong(expected, 1)) {
        EndWait1();
        return;
    }
    // Remembers the current cell for OnLoaded to restore.
    GetCurrentCell(m_keptRow, m_keptCol);
    BeginWait1();
    if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Ждите...");
    if (!doc->StartLoad(GetSafeHwnd())) {
        // No message will come from a load that did not start, so the flag is lowered here;
        // otherwise the window would stay busy and refuse to close.
        doc->m_Busy = 0;
        EndWait1();
    }
}

LRESULT CTextColorSettingsView::OnLoaded(WPARAM, LPARAM) {
    CTextColorSettingsDoc* doc = Doc();
    if (!doc) return 0;
    doc->TakeLoaded();
    for (size_t i = 0; i < doc->m_Rows.size(); ++i) {
        const ROWCOL row = static_cast<ROWCOL>(i + 1 + (m_bDoubleTitle ? 1 : 0));
        // Set for ordinary rows as well, because a row that held a title before this load may now
        // hold a state and must lose its three-column span.
        SetCoveredCellsRowCol(row, 1, row, doc->m_Rows[i]->Header ? 3 : 1);
    }
    // Lowered only after the rows are in place, and before the redraw, since GetString returns
    // blanks while it is up.
    doc->m_Busy = 0;
    if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Готово!");
    EndWait1();
    // The new list may be shorter: a kept row 12 in a grid of 10 becomes 10. With no current cell
    // the row is 0 and nothing is selected.
    if (m_keptRow > GetRowCount()) m_keptRow = GetRowCount();
    if (m_keptRow > 0) SetCurrentCell(m_keptRow, m_keptCol ? m_keptCol : 1);
    Redraw();
    SendMessage(WM_USER + 1, 0, 0);
    return 0;
}

LRESULT CTextColorSettingsView::OnUser1(WPARAM, LPARAM) {
    return 0;
}

BOOL CTextColorSettingsView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    CTextColorSettingsDoc* doc = Doc();
    if (!doc || doc->IsBusy()) return TRUE;
    if (row == 0 && col > 0) {
        // The first title click after a cell click drops the old keys; title clicks in a row add
        // to them, and a column already among the keys changes nothing.
        if (!doc->m_TitleClick) doc->m_Keys.clear();
        doc->m_TitleClick = 1;
        if (std::find(doc->m_Keys.begin(), doc->m_Keys.end(), static_cast<long>(col)) != doc->m_Keys.end())
            return TRUE;
        // The group keys go ahead of the column, so titles stay on top of their groups and the
        // spans set in OnLoaded still fit. Clicks on columns 1 and 2 give 100, 101, 1, 100, 101,
        // 2, where the repeated pair finds only ties.
        doc->m_Keys.insert(doc->m_Keys.end(), {100, 101, static_cast<long>(col)});
        CWaitCursor wait;
        doc->SortShown();
        Redraw();
        return TRUE;
    }
    doc->m_TitleClick = 0;
    if (col == 3 && row > 0) OnChangeColor();
    return TRUE;
}

void CTextColorSettingsView::OnChangeColor() {
    CTextColorSettingsDoc* doc = Doc();
    sColorRow* row = CurrentRow();
    if (!doc || !row || row->Header) return;
    const COLORREF initial =
        row->UserSet ? static_cast<COLORREF>(row->Colour) : DefaultStateColor(row->State);
    CColorDialog dialog(initial, CC_FULLOPEN, this);
    if (dialog.DoModal() != IDOK) return;
    // The chosen colour goes into a copy; the grid shows it only once it has been stored and read
    // back.
    sColorRow changed = *row;
    changed.Colour = static_cast<long>(dialog.GetColor());
    const long rc = doc->SaveColor(changed);
    // Anything but 1 is a failure: its error is shown and the grid is read again, while the
    // journal keeps its colours.
    if (rc != 1) {
        ShowError(rc);
        Refresh();
        return;
    }
    Refresh();
    doc->ReloadJournalColors();
}

void CTextColorSettingsView::OnSetDefault() {
    CTextColorSettingsDoc* doc = Doc();
    sColorRow* row = CurrentRow();
    if (!doc || !row || row->Header || !row->UserSet) return;
    doc->SetDefault(*row);
    Refresh();
    doc->ReloadJournalColors();
}

// CurrentRow gives null during a load, so both commands are off then. Resetting also needs a
// colour that the user set.
void CTextColorSettingsView::OnUpdateChange(CCmdUI* ui) {
    const sColorRow* row = CurrentRow();
    bool on = row && !row->Header;
    if (ui->m_nID == ID_TC_DEFAULT) on = on && row->UserSet;
    ui->Enable(on);
}

// ---------------------------------------------------------------- the journal's command

// "Настройка цвета текста": the colour window beside the journal, closed with it.
void CQueryView::OnChangeColor() {
    CQueryDocument* journal = GetDoc();
    if (!journal) return;
    CModuleResourceManage resources(JournalModule());
    const char* caption = "Настройка цвета текста";
    auto* frame =
        new CQueryChildFrame(1, IDR_TEXT_COLOURS, caption, JournalModule(), 0, "CTextColorSettings");
    auto* doc = new CTextColorSettingsDoc(frame, journal);
    // The frame is given the journal's document, while the view created below works on the colour
    // document through the context.
    frame->m_pDocument = journal;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTextColorSettingsView);
    context.m_pCurrentDoc = doc;
    if (!frame->Create(nullptr, caption, 0x50CF0000, CFrameWnd::rectDefault, nullptr, &context)) {
        // The colour document is deleted by hand when the frame could not be created.
        delete doc;
        return;
    }
    // Leads to the view's OnInitialUpdate, and so to the first load.
    frame->InitialUpdateFrame(doc, TRUE);
    frame->LoadAccelTable(MAKEINTRESOURCE(IDR_TEXT_COLOURS_ACCEL));
    journal->m_ModuleWindows.emplace_back(frame->GetSafeHwnd(), nullptr);
}

// Any other mark leaves buffer and style as they came, so the caller has to pass in an emptied
// buffer.
void ShowSignState(long signState, long status, char* buffer, CGXStyle& style) {
    signState = orn::plug::ShownSignState(signState, status);
    if (signState == 1) {
        std::strcpy(buffer, "все");
        style.SetInterior(RGB(0, 157, 0));
    } else if (signState < 0) {
        std::strcpy(buffer, "требуются");
        style.SetInterior(RGB(255, 160, 66));
    }
}

// Both conditions must hold: mark 1 with state 16 gives true, mark 1 with state 28 gives false.
bool UsersSignaturesAsked(long signState, long status) {
    return signState == 1 && (status == 16 || status == 8 || status == 9 || status == 14 || status == 17);
}

bool UsersSignaturesOf(MarvoSql& sql, const std::vector<long>& ids, std::map<long, UsersSigns>& out) {
    // Without ids there is nothing to ask, and that counts as success with out untouched.
    if (ids.empty()) return true;
    std::string list;
    for (long id : ids)
        list += (list.empty() ? "" : ",") + std::to_string(id);
    // Every id asked about starts as Unread, so one that gets no row, or a call that fails, leaves
    // that answer and not a stale one.
    for (long id : ids)
        out[id] = UsersSigns::Unread;
    sql.SetProcCmd("OrnUsersSignsAsked");
    sql.SetParam("@IDs", list.c_str());
    // Rows are gathered apart and reach out only when the procedure returned 1, so a call that
    // breaks off halfway leaves no partial answers. For ids 5 and 7 with the single row 5, 2 the
    // result is 5 Lacking and 7 Unread.
    std::map<long, UsersSigns> read;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            long id = 0, state = 0;
            sql.Flush();
            sql.Bind(&id);
            sql.Bind(&state);
            while (sql.Fetch())
                read[id] = state == 2 ? UsersSigns::Lacking : state == 1 ? UsersSigns::Signed : UsersSigns::None;
        }
    // Checked after the results are read to their end.
    if (sql.GetReturnValue() != 1) return false;
    for (const auto& [id, signs] : read)
        out[id] = signs;
    return true;
}
