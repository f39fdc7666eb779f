// The task menu editor: the host's task table (module, export, menu text and
// place of each task).
#include <cstdio>
#include <cstring>

#include "core/ostrevan/showerror.h"
#include "listwindow.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/sortchain.h"
#include "vantreelres.h"

namespace {

struct sTaskMenuItem {
    char Module[256] = {};
    char Function[64] = {};
    double Task = 0;
    char Menu[256] = {};
    BYTE IsMulti = 0;
    long GroupNo = 0;
    long OrderNo = 0;
};

int CompareMenuTasks(double a, double b) {
    return static_cast<int>(a * 100 - b * 100);
}

int Difference(long a, long b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// Mode 0 changes a row, 1 adds one, 2 edits the filter; the dialog works on a copy.
class CMenuItemDialog : public CDialog {
public:
    CMenuItemDialog(int mode, const sTaskMenuItem& item, const char* title, CWnd* parent)
        : CDialog(IDD_MENU_ITEM, parent), m_item(item), m_mode(mode), m_title(title), m_task(item.Task),
          m_module(item.Module), m_function(item.Function), m_menu(item.Menu), m_group(item.GroupNo),
          m_order(item.OrderNo), m_multi(item.IsMulti ? 1 : 0) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetWindowText(m_title);
        static_cast<CEdit*>(GetDlgItem(IDC_ITEM_TASK))->SetReadOnly(m_mode == 0);
        m_changed = false;
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_ITEM_TASK, m_task);
        DDV_MinMaxDouble(dx, m_task, 0, 9999.99);
        DDX_Text(dx, IDC_ITEM_MODULE, m_module);
        DDV_MaxChars(dx, m_module, 250);
        DDX_Text(dx, IDC_ITEM_FUNCTION, m_function);
        DDV_MaxChars(dx, m_function, 55);
        DDX_Text(dx, IDC_ITEM_MENU, m_menu);
        DDV_MaxChars(dx, m_menu, 250);
        DDX_Text(dx, IDC_ITEM_GROUP, m_group);
        DDX_Text(dx, IDC_ITEM_ORDER, m_order);
        DDX_Check(dx, IDC_ITEM_MULTI, m_multi);
    }

    sTaskMenuItem m_item;
    bool m_changed = false;

protected:
    afx_msg void OnChange() { m_changed = true; }
    void OnOK() override {
        if (!UpdateData(TRUE)) return;
        // The host loads the named module from the program folder and calls
        // it: a path or ".." would let the table lead it to any library.
        if (m_mode != 2 && !m_module.IsEmpty() && !IsPlainModuleName(m_module)) {
            ::MessageBox(GetSafeHwnd(),
                         "Имя DLL должно быть только именем файла модуля, без папки и \"..\".", "Ошибка",
                         MB_OK | MB_ICONERROR);
            GetDlgItem(IDC_ITEM_MODULE)->SetFocus();
            return;
        }
        m_item.Task = m_task;
        std::snprintf(m_item.Module, sizeof m_item.Module, "%s", static_cast<const char*>(m_module));
        std::snprintf(m_item.Function, sizeof m_item.Function, "%s", static_cast<const char*>(m_function));
        std::snprintf(m_item.Menu, sizeof m_item.Menu, "%s", static_cast<const char*>(m_menu));
        m_item.GroupNo = m_group;
        m_item.OrderNo = m_order;
        m_item.IsMulti = m_multi ? 1 : 0;
        if (m_mode == 1 || (m_mode == 0 && m_changed)) {
            long multi = m_item.IsMulti;
            MainConnection->SetProcCmd(m_mode == 1 ? "DLLName32Insert" : "DLLName32Update");
            MainConnection->SetParam("@DLLName", m_item.Module);
            MainConnection->SetParam("@FuncName", m_item.Function);
            MainConnection->SetParam("@TaskCode", &m_item.Task);
            MainConnection->SetParam("@Menu", m_item.Menu);
            MainConnection->SetParam("@IsMulti", &multi);
            MainConnection->SetParam("@GroupNo", &m_item.GroupNo);
            MainConnection->SetParam("@OrderNo", &m_item.OrderNo);
            const long rc = MainConnection->ExecProc();
            if (rc != 1) {
                ShowError(rc);
                return;
            }
        }
        EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()

private:
    int m_mode;
    CString m_title;
    double m_task;
    CString m_module, m_function, m_menu;
    long m_group, m_order;
    int m_multi;
};

BEGIN_MESSAGE_MAP(CMenuItemDialog, CDialog)
ON_EN_CHANGE(IDC_ITEM_TASK, OnChange)
ON_EN_CHANGE(IDC_ITEM_MODULE, OnChange)
ON_EN_CHANGE(IDC_ITEM_MENU, OnChange)
ON_EN_CHANGE(IDC_ITEM_FUNCTION, OnChange)
ON_EN_CHANGE(IDC_ITEM_GROUP, OnChange)
ON_EN_CHANGE(IDC_ITEM_ORDER, OnChange)
ON_BN_CLICKED(IDC_ITEM_MULTI, OnChange)
END_MESSAGE_MAP()

class CMenuList : public CAdminListOf<sTaskMenuItem> {
public:
    const char* Procedure() const override { return "DLLName32Select"; }
    int Columns() const override { return 7; }
    int Width(int col) const override {
        static const int widths[] = {10, 15, 35, 20, 20, 15, 15};
        return widths[col - 1];
    }
    const char* ColumnTitle(int col) const override {
        static const char* const titles[] = {"№ Задачи",       "Имя DLL",      "Меню",          "Имя функции",
                                             "Многооконность", "Номер группы", "Номер в группе"};
        return titles[col - 1];
    }
    CString Cell(size_t i, int col, bool& centred) const override {
        const sTaskMenuItem& m = At(i);
        CString text;
        centred = col == 1 || col >= 5;
        switch (col) {
        case 1: text.Format("%.2f", m.Task); break;
        case 2: text = m.Module; break;
        case 3: text = m.Menu; break;
        case 4: text = m.Function; break;
        case 5: text = m.IsMulti ? "Да" : "Нет"; break;
        case 6: text.Format("%ld", m.GroupNo); break;
        case 7: text.Format("%ld", m.OrderNo); break;
        }
        return text;
    }
    bool Add(CWnd* parent) override {
        CMenuItemDialog dlg(1, sTaskMenuItem{}, "Добавление пункта меню", parent);
        return dlg.DoModal() == IDOK && dlg.m_changed;
    }
    bool Edit(CWnd* parent, size_t i) override {
        CMenuItemDialog dlg(0, At(i), "Редактирование пункта меню", parent);
        return dlg.DoModal() == IDOK && dlg.m_changed;
    }
    AfterFilter Filter(CWnd* parent) override {
        CMenuItemDialog dlg(2, m_filter, "Фильтр", parent);
        if (dlg.DoModal() != IDOK) return AfterFilter::Nothing;
        SetFilter(dlg.m_item);
        return AfterFilter::Reload;
    }
    CString DeleteOne(size_t i) const override {
        CString text;
        text.Format("Вы действительно хотите удалить пункт меню \" %s \" ?", At(i).Menu);
        return text;
    }
    CString DeleteMany(int count) const override {
        CString text;
        text.Format("Вы действительно хотите удалить %d пунктов меню ?", count);
        return text;
    }
    long Delete(size_t i) override {
        double task = At(i).Task;
        MainConnection->SetProcCmd("DLLName32Delete");
        MainConnection->SetParam("@TaskCode", &task);
        return MainConnection->ExecProc();
    }

protected:
    void Fetch(MarvoSql& sql, const std::function<void(const sTaskMenuItem&)>& take) override {
        sTaskMenuItem m;
        sql.Flush();
        sql.Bind(m.Module, 250);
        sql.Bind(m.Function, 55);
        sql.Bind(&m.Task);
        sql.Bind(m.Menu, 250);
        sql.Bind(&m.IsMulti);
        sql.Bind(&m.GroupNo);
        sql.Bind(&m.OrderNo);
        while (sql.Fetch())
            take(m);
    }
    bool Pass(const sTaskMenuItem& f, const sTaskMenuItem& m) const override {
        if (f.Task != 0 && CompareMenuTasks(f.Task, m.Task) != 0) return false;
        if (f.Module[0] && !std::strstr(m.Module, f.Module)) return false;
        if (f.Function[0] && !std::strstr(m.Function, f.Function)) return false;
        if (f.Menu[0] && !std::strstr(m.Menu, f.Menu)) return false;
        if (f.GroupNo != 0 && f.GroupNo != m.GroupNo) return false;
        if (f.OrderNo != 0 && f.OrderNo != m.OrderNo) return false;
        return f.IsMulti == 0 || f.IsMulti == m.IsMulti;
    }
    int Compare(const sTaskMenuItem& a, const sTaskMenuItem& b, int key) const override {
        switch (key) {
        case 1: return CompareMenuTasks(a.Task, b.Task);
        case 2: return CompareBytes(a.Module, b.Module);
        case 3: return CompareBytes(a.Menu, b.Menu);
        case 4: return CompareBytes(a.Function, b.Function);
        case 5: return Difference(a.IsMulti, b.IsMulti);
        case 6: return Difference(a.GroupNo, b.GroupNo);
        case 7: return Difference(a.OrderNo, b.OrderNo);
        }
        return 0;
    }
};

} // namespace

CBaseChildFrame* OpenMenuEditor() {
    return OpenListWindow(std::make_unique<CMenuList>(), IDR_MENU_EDITOR, "Редактирование меню", 137,
                          "COrnMenuView", 0);
}
