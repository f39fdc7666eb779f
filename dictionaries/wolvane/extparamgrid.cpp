#include "extparamgrid.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analyticchoice.h"
#include "controls/mirandel/gridcells.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/stdlog.h"
#include "dlgservices.h"
#include "extparamcells.h"
#include "extparamdb.h"
#include "extparamform.h"
#include "platform/grid/style.h"
#include "platform/marvosql/marvosql.h"

IMPLEMENT_DYNAMIC(CExtParamGrid, CBaseGridWnd)

BEGIN_MESSAGE_MAP(CExtParamGrid, CBaseGridWnd)
ON_COMMAND(ID_EXTPARAM_EDIT, OnEditParam)
ON_COMMAND(ID_EXTPARAM_DELETE, OnDelParam)
ON_UPDATE_COMMAND_UI(ID_EXTPARAM_EDIT, OnUpdateNeedsRecord)
ON_UPDATE_COMMAND_UI(ID_EXTPARAM_DELETE, OnUpdateNeedsRecord)
END_MESSAGE_MAP()

void CExtParamGrid::OnUpdateNeedsRecord(CCmdUI* ui) {
    int index = 0;
    ui->Enable(_IsValidCheck(index));
}

namespace {

constexpr WORD kAccountCell = 52546, kStrCell = 52547, kMoneyCell = 52548, kNumCell = 52549,
               kDateCell = 52550, kListCell = 52517;

CGXFont ParamFont() {
    return CGXFont().SetFaceName("MS Sans Serif").SetSize(8).SetWeight(FW_NORMAL);
}

std::string Digits(const CString& v, std::initializer_list<std::pair<int, int>> pieces) {
    std::string out;
    for (auto [from, count] : pieces)
        out += v.Mid(from, count).str();
    return out;
}

// The widest account the account cell lays out: in the default country's
// IBAN format its country, a bank code of the widest letters and digits
// elsewhere; a national account otherwise.
CString WidestAccount() {
    if (GetGlobalData()->IbanMode != 1) return "0000 00000000 0";
    const char* country = SETUP_IBANS::GetDefaultCountry();
    for (const auto& f : SETUP_IBANS::GetFormats()) {
        if (!country || std::strcmp(f.szCountry, country) != 0) continue;
        std::string stored;
        for (const char* c = f.szTemplate; *c; ++c)
            if (*c != ' ') stored += *c == 'b' ? 'W' : (*c >= 'A' && *c <= 'Z') ? *c : '0';
        std::string shown;
        size_t next = 0;
        for (const char* c = f.szPrint; *c && next < stored.size(); ++c)
            shown += *c == 'X' ? stored[next++] : *c;
        return shown.c_str();
    }
    return "";
}

} // namespace

CExtParamGrid::CExtParamGrid() {
    SetIdMenu(IDR_EXTPARAM_GRID_MENU);
    if (m_dbLoader.LoadClass("CDtExtParam", "Wolvane.dll") == 1) m_db = m_dbLoader.Get<CIDtStdExtParam>();
}

CExtParamGrid::~CExtParamGrid() = default;

BOOL CExtParamGrid::Create(UINT id, CDialog* dialog) {
    m_dialog = dialog;
    if (!m_hWnd && !SubclassDlgItem(id, dialog)) return FALSE;
    Initialize();
    m_nColCount = 2;
    CBaseGridWnd::OnInitialUpdate();
    if (GetGlobalData()->IbanMode == 1)
        RegisterControl(kAccountCell, new CGXIBANEdit(this, kAccountCell));
    else
        RegisterControl(kAccountCell, new CGXAccountEdit(this, kAccountCell));
    RegisterControl(kStrCell, new CGXStrEdit(this, kStrCell));
    RegisterControl(kMoneyCell, new CGXMoneyEdit(this, kMoneyCell));
    RegisterControl(kNumCell, new CGXParamNumEdit(this, kNumCell));
    RegisterControl(kDateCell, new CGXDateEdit(this, kDateCell));
    RegisterControl(kListCell, new GXComboBoxWnd(this, 52551, CBS_DROPDOWNLIST | WS_VSCROLL));
    SetWidthColumn(1, 30);
    SetWidthColumn(2, 30);
    SetColWidth(0, 0, 30);
    FitColumnsToValues();
    m_esc = false;
    Redraw();
    return TRUE;
}

void CExtParamGrid::FitColumnsToValues() {
    if (IsLayoutRestoreAllowed() && quintarel::HasSavedWidths(quintarel::LayoutSection(GetClassNameA())))
        return;
    std::vector<CString> names, values;
    if (std::vector<sExtParam>* list = GetExtParams())
        for (sExtParam& p : *list) {
            names.push_back(p.ParamName);
            values.push_back(DisplayText(p));
            if (p.ParamType == 5) values.push_back(WidestAccount());
        }
    quintarel::FitColumnToTexts(*this, 1, names);
    quintarel::FitColumnToTexts(*this, 2, values);
}

void CExtParamGrid::SetSqlConnect(MarvoSql* connection) {
    m_sql = connection;
    if (m_db) m_db->SetConnect(nullptr, connection);
}

char* CExtParamGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список параметров");
    return buffer;
}

ROWCOL CExtParamGrid::GetRowCount() {
    std::vector<sExtParam>* list = GetExtParams();
    return (list ? static_cast<ROWCOL>(list->size()) : 0) + CBaseGridWnd::GetRowCount();
}

sExtParam* CExtParamGrid::Record(ROWCOL row) {
    std::vector<sExtParam>* list = GetExtParams();
    const ROWCOL first = 1 + (m_bDoubleTitle ? 1 : 0);
    if (!list || row < first || row - first >= list->size()) return nullptr;
    return &(*list)[row - first];
}

int CExtParamGrid::_IsValidCheck(int& index) {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || !Record(row)) return 0;
    index = static_cast<int>(row) - 1 - (m_bDoubleTitle ? 1 : 0);
    return 1;
}

char* CExtParamGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row == 0) std::strcpy(buffer, col == 0 ? "№" : col == 1 ? "Наименование параметра" : "Значение");
    return buffer;
}

void CExtParamGrid::LoadAnalytics(long type) {
    if (type == m_analyticType) return;
    LoadAnalyticNames(m_analytics, type, m_sql, 1);
    m_analyticType = type;
}

CString CExtParamGrid::DisplayText(sExtParam& p) {
    const CString& v = p.Value;
    switch (p.ParamType) {
    case 3: {
        if (v.IsEmpty()) return "";
        try {
            Date d(v, Date::GetFormat());
            char text[16];
            std::snprintf(text, sizeof(text), "%02d%02d%04d", d.GetDay(), d.GetMonth(),
                          static_cast<int>(d.GetYear()));
            return text;
        } catch (const DateError&) {
            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CExtParamGrid::GetString",
                                "Ошибка при преобразовании параметра в тип Date");
            return "";
        }
    }
    case 6: {
        p.Value.TrimRight();
        if (p.Value.IsEmpty()) return "";
        CString text;
        text.Format("%s - %s", static_cast<const char*>(p.Value), static_cast<const char*>(p.Extra));
        return text;
    }
    case 7:
        return p.Extra;
    // A stored value of another layout is shown as it is and kept: the mask
    // reads only values of its own length.
    case 9:
        return v.GetLength() == 19 ? CString(Digits(v, {{0, 6}, {7, 6}, {14, 5}}).c_str()) : v;
    case 10:
        return v.GetLength() == 14 ? CString(Digits(v, {{0, 3}, {4, 2}, {7, 7}}).c_str()) : v;
    default:
        return v;
    }
}

char* CExtParamGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    sExtParam* p = Record(row);
    if (!p) return buffer;
    if (col == 1) {
        std::snprintf(buffer, 1024, "%s", static_cast<const char*>(p->ParamName));
        if (p->ParamName.GetLength() > 0 && p->ParamName.Right(1) == "*")
            style.SetInterior(RGB(255, 214, 120));
    } else if (col == 2) {
        std::snprintf(buffer, 1024, "%s", static_cast<const char*>(DisplayText(*p)));
    }
    return buffer;
}

BOOL CExtParamGrid::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    BOOL done = CBaseGridWnd::GetStyleRowCol(row, col, style, mt, type);
    if (type == -1) return done;
    sExtParam* p = Record(row);
    if (!p || IsTitle(row, col)) return done;
    if (p->ParamType == 8) {
        style.SetInterior(RGB(230, 230, 230));
        style.SetReadOnly(TRUE);
        return TRUE;
    }
    if (col != 2) return TRUE;
    switch (p->ParamType) {
    case 1:
        style.SetControl(kStrCell).SetMaxLength(static_cast<WORD>(p->ParamTypeExt)).SetFont(ParamFont());
        break;
    case 2:
        style.SetControl(kNumCell).SetMaxLength(static_cast<WORD>(p->ParamTypeExt)).SetFont(ParamFont());
        break;
    case 3:
        style.SetControl(kDateCell).SetFont(ParamFont());
        break;
    case 4:
        style.SetControl(kMoneyCell)
            .SetFont(ParamFont())
            .SetUserAttribute(51023, "11 1")
            .SetUserAttribute(51045, ",.")
            .SetUserAttribute(51049, "25")
            .SetUserAttribute(51050, "2");
        break;
    case 5:
        style.SetControl(kAccountCell).SetFont(ParamFont());
        break;
    case 6: {
        LoadAnalytics(p->ParamTypeExt);
        CString list = "\n";
        for (const auto& a : m_analytics) {
            CString line;
            line.Format("%d - %s\n", static_cast<int>(a.AnalyticCode), a.Name);
            list += line;
        }
        style.SetControl(kListCell).SetChoiceList(list);
        break;
    }
    case 7:
        style.SetControl(kListCell).SetChoiceList("нет\nда\n");
        break;
    case 9:
        style.SetControl(GX_IDS_CTRL_MASKEDIT)
            .SetUserAttribute(51023, "######/######/#####")
            .SetUserAttribute(51024, " ");
        break;
    case 10:
        style.SetControl(GX_IDS_CTRL_MASKEDIT)
            .SetUserAttribute(51023, "###(##)#######")
            .SetUserAttribute(51024, "_");
        break;
    case 11:
        style.SetControl(GX_IDS_CTRL_MASKEDIT)
            .SetUserAttribute(51023, "#######U###UU#")
            .SetUserAttribute(51024, "_");
        break;
    }
    if (CGXControl* control = GetRegisteredControl(style.GetControl())) control->LoadStyle(row, col, &style);
    return TRUE;
}

BOOL CExtParamGrid::SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags) {
    if (IsTitle(row, col)) return FALSE;
    BOOL moved = CBaseGridWnd::SetCurrentCell(row, col, flags);
    sExtParam* p = Record(row);
    if (moved && col == 2 && p && p->ParamType != 8 && !m_pActiveControl) StartEditing();
    return moved;
}

BOOL CExtParamGrid::OnStartEditing(ROWCOL row, ROWCOL col) {
    sExtParam* p = Record(row);
    if (col != 2 || m_pActiveControl || !p || p->ParamType == 8) return FALSE;
    m_pActiveControl = GetControl(row, col);
    return TRUE;
}

void CExtParamGrid::StoreText(sExtParam& p, const CString& text) {
    switch (p.ParamType) {
    case 9:
        p.Value = text.GetLength() == 17
                      ? CString((text.Mid(0, 6) + "/" + text.Mid(6, 6) + "/" + text.Mid(12, 5)))
                      : CString();
        break;
    case 10:
        p.Value = text.GetLength() == 12
                      ? CString(text.Mid(0, 3) + "(" + text.Mid(3, 2) + ")" + text.Mid(5, 7))
                      : CString();
        break;
    case 11:
        p.Value = text.GetLength() == 14 ? text : CString();
        break;
    case 6: {
        LoadAnalytics(p.ParamTypeExt);
        p.Value.Empty();
        p.Extra.Empty();
        for (const auto& a : m_analytics) {
            CString line;
            line.Format("%d - %s", static_cast<int>(a.AnalyticCode), a.Name);
            if (line == text) {
                p.Value.Format("%d", static_cast<int>(a.AnalyticCode));
                p.Extra = a.Name;
            }
        }
        break;
    }
    case 7:
        p.Value = text == "нет" ? "0" : "1";
        p.Extra = text;
        break;
    case 5: {
        p.Value.Empty();
        if (text.IsEmpty()) break;
        IBAN account;
        account.Set(text);
        if (account.IsEmpty()) break;
        if (GetGlobalData()->IbanMode == 1 && !account.IsValid(0)) break;
        char buffer[IBAN::PrintSize] = {};
        account.Get(buffer, sizeof(buffer), 0);
        p.Value = buffer;
        break;
    }
    default:
        p.Value = text;
        break;
    }
}

CString CExtParamGrid::RefusalOf(const sExtParam& p, const CString& text) {
    if (text.IsEmpty()) return CString();
    // A taxpayer number goes by the one rule of every field that takes one.
    if (p.ParamID.CompareNoCase("UNP") == 0 || p.ParamID.CompareNoCase("UNN") == 0)
        return UNNEdit::IsUNN(text) ? CString() : CString("Неверный УНП!");
    switch (p.ParamType) {
    case 5: {
        IBAN account;
        account.Set(text);
        if (account.IsEmpty()) return "Неверный номер счета!";
        if (GetGlobalData()->IbanMode != 1) return CString();
        if (!account.IsValid(0)) return "Неверный номер счета!";
        if (!account.IsValid(1)) return "Неверный номер счета: не сходятся его контрольные цифры.";
        return CString();
    }
    case 9:
        return text.GetLength() == 17 ? CString() : CString("Номер паспорта сделки введен не полностью.");
    case 10:
        return text.GetLength() == 12 ? CString() : CString("Номер телефона введен не полностью.");
    case 11:
        return text.GetLength() == 14 ? CString() : CString("Идентификационный номер введен не полностью.");
    default:
        return CString();
    }
}

// A value the parameter's kind refuses is named, and stays in its cell to be mended.
BOOL CExtParamGrid::OnValidateCell(ROWCOL row, ROWCOL col) {
    sExtParam* p = Record(row);
    if (!m_pActiveControl || m_esc || !p || col != 2) return CBaseGridWnd::OnValidateCell(row, col);
    CString text;
    m_pActiveControl->GetValue(text);
    text.Trim();
    const CString refusal = RefusalOf(*p, text);
    if (refusal.IsEmpty()) return CBaseGridWnd::OnValidateCell(row, col);
    SetWarningText(refusal);
    return FALSE;
}

BOOL CExtParamGrid::OnEndEditing(ROWCOL row, ROWCOL col) {
    sExtParam* p = Record(row);
    if (m_pActiveControl && !m_esc && p) {
        CString text;
        m_pActiveControl->GetValue(text);
        StoreText(*p, text);
        RedrawRowCol(row, col, row, col);
    }
    m_pActiveControl = nullptr;
    m_esc = false;
    return TRUE;
}

void CExtParamGrid::OnEditParam() {
    int index = 0;
    if (!_IsValidCheck(index)) return;
    CClassLoader form;
    if (form.LoadClass("CExtParamForm", "Wolvane.dll") != 1 || !form.Get<CIStdExtParamForm>()) {
        ::MessageBox(GetSafeHwnd(), form.GetErrorText(), "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::vector<sExtParam>& list = *GetExtParams();
    sExtParam copy = list[index];
    if (form.Get<CIStdExtParamForm>()->EditParamValue(&copy, this) == IDOK) {
        list[index] = copy;
        if (m_db) m_db->LoadExtra(&list[index]);
    }
    Redraw();
}

void CExtParamGrid::OnDelParam() {
    int index = 0;
    if (_IsValidCheck(index) &&
        ::MessageBox(GetSafeHwnd(), "Вы действительно хотите удалить значение параметра?", "Вопрос",
                     MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        (*GetExtParams())[index].Value.Empty();
        (*GetExtParams())[index].Extra.Empty();
    }
    Redraw();
}

BOOL CExtParamGrid::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_TAB) {
            if (CWnd* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, 0, 0);
            return TRUE;
        }
        // Esc in the cell being edited: the kit ends the editing, and the text
        // typed so far must not be stored.
        if (msg->wParam == VK_ESCAPE && m_pActiveControl) m_esc = true;
        ROWCOL row = 0, col = 0;
        if (msg->wParam == VK_RETURN && GetCurrentCell(row, col) && col == 2) {
            MoveToNextCell();
            return TRUE;
        }
    }
    return CBaseGridWnd::PreTranslateMessage(msg);
}

void CExtParamGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_TAB:
        if (m_dialog) m_dialog->PostMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    case VK_RETURN:
        OnEditParam();
        return;
    case VK_ESCAPE:
        m_esc = true;
        break;
    case VK_DELETE:
        OnDelParam();
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

void CExtParamGrid::MoveToNextCell() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || IsTitle(row, col)) return;
    const ROWCOL count = GetRowCount();
    if (count == 0) return;
    // A value refused stays in its cell: the current cell does not move.
    if (IsActiveCurrentCell() && !TransferCurrentCell()) return;
    SetCurrentCell(row % count + 1, col);
}

BOOL CExtParamGrid::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    OnEditParam();
    return TRUE;
}

BOOL CExtParamGrid::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    TrackContextMenu(this, IDR_EXTPARAM_GRID_MENU, screen, this);
    return TRUE;
}
