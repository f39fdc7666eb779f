// The task list window: numbered tasks and their names.
#include <cstdio>
#include <cstring>

#include "core/ostrevan/showerror.h"
#include "listwindow.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/sortchain.h"
#include "vantreelres.h"

namespace {

struct sTaskRow {
    double Number = 0;
    char Name[256] = {};
};

// Task numbers agree to the hundredth.
int CompareTaskNumbers(double a, double b) {
    return static_cast<int>(a * 100 - b * 100);
}

// Mode 0 renames, 1 adds, 2 edits the filter.
class CTaskEditDialog : public CDialog {
public:
    CTaskEditDialog(int mode, double number, const char* name, const char* caption, CWnd* parent)
        : CDialog(IDD_TASK_EDIT, parent), m_number(number), m_name(name), m_mode(mode), m_caption(caption) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetWindowText(m_caption);
        static_cast<CEdit*>(GetDlgItem(IDC_TASK_NUMBER))->SetReadOnly(m_mode == 0);
        m_changed = false;
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_TASK_NAME, m_name);
        DDV_MaxChars(dx, m_name, 250);
        DDX_Text(dx, IDC_TASK_NUMBER, m_number);
        DDV_MinMaxDouble(dx, m_number, 0, 9999.99);
    }

    double m_number;
    CString m_name;
    bool m_changed = false;

protected:
    afx_msg void OnNameChange() { m_changed = true; }
    void OnOK() override {
        if (!UpdateData(TRUE)) return;
        if ((m_changed || m_mode == 1) && m_mode != 2) {
            MainConnection->SetProcCmd(m_mode == 1 ? "TasksInsert" : "TasksUpdate");
            MainConnection->SetParam("@Task", &m_number);
            MainConnection->SetParam("@Name", static_cast<const char*>(m_name));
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
    CString m_caption;
};

BEGIN_MESSAGE_MAP(CTaskEditDialog, CDialog)
ON_EN_CHANGE(IDC_TASK_NAME, OnNameChange)
END_MESSAGE_MAP()

class CTasksList : public CAdminListOf<sTaskRow> {
public:
    const char* Procedure() const override { return "TasksSelect"; }
    int Columns() const override { return 2; }
    int Width(int col) const override { return col == 1 ? 50 : 10; }
    const char* ColumnTitle(int col) const override { return col == 1 ? "Задача" : "№ Задачи"; }
    CString Cell(size_t i, int col, bool& centred) const override {
        const sTaskRow& t = At(i);
        CString text;
        centred = col == 2;
        if (col == 1) text = t.Name;
        if (col == 2) text.Format("%.2f", t.Number);
        return text;
    }
    bool Add(CWnd* parent) override {
        CTaskEditDialog dlg(1, 0, "", "Добавление новой задачи", parent);
        return dlg.DoModal() == IDOK && dlg.m_changed;
    }
    bool Edit(CWnd* parent, size_t i) override {
        CTaskEditDialog dlg(0, At(i).Number, At(i).Name, "Изменение названия задачи", parent);
        return dlg.DoModal() == IDOK && dlg.m_changed;
    }
    AfterFilter Filter(CWnd* parent) override {
        CTaskEditDialog dlg(2, m_filter.Number, m_filter.Name, "Фильтр", parent);
        if (dlg.DoModal() != IDOK) return AfterFilter::Nothing;
        sTaskRow filter;
        filter.Number = dlg.m_number;
        std::snprintf(filter.Name, sizeof filter.Name, "%s", static_cast<const char*>(dlg.m_name));
        SetFilter(filter);
        return AfterFilter::Reload;
    }
    CString DeleteOne(size_t i) const override {
        CString text;
        text.Format("Вы действительно хотите удалить задачу \" %s \" ?", At(i).Name);
        return text;
    }
    CString DeleteMany(int count) const override {
        CString text;
        text.Format("Вы действительно хотите удалить %d задач(и) ?", count);
        return text;
    }
    long Delete(size_t i) override {
        double number = At(i).Number;
        MainConnection->SetProcCmd("TasksDelete");
        MainConnection->SetParam("@Task", &number);
        return MainConnection->ExecProc();
    }

protected:
    void Fetch(MarvoSql& sql, const std::function<void(const sTaskRow&)>& take) override {
        sTaskRow t;
        sql.Flush();
        sql.Bind(&t.Number);
        sql.Bind(t.Name, 252);
        while (sql.Fetch())
            take(t);
    }
    bool Pass(const sTaskRow& filter, const sTaskRow& t) const override {
        if (filter.Name[0] != 0 && std::strstr(t.Name, filter.Name) == nullptr) return false;
        return filter.Number == 0 || CompareTaskNumbers(filter.Number, t.Number) == 0;
    }
    int Compare(const sTaskRow& a, const sTaskRow& b, int key) const override {
        if (key == 1) return CompareBytes(a.Name, b.Name);
        if (key == 2) return CompareTaskNumbers(a.Number, b.Number);
        return 0;
    }
    std::vector<int> DefaultKeys() const override { return {2}; }
};

} // namespace

CBaseChildFrame* OpenTasksWindow() {
    return OpenListWindow(std::make_unique<CTasksList>(), IDR_TASKS_MENU, "Список задач", 134, "COrnTaskView",
                          0);
}
