// The staff dictionary: CStaffDict ("CStaffDict" by name) shows the staff
// list dialog, in which the user picks employees and keeps the dictionary.
#pragma once
#include "clientselect.h"
#include "currentrow.h"
#include "staff.h"
#include "stafffile.h"
#include "platform/win/afx.h"

namespace orn::res {
struct Table;
}

class PARDOVAL_API CIStaffDict : public CObject {
    DECLARE_DYNAMIC(CIStaffDict)
public:
    // 1 when the user pressed "Загрузить" (the chosen employees were appended
    // to selected), 2 when the dialog was closed.
    virtual int ShowStaffDict(CCompareArray* selected, const char* title, CCompareArray* source, CWnd* parent,
                              const char* options) = 0;
};

class PARDOVAL_API CStaffDict : public CIStaffDict {
    DECLARE_DYNCREATE(CStaffDict)
public:
    int ShowStaffDict(CCompareArray* selected, const char* title, CCompareArray* source, CWnd* parent,
                      const char* options) override;
};

class CStaffListDlg;

class CStaffListWnd : public CBaseGridWnd {
public:
    explicit CStaffListWnd(CStaffListDlg* owner);
    CString GetClassNameA() override { return "CStaffListWnd"; }
    char* GetTitleWnd(char* buffer) override;
    ROWCOL GetRowCount() override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // Rows are chosen as in a list: a click takes one, Ctrl+click adds or
    // takes away one, Shift+click (and Shift with the arrows) a range from
    // the row last clicked, Ctrl+A all.
    BOOL OnStartSelection(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // Each column as wide as its widest text; the room left goes to the names.
    void FitColumns();
    void OnMovedCurrentCell(ROWCOL row, ROWCOL col) override;
    void OnActivateGrid(BOOL active) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    // The item index of the current row, or -1.
    int CurrentItem();
    // Whether the last click chose one column by its title, so the list may be sorted on it.
    bool SortAllowed() const { return m_sortAllowed; }
    // The chosen items: the selected rows, or the current row.
    std::vector<int> ChosenItems();
    void SortBy(int direction);

    CCompareArray m_items;

private:
    CStaffListDlg* m_owner;
    CCurrentRowBand m_band;
    bool m_sortAllowed = false;
    ROWCOL m_anchor = 0; // the row a range is chosen from
    void SelectRows(ROWCOL from, ROWCOL to);
};

class CStaffListDlg : public CDialog {
public:
    CStaffListDlg(CCompareArray* selected, const char* title, CCompareArray* source, CWnd* parent,
                  const char* options);
    ~CStaffListDlg() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    long Type() const { return m_type; }
    bool Loading() const { return ::WaitForSingleObject(m_loading, 0) == WAIT_OBJECT_0; }
    CStaffListWnd& Grid() { return m_grid; }

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnFind();
    void OnExport();
    void OnImport();
    void OnAddFromList();

    static UINT LoadList(LPVOID pair);

protected:
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnDestroy();
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    afx_msg void OnUpdateSort(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    // Applies a mode to the employees (import and adding from the list).
    void Store(int mode, const std::vector<sStaffLine>& lines);
    CString PlacementSection() const;

    CCompareArray* m_selected;
    CString m_title;
    CCompareArray* m_source;
    CString m_options;
    long m_type = 584;
    HANDLE m_loading = nullptr;
    CStaffListWnd m_grid;
    CStaff m_criteria;
    int m_width = 0, m_height = 0;
};

void AppendStaffResources(orn::res::Table& table);
