#include "firmobjects.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "analyticchoice.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "dlgservices.h"
#include "firm.h"
#include "forms.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/grid/style.h"
#include "platform/marvosql/marvosql.h"
#include "pardovalres.h"
#include "platform/win/resources/resources.h"

IMPLEMENT_DYNCREATE(CConstFirmObjectDoc, CDocument)
IMPLEMENT_DYNCREATE(CConstFirmObjectView, CBaseGridView)

namespace {

enum : UINT { ID_OBJ_EDIT = 32771, ID_OBJ_CREATE = 32772, ID_OBJ_DELETE = 32773 };

const UINT g_loaded = ::RegisterWindowMessage("MESSAGE_STOPEXEC(CConstFirmObjectDoc)");

} // namespace

UINT FirmObjectsLoadedMessage() {
    return g_loaded;
}

CConstFirmObjectDoc::CConstFirmObjectDoc() : CConstFirmObjectDoc(nullptr) {}

CConstFirmObjectDoc::CConstFirmObjectDoc(CBaseChildFrame* frame)
    : m_frame(frame), m_sql(std::make_unique<MarvoSql>()) {
    m_sql->CreateConnect(nullptr, nullptr, nullptr, nullptr);
    m_forms.LoadClass("CStdFirmForms", "Pardoval.dll");
}

CConstFirmObjectDoc::~CConstFirmObjectDoc() {
    // A worker that still loads holds the document: wait for it.
    m_worker.Wait();
    m_sql->ShutConnection();
}

bool CConstFirmObjectDoc::Load() {
    bool expected = false;
    if (!m_loading.compare_exchange_strong(expected, true)) return false;
    // The rows are built apart and replace the shown ones in one step, so the
    // view never reads a list half built.
    // Only open records: a closed one was deleted and must not come back.
    std::vector<sAnalytic> dictionaries;
    std::vector<sChoiceAnalytic> records;
    LoadAnalyticNames(dictionaries, kDictTypesAnalytic, m_sql.get(), 1);
    LoadChoiceAnalytics(records, kDictRecordsAnalytic, m_sql.get(), 1);
    std::vector<sFirmObjectRow> rows;
    for (const auto& r : records) {
        // The bank's mail log-on is the exchange's, never offered here.
        if (r.RelationAnType1 == kDictTypesAnalytic && r.RelationAnCode1 == kBankMailParamsDict) continue;
        sFirmObjectRow row;
        row.code = r.AnalyticCode;
        row.name = r.AnalyticName;
        const long relations[5] = {r.RelationAnCode1, r.RelationAnCode2, r.RelationAnCode3, r.RelationAnCode4,
                                   r.RelationAnCode5};
        std::copy(std::begin(relations), std::end(relations), row.relations);
        char name[512] = {};
        GetAnalyticNameByCode(dictionaries, row.relations[0], name);
        row.dictionary = name;
        rows.push_back(row);
    }
    {
        std::lock_guard<std::mutex> lock(m_guard);
        m_rows = std::move(rows);
        m_dictionaries = std::move(dictionaries);
    }
    m_loading = false;
    return true;
}

void CConstFirmObjectDoc::LoadInWorker(HWND notify) {
    RecordStatus(m_frame, "Ждите...");
    // A load already running reports when it ends.
    m_worker.Start([this] { Load(); },
                   [notify] {
                       if (notify) ::PostMessage(notify, g_loaded, 0, 0);
                   });
}

std::vector<sFirmObjectRow> CConstFirmObjectDoc::Rows() const {
    std::lock_guard<std::mutex> lock(m_guard);
    return m_rows;
}

size_t CConstFirmObjectDoc::RowCount() const {
    std::lock_guard<std::mutex> lock(m_guard);
    return m_rows.size();
}

bool CConstFirmObjectDoc::Row(size_t index, sFirmObjectRow& row) const {
    std::lock_guard<std::mutex> lock(m_guard);
    if (index >= m_rows.size()) return false;
    row = m_rows[index];
    return true;
}

CString CConstFirmObjectDoc::DictionaryName(long code) const {
    std::lock_guard<std::mutex> lock(m_guard);
    char name[512] = {};
    GetAnalyticNameByCode(m_dictionaries, code, name);
    return name;
}

void CConstFirmObjectDoc::TitleClick(int column) {
    if (m_sortKeys.TitleClick(column, 3)) Sort();
}

void CConstFirmObjectDoc::Sort() {
    std::vector<int> keys = m_sortKeys.Keys().empty() ? std::vector<int>{1} : m_sortKeys.Keys();
    std::lock_guard<std::mutex> lock(m_guard);
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const sFirmObjectRow& a, const sFirmObjectRow& b) {
        for (int key : keys) {
            int rc = 0;
            if (key == 1) rc = (a.code > b.code) - (a.code < b.code);
            if (key == 2) rc = std::strcmp(a.name, b.name);
            if (key == 3) rc = std::strcmp(a.dictionary, b.dictionary);
            if (rc != 0) return rc < 0;
        }
        return false;
    });
}

bool CConstFirmObjectDoc::Create(CWnd* parent) {
    auto* forms = m_forms.Get<CIStdFirmForms>();
    if (!forms) return false;
    CUserDictChoiceDlg choice(0, parent);
    {
        CModuleResourceManage resources(PardovalInstance());
        if (choice.DoModal() != IDOK) return false;
    }
    sFirm record;
    record.DictType = choice.m_code;
    long result = 0;
    if (forms->NewFirm(&record, &result, parent) != 1) return false;
    sFirmObjectRow row;
    row.code = record.ID;
    row.name = record.Name;
    row.relations[0] = record.DictType;
    row.dictionary = DictionaryName(record.DictType);
    {
        std::lock_guard<std::mutex> lock(m_guard);
        m_rows.push_back(row);
    }
    Sort();
    return true;
}

bool CConstFirmObjectDoc::Edit(size_t index, CWnd* parent) {
    auto* forms = m_forms.Get<CIStdFirmForms>();
    sFirmObjectRow row;
    if (!forms || !Row(index, row)) return false;
    sFirm record;
    record.ID = row.code;
    record.DictType = row.relations[0];
    long result = 0;
    if (forms->EditFirm(&record, &result, parent) != 1) return false;
    {
        std::lock_guard<std::mutex> lock(m_guard);
        for (auto& r : m_rows)
            if (r.code == row.code) r.name = record.Name;
    }
    Sort();
    return true;
}

bool CConstFirmObjectDoc::Delete(size_t index, CWnd* parent) {
    sFirmObjectRow row;
    if (!Row(index, row)) return false;
    CString text;
    text.Format(LoadPardovalString(IDS_DELETE_RECORD), static_cast<const char*>(row.name));
    if (::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, LoadPardovalString(IDS_QUESTION),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CClassLoader loader;
    if (loader.LoadClass("CDtConstFirm", "Pardoval.dll") != 1 || !loader.Get<CIDtFirm>()) return false;
    auto* firms = loader.Get<CIDtFirm>();
    firms->SetConnect(m_sql.get());
    sFirm record;
    record.ID = row.code;
    record.DictType = row.relations[0];
    record.Name = row.name;
    const long rc = firms->Delete(&record);
    if (rc != 1) {
        ShowError(rc);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_guard);
        m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                    [&](const sFirmObjectRow& r) { return r.code == row.code; }),
                     m_rows.end());
    }
    Sort();
    return true;
}

// ---------------------------------------------------------------- the view

BEGIN_MESSAGE_MAP(CConstFirmObjectView, CBaseGridView)
ON_COMMAND(ID_OBJ_CREATE, OnCreateRecord)
ON_COMMAND(ID_OBJ_EDIT, OnEditRecord)
ON_COMMAND(ID_OBJ_DELETE, OnDeleteRecord)
ON_UPDATE_COMMAND_UI(ID_OBJ_EDIT, OnUpdateNeedsRow)
ON_UPDATE_COMMAND_UI(ID_OBJ_DELETE, OnUpdateNeedsRow)
ON_WM_KEYDOWN()
ON_REGISTERED_MESSAGE(g_loaded, OnLoaded)
END_MESSAGE_MAP()

CConstFirmObjectView::CConstFirmObjectView() {
    m_nColCount = 3;
    SetIdMenu(IDR_CONSTFIRM_OBJECTS);
}

CConstFirmObjectDoc* CConstFirmObjectView::Doc() const {
    return dynamic_cast<CConstFirmObjectDoc*>(GetDocument());
}

char* CConstFirmObjectView::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Записи справочников ОРТ");
    return buffer;
}

void CConstFirmObjectView::OnInitialUpdate() {
    CBaseGridView::OnInitialUpdate();
    SetWidthColumn(1, 10);
    SetWidthColumn(2, 30);
    SetWidthColumn(3, 30);
    Refresh();
}

void CConstFirmObjectView::Refresh() {
    if (CConstFirmObjectDoc* doc = Doc()) doc->LoadInWorker(GetSafeHwnd());
}

LRESULT CConstFirmObjectView::OnLoaded(WPARAM, LPARAM) {
    CConstFirmObjectDoc* doc = Doc();
    if (doc) doc->Sort();
    const ROWCOL rows = GetRowCount();
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col)) {
        // The first load: the second record, or the last of fewer.
        if (rows > 0) SetCurrentCell(std::min<ROWCOL>(2, rows), 1);
    } else if (row > rows && rows > 0) {
        // The list got shorter: the cell moves up to the last row, its column stays.
        SetCurrentCell(rows, col);
    }
    // Until the user leaves widths of his own, the records' and the
    // dictionaries' names stand whole within the window.
    if (!(IsLayoutRestoreAllowed() && quintarel::HasSavedWidths(quintarel::LayoutSection(GetClassNameA()))))
        quintarel::FitColumnsToWindow(*this, 0, 200);
    if (doc) RecordStatus(doc->Frame(), "Готово!");
    Redraw();
    return 0;
}

ROWCOL CConstFirmObjectView::GetRowCount() {
    CConstFirmObjectDoc* doc = Doc();
    return (doc ? static_cast<ROWCOL>(doc->RowCount()) : 0) + (m_bDoubleTitle ? 1 : 0);
}

char* CConstFirmObjectView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    static const char* const titles[] = {"№", "Код", "Наименование записи", "Наименование справочника"};
    CBaseGridView::GetTitle(row, col, buffer, style);
    if (row == 0 && col <= 3) std::strcpy(buffer, titles[col]);
    return buffer;
}

char* CConstFirmObjectView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle&) {
    buffer[0] = 0;
    sFirmObjectRow r;
    CConstFirmObjectDoc* doc = Doc();
    const ROWCOL first = m_bDoubleTitle ? 2 : 1;
    if (!doc || row < first || !doc->Row(row - first, r)) return buffer;
    if (col == 1) std::snprintf(buffer, 1024, "%d", static_cast<int>(r.code));
    if (col == 2) std::snprintf(buffer, 1024, "%s", static_cast<const char*>(r.name));
    if (col == 3) std::snprintf(buffer, 1024, "%s", static_cast<const char*>(r.dictionary));
    return buffer;
}

BOOL CConstFirmObjectView::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt,
                                          int type) {
    BOOL stored = CBaseGridView::GetStyleRowCol(row, col, style, mt, type);
    if (type == -1) return stored;
    // The titles of this list are drawn in normal weight; no cell is edited in place.
    if (row == 0) style.SetFont(CGXFont().SetWeight(FW_NORMAL), gxOverride);
    style.SetReadOnly(TRUE);
    return TRUE;
}

int CConstFirmObjectView::CurrentRow() {
    return CurrentRecordRow(*this);
}

BOOL CConstFirmObjectView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    if (CConstFirmObjectDoc* doc = Doc()) {
        if (row == 0 && col >= 1 && col <= 3) {
            CWaitCursor wait;
            doc->TitleClick(static_cast<int>(col));
            Redraw();
        } else {
            doc->OtherClick();
        }
    }
    return TRUE;
}

BOOL CConstFirmObjectView::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) {
    if (row >= 1) OnEditRecord();
    return TRUE;
}

void CConstFirmObjectView::OnUpdateNeedsRow(CCmdUI* ui) {
    ui->Enable(CurrentRow() >= 0);
}

void CConstFirmObjectView::OnCreateRecord() {
    CConstFirmObjectDoc* doc = Doc();
    if (doc && doc->Create(this)) Redraw();
}

void CConstFirmObjectView::OnEditRecord() {
    const int row = CurrentRow();
    CConstFirmObjectDoc* doc = Doc();
    if (doc && row >= 0 && doc->Edit(static_cast<size_t>(row), this)) Redraw();
}

void CConstFirmObjectView::OnDeleteRecord() {
    const int row = CurrentRow();
    CConstFirmObjectDoc* doc = Doc();
    if (doc && row >= 0 && doc->Delete(static_cast<size_t>(row), this)) Redraw();
}

void CConstFirmObjectView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_INSERT) OnCreateRecord();
    if (key == VK_RETURN) OnEditRecord();
    if (key == VK_DELETE) OnDeleteRecord();
    CBaseGridView::OnKeyDown(key, repeat, flags);
}

void AppendFirmObjectResources(orn::res::Table& t) {
    orn::res::MenuTemplate menu;
    menu.id = IDR_CONSTFIRM_OBJECTS;
    menu.items = {{0,
                   "Все объекты ОРТ",
                   MF_POPUP,
                   {{ID_OBJ_CREATE, "Создать", MF_STRING, {}},
                    {ID_OBJ_EDIT, "Свойства", MF_STRING, {}},
                    {ID_OBJ_DELETE, "Закрыть", MF_STRING, {}}}}};
    t.menus.push_back(menu);
}

// The window of all records as a child of the shell.
extern "C" __attribute__((visibility("default"))) CBaseChildFrame* ConstFirmObject() {
    try {
        return OpenRecordFrame(
            PardovalInstance(), "Записи пользовательских справочников ОРТ",
            RUNTIME_CLASS(CConstFirmObjectView),
            [](CBaseChildFrame* frame) { return new CConstFirmObjectDoc(frame); }, IDR_CONSTFIRM_OBJECTS,
            "CConstFirmObjectView");
    } catch (...) {
        return nullptr;
    }
}
