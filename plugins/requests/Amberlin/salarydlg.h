// The form of the IBAN account request list: the host dialog with its import
// menu, the view with the list date and the rows grid, and the saved staff
// lists dialog.
#pragma once
#include <memory>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "formdlg.h"
#include "sizefollow.h"
#include "requestlist.h"
#include "stdgridwnd_plugin.h"

class CSalaryView;

class CSalaryTableWnd : public orn::plug::CStdGridWnd {
public:
    void Attach(CWnd* form, UINT id, std::vector<amberlin::CStaff>* rows);
    CString GetClassNameA() override { return "CSalaryTableWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    BOOL CanEditCell(ROWCOL row, ROWCOL col) override;
    void StoreCell(ROWCOL row, ROWCOL col, const CString& text) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    void AddRow();
    void DeleteRows();
    void Sort(bool ascending);

private:
    std::vector<amberlin::CStaff>* m_rows = nullptr;
    CWnd* m_form = nullptr;
};

class CSalaryDlg;

class CSalaryView : public CFormView {
public:
    explicit CSalaryView(CSalaryDlg* host);
    BOOL Create(CWnd* parent, const CRect& rect);
    void _InitInputParam();
    int _SetInputParam();
    // Asks about each pair of equal rows; Yes drops the later one.
    void RemoveDuplicateRows();
    void Import(UINT command);
    void Refresh();

    CSalaryDlg* m_pHost;
    Date m_date;
    std::vector<amberlin::CStaff> m_rows;
    CSalaryTableWnd m_grid;
    DateEdit m_dateEdit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    afx_msg void OnSize(UINT type, int cx, int cy);

private:
    void OnStaffDict();
    void OnStaffLists();
    CSizeFollower m_follower;
    DECLARE_MESSAGE_MAP()
};

class CSalaryDlg : public CStdFormDlg {
public:
    CSalaryDlg(int mode, std::vector<CParam>* params, long id, long status, CWnd* parent);
    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;

    CString m_fszn; // the lines of the last FSZN import
    CSalaryView* m_pView = nullptr;

protected:
    long GetQueryType() const override { return amberlin::kQueryType; }
    CString GetLayoutKey() const override { return "DialogParameters\\CSalaryDlg"; }
    void CreateForm() override;
    int SaveForm() override;
    void FocusControl(int controlId, int page) override;
    void LoadWindowSize() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT type, int cx, int cy);

    long m_id, m_status;
    int m_faultRow = 0, m_faultColumn = 0;
    CSizeFollower m_follower;
    DECLARE_MESSAGE_MAP()
};

class CStaffListsDlg;

// The saved lists' grid: name and description of each list, context menu 143,
// Insert adds the current list, Delete deletes a list, a double click loads a
// list (on the title row it sorts the lists by name), Tab stays in the grid.
class CListDlgTableWnd : public CBaseGridWnd {
public:
    void Attach(CStaffListsDlg* dlg, UINT id);
    CString GetClassNameA() override { return "CListDlgTableWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The list of the current cell, or -1.
    int CurrentIndex();

private:
    CStaffListsDlg* m_dlg = nullptr;
    bool m_descending = true; // the next title sort goes the other way
};

// The saved staff lists (analytic type 585 with their rows in the rows file).
class CStaffListsDlg : public CDialog {
public:
    CStaffListsDlg(CWnd* parent, std::vector<amberlin::CStaff>* target);
    // The rows file, in the program folder.
    static CString RowsFile();

    struct Entry {
        CString name, description;
        long code = 0;
    };
    std::vector<Entry> m_entries;

    void AddCurrent();
    void EditList();
    void DeleteList();
    void LoadList() { OnOK(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<amberlin::CStaff>* m_target;
    CListDlgTableWnd m_grid;
};
