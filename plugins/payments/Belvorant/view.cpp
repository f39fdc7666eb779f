// The register grid: the columns of the register's query type, the cell texts
// of the shown queries, sorting by title clicks and the context menu.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/showerror.h"
#include "outside/lessarine/lessarine.h"
#include "core/tevrand/stdlog.h"
#include "platform/grid/style.h"
#include "platform/marvosql/marvosql.h"
#include "reestr.h"
#include "reestrres.h"

using CLIENT_SQUERY::sQuery;

namespace {

constexpr UINT WM_REESTR_LOADED = WM_USER + 419;

// The handlers' net: an error is logged with its place and shown; the
// operation then ends.
template <class F> void Guarded(const char* operation, F body) {
    CString place;
    place.Format("CReestrView::%s", operation);
    try {
        body();
    } catch (CException* e) {
        char text[1024] = {};
        e->GetErrorMessage(text, 1023);
        CStdLog::WriteToLog(2, MarvoSql::GetMainUserName(), place, text);
        e->ReportError();
        e->Delete();
    } catch (...) {
        CString text;
        text.Format("Неизвестное исключение в %s", place.GetString());
        CStdLog::WriteToLog(2, MarvoSql::GetMainUserName(), place, text);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
    }
}

void CopyCaption(char* buffer, const CString& text) {
    std::strncpy(buffer, text.GetString(), 255);
    buffer[255] = 0;
}

} // namespace

IMPLEMENT_DYNCREATE(CReestrView, CBaseGridView)

BEGIN_MESSAGE_MAP(CReestrView, CBaseGridView)
ON_WM_CONTEXTMENU()
ON_UPDATE_COMMAND_UI(ID_REESTR_PRINT, OnUpdateMenuPrint)
ON_WM_DESTROY()
ON_MESSAGE(WM_REESTR_LOADED, OnLoaded)
ON_COMMAND(ID_REESTR_DBF, OnDbfExport)
ON_COMMAND(ID_REESTR_PRINT, OnPrint)
END_MESSAGE_MAP()

CReestrView::CReestrView() {
    SetIdMenu(IDR_REESTR);
}

CReestrView::~CReestrView() {
    ClearData();
}

CIReestrCollumn* CReestrView::Column(ROWCOL col) const {
    if (col < 1 || col > m_columns.size()) return nullptr;
    return m_columns[col - 1]->Get<CIReestrCollumn>();
}

void CReestrView::OnInitialUpdate() {
    Guarded("OnInitialUpdate", [&] {
        CReestrDoc* doc = Doc();
        doc->m_view = this;
        doc->m_columns = &m_columns;
        if (doc->m_kind == kReestrDocs) {
            if (HMODULE dbf = ::LoadLibrary("Lessarine")) {
                m_dbf = 1;
                ::FreeLibrary(dbf);
            }
        }
        m_nColCount = 0;
        CBaseGridView::OnInitialUpdate();
        UpdateView();
    });
}

void CReestrView::ClearData() {
    m_groups.clear();
    m_columns.clear();
}

void CReestrView::UpdateView() {
    Guarded("UpdateView", [&] {
        CReestrDoc* doc = Doc();
        if (m_queryType == doc->m_sel.QueryType) return;
        // The worker reads while the old layout is stored and the new titles
        // and widths are laid out: its rows come to this thread after the layout.
        Refresh();
        StoreParam();
        m_queryType = doc->m_sel.QueryType;
        ClearData();
        // The sort keys numbered the old columns.
        doc->m_sort = CSortChain();
        const auto* table = ReestrColumnTable(doc->m_kind, doc->m_bankNo == 9, m_queryType);
        if (table)
            for (const sReestrColDesc& entry : *table) {
                if (entry.IsGroup) {
                    m_groups.push_back(entry);
                    continue;
                }
                auto loader = std::make_unique<CClassLoader>();
                if (loader->LoadClass(entry.ColClass == 1 ? "CCollumnDateType" : "CCollumnStringType",
                                      "Belvorant.dll"))
                    if (auto* column = loader->Get<CIReestrCollumn>()) column->Init(entry, MainConnection);
                m_columns.push_back(std::move(loader));
            }
        const ROWCOL n = static_cast<ROWCOL>(m_columns.size());
        m_nColCount = n;
        for (ROWCOL c = 0; c <= n; ++c)
            SetCoveredCellsRowCol(0, c, 0, c);
        if (GetFrozenRows()) SetFrozenRows(0, 0);
        if (m_groups.empty()) {
            m_bDoubleTitle = 1;
            for (ROWCOL c = 0; c <= n; ++c)
                SetCoveredCellsRowCol(0, c, 1, c);
        } else {
            for (size_t i = 0; i < m_groups.size(); ++i)
                SetDoubleTitleCol(m_groups[i].Position, m_groups[i].Position + m_groups[i].Span - 1,
                                  i + 1 == m_groups.size());
        }
        for (ROWCOL c = 1; c <= n; ++c)
            SetWidthColumn(c, 20);
        SetFrameTitle();
    });
}

void CReestrView::SetFrameTitle() {
    CReestrDoc* doc = Doc();
    if (!doc->m_frame) return;
    CString title;
    title.Format("%s (тип %ld) %s", doc->m_frame->GetTitle().GetString(), m_queryType,
                 ReestrPeriodTextLower(doc->m_sel.From, doc->m_sel.To).GetString());
    doc->m_frame->SetWindowText(title.Left(255));
}

CString CReestrView::GetClassNameA() {
    if (m_queryType == -1) return "CReestrView";
    CString name;
    name.Format("CReestrView_%02ld", m_queryType);
    return name;
}

char* CReestrView::GetTitleWnd(char* buffer) {
    buffer[0] = 0;
    Guarded("GetTitleWnd", [&] {
        CReestrDoc* doc = Doc();
        const CString title = doc->m_frame ? doc->m_frame->GetTitle() : CString();
        std::snprintf(buffer, 1024, "%s %s", title.GetString(),
                      ReestrPeriodTextLower(doc->m_sel.From, doc->m_sel.To).GetString());
    });
    return buffer;
}

ROWCOL CReestrView::GetRowCount() {
    CReestrDoc* doc = Doc();
    const ROWCOL shown = doc ? static_cast<ROWCOL>(doc->m_shown.size()) : 0;
    return shown + (m_bDoubleTitle == 1 ? 1 : 0);
}

char* CReestrView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    Guarded("GetTitle", [&] {
        CBaseGridView::GetTitle(row, col, buffer, style);
        CIReestrCollumn* column = Column(col);
        if (!column) return;
        if (row == 0) {
            for (const sReestrColDesc& g : m_groups)
                if (g.Position == static_cast<int>(col)) return CopyCaption(buffer, g.Caption);
            CopyCaption(buffer, column->GetCaption());
        } else if (row == 1) {
            CopyCaption(buffer, column->GetCaption());
        }
    });
    return buffer;
}

char* CReestrView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    Guarded("GetString", [&] {
        if (IsTitle(row, col)) return;
        buffer[0] = 0;
        if (row > GetRowCount() || IsWaiting()) return;
        CReestrDoc* doc = Doc();
        const ROWCOL first = m_bDoubleTitle == 1 ? 2 : 1;
        CIReestrCollumn* column = Column(col);
        if (!column || row < first || row - first >= doc->m_shown.size()) return;
        CopyCaption(buffer, column->GetText(doc->m_shown[row - first]));
        column->ApplyStyle(style);
    });
    return buffer;
}

void CReestrView::Refresh() {
    Guarded("Refresh", [&] {
        BeginWait1();
        if (!Doc()->StartLoad(GetSafeHwnd(), WM_REESTR_LOADED)) EndWait1();
    });
}

LRESULT CReestrView::OnLoaded(WPARAM rc, LPARAM) {
    Guarded("OnLoaded", [&] {
        CReestrDoc* doc = Doc();
        doc->TakeLoaded();
        if (static_cast<long>(rc) != 1) ShowError(static_cast<long>(rc));
        EndWait1();
        if (doc->m_frame) doc->m_frame->Invalidate(TRUE);
        Redraw();
    });
    return 0;
}

BOOL CReestrView::OnStartSelection(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    Guarded("OnStartSelection", [&] {
        CReestrDoc* doc = Doc();
        if (row == 0 && col >= 1) {
            if (!doc->IsBusy() && doc->m_sort.TitleClick(static_cast<int>(col))) {
                CWaitCursor wait;
                doc->m_sort.SetFlag(false);
                doc->SortShown(doc->m_sort.Pending());
                Redraw();
            }
        } else {
            doc->m_sort.OtherClick();
        }
    });
    return CBaseGridView::OnStartSelection(row, col, flags, point);
}

BOOL CReestrView::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    Guarded("OnRButtonClickedRowCol", [&] {
        CPoint screen = point;
        ClientToScreen(&screen);
        OnContextMenu(this, screen);
    });
    return TRUE;
}

void CReestrView::OnContextMenu(CWnd*, CPoint point) {
    Guarded("OnContextMenu", [&] {
        HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(IDR_REESTR), RT_MENU);
        HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(IDR_REESTR));
        if (!menu) return;
        if (HMENU popup = ::GetSubMenu(menu, 0)) {
            if (Doc()->m_kind == kReestrDocs && m_dbf == 1 && m_queryType == 18) {
                ::AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
                ::AppendMenu(popup, MF_STRING, ID_REESTR_DBF, "Экспорт данных в *.dbf");
            }
            if (point.x == -1 && point.y == -1) {
                CRect rect;
                GetWindowRect(&rect);
                point = rect.TopLeft();
            }
            CWnd* target = GetParent() ? GetParent() : this;
            ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, target->m_hWnd, nullptr);
        }
        ::DestroyMenu(menu);
    });
}

void CReestrView::OnUpdateMenuPrint(CCmdUI* ui) {
    // The rows are the worker's while a load runs.
    Guarded("OnUpdateMenuPrint", [&] { ui->Enable(!Doc()->m_shown.empty() && !Doc()->IsBusy()); });
}

void CReestrView::OnPrint() {
    Guarded("OnPrint", [&] { Doc()->PrintReestrPlt(); });
}

void CReestrView::OnDestroy() {
    Guarded("OnDestroy", [&] { StoreParam(); });
    CGXGridView::OnDestroy();
}

void CReestrView::OnDbfExport() {
    HMODULE module = ::LoadLibrary("Lessarine.dll");
    if (!module) {
        MessageBox("Не могу загрузить Lessarine.dll", "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    auto exportFn =
        reinterpret_cast<OrnExecDbfExport18PelvorFn>(::GetProcAddress(module, "OrnExecDbfExport18Pelvor"));
    if (!exportFn) {
        ::FreeLibrary(module);
        CString text;
        text.Format("Не найдена экспортируемая функция %s из модуля %s.\r\nПроверьте версию модуля.\r\n",
                    "OrnExecDbfExport18Pelvor", "Lessarine.dll");
        MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    // The export's own items go to copies: the records the register holds
    // stay as loaded, however often they are exported.
    std::vector<std::unique_ptr<sQuery>> copies;
    std::vector<const sQuery*> records;
    for (const sQuery* q : Doc()->m_shown) {
        auto copy = std::make_unique<sQuery>(*q);
        CString status;
        status.Format("%d", static_cast<int>(q->Err.Status));
        copy->AddParam(sInputParam(0, 0, "_QueryStatus_", status));
        CString curr;
        q->GetParam("026", curr);
        const long code = std::atol(curr.GetString());
        if (!curr.IsEmpty() && code > 0) {
            if (const sChoiceAnalytic* currency = CCurrencyDictionary::GetCurrencyAnalytic(code)) {
                const char* iso = CCurrencyDictionary::GetISO(code);
                copy->AddParam(sInputParam(0, 0, "_QueryNameVal_", currency->AnalyticName));
                copy->AddParam(sInputParam(0, 0, "_QueryISOVal_", iso ? iso : ""));
            }
        }
        records.push_back(copy.get());
        copies.push_back(std::move(copy));
    }
    CString error;
    int rc = 0;
    try {
        rc = exportFn(records, this, error);
    } catch (...) {
        rc = 0;
    }
    if (rc == 1) {
        MessageBox("Экспорт успешно завершен.", "Экспорт в dbf", MB_OK);
    } else if (rc != -1) {
        // A failure is always said, with its reason when the export gave one.
        if (error.IsEmpty()) error = "Файл не записан.";
        CString text;
        text.Format("Во время экспорта в dbf возникли ошибки\r\n%s", error.GetString());
        MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
    }
    ::FreeLibrary(module);
}
