#include "swiftpassports.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dialogparts.h"
#include "controls/mirandel/pspnum.h"
#include "core/carbonel/money.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/mfc/wnd.h"

namespace swift {

namespace {

constexpr WORD kNoPassportControl = 0xFFFF;

// The commands of the list's menu: the same three, in each edition's order.
struct sPassportCommands {
    UINT add, edit, del;
};
sPassportCommands CommandsOf(Edition edition) {
    return edition == Edition::Cindravel ? sPassportCommands{32772, 32773, 32771}
                                         : sPassportCommands{32771, 32772, 32773};
}

CString PassportDate(const Date& date) {
    char text[Date::StrSize] = {};
    if (date.ToLong() != 0) date.ToStr(text, DATE_DDMMYYYY);
    return text;
}

CString PassportSum(const Money& sum) {
    char text[64] = {};
    sum.ToStr(text);
    return text;
}

} // namespace

orn::res::DialogTemplate AddPassportTemplate(Edition edition) {
    using orn::res::DialogItem;
    orn::res::DialogTemplate t{edition == Edition::Cindravel ? IDD_CIN_ADD_PASSPORT : IDD_DUN_ADD_PASSPORT,
                               "Добавление дополнительных параметров",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               260,
                               82};
    auto edit = [](UINT id, short x, short y, short cx) {
        return DialogItem{id, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, x, y, cx, 12};
    };
    auto label = [](const char* text, short x, short y, short cx) {
        return DialogItem{kNoPassportControl, "Static", text, 0, x, y, cx, 8};
    };
    t.items = {
        label("Дата:", 7, 9, 25),
        edit(1017, 35, 7, 55),
        label("Номер:", 97, 9, 28),
        edit(1018, 127, 7, 55),
        label("/", 185, 9, 5),
        edit(1019, 192, 7, 60),
        label("номер (новый формат):", 7, 27, 85),
        edit(21044, 95, 25, 157),
        label("Сумма по паспорту сделки", 7, 45, 95),
        edit(1027, 105, 43, 80),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 150, 63, 48, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 204, 63, 48, 14},
    };
    return t;
}

orn::res::MenuTemplate PassportsMenu(Edition edition) {
    const sPassportCommands c = CommandsOf(edition);
    orn::res::MenuTemplate menu{edition == Edition::Cindravel ? IDR_CIN_PASSPORTS_MENU
                                                              : IDR_DUN_PASSPORTS_MENU};
    if (edition == Edition::Cindravel)
        menu.items = {{0,
                       "",
                       MF_POPUP,
                       {{c.del, "Удалить\tDel"}, {c.add, "Добавить\tIns"}, {c.edit, "Редактировать"}}}};
    else
        menu.items = {{0,
                       "",
                       MF_POPUP,
                       {{c.add, "Добавить\tIns"}, {c.edit, "Редактировать"}, {c.del, "Удалить\tDel"}}}};
    return menu;
}

// ------------------------------------------------------------------ one passport

CDopParamsAddDlg::CDopParamsAddDlg(Edition edition, sDopParamRow& row, int minPN1, int minPN2, CWnd* parent)
    : CDialog(edition == Edition::Cindravel ? IDD_CIN_ADD_PASSPORT : IDD_DUN_ADD_PASSPORT, parent),
      m_row(row), m_minPN1(minPN1), m_minPN2(minPN2) {}

bool CDopParamsAddDlg::Refuse(const char* text, int focus) {
    ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
    if (CWnd* c = GetDlgItem(focus)) c->SetFocus();
    return false;
}

BOOL CDopParamsAddDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SendDlgItemMessage(1018, EM_LIMITTEXT, m_minPN1 > 0 ? m_minPN1 : 0);
    SendDlgItemMessage(1019, EM_LIMITTEXT, m_minPN2 > 0 ? m_minPN2 : 0);
    SetDlgItemText(1017, PassportDate(m_row.DatePP));
    SetDlgItemText(1018, m_row.NumPP1);
    SetDlgItemText(1019, m_row.NumPP2);
    SetDlgItemText(21044, m_row.NumPP3);
    SetDlgItemText(1027, m_row.SumPP.ToDouble() != 0 ? PassportSum(m_row.SumPP) : CString());
    return TRUE;
}

void CDopParamsAddDlg::OnOK() {
    // Enter moves on; OK on its button, or with Ctrl or Alt held.
    if (paydlg::EnterMovesOn(*this)) return;
    auto text = [this](int id) {
        CString t;
        GetDlgItemText(id, t);
        return t.Trim();
    };
    const CString dateText = text(1017), pn1 = text(1018), pn2 = text(1019), pn3 = text(21044);
    const char* tail = "\r\nДолжны быть заполнены все реквизиты паспорта сделки либо ни один из них.";
    if (dateText.IsEmpty() && pn1.IsEmpty() && pn2.IsEmpty() && pn3.IsEmpty()) {
        Refuse("Не заполнена дата, 1 номер, 2 номер паспорта сделки.\r\nДолжны быть заполнены все реквизиты "
               "паспорта "
               "сделки.",
               1017);
        return;
    }
    Date date(0L);
    if (!dateText.IsEmpty()) {
        try {
            date = ParamTextToDate(Edition::Cindravel, dateText);
        } catch (...) {
            Refuse("Неверная дата паспорта сделки.", 1017);
            return;
        }
    }
    if (!pn1.IsEmpty() || !pn2.IsEmpty() || date.ToLong() != 0) {
        if (pn1.IsEmpty() || pn1.GetLength() < m_minPN1) {
            Refuse(CString("Не заполнен 1 номер паспорта сделки.") + tail, 1018);
            return;
        }
        if (pn2.IsEmpty() || pn2.GetLength() < m_minPN2) {
            Refuse(CString("Не заполнен 2 номер паспорта сделки.") + tail, 1019);
            return;
        }
        if (date.ToLong() == 0) {
            Refuse(CString("Не заполнена дата паспорта сделки.") + tail, 1017);
            return;
        }
    }
    PSPNum number;
    try {
        number = static_cast<const char*>(pn3);
    } catch (CPSPNumException* e) {
        char reason[1024] = {};
        e->GetErrorMessage(reason, sizeof reason);
        e->Delete();
        Refuse(reason, 21044);
        return;
    }
    CString sumText = text(1027);
    sumText.Remove(' ');
    sumText.Replace(",", ".");
    double value = 0;
    if (!sumText.IsEmpty()) {
        char* end = nullptr;
        value = std::strtod(sumText, &end);
        if (*end || value < 0) {
            Refuse("Неверная сумма по паспорту сделки.", 1027);
            return;
        }
    }
    const Money sum(value);
    m_row.DatePP = date;
    m_row.NumPP1 = pn1;
    m_row.NumPP2 = pn2;
    m_row.NumPP3 = static_cast<const char*>(number);
    m_row.SumPP = sum;
    CDialog::OnOK();
}

// ------------------------------------------------------------------ the list

CDopParamsGridWnd::CDopParamsGridWnd(Edition edition, std::vector<sDopParamRow>& rows)
    : m_ed(edition), m_rows(rows) {
    SetIdMenu(edition == Edition::Cindravel ? IDR_CIN_PASSPORTS_MENU : IDR_DUN_PASSPORTS_MENU);
}

void CDopParamsGridWnd::InitGrid(CWnd* dialog, int minPN1, int minPN2) {
    m_dialog = dialog;
    m_minPN1 = minPN1;
    m_minPN2 = minPN2;
    SubclassDlgItem(1015, dialog);
    Initialize();
    m_nColCount = 3;
    OnInitialUpdate();
    SetWidthColumn(0, 5);
    SetWidthColumn(1, 10);
    SetWidthColumn(2, 20);
    SetWidthColumn(3, 20);
    Refresh();
}

void CDopParamsGridWnd::Refresh() {
    m_shown.clear();
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].State == sDopParamRow::Shown) m_shown.push_back(i);
    if (GetSafeHwnd()) Invalidate(FALSE);
}

char* CDopParamsGridWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список дополнительных паспортов сделок");
    return buffer;
}

ROWCOL CDopParamsGridWnd::GetRowCount() {
    return static_cast<ROWCOL>(m_shown.size());
}

char* CDopParamsGridWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    static const char* const kTitles[] = {"", "Дата", "Номер", "Сумма"};
    if (row == 0 && col >= 1 && col <= 3) std::strcpy(buffer, kTitles[col]);
    return buffer;
}

char* CDopParamsGridWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    if (IsTitle(row, col) || row < 1 || row > m_shown.size()) return buffer;
    const sDopParamRow& r = m_rows[m_shown[row - 1]];
    if (row % 2 == 0) style.SetInterior(RGB(230, 230, 230));
    CString text;
    if (col == 1) text = PassportDate(r.DatePP);
    if (col == 2) text = !r.NumPP1.IsEmpty() && !r.NumPP2.IsEmpty() ? r.NumPP1 + "/" + r.NumPP2 : r.NumPP3;
    if (col == 3) {
        text = PassportSum(r.SumPP);
        style.SetHorizontalAlignment(DT_RIGHT);
    }
    std::snprintf(buffer, 1024, "%s", text.GetString());
    return buffer;
}

int CDopParamsGridWnd::CurrentRow() {
    ROWCOL row = 0, col = 0;
    if (!GetSafeHwnd() || !GetCurrentCell(row, col) || row < 1 || row > m_shown.size()) return -1;
    return static_cast<int>(row - 1);
}

bool CDopParamsGridWnd::IsNotInList(const sDopParamRow& row) const {
    for (size_t i : m_shown)
        if (m_rows[i] == row) return false;
    return true;
}

void CDopParamsGridWnd::OnAdd() {
    sDopParamRow row;
    CDopParamsAddDlg dlg(m_ed, row, m_minPN1, m_minPN2, m_dialog);
    if (dlg.DoModal() != IDOK) return;
    row.State = sDopParamRow::Shown;
    if (!IsNotInList(row)) {
        ::MessageBox(m_dialog ? m_dialog->GetSafeHwnd() : nullptr,
                     "Данные параметры уже добавлены в список доп. параметров.", "Ошибка!",
                     MB_OK | MB_ICONERROR);
        return;
    }
    m_rows.push_back(row);
    Refresh();
}

void CDopParamsGridWnd::OnEdit() {
    const int at = CurrentRow();
    if (at < 0) return;
    sDopParamRow changed = m_rows[m_shown[static_cast<size_t>(at)]];
    CDopParamsAddDlg dlg(m_ed, changed, m_minPN1, m_minPN2, m_dialog);
    if (dlg.DoModal() != IDOK) return;
    m_rows[m_shown[static_cast<size_t>(at)]] = changed;
    Refresh();
}

void CDopParamsGridWnd::OnDel() {
    const int at = CurrentRow();
    if (at < 0) return;
    m_rows[m_shown[static_cast<size_t>(at)]].State = sDopParamRow::Deleted;
    Refresh();
}

void CDopParamsGridWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_INSERT) return OnAdd();
    if (key == VK_DELETE) return OnDel();
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

BOOL CDopParamsGridWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) {
    if (row >= 1) OnEdit();
    return TRUE;
}

BOOL CDopParamsGridWnd::OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint point) {
    const bool onRow = row >= 1 && row <= m_shown.size() && !IsTitle(row, col);
    if (onRow) SetCurrentCell(row, col);
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(GetIdMenu()), RT_MENU);
    HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(GetIdMenu()));
    if (!menu) return TRUE;
    if (HMENU popup = ::GetSubMenu(menu, 0)) {
        const sPassportCommands c = CommandsOf(m_ed);
        for (UINT id : {c.del, c.edit})
            ::EnableMenuItem(popup, id, MF_BYCOMMAND | (onRow ? MF_ENABLED : MF_GRAYED));
        CPoint screen = point;
        ClientToScreen(&screen);
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
    }
    ::DestroyMenu(menu);
    return TRUE;
}

BOOL CDopParamsGridWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const sPassportCommands c = CommandsOf(m_ed);
    const UINT id = LOWORD(wParam);
    if (id == c.add) return OnAdd(), TRUE;
    if (id == c.edit) return OnEdit(), TRUE;
    if (id == c.del) return OnDel(), TRUE;
    return CBaseGridWnd::OnCommand(wParam, lParam);
}

} // namespace swift
