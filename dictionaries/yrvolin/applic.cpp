/*
 * Edits the extra fields of one analytic type in memory. The grid splits the name and format lists
 * of the record behind m_type anew whenever it needs them, so it holds no copy that could go
 * stale. Enter, Insert or a double click opens the field dialog, which turns a format such as
 * "N(10,2)" into a kind and two numbers and back again. An accepted pair goes through Store into
 * the record, and a redraw shows it. Setup must come first, as it supplies both the parent dialog
 * and the record.
 */
#include "applic.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "codedlg.h"
#include "yrvolinres.h"

namespace {

// The index of a string is the kind number that OnInitDialog, ShowNumbers and DoDataExchange work
// with, so adding or moving an entry means changing those three as well.
const char* const kKinds[] = {" Символьное", " Целое", " Дробное", " Счет", " Дата"};
constexpr UINT IDC_NAME = 12001, IDC_KIND = 12005, IDC_LENGTH = 12006, IDC_PRECISION = 12007,
               IDC_LENGTH_LABEL = 12008, IDC_PRECISION_LABEL = 12009;

} // namespace

// ---------------------------------------------------------------- the grid

void CApplicWnd::Setup(CDialog* dialog, sAnalyticType* type) {
    m_dialog = dialog;
    m_type = type;
    m_nColCount = 2;
    SubclassDlgItem(14323, dialog);
    CBaseGridWnd::Initialize();
    CBaseGridWnd::OnInitialUpdate();
    SetWidthColumn(1, 30);
    SetWidthColumn(2, 20);
}

char* CApplicWnd::GetTitleWnd(char* buffer) {
    std::snprintf(buffer, 1024, "Оисание справочника %s", m_type ? m_type->Name : "");
    return buffer;
}

ROWCOL CApplicWnd::GetRowCount() {
    // The names decide the number of rows; a format beyond the last name gets no row.
    return m_type ? static_cast<ROWCOL>(JoinList(m_type->Applications).size()) : 0;
}

char* CApplicWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row == 0 && col == 1) std::strcpy(buffer, "Приложение");
    if (row == 0 && col == 2) std::strcpy(buffer, "Структура");
    return buffer;
}

char* CApplicWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    if (!m_type || row < 1) return buffer;
    // Column 1 reads the names, any other column the formats. Row 1 is item 0, and the test above
    // keeps row - 1 from wrapping round at row 0. If one list is shorter, its cell stays empty.
    const auto items = JoinList(col == 1 ? m_type->Applications : m_type->ApplicStructure);
    if (row - 1 < items.size()) std::snprintf(buffer, 1024, "%s", items[row - 1].c_str());
    style.SetHorizontalAlignment(DT_LEFT);
    return buffer;
}

int CApplicWnd::CurrentPosition() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row < 1 || row > GetRowCount()) return -1;
    return static_cast<int>(row) - 1;
}

// Changes the record in memory and sends nothing to the database. When SetApplication refuses, the
// user gets a message and the grid is not redrawn.
void CApplicWnd::Store(size_t position, const CString& name, const CString& format) {
    if (!SetApplication(position, *m_type, name.str(), format.str())) {
        // What the type's three pieces cannot hold would be lost.
        ::MessageBox(m_dialog->GetSafeHwnd(), "Описание полей не помещается в описание справочника!",
                     "Предупреждение!", MB_OK | MB_ICONERROR);
        return;
    }
    Redraw();
}

void CApplicWnd::EditField() {
    const int position = CurrentPosition();
    if (position < 0) return;
    const auto names = JoinList(m_type->Applications), formats = JoinList(m_type->ApplicStructure);
    CString name = static_cast<size_t>(position) < names.size() ? names[position].c_str() : "";
    CString format = static_cast<size_t>(position) < formats.size() ? formats[position].c_str() : "";
    // The dialog keeps references to these two locals and writes them on OK, so a cancelled edit
    // never reaches the record.
    CApplicDlg dlg(m_dialog, name, format);
    if (dlg.DoModal() == IDOK) Store(static_cast<size_t>(position), name, format);
}

void CApplicWnd::AddField() {
    CString name, format;
    CApplicDlg dlg(m_dialog, name, format);
    // The row count serves as the position after the last field: three fields occupy 0 to 2, and
    // the new one goes to 3.
    if (dlg.DoModal() == IDOK) Store(GetRowCount(), name, format);
}

void CApplicWnd::DeleteField() {
    const int position = CurrentPosition();
    if (position < 0) return;
    const auto names = JoinList(m_type->Applications);
    CString text;
    text.Format("Удалить приложение '%s'?",
                static_cast<size_t>(position) < names.size() ? names[position].c_str() : "");
    if (::MessageBox(m_dialog->GetSafeHwnd(), text, "Подтвердите!", MB_YESNO) != IDYES) return;
    // The position picks the field, so two fields of the same name stay distinct; the name above
    // only fills the question.
    DeleteApplication(static_cast<size_t>(position), *m_type);
    Redraw();
}

void CApplicWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_RETURN:
        EditField();
        return;
    case VK_INSERT:
        AddField();
        return;
    case VK_DELETE:
        DeleteField();
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

BOOL CApplicWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) {
    // The row only rules out the titles; EditField takes its position from the current cell.
    if (row >= 1) EditField();
    return TRUE;
}

// ---------------------------------------------------------------- one field

BEGIN_MESSAGE_MAP(CApplicDlg, CDialog)
ON_CBN_SELCHANGE(IDC_KIND, OnKindChange)
END_MESSAGE_MAP()

CApplicDlg::CApplicDlg(CWnd* parent, CString& name, CString& format)
    : CDialog(IDD_APPLIC, parent), m_nameOut(name), m_formatOut(format), m_name(name), m_format(format) {}

BOOL CApplicDlg::OnInitDialog() {
    CWnd* kinds = GetDlgItem(IDC_KIND);
    for (const char* k : kKinds)
        kinds->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(k));
    const std::string f = m_format.str();
    // Stays -1 for an empty format or an unknown first letter. Nothing is then selected, and
    // DoDataExchange keeps the format as it was.
    int kind = -1;
    // atol stops at the first character that is not a digit, so "C(20)" read from index 2 and
    // "C20" read from index 1 both give 20.
    auto number = [&](size_t from) { return from < f.size() ? std::atol(f.c_str() + from) : 0L; };
    if (!f.empty() && f[0] == 'C') {
        kind = 0;
        m_length = number(f.size() > 1 && f[1] == '(' ? 2 : 1);
    } else if (!f.empty() && f[0] == 'D') {
        kind = 4;
    } else if (!f.empty() && f[0] == 'N') {
        kind = 1;
        m_length = number(f.size() > 1 && f[1] == '(' ? 2 : 1);
        // Only the exact text "N13" is kind 3; "N(13)" remains a whole number of length 13.
        if (f == "N13") kind = 3;
        // A comma makes the number fractional: "N(10,2)" gives length 10 and precision 2.
        if (const size_t comma = f.find(','); comma != std::string::npos) {
            kind = 2;
            m_precision = std::atol(f.c_str() + comma + 1);
        }
    }
    // The base call copies the members into the controls through DoDataExchange, so the format has
    // to be parsed before it.
    CDialog::OnInitDialog();
    if (kind >= 0) kinds->SendMessage(CB_SETCURSEL, kind, 0);
    GetDlgItem(IDC_LENGTH)->SendMessage(EM_LIMITTEXT, 3, 0);
    GetDlgItem(IDC_PRECISION)->SendMessage(EM_LIMITTEXT, 3, 0);
    ShowNumbers();
    return TRUE;
}

void CApplicDlg::ShowNumbers() {
    const int kind = static_cast<int>(GetDlgItem(IDC_KIND)->SendMessage(CB_GETCURSEL, 0, 0));
    if (kind < 0) return;
    const bool length = kind <= 2, precision = kind == 2;
    for (UINT id : {IDC_LENGTH, IDC_LENGTH_LABEL})
        GetDlgItem(id)->ShowWindow(length ? SW_SHOW : SW_HIDE);
    for (UINT id : {IDC_PRECISION, IDC_PRECISION_LABEL})
        GetDlgItem(id)->ShowWindow(precision ? SW_SHOW : SW_HIDE);
}

void CApplicDlg::OnKindChange() {
    ShowNumbers();
}

// The reverse of the parsing in OnInitDialog. The numbers are read first because the format is
// built from them: kind 2 with 10 and 2 gives "N(10,2)". The result waits in m_format until OnOK
// accepts it.
void CApplicDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_NAME, m_name);
    DDX_Text(dx, IDC_LENGTH, m_length);
    DDX_Text(dx, IDC_PRECISION, m_precision);
    if (!dx->m_bSaveAndValidate) return;
    CString format;
    switch (GetDlgItem(IDC_KIND)->SendMessage(CB_GETCURSEL, 0, 0)) {
    case 0:
        format.Format("C(%ld)", m_length);
        break;
    case 1:
        format.Format("N(%ld)", m_length);
        break;
    case 2:
        format.Format("N(%ld,%ld)", m_length, m_precision);
        break;
    case 3:
        format = "N13";
        break;
    case 4:
        format = "D";
        break;
    default:
        format = m_format; // nothing chosen: the format stays
    }
    m_format = format;
}

void CApplicDlg::OnOK() {
    // This runs DoDataExchange, so m_name and m_format tested below hold what the user entered.
    if (!UpdateData(TRUE)) return;
    if (m_name.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), "Необходимо ввести наименование параметра!", "Предупреждение!",
                     MB_OK | MB_ICONERROR);
        return;
    }
    // A field without a kind would put the names and formats out of step.
    if (m_format.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), "Необходимо выбрать тип параметра!", "Предупреждение!",
                     MB_OK | MB_ICONERROR);
        return;
    }
    std::string name = m_name.str();
    // "/" separates the items of the stored lists. A name "A/B" would count as two fields and
    // shift the later names against their formats, so it becomes "A\B".
    std::replace(name.begin(), name.end(), '/', '\\');
    m_nameOut = name.c_str();
    m_formatOut = m_format;
    EndDialog(IDOK);
}
