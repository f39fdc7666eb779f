#include "listpage.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/carbonel/date.h"
#include "form.h"
#include "paramio.h"
#include "paylistfile.h"
#include "plugins/payments/common/paycommon.h"
#include "win/controls/controls.h"
#include "win/mfc/commdlg.h"
#include "win/ui/driver.h"

namespace abernyx {

namespace {

const char kExportCaption[] = "Экспорт в файл";
const char kImportCaption[] = "Импорт списка/реестра";
const char kFilter[] = "Файл импорта (*.txt)|*.txt||";

struct TypeItem {
    int type;
    const char* text;
};
const TypeItem kTypes[] = {{LIST_NONE, "Отсутствует"}, {LIST_REGISTER, "Реестр"}, {LIST_SALARY, "Список"}};

CString Param(std::vector<CParam>* params, const char* name) {
    CParam* p = params ? FindParamByShortName(*params, name) : nullptr;
    return p ? CString(p->Value) : CString();
}

} // namespace

CPlatReestr::CPlatReestr(CStdFormDlg* host) : m_host(host) {}

int CPlatReestr::TypeFromBox() const {
    LRESULT sel = SendDlgItemMessage(IDC_LIST_TYPE, CB_GETCURSEL);
    return sel < 0 ? LIST_NONE : static_cast<int>(SendDlgItemMessage(IDC_LIST_TYPE, CB_GETITEMDATA, sel));
}

void CPlatReestr::InitPage() {
    CWnd* box = GetDlgItem(IDC_LIST_TYPE);
    for (const TypeItem& t : kTypes) {
        LRESULT i = box->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.text));
        box->SendMessage(CB_SETITEMDATA, i, t.type);
    }
    LoadFromParams();
}

int CPlatReestr::LoadFromParams() {
    std::vector<CParam>* params = m_host->m_pParams;
    CString sign = Param(params, "ReestrSign"), table = Param(params, "_Table1");
    if (!sign.IsEmpty())
        m_type = std::atoi(sign.GetString());
    else if (!table.IsEmpty())
        m_type = table.Find("PAcc") >= 0 || table.Find("PACC") >= 0 ? LIST_REGISTER : LIST_SALARY;
    else
        m_type = LIST_NONE;
    m_rows.clear();
    CString message;
    if (!MakeReestrVectorFromStr(table.GetString(), m_rows, message, m_type)) {
        // What could not be read stays stored as it was: the page will not replace it.
        m_incomplete = true;
        ::MessageBox(GetSafeHwnd(), message, "Предупреждение", MB_OK | MB_ICONWARNING);
    }
    SetDlgItemText(IDC_LIST_NUMBER, Param(params, "ReestrNumber"));
    SetDlgItemText(IDC_LIST_DATE, Param(params, "ReestrDate"));
    CheckDlgButton(IDC_LIST_ACCSIGN, Param(params, "ReestrAccSign") == "1");
    for (int i = 0; i < 3; ++i)
        if (SendDlgItemMessage(IDC_LIST_TYPE, CB_GETITEMDATA, i) == m_type)
            SendDlgItemMessage(IDC_LIST_TYPE, CB_SETCURSEL, i);
    Refresh();
    return m_incomplete ? 0 : 1;
}

void CPlatReestr::Refresh() {
    CWnd* list = GetDlgItem(IDC_LIST_ROWS);
    list->SendMessage(LB_RESETCONTENT);
    double total = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        CString line;
        line.Format("%d. %.2lf %s", static_cast<int>(i + 1), m_rows[i]->Amount.ToDouble(),
                    m_rows[i]->Client.GetString());
        list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.GetString()));
        total += m_rows[i]->Amount.ToDouble();
    }
    CString t;
    t.Format("%.2lf", total);
    SetDlgItemText(IDC_LIST_TOTAL, t);
}

int CPlatReestr::SaveToParams() {
    if (m_incomplete) {
        ::MessageBox(
            GetSafeHwnd(),
            "Список/реестр платежей не был загружен полностью и не может быть сохранен.\r\nИсправьте "
            "значение параметра \"_Table1\" либо удалите приложение.",
            "Предупреждение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    std::vector<CParam>& params = *m_host->m_pParams;
    CString table, message;
    if (!MakeReestrStrFromVector(m_rows, table, m_type, &message)) {
        ::MessageBox(GetSafeHwnd(), message, "Предупреждение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    CString errors;
    auto put = [&](const char* name, const CString& value) {
        if (FindParamByShortName(params, name)) SetParamValue(params, name, value.GetString(), errors);
    };
    CString sign, total, number, date;
    sign.Format("%d", m_type);
    put("ReestrSign", sign);
    put("_Table1", table);
    GetDlgItemText(IDC_LIST_NUMBER, number);
    GetDlgItemText(IDC_LIST_DATE, date);
    double sum = 0;
    for (const auto& r : m_rows)
        sum += r->Amount.ToDouble();
    total.Format("%.2lf", sum);
    const bool any = !table.IsEmpty();
    put("ReestrDate", any ? date : CString());
    put("ReestrNumber", any ? number : CString());
    put("ReestrSumm", any ? total : CString());
    put("ReestrAccSign", any ? CString(IsDlgButtonChecked(IDC_LIST_ACCSIGN) ? "1" : "0") : CString());
    if (!errors.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), errors, "Предупреждение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    return 1;
}

void CPlatReestr::OnExport() {
    if (m_rows.empty()) {
        ::MessageBox(GetSafeHwnd(), "Список пуст. Экспорт невозможен.", "Внимание",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    CFileDialog dlg(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, this);
    dlg.m_ofn.lpstrTitle = "Выбор файла для экспорта";
    if (dlg.DoModal() != IDOK) return;
    int lines = 0;
    const std::string text = MakeListFileText(m_rows, m_type, false, &lines);
    std::ofstream out(dlg.GetPathName().GetString(), std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        ::MessageBox(
            GetSafeHwnd(),
            "Произошла ошибка при создании файла.\r\nПроверьте возможность создания файла на выбранном "
            "устройстве либо связь с базой данных.",
            kExportCaption, MB_OK | MB_ICONERROR);
        return;
    }
    CString done;
    done.Format("Файл экспорта '%s' успешно создан.\r\nСохранено %d строк.", dlg.GetPathName().GetString(),
                lines);
    ::MessageBox(GetSafeHwnd(), done, kExportCaption, MB_OK | MB_ICONINFORMATION);
}

void CPlatReestr::OnImport() {
    m_type = TypeFromBox();
    if (m_type != LIST_REGISTER && m_type != LIST_SALARY) return;
    if (!m_rows.empty() &&
        ::MessageBox(GetSafeHwnd(), "Перезаписать список/реестр? (Существующие записи будут удалены)",
                     "Сообщение", MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_rows.clear();
    CFileDialog dlg(TRUE, "txt", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter, this);
    dlg.m_ofn.lpstrTitle = "Выбор файла для импорта";
    if (dlg.DoModal() != IDOK) return;
    std::ifstream in(dlg.GetPathName().GetString(), std::ios::binary);
    if (!in) {
        ::MessageBox(GetSafeHwnd(), "Ошибка доступа к файлу.", "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t before = m_rows.size();
    CString message;
    if (!ReadListFileText(text, m_type, IsDlgButtonChecked(IDC_LIST_ACCSIGN) ? 1 : 0, false, m_rows,
                          message)) {
        ::MessageBox(GetSafeHwnd(), message, kImportCaption, MB_OK | MB_ICONERROR);
        return;
    }
    Refresh();
    CString done;
    done.Format("Данные из файла '%s' успешно проимпортированы. \r\nУспешно сохранено %d записей.",
                dlg.GetPathName().GetString(), static_cast<int>(m_rows.size() - before));
    ::MessageBox(GetSafeHwnd(), done, kImportCaption, MB_OK | MB_ICONINFORMATION);
}

BOOL CPlatReestr::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_LIST_IMPORT && code == BN_CLICKED) {
        OnImport();
        return TRUE;
    }
    if (id == IDC_LIST_EXPORT && code == BN_CLICKED) {
        OnExport();
        return TRUE;
    }
    if (id == IDC_LIST_DELETE && code == BN_CLICKED) {
        LRESULT sel = SendDlgItemMessage(IDC_LIST_ROWS, LB_GETCURSEL);
        if (sel < 0 || sel >= static_cast<LRESULT>(m_rows.size())) {
            ::MessageBox(GetSafeHwnd(), "Вы не выбрали ни одной записи для удаления.", "Внимание!",
                         MB_OK | MB_ICONINFORMATION);
        } else if (::MessageBox(GetSafeHwnd(), "Вы действительно желаете удалить выбранные записи?",
                                "Подтверждение", MB_OKCANCEL | MB_ICONINFORMATION) == IDOK) {
            m_rows.erase(m_rows.begin() + sel);
            Refresh();
        }
        return TRUE;
    }
    if (id == IDC_LIST_TYPE && code == CBN_SELCHANGE) {
        int type = TypeFromBox();
        if (type == m_type) return TRUE;
        if (!m_rows.empty() && ::MessageBox(GetSafeHwnd(),
                                            "Внимание!\r\nПри изменении типа приложения будут удалены все "
                                            "записи в таблице.\r\nПродолжить?",
                                            "Вопрос", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            for (int i = 0; i < 3; ++i)
                if (SendDlgItemMessage(IDC_LIST_TYPE, CB_GETITEMDATA, i) == m_type)
                    SendDlgItemMessage(IDC_LIST_TYPE, CB_SETCURSEL, i);
            return TRUE;
        }
        m_rows.clear();
        m_incomplete = false;
        m_type = type;
        Refresh();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CPlatReestr::OnOK() {
    NextDlgCtrl();
}

void CPlatReestr::OnCancel() {
    m_host->EndDialog(IDCANCEL);
}

} // namespace abernyx
