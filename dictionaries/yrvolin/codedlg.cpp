#include "codedlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analyticchoice.h"
#include "controls/plovent/templatecheck.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/resources/resources.h"
#include "yrvolinres.h"

namespace {

constexpr int kLeft = 5, kTop = 2;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// The number at a place of a text, or -1 when no digit is there.
int NumberAt(const std::string& text, size_t at) {
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return -1;
    return std::atoi(text.c_str() + at);
}

} // namespace

// ---------------------------------------------------------------- a code

BEGIN_MESSAGE_MAP(CAnalyticCodeDlg, CDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAnalyticCodeDlg::CAnalyticCodeDlg(std::vector<sAnalyticType>* types, const sAnalyticType& type,
                                   const sChoiceAnalytic* row, double task, CWnd* parent)
    : CDialog(IDD_ANALYTIC_CODE, parent), m_type(type), m_types(types), m_task(task) {
    m_record.AnalyticType = type.AnalyticType;
    if (row) {
        m_mode = 1;
        m_record.AnalyticCode = row->AnalyticCode;
        if (const long rc = m_record.Select(m_task, nullptr); rc != 1) ShowError(rc);
    }
    BuildFields();
    LONG* relTypes[] = {&m_record.RelationAnType1, &m_record.RelationAnType2, &m_record.RelationAnType3,
                        &m_record.RelationAnType4, &m_record.RelationAnType5};
    LONG* relCodes[] = {&m_record.RelationAnCode1, &m_record.RelationAnCode2, &m_record.RelationAnCode3,
                        &m_record.RelationAnCode4, &m_record.RelationAnCode5};
    for (int i = 0; i < 5; ++i) {
        if (m_type.RelationAnType[i] != 0) {
            std::vector<sAnalytic> codes;
            LoadAnalyticNames(codes, m_type.RelationAnType[i], nullptr, 1);
            m_relationCodes.push_back(codes);
            m_relationSlot.push_back(i);
        } else if (!(m_type.AnalyticType == 3 && i == 1)) {
            // The second pair of the banks holds the BIC.
            *relTypes[i] = 0;
            *relCodes[i] = 0;
        }
    }
}

CAnalyticCodeDlg::~CAnalyticCodeDlg() = default;

void CAnalyticCodeDlg::BuildFields() {
    const char* names[] = {m_type.Applications[0], m_type.Applications[1], m_type.Applications[2]};
    const char* formats[] = {m_type.ApplicStructure[0], m_type.ApplicStructure[1], m_type.ApplicStructure[2]};
    const char* values[] = {m_record.Contents1, m_record.Contents2, m_record.Contents3};
    for (const std::string& name : ListParts(JoinPieces(names, 3))) {
        sCodeField f;
        f.Caption = name.substr(0, 79).c_str();
        m_fields.push_back(f);
    }
    const auto formatParts = ListParts(JoinPieces(formats, 3));
    for (size_t i = 0; i < formatParts.size(); ++i) {
        if (i >= m_fields.size()) {
            ::MessageBox(nullptr, "Несоответствие в описании типа аналитики (имя поля - тип)!", "Ошибка",
                         MB_OK | MB_ICONERROR);
            break;
        }
        const std::string& f = formatParts[i];
        m_fields[i].Kind = f.empty() ? 'C' : f[0];
        int n = NumberAt(f, 1);
        if (n < 0) n = NumberAt(f, 2);
        m_fields[i].Size = n < 0 ? 10 : n + 3;
        if (m_fields[i].Kind == 'D') m_fields[i].Size = 13;
    }
    const auto valueParts = ListParts(JoinPieces(values, 3));
    for (size_t i = 0; i < valueParts.size(); ++i) {
        if (i >= m_fields.size()) {
            ::MessageBox(nullptr,
                         "Несоответствие в описании типа аналитики и содержания (имя поля - значение)!",
                         "Ошибка", MB_OK | MB_ICONERROR);
            break;
        }
        m_fields[i].Value = valueParts[i].c_str();
    }
}

CWnd* CAnalyticCodeDlg::AddControl(const char* cls, const char* text, DWORD style, UINT id, int x, int y,
                                   int cx, int cy, DWORD exStyle) {
    auto w = std::make_unique<CWnd>();
    w->CreateEx(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, CRect(x, y, x + cx, y + cy), this, id);
    m_controls.push_back(std::move(w));
    return m_controls.back().get();
}

BOOL CAnalyticCodeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The layout follows the screen and the dialog's font: three quarters of
    // the screen's width, rows as high as a line of text and a little more.
    const int width = ::GetSystemMetrics(SM_CXFULLSCREEN) * 3 / 4;
    int charWidth = 7, rowHeight = 18;
    {
        CClientDC dc(this);
        TEXTMETRIC tm{};
        if (dc.GetTextMetrics(&tm) && tm.tmAveCharWidth > 0) {
            charWidth = tm.tmAveCharWidth;
            rowHeight = tm.tmHeight + 5;
        }
    }
    const int gap = rowHeight / 2;
    auto rowTop = [&](int row) { return kTop + row * (rowHeight + gap); };
    size_t longest = 20;
    for (const auto& f : m_fields)
        longest = std::max<size_t>(longest, f.Caption.GetLength());
    const int labelWidth = static_cast<int>(longest + 2) * charWidth;
    const int widest = std::max(10, (width - labelWidth - 160) / charWidth);
    const int inputX = kLeft + labelWidth + gap;
    auto label = [&](int row, const char* text) {
        AddControl("Static", text, SS_RIGHT, 0xFFFF, kLeft, rowTop(row), labelWidth, rowHeight);
    };
    auto edit = [&](int row, UINT id, int chars, int limit, bool scrolls = true) {
        CWnd* e = AddControl("Edit", "", scrolls ? kEditStyle : kEditStyle & ~ES_AUTOHSCROLL, id, inputX,
                             rowTop(row), chars * charWidth, rowHeight, WS_EX_CLIENTEDGE);
        if (limit > 0) e->SendMessage(EM_LIMITTEXT, limit, 0);
        return e;
    };
    int row = 0;
    label(row, "Код");
    CWnd* code = AddControl("Edit", "", kEditStyle & ~ES_AUTOHSCROLL, kFirstId, inputX, rowTop(row),
                            10 * charWidth + 10, rowHeight, WS_EX_CLIENTEDGE);
    ++row;
    label(row, "Наименование");
    CWnd* name = edit(row++, kFirstId + 1, widest, 249);
    const bool restricted = m_type.AnalyticType == 910 && m_right910a == 0 && m_right910b == 1;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        label(row, m_fields[i].Caption);
        CWnd* e = edit(row, kFirstId + row, std::min(widest, m_fields[i].Size + 4), m_fields[i].Size - 3);
        e->SetWindowText(m_fields[i].Value);
        if (restricted && m_fields.size() > 3 && i + 3 < m_fields.size()) e->EnableWindow(FALSE);
        ++row;
    }
    if (restricted) {
        name->EnableWindow(FALSE);
        m_task += 0.1;
    }
    if (m_type.AnalyticType == 3 || m_type.IsQuantityCompute) {
        if (m_type.AnalyticType == 3) {
            label(row, "БИК");
            m_bicId = kFirstId + row;
            CString bic;
            bic.Format("%ld", static_cast<long>(m_record.RelationAnCode2));
            edit(row, m_bicId, 12, 9)->SetWindowText(bic);
        }
        if (m_type.IsQuantityCompute) {
            // Unit, quantity and price on a row of their own.
            if (m_type.AnalyticType == 3) ++row;
            const int part = width / 10, box = width / 6;
            int x = kLeft;
            CString text;
            const struct {
                const char* caption;
                UINT* id;
                UINT base;
            } items[] = {
                {"Единица", &m_unitId, 1500}, {"За", &m_quantityId, 1600}, {"Цена", &m_priceId, 1700}};
            for (const auto& item : items) {
                AddControl("Static", item.caption, SS_RIGHT, 0xFFFF, x, rowTop(row), part, rowHeight);
                x += part + gap;
                *item.id = item.base + row;
                CWnd* e = AddControl("Edit", "", kEditStyle, *item.id, x, rowTop(row), box, rowHeight,
                                     WS_EX_CLIENTEDGE);
                if (item.id == &m_unitId) {
                    e->SendMessage(EM_LIMITTEXT, 10, 0);
                    e->SetWindowText(m_record.Measure);
                } else {
                    text.Format(item.id == &m_priceId ? "%.4lf" : "%.2lf",
                                item.id == &m_priceId ? m_record.Price : m_record.Quantity);
                    e->SetWindowText(text);
                }
                x += box;
            }
        }
        ++row;
    } else {
        ++row;
    }
    const LONG* relCodes[] = {&m_record.RelationAnCode1, &m_record.RelationAnCode2, &m_record.RelationAnCode3,
                              &m_record.RelationAnCode4, &m_record.RelationAnCode5};
    for (size_t k = 0; k < m_relationSlot.size(); ++k) {
        const int slot = m_relationSlot[k];
        const LONG relType = m_type.RelationAnType[slot];
        CString caption;
        caption.Format("Аналитика %ld", static_cast<long>(relType));
        if (m_types)
            for (const auto& t : *m_types)
                if (t.AnalyticType == relType) {
                    caption = t.Name;
                    break;
                }
        AddControl("Static", caption, SS_RIGHT, 0xFFFF, kLeft, rowTop(row), labelWidth, 2 * rowHeight);
        const UINT id = kFirstId + row;
        m_relationIds.push_back(id);
        CWnd* list = AddControl("ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, id, inputX,
                                rowTop(row), widest * charWidth, rowHeight * 10);
        const auto& codes = m_relationCodes[k];
        if (!codes.empty()) {
            list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
            int selected = 0;
            for (size_t i = 0; i < codes.size(); ++i) {
                CString item;
                item.Format("%ld - %s", static_cast<long>(codes[i].AnalyticCode), codes[i].Name);
                list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(item)));
                if (codes[i].AnalyticCode == *relCodes[slot]) selected = static_cast<int>(i + 1);
            }
            list->SendMessage(CB_SETCURSEL, selected, 0);
        }
        ++row;
    }
    const int buttonX = kLeft + labelWidth + widest * charWidth + gap + 40;
    AddControl("Button", "Ok", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, buttonX, 5, 100, 30);
    AddControl("Button", "Отмена", WS_TABSTOP | BS_DEFPUSHBUTTON, IDCANCEL, buttonX, 45, 100, 30);
    // Centred on the screen's work area, never above or left of it.
    const int height = (rowHeight + gap) * row + 2 * rowHeight + 2;
    const int x = std::max(0, (::GetSystemMetrics(SM_CXFULLSCREEN) - width) / 2);
    const int y = std::max(0, (::GetSystemMetrics(SM_CYFULLSCREEN) - height) / 2);
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER);
    CString title;
    title.Format(m_mode ? "Изменить '%s'" : "Добавить '%s'", m_type.Name);
    SetWindowText(title);
    name->SetWindowText(m_record.AnalyticName);
    if (m_mode) {
        CString text;
        text.Format("%ld", static_cast<long>(m_record.AnalyticCode));
        code->SetWindowText(text);
        code->EnableWindow(FALSE);
    }
    name->SetFocus();
    return FALSE;
}

CString CAnalyticCodeDlg::Text(UINT id) {
    CString text;
    if (CWnd* w = GetDlgItem(id)) w->GetWindowText(text);
    return text;
}

bool CAnalyticCodeDlg::SaveControls() {
    std::snprintf(m_record.AnalyticName, sizeof m_record.AnalyticName, "%s",
                  static_cast<const char*>(Text(kFirstId + 1)));
    if (m_bicId) m_record.RelationAnCode2 = std::atol(Text(m_bicId));
    m_record.AnalyticCode = std::atol(Text(kFirstId));
    if (m_type.IsQuantityCompute) {
        std::snprintf(m_record.Measure, 11, "%s", static_cast<const char*>(Text(m_unitId)));
        m_record.Price = std::atof(Text(m_priceId));
        m_record.Quantity = std::atof(Text(m_quantityId));
    }
    std::vector<CString> values;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i].Value = Text(kFirstId + 2 + static_cast<UINT>(i));
        values.push_back(m_fields[i].Value);
    }
    CString contents[3];
    if (!PackContents(values, contents)) {
        // What does not fit into the code's three contents would be lost.
        ::MessageBox(GetSafeHwnd(), "Значения полей не помещаются в запись кода! Сократите значения.",
                     "Ошибка", MB_OK | MB_ICONERROR);
        return false;
    }
    std::snprintf(m_record.Contents1, sizeof m_record.Contents1, "%s", static_cast<const char*>(contents[0]));
    std::snprintf(m_record.Contents2, sizeof m_record.Contents2, "%s", static_cast<const char*>(contents[1]));
    std::snprintf(m_record.Contents3, sizeof m_record.Contents3, "%s", static_cast<const char*>(contents[2]));
    LONG* relTypes[] = {&m_record.RelationAnType1, &m_record.RelationAnType2, &m_record.RelationAnType3,
                        &m_record.RelationAnType4, &m_record.RelationAnType5};
    LONG* relCodes[] = {&m_record.RelationAnCode1, &m_record.RelationAnCode2, &m_record.RelationAnCode3,
                        &m_record.RelationAnCode4, &m_record.RelationAnCode5};
    for (int i = 0; i < 5; ++i)
        if (!(m_type.AnalyticType == 3 && i == 1)) *relTypes[i] = m_type.RelationAnType[i];
    for (size_t k = 0; k < m_relationSlot.size(); ++k) {
        const int slot = m_relationSlot[k];
        const int at = static_cast<int>(GetDlgItem(m_relationIds[k])->SendMessage(CB_GETCURSEL, 0, 0));
        *relCodes[slot] = at > 0 && static_cast<size_t>(at) <= m_relationCodes[k].size()
                              ? m_relationCodes[k][at - 1].AnalyticCode
                              : 0;
    }
    return true;
}

void CAnalyticCodeDlg::OnOK() {
    if (!SaveControls()) return;
    if (m_type.AnalyticType == 3) {
        // A bank's code is the last three digits of its BIC.
        if (m_record.RelationAnCode2 % 1000 != m_record.AnalyticCode) {
            ::MessageBox(GetSafeHwnd(), "Код банка и 3 последних знака БИК должны совпадать!", "", MB_OK);
            return;
        }
        CTemplate branch;
        CString error;
        if (!branch.LoadFromFile("SERTIFICATE", "BranchName", error, "")) {
            ::MessageBox(GetSafeHwnd(), error, "", MB_OK);
            return;
        }
        if (!branch.CheckTemplate(m_record.AnalyticName, error, 0)) {
            CString text;
            text.Format("Ошибка в наименовании банка \n%s", static_cast<const char*>(error));
            ::MessageBox(GetSafeHwnd(), text, "", MB_OK);
            return;
        }
    }
    if (m_mode == 0 && m_type.AnalyticType == 300 &&
        (m_record.AnalyticCode < 500 || m_record.AnalyticCode > 599)) {
        ::MessageBox(GetSafeHwnd(), "Код должен быть в пределах 500 - 599", "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    long rc = 0;
    {
        CWaitCursor wait;
        rc = m_mode == 0 ? m_record.Add(m_task, nullptr) : m_record.Change(m_task, nullptr);
    }
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    EndDialog(IDOK);
}

// The controls go with the dialog's window; their objects with the dialog.
void CAnalyticCodeDlg::OnDestroy() {
    CDialog::OnDestroy();
}

// ---------------------------------------------------------------- a type

CAnalyticTypeDlg::CAnalyticTypeDlg(CWnd* parent, const sAnalyticType* type)
    : CDialog(IDD_ANALYTIC_TYPE, parent), m_mode(type ? 2 : 1) {
    if (type) m_type = *type;
    m_number = m_type.AnalyticType;
    m_name = m_type.Name;
    m_quantity = m_type.IsQuantityCompute ? 1 : 0;
    for (int i = 0; i < 5; ++i)
        m_relations[i] = m_type.RelationAnType[i];
}

BOOL CAnalyticTypeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_grid.Setup(this, &m_type);
    if (CWnd* name = GetDlgItem(12001)) name->SendMessage(EM_LIMITTEXT, 249, 0);
    return TRUE;
}

void CAnalyticTypeDlg::DoDataExchange(CDataExchange* dx) {
    for (int i = 0; i < 5; ++i)
        DDX_Text(dx, 12008 + i, m_relations[i]);
    DDX_Text(dx, 12001, m_name);
    DDX_Check(dx, 12007, m_quantity);
    DDX_Text(dx, 12000, m_number);
    if (dx->m_bSaveAndValidate) {
        m_type.AnalyticType = m_number;
        m_type.IsQuantityCompute = m_quantity ? 1 : 0;
        for (int i = 0; i < 5; ++i)
            m_type.RelationAnType[i] = m_relations[i];
        std::snprintf(m_type.Name, sizeof m_type.Name, "%s", static_cast<const char*>(m_name.Left(249)));
    }
}

void CAnalyticTypeDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    MainConnection->SetProcCmd(m_mode == 1 ? "AnalTypesInsert" : "AnalTypesUpdate");
    MainConnection->SetParam("@AnalyticType", &m_type.AnalyticType);
    MainConnection->SetParam("@IsQuantityCompute", &m_type.IsQuantityCompute);
    for (int i = 0; i < 5; ++i) {
        CString name;
        name.Format("@RelationAnType#%d", i + 1);
        MainConnection->SetParam(name, &m_type.RelationAnType[i]);
    }
    MainConnection->SetParam("@Name", m_type.Name);
    for (int i = 0; i < 3; ++i) {
        CString name;
        name.Format("@Applications#%d", i + 1);
        MainConnection->SetParam(name, m_type.Applications[i]);
    }
    for (int i = 0; i < 3; ++i) {
        CString name;
        name.Format("@ApplicStructure#%d", i + 1);
        MainConnection->SetParam(name, m_type.ApplicStructure[i]);
    }
    const long rc = MainConnection->ExecProc();
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    EndDialog(IDOK);
}
