/*
 * Lets the user keep the list of leased vehicles that belongs to the form. The grid holds a
 * reference to that list and no copy, reads its rows from it whenever it draws, and changes it
 * directly, so the list has to outlive the grid. Adding and editing go through a modal dialog that
 * works on a separate record, which reaches the list after OK. Keys, double click and the context
 * menu all end in the same three methods, OnAdd, OnEdit and OnDel. Create has to run before the
 * grid is used, as it attaches the object to the form's control.
 */
#include "transport.h"

#include <cstdio>
#include <cstdlib>

#include "core/tevrand/moduleresource.h"
#include "resource.h"

namespace isterwick {

// Reports the first fault in the order of the fields, so the user is led from top to bottom. Texts
// are not trimmed: a make of three blanks passes. The empty result has a null message, which is
// how OnOK recognises success.
TransportFault CheckTransport(const CString& model, const CString& year, const CString& stateN,
                              const CString& chassisN) {
    if (model.IsEmpty()) return {"Укажите марку.", 1086};
    if (year.IsEmpty()) return {"Укажите год выпуска.", 1087};
    if (year.GetLength() != 4) return {"Год выпуска должен состоять из 4 цифр.", 1087};
    if (stateN.IsEmpty()) return {"Укажите гос. номер.", 1088};
    if (chassisN.IsEmpty()) return {"Укажите номер шасси.", 1089};
    return {};
}

// Keeps a reference to the caller's record, which must live as long as the dialog, but edits
// copies of its texts.
CTransportDlg::CTransportDlg(sTransport& record, CWnd* parent)
    : CDialog(IDD_ISTERWICK_VEHICLE, parent), m_record(record), m_model(record.Model),
      m_stateN(record.StateN), m_chassisN(record.ChassisN) {
    // Year 0 stands for a record not filled in yet; the field then opens empty instead of showing
    // 0.
    if (record.Year != 0) m_year.Format("%ld", record.Year);
}

BOOL CTransportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // others follow it. The limit of 4 for the year works with the check, which refuses anything
    // shorter.
    for (const auto& [id, limit] : {std::pair{1086, 50}, {1087, 4}, {1088, 50}, {1089, 50}})
        SendDlgItemMessage(id, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    return TRUE;
}

// The year travels as text, so that CheckTransport can tell an empty or short entry before it is
// turned into a number.
void CTransportDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1086, m_model);
    DDX_Text(pDX, 1087, m_year);
    DDX_Text(pDX, 1088, m_stateN);
    DDX_Text(pDX, 1089, m_chassisN);
}

// Replaces the base handler, so it has to fetch the fields and close the dialog itself. On a fault
// it returns without EndDialog, and the dialog stays open with the focus on the field concerned.
void CTransportDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const TransportFault fault = CheckTransport(m_model, m_year, m_stateN, m_chassisN);
    if (fault.message) {
        MessageBox(fault.message, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* field = GetDlgItem(fault.control)) field->SetFocus();
        return;
    }
    // The caller's record is written here and nowhere else in the dialog, so Cancel leaves it
    // untouched.
    m_record.Model = m_model;
    m_record.Year = std::strtol(m_year, nullptr, 10);
    m_record.StateN = m_stateN;
    m_record.ChassisN = m_chassisN;
    EndDialog(IDOK);
}

// The numbers and the handlers are matched by position: add, edit, delete. The numbers are those
// of the menu in resources.cpp.
const orn::rowcommands::Handlers<CTransportGrid> CTransportGrid::kRowCommands{
    {kCmdAddVehicle, kCmdEditVehicle, kCmdDeleteVehicle},
    &CTransportGrid::OnAdd,
    &CTransportGrid::OnEdit,
    &CTransportGrid::OnDel};

// The control must already exist on the form, since it is subclassed and not created. The column
// count is set before OnInitialUpdate, and the widths after it. Column 0 is the narrow row header;
// 1 to 4 hold the vehicle's fields.
void CTransportGrid::Create(CWnd* form, UINT controlId) {
    m_pForm = form;
    SetIdMenu(IDR_ISTERWICK_VEHICLES);
    SubclassDlgItem(controlId, form);
    m_nColCount = 4;
    OnInitialUpdate();
    SetWidthColumn(0, 2);
    for (ROWCOL c = 1; c <= 4; ++c)
        SetWidthColumn(c, 10);
}

// Here and in the other text methods the caller's buffer must hold at least 256 bytes; longer text
// is cut to 255 characters.
char* CTransportGrid::GetTitleWnd(char* buffer) {
    std::snprintf(buffer, 256, "%s", "Арендованные транспортные стредства");
    return buffer;
}

// Computed from the list at each call, so no separate count has to be kept in step when vehicles
// come and go.
ROWCOL CTransportGrid::GetRowCount() {
    return CBaseGridWnd::GetRowCount() + static_cast<ROWCOL>(m_list.size());
}

// Called for titles and cells alike, so the whole grid turns grey while the form keeps it
// disabled.
void CTransportGrid::Colour(CGXStyle& style) {
    style.SetTextColor(IsWindowEnabled() ? RGB(0, 0, 0) : RGB(150, 150, 150));
}

char* CTransportGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    // The blank first entry lets the column number serve as the index directly.
    static const char* const titles[] = {"", "Марка", "Год выпуска", "Гос. номер", "Шасси №"};
    if (row == 0 && col >= 1 && col <= 4) std::snprintf(buffer, 256, "%s", titles[col]);
    Colour(style);
    return buffer;
}

char* CTransportGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // Emptied first, so that a row or column outside the list gives an empty cell. Row 0 is the
    // title, hence row 1 shows m_list[0].
    buffer[0] = 0;
    if (row >= 1 && row <= m_list.size()) {
        const sTransport& t = m_list[row - 1];
        switch (col) {
        case 1:
            std::snprintf(buffer, 256, "%s", t.Model.GetString());
            break;
        case 2:
            std::snprintf(buffer, 256, "%ld", t.Year);
            break;
        case 3:
            std::snprintf(buffer, 256, "%s", t.StateN.GetString());
            break;
        case 4:
            std::snprintf(buffer, 256, "%s", t.ChassisN.GetString());
            break;
        default:
            break;
        }
    }
    Colour(style);
    return buffer;
}

// False when there is no current cell, when it is in the title row (row 0 gives -1) or when it
// lies past the last vehicle. The index may have been written even then, so callers must test the
// result first.
bool CTransportGrid::GetCurrentIndex(int& index) {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return false;
    index = static_cast<int>(row) - 1;
    return index >= 0 && static_cast<size_t>(index) < m_list.size();
}

void CTransportGrid::OnAdd() {
    // Must stay in scope until DoModal returns, because the vehicle dialog's template is in this
    // module's resources.
    CModuleResourceManage resources(ResourceModule());
    if (m_list.size() >= kMaxVehicles) {
        MessageBox("Можно указать не более 5-ти арендованных транспортных средств.", "Предупреждение",
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    sTransport record;
    CTransportDlg dlg(record, this);
    if (dlg.DoModal() != IDOK) return;
    m_list.push_back(record);
    Invalidate();
    Redraw();
}

void CTransportGrid::OnEdit() {
    int index = 0;
    if (!GetCurrentIndex(index)) return;
    CModuleResourceManage resources(ResourceModule());
    // A copy is edited and put back after OK, so a cancelled edit changes nothing in the list.
    sTransport copy = m_list[static_cast<size_t>(index)];
    CTransportDlg dlg(copy, this);
    if (dlg.DoModal() != IDOK) return;
    m_list[static_cast<size_t>(index)] = copy;
    Redraw();
}

void CTransportGrid::OnDel() {
    CRowColArray selected;
    GetSelectedRows(selected, FALSE, TRUE);
    std::vector<ROWCOL> rows;
    for (int i = 0; i < selected.GetSize(); ++i)
        if (selected[i] >= 1 && selected[i] <= m_list.size()) rows.push_back(selected[i]);
    // Sorting brings repeated rows together for unique; a row left in twice would delete a second
    // vehicle. With rows 4, 2 and 2 selected, 2 and 4 remain, and indexes 3 and then 1 are erased.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.size() > 1) {
        CString question;
        question.Format("Вы действительно хотите удалить %d записи(ей)?", static_cast<int>(rows.size()));
        if (MessageBox(question, "Подтверждение", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        // Later rows first, so that each number still names its vehicle.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            m_list.erase(m_list.begin() + static_cast<long>(*it - 1));
        // The selected row numbers no longer name the same vehicles after the deletion.
        ClearSelection();
        Redraw();
        return;
    }
    // With fewer than two rows selected the current cell decides. If it is on no vehicle, the
    // question is not asked.
    int index = 0;
    if (GetCurrentIndex(index) && MessageBox("Вы действительно хотите удалить запись?", "Подтверждение",
                                             MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_list.erase(m_list.begin() + index);
    Redraw();
}

void CTransportGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_TAB:
        // Posted and not sent, so the focus moves to the form's next control after this key has
        // been dealt with.
        if (m_pForm) m_pForm->PostMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    case VK_RETURN:
        OnEdit();
        return;
    case VK_INSERT:
        OnAdd();
        return;
    case VK_DELETE:
        OnDel();
        return;
    default:
        break;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

BOOL CTransportGrid::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    // The base goes first, because OnEdit works on the grid's current cell and not on the row
    // passed in.
    CBaseGridWnd::OnLButtonDblClkRowCol(row, col, flags, point);
    OnEdit();
    return TRUE;
}

void CTransportGrid::ShowMenu(CPoint screen) {
    CModuleResourceManage resources(ResourceModule());
    int index = 0;
    // The resource handle is read after the switch above, so the menu comes from this module. Just
    // the result of GetCurrentIndex is used: it tells Track whether there is a vehicle to act on.
    orn::rowcommands::Track(AfxGetResourceHandle(), IDR_ISTERWICK_VEHICLES, kRowCommands.ids,
                            GetCurrentIndex(index), screen, m_hWnd);
}

} // namespace isterwick
