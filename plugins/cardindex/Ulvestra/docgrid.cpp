#include "docgrid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/tevrand/moduleresource.h"
#include "docdlg.h"
#include "resources.h"

namespace ulvestra {

namespace {
const char* const kTitles[] = {"Наименование документа", "Номер документа", "Дата документа", "Cумма"};
}

const orn::rowcommands::Handlers<CDocWnd> CDocWnd::kRowCommands{
    {ID_DOC_ADD, ID_DOC_EDIT, ID_DOC_DELETE}, &CDocWnd::OnAdd, &CDocWnd::OnChange, &CDocWnd::OnDelete};

void CDocWnd::Attach(CWnd* form, UINT controlId, std::vector<sDocRow>* rows) {
    m_form = form;
    m_rows = rows;
    if (!m_hWnd) SubclassDlgItem(controlId, form);
    SetIdMenu(IDR_DOCMENU);
    m_nColCount = 4;
    OnInitialUpdate();
    SetWidthColumn(0, 5);
    SetWidthColumn(1, 24);
    SetWidthColumn(2, 24);
    SetWidthColumn(3, 10);
    SetWidthColumn(4, 11);
    if (!m_rows->empty()) SetCurrentCell(1, 1);
    Redraw();
}

char* CDocWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Документы, требующие изменений");
    return buffer;
}

char* CDocWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row == 0 && col >= 1 && col <= 4) std::strcpy(buffer, kTitles[col - 1]);
    return buffer;
}

ROWCOL CDocWnd::GetRowCount() {
    return CBaseGridWnd::GetRowCount() + (m_rows ? static_cast<ROWCOL>(m_rows->size()) : 0);
}

char* CDocWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    if (!m_rows || row < 1 || row > m_rows->size()) return buffer;
    const sDocRow& r = (*m_rows)[row - 1];
    switch (col) {
    case 0:
        std::snprintf(buffer, 1024, "%u", static_cast<unsigned>(row));
        break;
    case 1:
        std::snprintf(buffer, 1024, "%s", r.Name.GetString());
        style.SetHorizontalAlignment(DT_LEFT);
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", r.Number.GetString());
        style.SetHorizontalAlignment(DT_LEFT);
        break;
    case 3:
        r.DocDate.ToStr(buffer, 1024, DATE_DDMMYYYY);
        style.SetHorizontalAlignment(DT_CENTER);
        break;
    case 4:
        std::snprintf(buffer, 1024, "%.2f", r.Sum.ToDouble());
        style.SetHorizontalAlignment(DT_RIGHT);
        break;
    default:
        break;
    }
    return buffer;
}

int CDocWnd::CurrentIndex() {
    ROWCOL row = 0, col = 0;
    if (!m_rows || !GetCurrentCell(row, col) || row < 1 || row > m_rows->size()) return -1;
    return static_cast<int>(row - 1);
}

void CDocWnd::OnAdd() {
    if (!m_rows) return;
    CModuleResourceManage resources(Instance());
    sDocRow row;
    CDocDlg dlg(row, 0, m_form);
    if (dlg.DoModal() != IDOK) return;
    m_rows->push_back(row);
    Redraw();
}

void CDocWnd::OnChange() {
    const int index = CurrentIndex();
    if (index < 0) return;
    CModuleResourceManage resources(Instance());
    CDocDlg dlg((*m_rows)[index], 1, m_form);
    if (dlg.DoModal() == IDOK) Redraw();
}

void CDocWnd::OnDelete() {
    if (!m_rows || m_rows->empty()) return;
    ROWCOL current = 0, currentCol = 0;
    if (!GetCurrentCell(current, currentCol)) return;
    CRowColArray selected;
    GetSelectedRows(selected, FALSE, TRUE);
    std::vector<size_t> indexes;
    for (int i = 0; i < selected.GetSize(); ++i)
        if (selected[i] >= 1 && selected[i] <= m_rows->size()) indexes.push_back(selected[i] - 1);
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    if (indexes.empty()) return;
    CString question;
    if (indexes.size() == 1)
        question.Format("Вы действительно хотите удалить документ с номером N %s из списка?",
                        (*m_rows)[indexes[0]].Number.GetString());
    else
        question.Format("Вы действительно хотите удалить %d строк(и) из списка?",
                        static_cast<int>(indexes.size()));
    if (MessageBox(question, "Подтверждение", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO) return;
    BeginWait1();
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
        m_rows->erase(m_rows->begin() + static_cast<long>(*it));
    EndWait1();
    ClearSelection();
    if (!m_rows->empty() && current > m_rows->size())
        SetCurrentCell(static_cast<ROWCOL>(m_rows->size()), currentCol > 0 ? currentCol : 1);
    Redraw();
}

void CDocWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (key) {
    case VK_TAB:
        if (m_form) m_form->SendMessage(WM_NEXTDLGCTL, shift ? 1 : 0, 0);
        return;
    case VK_INSERT:
        OnAdd();
        return;
    case VK_RETURN:
        OnChange();
        return;
    case VK_DELETE:
        OnDelete();
        return;
    case VK_APPS: {
        CRect rect;
        GetWindowRect(&rect);
        ShowMenu(rect.TopLeft());
        return;
    }
    default:
        break;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

BOOL CDocWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CBaseGridWnd::OnLButtonDblClkRowCol(row, col, flags, point);
    if (m_rows && row >= 1 && row <= m_rows->size()) {
        SetCurrentCell(row, col > 0 ? col : 1);
        OnChange();
    }
    return TRUE;
}

void CDocWnd::ShowMenu(CPoint screen) {
    CModuleResourceManage resources(Instance());
    orn::rowcommands::Track(AfxGetResourceHandle(), IDR_DOCMENU, kRowCommands.ids, CurrentIndex() >= 0,
                            screen, m_hWnd);
}

} // namespace ulvestra
