// "res\Salary.dll": the list module of the payment order's attached list. It
// fills a salary list from an import file, a social fund (FSZN) file, the
// staff dictionary or a saved staff list, and adds kinds of income
// (analytic type 80). The page owns every row it leaves.
#include <fstream>
#include <iterator>
#include <string>

#include "classloader.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/moduleresource.h"
#include "dictionaries/pardoval/staffdict.h"
#include "platform/marvosql/marvosql.h"
#include "paramexpimp.h"
#include "plugins/payments/Abernyx/paylistfile.h"
#include "salaryfiles.h"
#include "platform/win/codepage.h"
#include "platform/win/mfc/commdlg.h"
#include "platform/win/mfc/dialog.h"
#include "platform/win/resources/resources.h"
#include "platform/win/ui/driver.h"

namespace {

constexpr UINT kIncomeKindDialog = 150;
constexpr int kIncomeKindName = 1001;
const char kSalaryCaption[] = "Импорт списка";

const orn::res::Table g_salaryResources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate dlg{kIncomeKindDialog,
                                 "Новый вид дохода",
                                 DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                 "MS Sans Serif",
                                 8,
                                 0,
                                 0,
                                 260,
                                 50};
    dlg.items = {
        {0xFFFF, "Static", "Наименование:", 0, 5, 8, 55, 8},
        {kIncomeKindName, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 62, 6, 190, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 130, 28, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 195, 28, 55, 14},
    };
    t.dialogs.push_back(dlg);
    return t;
}();
const orn::res::Registrar g_salaryRegistrar(g_salaryResources);

HINSTANCE SalaryInstance() {
    return orn::res::ModuleOfTable(&g_salaryResources);
}

class CIncomeKindDlg : public CDialog {
public:
    CIncomeKindDlg() : CDialog(kIncomeKindDialog) {}
    CString m_name;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kIncomeKindName, m_name); }
    void OnOK() override {
        UpdateData(TRUE);
        m_name.Trim();
        if (m_name.IsEmpty()) {
            ::MessageBox(GetSafeHwnd(), "Укажите наименование вида дохода.", "Сообщение",
                         MB_OK | MB_ICONWARNING);
            return;
        }
        CDialog::OnOK();
    }
};

// The file the user picks, read whole; false when none was picked or it cannot be read.
bool SalaryReadChosenFile(const char* title, const char* filter, std::string& text, CString& path) {
    CFileDialog dlg(TRUE, "txt", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, nullptr);
    dlg.m_ofn.lpstrTitle = title;
    if (dlg.DoModal() != IDOK) return false;
    path = dlg.GetPathName();
    std::ifstream in(path.GetString(), std::ios::binary);
    if (!in) {
        ::MessageBox(nullptr, "Ошибка доступа к файлу.", "Ошибка", MB_OK | MB_ICONERROR);
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Import files follow the user's exchange settings.
    sParamExpImp settings;
    settings.Load(0);
    if (settings.m_ImpCharset == 1) text = Cp866ToCp1251(text);
    return true;
}

int SalaryFromStaff(abernyx::PayItems& rows) {
    CClassLoader loader;
    if (!loader.LoadClass("CStaffDict", "Pardoval.dll")) {
        CString text;
        text.Format("%s\r\nПроверьте наличие модуля Pardoval.dll", loader.GetErrorText().GetString());
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    CCompareArray chosen;
    if (loader.Get<CIStaffDict>()->ShowStaffDict(&chosen, "Сотрудники", nullptr, nullptr, nullptr) != 1 ||
        chosen.GetSize() == 0)
        return 0;
    abernyx::PayItems read;
    CString message;
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i) {
        auto row = std::make_unique<abernyx::sPayItem>();
        row->Client = chosen[i].Name();
        row->FaceAcc = chosen[i].Account();
        if (!salary::CheckSalaryRow(*row, static_cast<int>(i + 1), false, message)) {
            ::MessageBox(nullptr, message, kSalaryCaption, MB_OK | MB_ICONERROR);
            return 0;
        }
        read.push_back(std::move(row));
    }
    for (auto& r : read)
        rows.push_back(std::move(r));
    return 1;
}

int SalaryImport(abernyx::PayItems& rows, abernyx::sListHeader& header, int mode) {
    CModuleResourceManage resources(SalaryInstance());
    if (mode == abernyx::SALARY_STAFF) return SalaryFromStaff(rows);
    std::string text;
    CString path, message;
    int ok = 0;
    switch (mode) {
    case abernyx::SALARY_IMPORT_FILE:
        if (!SalaryReadChosenFile("Импорт файла в формате импорта", "Файл импорта (*.txt)|*.txt||", text,
                                  path))
            return 0;
        ok = abernyx::ReadListFileText(text, abernyx::LIST_SALARY, 1, false, rows, message);
        break;
    case abernyx::SALARY_IMPORT_FSZN:
        if (!SalaryReadChosenFile("Импорт файла в формате ФСЗН", "Файл ФСЗН (*.txt)|*.txt||", text, path))
            return 0;
        ok = salary::ReadFsznText(text, rows, header, message);
        break;
    case abernyx::SALARY_LISTS:
        if (!SalaryReadChosenFile("Список сотрудников", "Список сотрудников (*.txt)|*.txt||", text, path))
            return 0;
        ok = salary::ReadStaffListText(text, rows, message);
        break;
    default:
        return 0;
    }
    if (ok != 1) ::MessageBox(nullptr, message, kSalaryCaption, MB_OK | MB_ICONERROR);
    return ok == 1 ? 1 : 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int ListImport(abernyx::PayItems* rows,
                                                                 abernyx::sListHeader* header, int mode) {
    if (!rows || !header) return 0;
    try {
        return SalaryImport(*rows, *header, mode);
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестная ошибка при импорте списка.", "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
}

extern "C" __attribute__((visibility("default"))) int Add_A80() {
    try {
        CModuleResourceManage resources(SalaryInstance());
        CIncomeKindDlg dlg;
        if (dlg.DoModal() != IDOK) return 0;
        sChoiceAnalytic kind;
        kind.AnalyticType = 80;
        const long code = kind.GetAnCodeRet(MainConnection);
        if (code <= 0) {
            ::MessageBox(nullptr, "Не удалось получить код нового вида дохода.", "Ошибка",
                         MB_OK | MB_ICONERROR);
            return 0;
        }
        kind.AnalyticCode = code;
        std::snprintf(kind.AnalyticName, sizeof kind.AnalyticName, "%s", dlg.m_name.GetString());
        if (kind.Add(0, MainConnection) != 1) {
            ::MessageBox(nullptr, "Не удалось сохранить новый вид дохода.", "Ошибка", MB_OK | MB_ICONERROR);
            return 0;
        }
        return 1;
    } catch (...) {
        return 0;
    }
}
