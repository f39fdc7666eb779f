#include "mailreport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/ostrevan/globaldata.h"
#include "platform/grid/gxdefs.h"
#include "pluginlib/squery.h"
#include "platform/win/path.h"
#include "platform/win/process.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

// ---------------------------------------------------------------- entries

std::unique_ptr<sExpReport> ReportEntryFromQuery(const sQuery& query, const char* typeName, long kind) {
    auto e = std::make_unique<sExpReport>();
    e->Kind = kind;
    e->Level = sExpReport::Data;
    e->Text = "Полученные\\Отправленные запросы";
    e->QueryID = query.ID;
    e->TypeText.Format("%d - %s", static_cast<int>(query.QueryType), typeName ? typeName : "");
    if (GetGlobalData()->IbanMode == 1) {
        char iban[IBAN::PrintSize + 1] = {};
        if (!query.IBAN.IsEmpty() && query.IBAN.Get(iban, sizeof iban, IBAN_PRINTABLE))
            e->AccountText = iban;
        else
            e->AccountText = "Без счета";
    } else if (query.Account != Account()) {
        char text[Account::StrSize] = {};
        e->AccountText = query.Account.ToStr(text, 0);
    } else {
        e->AccountText = "Без счета";
    }
    return e;
}

std::unique_ptr<sExpReport> ReportEntryFromFile(const CString& path, long kind) {
    auto e = std::make_unique<sExpReport>();
    e->Kind = kind;
    e->Level = sExpReport::Data;
    e->Text = "Полученные файлы";
    e->FilePath = path;
    const int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    e->FileName = path.Mid(cut + 1);
    return e;
}

void BuildReportGroups(ReportEntries& entries) {
    static const char* const kLabels[] = {"", "Запросов отправлено (%d)", "Запросов принято (%d)",
                                          "Файлы из банка (%d)", "Документы из банка (%d)"};
    long counts[5] = {};
    for (const auto& e : entries)
        if (e && e->Level == sExpReport::Data && e->Kind >= 1 && e->Kind <= 4) ++counts[e->Kind];
    for (long kind = 1; kind <= 4; ++kind) {
        const long n = counts[kind];
        auto title = std::make_unique<sExpReport>();
        title->Kind = kind;
        title->Level = sExpReport::Title;
        // Queries start closed, files open.
        title->Expanded = kind >= 3 ? 1 : 0;
        CString label;
        label.Format(kLabels[kind], static_cast<int>(n));
        if (n >= 1) {
            auto header = std::make_unique<sExpReport>();
            header->Kind = kind;
            header->Level = sExpReport::Header;
            entries.push_back(std::move(header));
            title->RowCount = n + 1;
            title->Text = "  " + label;
        } else {
            title->Text = "        " + label;
        }
        entries.push_back(std::move(title));
    }
}

void SortReportEntries(ReportEntries& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a->Kind != b->Kind) return a->Kind < b->Kind;
        return a->Level < b->Level;
    });
}

// ---------------------------------------------------------------- the bitmap-button cell

CGXDIBitmapButtonChildMy::CGXDIBitmapButtonChildMy(CGXControl* composite, UINT bitmapId)
    : CGXChild(composite), m_nBitmap(bitmapId) {}

void CGXDIBitmapButtonChildMy::Draw(CDC* dc, BOOL) {
    if (m_rect.IsRectEmpty()) return;
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(m_nBitmap)) return;
    CDC mem;
    mem.CreateCompatibleDC(dc);
    CBitmap* old = mem.SelectObject(&bitmap);
    // Only the part inside the cell is drawn.
    dc->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
}

CBitmapBtnEdit::CBitmapBtnEdit(CMailReport2GridCtrl* grid, UINT id, UINT bitmapId)
    : CGXEditControl(grid, id), m_pReportGrid(grid) {
    m_pButton = new CGXDIBitmapButtonChildMy(this, bitmapId);
    AddChild(m_pButton);
    m_pButton->SetRect(CRect());
}

void CBitmapBtnEdit::OnInitChildren(ROWCOL, ROWCOL, const CRect& rect) {
    CRect button;
    button.left = rect.left + kGap;
    button.right = button.left + kButtonSize;
    button.top = rect.Height() > kButtonSize ? rect.top + (rect.Height() - kButtonSize) / 2 : rect.top;
    button.bottom = button.top + kButtonSize;
    CRect inside;
    if (!inside.IntersectRect(&button, &rect)) inside.SetRectEmpty();
    m_pButton->SetRect(inside);
}

CRect CBitmapBtnEdit::GetCellRect(ROWCOL row, ROWCOL col, LPRECT rectItem, const CGXStyle* style) {
    CRect r = CGXEditControl::GetCellRect(row, col, rectItem, style);
    r.left = std::min(r.right, r.left + kButtonSize + kGap);
    return r;
}

CSize CBitmapBtnEdit::AddBorders(CSize size, const CGXStyle& style) {
    size = CGXEditControl::AddBorders(size, style);
    size.cx += kButtonSize + kGap;
    return size;
}

void CBitmapBtnEdit::OnClickedButton(CGXChild*) {
    if (!m_pReportGrid || !IsInit()) return;
    m_pReportGrid->SetCurrentCell(m_nRow, m_nCol);
    m_pReportGrid->ToggleGroup();
}

// ---------------------------------------------------------------- the grid

sExpReport* CMailReport2GridCtrl::Entry(ROWCOL row) const {
    if (!m_pEntries || row < 1 || row > m_pEntries->size()) return nullptr;
    return (*m_pEntries)[row - 1].get();
}

ROWCOL CMailReport2GridCtrl::GetRowCount() {
    return m_pEntries ? static_cast<ROWCOL>(m_pEntries->size()) : 0;
}

char* CMailReport2GridCtrl::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Расширенный отчет");
    return buffer;
}

char* CMailReport2GridCtrl::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row == 0) buffer[0] = 0;
    return buffer;
}

char* CMailReport2GridCtrl::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    sExpReport* e = Entry(row);
    if (!e) return buffer;
    auto put = [&](const CString& text) { std::snprintf(buffer, 1024, "%s", text.GetString()); };
    style.SetControl(GX_IDS_CTRL_STATIC);
    if (e->Level == sExpReport::Title) {
        if (col == 1) put(e->Text);
        style.SetFont(CGXFont().SetWeight(700)).SetInterior(RGB(250, 240, 160));
        if (e->RowCount > 0) style.SetControl(e->Expanded ? IDC_REPORT_OPENED : IDC_REPORT_CLOSED);
    } else if (e->Level == sExpReport::Header) {
        static const char* const kQueryHeads[] = {"", "ID запроса", "Наименование запроса", "Счет"};
        static const char* const kFileHeads[] = {"", "", "Путь к файлу", "Имя файла"};
        static const char* const kDocHeads[] = {"", "", "Тип документа", "Имя файла"};
        const char* const* heads = e->Kind == sExpReport::BankFiles       ? kFileHeads
                                   : e->Kind == sExpReport::BankDocuments ? kDocHeads
                                                                          : kQueryHeads;
        if (col >= 1 && col <= 3) put(heads[col]);
        style.SetInterior(RGB(175, 240, 135));
    } else if (e->Kind == sExpReport::SentQueries || e->Kind == sExpReport::ReceivedQueries) {
        if (col == 1) {
            CString id;
            id.Format("%ld", e->QueryID);
            put(e->QueryID ? id : CString("Рассылка"));
        } else {
            put(col == 2 ? e->TypeText : e->AccountText);
        }
    } else if (e->Kind == sExpReport::BankFiles) {
        if (col == 1) {
            style.SetControl(GX_IDS_CTRL_PUSHBTN).SetChoiceList("Открыть");
            put("Открыть");
        } else {
            put(col == 2 ? e->FilePath : e->FileName);
        }
    } else if (col >= 2) {
        put(col == 2 ? e->Text : e->FileName);
    }
    return buffer;
}

BOOL CMailReport2GridCtrl::Create(UINT id, CDialog* dialog) {
    if (!m_hWnd && !SubclassDlgItem(id, dialog)) return FALSE;
    Initialize();
    CBaseGridWnd::OnInitialUpdate();
    HideRows(0, 0);
    HideCols(0, 0);
    RegisterControl(IDC_REPORT_CLOSED, new CBitmapBtnEdit(this, IDC_REPORT_CLOSED, IDB_REPORT_PLUS));
    RegisterControl(IDC_REPORT_OPENED, new CBitmapBtnEdit(this, IDC_REPORT_OPENED, IDB_REPORT_MINUS));
    const ROWCOL rows = GetRowCount();
    for (ROWCOL row = 1; row <= rows; ++row) {
        sExpReport* e = Entry(row);
        if (!e || e->Level != sExpReport::Title) continue;
        SetCoveredCellsRowCol(row, 1, row, 3);
        if (!e->Expanded && e->RowCount > 0) HideRows(row + 1, std::min<ROWCOL>(rows, row + e->RowCount));
    }
    FitColumns();
    Redraw();
    return TRUE;
}

void CMailReport2GridCtrl::FitColumns() {
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const int part = std::max(0, (client.Width() - GetColWidth(1) - 20) / 3);
    SetColWidth(2, 2, 2 * part);
    SetColWidth(3, 3, part);
}

void CMailReport2GridCtrl::ToggleGroup() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return;
    sExpReport* e = Entry(row);
    if (!e || e->Level != sExpReport::Title || e->RowCount <= 0) return;
    e->Expanded = e->Expanded ? 0 : 1;
    RedrawRowCol(row, 1, row, 3);
    HideRows(row + 1, std::min<ROWCOL>(GetRowCount(), row + e->RowCount), e->Expanded ? FALSE : TRUE);
}

BOOL CMailReport2GridCtrl::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) {
    sExpReport* e = Entry(row);
    if (!e) return TRUE;
    if (e->Level == sExpReport::Title && e->RowCount > 0) {
        SetCurrentCell(row, 1);
        ToggleGroup();
    } else if (e->Level == sExpReport::Data && e->Kind == sExpReport::BankFiles) {
        OpenFile(row);
    }
    return TRUE;
}

BOOL CMailReport2GridCtrl::OnClickedButtonRowCol(ROWCOL row, ROWCOL col) {
    sExpReport* e = Entry(row);
    if (e && col == 1 && e->Level == sExpReport::Data && e->Kind == sExpReport::BankFiles) OpenFile(row);
    return TRUE;
}

void CMailReport2GridCtrl::OpenFile(ROWCOL row) {
    sExpReport* e = Entry(row);
    if (!e) return;
    try {
        CString text;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(orn::path::NativeString(e->FilePath), ec)) {
            text.Format("Файл \"%s\" не найден!", e->FilePath.GetString());
            MessageBox(text, "Открытие файла", MB_OK | MB_ICONWARNING);
            return;
        }
        text.Format("Открыть файл \"%s\"?", e->FilePath.GetString());
        if (MessageBox(text, "Открытие файла", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        ::ShellExecute(m_hWnd, "open", e->FilePath, nullptr, nullptr, SW_RESTORE);
    } catch (...) {
        MessageBox("При попытке открыть файл, произошла неустранимая ошибка.\n", "Ошибка",
                   MB_OK | MB_ICONERROR);
    }
}

// ---------------------------------------------------------------- the dialog

BEGIN_MESSAGE_MAP(CMailReportDlg, CDialog)
ON_WM_GETMINMAXINFO()
ON_WM_SIZE()
END_MESSAGE_MAP()

CMailReportDlg::CMailReportDlg(ReportEntries& entries, CWnd* parent) : CDialog(IDD_MAILREPORT, parent) {
    m_Grid.m_pEntries = &entries;
}

CMailReportDlg::~CMailReportDlg() {
    if (m_LastOuter.cx > 0) {
        orn::profile::WriteInt(kSection, "XSize", static_cast<int>(m_LastOuter.cx));
        orn::profile::WriteInt(kSection, "YSize", static_cast<int>(m_LastOuter.cy));
    }
}

BOOL CMailReportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(nullptr, TRUE);
    SetIcon(nullptr, FALSE);
    SetWindowText("Расширенный отчет");
    m_Grid.Create(IDC_REPORT_GRID, this);
    if (GetGlobalData()->DefaultWindow == 0) {
        const int width = static_cast<int>(orn::profile::GetInt(kSection, "XSize", 550));
        const int height = static_cast<int>(orn::profile::GetInt(kSection, "YSize", 300));
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    }
    CRect outer;
    GetWindowRect(&outer);
    m_LastOuter = CSize(outer.Width(), outer.Height());
    m_Grid.FitColumns();
    return TRUE;
}

BOOL CMailReportDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) {
        CWnd* focus = GetFocus();
        const int id = focus ? focus->GetDlgCtrlID() : 0;
        if (msg->wParam == VK_RETURN && (id == IDC_REPORT_GRID || id == 1071)) return TRUE;
        if (msg->wParam == VK_TAB) {
            if (CWnd* next = GetNextDlgTabItem(focus, (GetKeyState(VK_SHIFT) & 0x8000) != 0))
                next->SetFocus();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CMailReportDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!info) return;
    info->ptMinTrackSize.x = 550;
    info->ptMinTrackSize.y = 300;
}

void CMailReportDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_LastClient.cx != 0) {
        const int dx = cx - m_LastClient.cx, dy = cy - m_LastClient.cy;
        for (int id : {IDOK, IDCANCEL, IDC_REPORT_QUESTION})
            if (CWnd* w = GetDlgItem(id)) {
                CRect r;
                w->GetWindowRect(&r);
                ScreenToClient(&r);
                r.OffsetRect(dx, dy);
                w->MoveWindow(r);
            }
        if (m_Grid.m_hWnd) {
            CRect r;
            m_Grid.GetWindowRect(&r);
            ScreenToClient(&r);
            r.right += dx;
            r.bottom += dy;
            m_Grid.MoveWindow(r);
            m_Grid.FitColumns();
        }
        Invalidate();
    }
    m_LastClient = CSize(cx, cy);
    if (m_hWnd) {
        CRect outer;
        GetWindowRect(&outer);
        m_LastOuter = CSize(outer.Width(), outer.Height());
    }
}
