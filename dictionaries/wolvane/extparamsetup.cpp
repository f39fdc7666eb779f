/*
 * Runs the window that lists parameter definitions and lets the user sort, add, edit and delete
 * them. The view asks the document for a load; a worker reads the rows on its own connection,
 * swaps them in under a mutex and posts a message, on which the view corrects its current cell and
 * repaints. While painting, the grid asks for a copy of one record at a time, with the grid row
 * minus one as the index. Additions and deletions go to the database first and reach the lists
 * only after it returns 1.
 */
#include "extparamsetup.h"

#include <algorithm>
#include <cstring>

#include "analyticchoice.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "dlgservices.h"
#include "extparamdb.h"
#include "extparamform.h"
#include "platform/grid/style.h"
#include "platform/marvosql/marvosql.h"
#include "recordkeys.h"
#include "platform/win/resources/resources.h"

IMPLEMENT_DYNCREATE(CExtParamSetupDocument, CDocument)
IMPLEMENT_DYNCREATE(CExtParamSetupView, CBaseGridView)

namespace {

// The message map, the menu and the key table below use the same command numbers, so a menu item
// and its key reach one handler.
enum : UINT {
    IDR_SETUP_MENU = 130,
    IDR_SETUP_KEYS = 131,
    ID_SETUP_ADD = 32771,
    ID_SETUP_EDIT = 32772,
    ID_SETUP_DELETE = 32773
};

const UINT g_setupLoaded = ::RegisterWindowMessage("MESSAGE_STOPEXEC(CExtParamSetupDocument)");

// The first entry with the code wins; an unknown code gives an empty string, so its cell in the
// grid stays blank.
CString Name(const std::vector<sAnalytic>& list, long code) {
    for (const auto& a : list)
        if (a.AnalyticCode == code) return a.Name;
    return "";
}

} // namespace

CExtParamSetupDocument::CExtParamSetupDocument() : CExtParamSetupDocument(nullptr) {}

// Both name lists are filled here and nowhere else in the class, so TypeName and KindName read
// them without the lock.
CExtParamSetupDocument::CExtParamSetupDocument(CBaseChildFrame* frame) : m_frame(frame) {
    m_dbLoader.LoadClass("CDtExtParam", "Wolvane.dll");
    m_form.LoadClass("CExtParamForm", "Wolvane.dll");
    LoadAnalyticNames(m_types, 562, MainConnection, 1);
    LoadAnalyticNames(m_kinds, 563, MainConnection, 1);
}

CExtParamSetupDocument::~CExtParamSetupDocument() {
    // A worker that still loads writes into this document: wait for it.
    m_worker.Wait();
}

bool CExtParamSetupDocument::Load() {
    bool expected = false;
    // The exchange lets one load through at a time; a second call returns false and leaves the
    // lists as they are.
    if (!m_busy.compare_exchange_strong(expected, true)) return false;
    // Read on a connection of this thread's own; the lists are replaced whole.
    std::vector<sExtParam*> read;
    if (m_dbLoader.Get<CIDtStdExtParam>()) {
        MarvoSql sql;
        sql.CreateConnect(nullptr, nullptr, nullptr, nullptr);
        CDtExtParam db;
        db.SetConnect(nullptr, &sql);
        db.GetSetupList2(read, -1);
        sql.ShutConnection();
    }
    // The raw pointers become owned here. m_owned keeps the records alive and m_shown holds the
    // same pointers in display order, so sorting does not move a record.
    std::vector<std::unique_ptr<sExtParam>> owned;
    std::vector<sExtParam*> shown;
    for (sExtParam* p : read) {
        owned.emplace_back(p);
        shown.push_back(p);
    }
    {
        // The query ran without the lock, so painting waits just for these two moves. They belong
        // under one lock: assigning m_owned frees the old records while m_shown still points at
        // them.
        std::lock_guard<std::mutex> lock(m_guard);
        m_owned = std::move(owned);
        m_shown = std::move(shown);
    }
    m_busy = false;
    return true;
}

// Returns without waiting for the rows: Load runs in the worker, and the second callback posts the
// message that OnLoaded handles. A null window gets no message.
void CExtParamSetupDocument::LoadInWorker(HWND notify) {
    RecordStatus(m_frame, "Ждите...");
    // A load already running reports when it ends.
    m_worker.Start([this] { Load(); },
                   [notify] {
                       if (notify) ::PostMessage(notify, g_setupLoaded, 0, 0);
                   });
}

BOOL CExtParamSetupDocument::CanCloseFrame(CFrameWnd* frame) {
    if (!Busy()) return CDocument::CanCloseFrame(frame);
    ::MessageBox(frame ? frame->GetSafeHwnd() : nullptr,
                 "Нельзя закрыть окно, пока выполняется запрос к базе данных.", "Ошибка",
                 MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

size_t CExtParamSetupDocument::Count() const {
    std::lock_guard<std::mutex> lock(m_guard);
    return m_shown.size();
}

// Gives a copy, not a pointer, so the caller can go on painting from it after a load has freed the
// listed record. An index past the end, as when the list has just shrunk, gives false.
bool CExtParamSetupDocument::Definition(size_t index, sExtParam& out) const {
    std::lock_guard<std::mutex> lock(m_guard);
    if (index >= m_shown.size()) return false;
    out = *m_shown[index];
    return true;
}

CString CExtParamSetupDocument::TypeName(long type) const {
    return Name(m_types, type);
}
CString CExtParamSetupDocument::KindName(long kind) const {
    return Name(m_kinds, kind);
}

void CExtParamSetupDocument::TitleClick(int column) {
    if (!m_sortKeys.TitleClick(column, 6)) return;
    std::lock_guard<std::mutex> lock(m_guard);
    // Only m_shown is sorted, so its order may then differ from m_owned's. The lock keeps the
    // worker from replacing the list meanwhile.
    std::sort(m_shown.begin(), m_shown.end(), [&](const sExtParam* a, const sExtParam* b) {
        const sRecordKeys ka{a->ID, a->TypeObject, a->ParamID, a->ParamName};
        const sRecordKeys kb{b->ID, b->TypeObject, b->ParamID, b->ParamName};
        // Titles 1 to 4 are the keys 1 to 4; the last two compare nothing.
        return CompareRecordsByKeys(ka, kb, m_sortKeys.Keys()) < 0;
    });
}

void CExtParamSetupDocument::Warn(const CString& text, CWnd* parent) {
    ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Предупрежедние",
                 MB_OK | MB_ICONEXCLAMATION);
}

bool CExtParamSetupDocument::Add(CWnd* parent) {
    auto* form = m_form.Get<CIStdExtParamForm>();
    auto* db = m_dbLoader.Get<CIDtStdExtParam>();
    if (!form || !db) {
        Warn(!form ? m_form.GetErrorText() : m_dbLoader.GetErrorText(), parent);
        return false;
    }
    auto record = std::make_unique<sExtParam>();
    if (form->NewParamSetup(record.get(), parent) != IDOK) return false;
    // On a refusal the unique_ptr frees the record and both lists stay untouched.
    const long rc = db->AddSetup(record.get());
    if (rc != 1) {
        ShowError(rc);
        return false;
    }
    std::lock_guard<std::mutex> lock(m_guard);
    // The pointer is taken before the move, since record is null after it. The new definition
    // stands last, whatever the sort order, until the next sort or load.
    m_shown.push_back(record.get());
    m_owned.push_back(std::move(record));
    return true;
}

bool CExtParamSetupDocument::Edit(size_t index, CWnd* parent) {
    auto* form = m_form.Get<CIStdExtParamForm>();
    auto* db = m_dbLoader.Get<CIDtStdExtParam>();
    if (!form || !db) {
        Warn(!form ? m_form.GetErrorText() : m_dbLoader.GetErrorText(), parent);
        return false;
    }
    sExtParam* record;
    {
        // The lock covers only the lookup. The grid can repaint behind the modal dialog through
        // Count and Definition, which take the same non-recursive mutex on this thread; holding it
        // across the dialog would hang the window.
        std::lock_guard<std::mutex> lock(m_guard);
        if (index >= m_shown.size()) return false;
        record = m_shown[index];
    }
    if (form->EditParamSetup(record, parent) != IDOK) return false;
    const long rc = db->UpdateSetup(record);
    if (rc != 1) ShowError(rc);
    return true;
}

bool CExtParamSetupDocument::Delete(std::vector<size_t> rows, CWnd* parent) {
    auto* db = m_dbLoader.Get<CIDtStdExtParam>();
    if (!db) {
        Warn(m_dbLoader.GetErrorText(), parent);
        return false;
    }
    if (rows.empty()) return false;
    CString text;
    if (rows.size() == 1)
        text = "Вы действительно хотите удалить параметр?\nБудут удалены и все значения в объектах.";
    else
        text.Format(
            "Вы действительно хотите удалить %d параметра(ов)?\nБудут удалены и все значения в объектах.",
            static_cast<int>(rows.size()));
    if (::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Вопрос",
                     MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return false;
    size_t removed = 0;
    for (size_t row : rows) {
        // Earlier removals shift later rows up, which is why the rows must be ascending. For 2, 5
        // and 6: row 2 goes, row 5 is then at 4, and once that is gone row 6 is at 6 - 2 = 4. If
        // the database refuses row 5, removed stays 1 and row 6 is found at 5.
        const size_t at = row - removed;
        sExtParam* record;
        {
            std::lock_guard<std::mutex> lock(m_guard);
            if (at >= m_shown.size()) continue;
            record = m_shown[at];
        }
        const long rc = db->DeleteSetup(record->ID);
        if (rc != 1) {
            ShowError(rc);
            continue;
        }
        std::lock_guard<std::mutex> lock(m_guard);
        m_shown.erase(m_shown.begin() + static_cast<long>(at));
        // The owner is found by its pointer, because after a sort a position in m_shown says
        // nothing about the place in m_owned.
        m_owned.erase(std::remove_if(m_owned.begin(), m_owned.end(),
                                     [&](const std::unique_ptr<sExtParam>& p) { return p.get() == record; }),
                      m_owned.end());
        ++removed;
    }
    // True as soon as one row went, so the view repaints even if others were refused.
    return removed > 0;
}

// ---------------------------------------------------------------- the view

BEGIN_MESSAGE_MAP(CExtParamSetupView, CBaseGridView)
ON_COMMAND(ID_SETUP_ADD, OnAdd)
ON_COMMAND(ID_SETUP_EDIT, OnEdit)
ON_COMMAND(ID_SETUP_DELETE, OnDelete)
ON_UPDATE_COMMAND_UI(ID_SETUP_EDIT, OnUpdateNeedsRow)
ON_UPDATE_COMMAND_UI(ID_SETUP_DELETE, OnUpdateNeedsRow)
ON_REGISTERED_MESSAGE(g_setupLoaded, OnLoaded)
END_MESSAGE_MAP()

CExtParamSetupView::CExtParamSetupView() {
    // The widths, the titles, the cases of GetString and the limit given to m_sortKeys follow this
    // count, so a new column must be added to each.
    m_nColCount = 6;
    SetIdMenu(IDR_SETUP_MENU);
}

CExtParamSetupDocument* CExtParamSetupView::Doc() const {
    return dynamic_cast<CExtParamSetupDocument*>(GetDocument());
}

char* CExtParamSetupView::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Настройка полей справочников");
    return buffer;
}

void CExtParamSetupView::OnInitialUpdate() {
    CBaseGridView::OnInitialUpdate();
    static const int widths[] = {5, 10, 15, 15, 14, 15};
    for (ROWCOL c = 1; c <= 6; ++c)
        SetWidthColumn(c, widths[c - 1]);
    Refresh();
}

void CExtParamSetupView::Refresh() {
    BeginWait1();
    if (CExtParamSetupDocument* doc = Doc()) doc->LoadInWorker(GetSafeHwnd());
}

LRESULT CExtParamSetupView::OnLoaded(WPARAM, LPARAM) {
    // The lists are already replaced here, so this is the new count. With the cell on row 10 and 7
    // rows left, it moves to row 7; an empty list sets no cell.
    const ROWCOL rows = GetRowCount();
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col)) {
        if (rows > 0) SetCurrentCell(1, 1);
    } else if (row > rows && rows > 0) {
        // The list got shorter: the cell moves up to the last row.
        SetCurrentCell(rows, col);
    }
    EndWait1();
    if (CExtParamSetupDocument* doc = Doc()) RecordStatus(doc->Frame(), "Готово!");
    Redraw();
    return 0;
}

ROWCOL CExtParamSetupView::GetRowCount() {
    CExtParamSetupDocument* doc = Doc();
    return doc ? static_cast<ROWCOL>(doc->Count()) : 0;
}

char* CExtParamSetupView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // Indexed by the column itself: entry 0 heads the row numbers, entries 1 to 6 the data.
    static const char* const titles[] = {"№",
                                         "ID",
                                         "Тип объектов",
                                         "Идентификатор параметра",
                                         "Наименование параметра",
                                         "Тип параметра",
                                         "Тип аналитики (размер данных)"};
    CBaseGridView::GetTitle(row, col, buffer, style);
    if (row == 0 && col <= 6) std::strcpy(buffer, titles[col]);
    return buffer;
}

char* CExtParamSetupView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    sExtParam p;
    CExtParamSetupDocument* doc = Doc();
    // Grid row 1 shows index 0. Row 0 must be stopped before the subtraction, as ROWCOL is
    // unsigned and would wrap round.
    if (!doc || row < 1 || !doc->Definition(row - 1, p)) return buffer;
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%d", static_cast<int>(p.ID));
        style.SetHorizontalAlignment(DT_CENTER);
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", static_cast<const char*>(doc->TypeName(p.TypeObject)));
        break;
    case 3:
        std::snprintf(buffer, 1024, "%s", static_cast<const char*>(p.ParamID));
        break;
    case 4:
        std::snprintf(buffer, 1024, "%s", static_cast<const char*>(p.ParamName));
        break;
    case 5:
        std::snprintf(buffer, 1024, "%s", static_cast<const char*>(doc->KindName(p.ParamType)));
        style.SetHorizontalAlignment(DT_CENTER);
        break;
    // Shown as the bare number, unlike columns 2 and 5, whose codes are turned into names.
    case 6:
        std::snprintf(buffer, 1024, "%d", static_cast<int>(p.ParamTypeExt));
        break;
    }
    return buffer;
}

BOOL CExtParamSetupView::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    BOOL stored = CBaseGridView::GetStyleRowCol(row, col, style, mt, type);
    // A request of type -1 gets the base class's answer unchanged. Otherwise the cell is made
    // read-only, so values change through the dialog and not in the grid.
    if (type == -1) return stored;
    style.SetReadOnly(TRUE);
    return TRUE;
}

int CExtParamSetupView::CurrentRow() {
    return CurrentRecordRow(*this);
}

BOOL CExtParamSetupView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    if (CExtParamSetupDocument* doc = Doc()) {
        if (row == 0 && col >= 1) {
            CWaitCursor wait;
            doc->TitleClick(static_cast<int>(col));
            Redraw();
        } else {
            doc->OtherClick();
        }
    }
    return TRUE;
}

BOOL CExtParamSetupView::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) {
    if (row >= 1) OnEdit();
    return TRUE;
}

void CExtParamSetupView::OnUpdateNeedsRow(CCmdUI* ui) {
    ui->Enable(CurrentRow() >= 0);
}

void CExtParamSetupView::OnAdd() {
    if (Doc() && Doc()->Add(GetParentFrame())) Redraw();
}

void CExtParamSetupView::OnEdit() {
    // A double click calls this directly, so the row is checked here and not left to the disabled
    // menu item.
    const int row = CurrentRow();
    if (Doc() && row >= 0 && Doc()->Edit(static_cast<size_t>(row), GetParentFrame())) Redraw();
}

void CExtParamSetupView::OnDelete() {
    CRowColArray selected;
    GetSelectedRows(selected, FALSE, TRUE);
    std::vector<size_t> rows;
    // Title and out-of-range rows are dropped and the rest become indexes: grid rows 6 and 3 give
    // 5 and 2. The sort then puts them in the ascending order Delete relies on.
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (selected[i] >= 1 && selected[i] <= GetRowCount()) rows.push_back(selected[i] - 1);
    std::sort(rows.begin(), rows.end());
    if (Doc() && Doc()->Delete(rows, GetParentFrame())) {
        // The selection goes by row number and would otherwise mark the records that moved up.
        ClearSelection();
        Redraw();
    }
}

void AppendSetupResources(orn::res::Table& t) {
    orn::res::MenuTemplate menu;
    menu.id = IDR_SETUP_MENU;
    menu.items = {{0,
                   "Дополнительные параметры",
                   MF_POPUP,
                   {{ID_SETUP_ADD, "Добавить\tIns", MF_STRING, {}},
                    {ID_SETUP_EDIT, "Изменить\tEnter", MF_STRING, {}},
                    {ID_SETUP_DELETE, "Удалить\tDel", MF_STRING, {}}}}};
    t.menus.push_back(menu);
    orn::res::AcceleratorTable keys;
    keys.id = IDR_SETUP_KEYS;
    // The key names after the tab in the menu texts are only labels; these entries make the keys
    // work, so the two must be changed together.
    keys.entries = {{FVIRTKEY, VK_INSERT, ID_SETUP_ADD},
                    {FVIRTKEY, VK_RETURN, ID_SETUP_EDIT},
                    {FVIRTKEY, VK_DELETE, ID_SETUP_DELETE}};
    t.accelerators.push_back(keys);
}

extern "C" __attribute__((visibility("default"))) CBaseChildFrame* ExtParamSetup() {
    try {
        return OpenRecordFrame(
            WolvaneInstance(), "Настройка дополнительных параметров", RUNTIME_CLASS(CExtParamSetupView),
            [](CBaseChildFrame* frame) { return new CExtParamSetupDocument(frame); }, IDR_SETUP_MENU,
            "CExtParamSetupView", IDR_SETUP_KEYS);
    } catch (...) {
        // No exception may leave this C entry point, so a failure to open the window comes back as
        // a null frame.
        return nullptr;
    }
}
