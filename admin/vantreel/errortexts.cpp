// The error texts window: the table that ShowError reads, with its edit dialog.
#include <cstdio>
#include <cstring>

#include "core/ostrevan/showerror.h"
#include "listwindow.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/sortchain.h"
#include "vantreelres.h"

namespace {

// One row of the table, and also the filter: there a zero Code or an empty Name means no
// condition.
struct sErrorText {
    long Code = 0;
    char Name[256] = {};
    char Contents1[256] = {};
    char Contents2[256] = {};
};

// The comment is kept as two parts of at most 249 characters each.
constexpr int kCommentPart = 249;

// Both targets must have room for 256 bytes. A comment of 300 characters becomes 249 and 51; one
// of up to 249 leaves the second part empty, and whatever lies past 498 is dropped.
void SplitComment(const CString& comment, char* first, char* second) {
    std::snprintf(first, 256, "%s", static_cast<const char*>(comment.Left(kCommentPart)));
    std::snprintf(second, 256, "%s",
                  static_cast<const char*>(comment.GetLength() > kCommentPart
                                               ? comment.Mid(kCommentPart, kCommentPart)
                                               : CString()));
}

// Serves both adding and changing, which take the same four parameters. OnOK counts only a result
// of 1 as success.
long StoreErrorText(const char* procedure, sErrorText& e) {
    MainConnection->SetProcCmd(procedure);
    MainConnection->SetParam("@ErrNo", &e.Code);
    MainConnection->SetParam("@Name", e.Name);
    MainConnection->SetParam("@Contents#1", e.Contents1);
    MainConnection->SetParam("@Contents#2", e.Contents2);
    return MainConnection->ExecProc();
}

// Mode 1 adds, 2 changes the given record, 3 edits the filter.
class CErrorEditDialog : public CDialog {
public:
    // The record is null when adding. Otherwise it must outlive the dialog, since OnOK writes back
    // through the pointer; the fields work on copies, so cancelling leaves the record as it was.
    CErrorEditDialog(int mode, sErrorText* record, CWnd* parent)
        : CDialog(IDD_ERROR_EDIT, parent), m_mode(mode), m_record(record) {
        if (record) {
            m_code = record->Code;
            m_name = record->Name;
            // Joins the two stored parts again, the reverse of SplitComment.
            m_comment = CString(record->Contents1) + record->Contents2;
        }
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Nine digits give at most 999999999, which fits a 32-bit long.
        static_cast<CEdit*>(GetDlgItem(IDC_ERROR_CODE))->SetLimitText(9);
        static_cast<CEdit*>(GetDlgItem(IDC_ERROR_NAME))->SetLimitText(249);
        // 498 characters, as much as SplitComment can place in its two parts.
        static_cast<CEdit*>(GetDlgItem(IDC_ERROR_COMMENT))->SetLimitText(2 * kCommentPart);
        if (m_mode == 1) SetWindowText("Добавление ошибки");
        if (m_mode == 2) {
            SetWindowText("Редактирование ошибки");
            // The update procedure gets one code and no previous one, so a changed code could not
            // point to the record being edited.
            GetDlgItem(IDC_ERROR_CODE)->EnableWindow(FALSE);
        }
        if (m_mode == 3) {
            SetWindowText("Фильтр");
            // Pass compares only the code and the name, so a comment would have no effect in the
            // filter.
            GetDlgItem(IDC_ERROR_COMMENT)->EnableWindow(FALSE);
        }
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_ERROR_CODE, m_code);
        DDX_Text(dx, IDC_ERROR_NAME, m_name);
        DDX_Text(dx, IDC_ERROR_COMMENT, m_comment);
    }

protected:
    void OnOK() override {
        // A code that does not convert to a number is reported by the data exchange itself, and
        // the dialog stays open.
        if (!UpdateData(TRUE)) return;
        // The record takes the values only once they are stored, so that the
        // grid never shows a text the table does not hold.
        // The values are the dialog's own while the procedure reads them: the
        // connection is handed no address of a short-lived local.
        sErrorText& e = m_values;
        e = m_record ? *m_record : sErrorText{};
        e.Code = m_code;
        std::snprintf(e.Name, sizeof e.Name, "%s", static_cast<const char*>(m_name));
        SplitComment(m_comment, e.Contents1, e.Contents2);
        if (m_mode == 1 || m_mode == 2) {
            const long rc = StoreErrorText(m_mode == 1 ? "ErrorsInsert" : "ErrorsUpdate", e);
            // On failure the dialog stays open with the typed values, and the caller's record is
            // still untouched.
            if (rc != 1) {
                ShowError(rc);
                return;
            }
        }
        // Nothing is written back when adding, as there is no record. The filter gets its comment
        // parts emptied, since they are not part of the condition.
        if (m_record) {
            if (m_mode == 3) e.Contents1[0] = e.Contents2[0] = 0;
            *m_record = e;
        }
        EndDialog(IDOK);
    }

private:
    int m_mode;
    sErrorText* m_record;
    sErrorText m_values;
    long m_code = 0;
    CString m_name, m_comment;
};

// Columns and sort keys are numbered from 1: 1 is the code, 2 is the name. Cell, Width,
// ColumnTitle and Compare must agree on this numbering.
class CErrorsList : public CAdminListOf<sErrorText> {
public:
    const char* Procedure() const override { return "ErrorsSelectAll"; }
    int Columns() const override { return 2; }
    int Width(int col) const override { return col == 1 ? 7 : 70; }
    const char* ColumnTitle(int col) const override { return col == 1 ? "Код" : "Описание ошибки"; }
    CString Cell(size_t i, int col, bool& centred) const override {
        const sErrorText& e = At(i);
        CString text;
        centred = col == 1;
        if (col == 1) text.Format("%ld", e.Code);
        if (col == 2) text = e.Name;
        return text;
    }
    bool Add(CWnd* parent) override { return CErrorEditDialog(1, nullptr, parent).DoModal() == IDOK; }
    // The dialog gets the list's own element, so a stored change is in the list as soon as the
    // dialog closes with OK.
    bool Edit(CWnd* parent, size_t i) override { return CErrorEditDialog(2, &At(i), parent).DoModal() == IDOK; }
    AfterFilter Filter(CWnd* parent) override {
        // The dialog edits a copy, so cancelling keeps the filter in force.
        sErrorText filter = m_filter;
        if (CErrorEditDialog(3, &filter, parent).DoModal() != IDOK) return AfterFilter::Nothing;
        SetFilter(filter);
        return AfterFilter::Rebuild;
    }
    CString DeleteOne(size_t i) const override {
        CString text;
        text.Format("Вы действительно хотите удалить ошибку \" %s \" ?", At(i).Name);
        return text;
    }
    CString DeleteMany(int count) const override {
        CString text;
        text.Format("Вы действительно хотите удалить %d ошибок ?", count);
        return text;
    }
    long Delete(size_t i) override {
        long code = At(i).Code;
        MainConnection->SetProcCmd("ErrorsDelete");
        MainConnection->SetParam("@ErrNo", &code);
        return MainConnection->ExecProc();
    }
    bool IsDeleteFailure(long rc) const override { return rc != 1; }

protected:
    // The order of the Bind calls must match the column order of the procedure's rows: code, name,
    // then the two comment parts. One record is refilled for every row, so take must copy what it
    // wants to keep.
    void Fetch(MarvoSql& sql, const std::function<void(const sErrorText&)>& take) override {
        sErrorText e;
        sql.Flush();
        sql.Bind(&e.Code);
        sql.Bind(e.Name, 252);
        sql.Bind(e.Contents1, 252);
        sql.Bind(e.Contents2, 252);
        while (sql.Fetch())
            take(e);
    }
    // Both conditions must hold. With code 0 and name "abc" a record passes if its name contains
    // "abc" anywhere, in the same letter case; with code 5 and an empty name only code 5 passes.
    bool Pass(const sErrorText& filter, const sErrorText& e) const override {
        if (filter.Code != 0 && filter.Code != e.Code) return false;
        return filter.Name[0] == 0 || std::strstr(e.Name, filter.Name) != nullptr;
    }
    int Compare(const sErrorText& a, const sErrorText& b, int key) const override {
        // Compares instead of subtracting, as a difference of two long values could overflow and
        // turn the order round.
        if (key == 1) return a.Code < b.Code ? -1 : a.Code > b.Code ? 1 : 0;
        if (key == 2) return CompareBytes(a.Name, b.Name);
        return 0;
    }
};

} // namespace

CBaseChildFrame* OpenErrorsWindow() {
    return OpenListWindow(std::make_unique<CErrorsList>(), IDR_ERRORS_MENU, "Ошибки", 138, "CErrorsView",
                          IDR_ERRORS_ACCEL);
}
