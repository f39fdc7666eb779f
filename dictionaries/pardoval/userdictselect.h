// The record selection dialog of a user dictionary and its grid: choose one
// or several records; create, change, delete, filter, sort, export and import.
#pragma once
#include <memory>
#include <vector>

#include "classloader.h"
#include "core/tevrand/gridcoltypes.h"
#include "core/tevrand/textexchange.h"
#include "firm.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"

namespace orn::res {
struct Table;
}
class CClientSelectDialog;

// A row of the grid: its own copy of one record.
struct sGridFirmRec : public CIStdGridRow {
    explicit sGridFirmRec(const sFirm& firm) : record(firm) {}
    virtual ~sGridFirmRec() = default;
    CString GetDataValue(CIStdGridCollumn* column) override;
    sFirm record;
};

// A column: its descriptor and its column type object (created from Tevrand).
struct sDictColumn {
    sGridColDesc desc;
    std::shared_ptr<CClassLoader> type;
    CIStdGridCollumn* Column() const { return type ? type->Get<CIStdGridCollumn>() : nullptr; }
};

class CClientsWnd : public CBaseGridWnd {
public:
    explicit CClientsWnd(CClientSelectDialog* owner);
    void Initialize(CClientSelectDialog* owner);
    // Rebuilds the dialog's shown rows from all rows with the current filter.
    void Filter();
    // Record positions in the shown rows: the current one, the selected ones.
    bool CurrentRecord(int& index);
    bool SelectedRecords(std::vector<int>& indexes);

    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    // The stored widths and heights apply unless the default placement is set.
    BOOL IsLayoutRestoreAllowed() override;
    ROWCOL GetRowCount() override;
    BOOL IsTitle(ROWCOL row, ROWCOL col) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    void OnEndEdit(ROWCOL row, ROWCOL col) override;
    // The dialog's buttons follow the current record.
    void OnMovedCurrentCell(ROWCOL row, ROWCOL col) override;
    // Sets a filter from the filter row's cell of a column.
    void SetFilterText(int column, const CString& text);

    // The filter: code, name and parameter conditions.
    sGridFirmRec m_filter{sFirm()};
    std::vector<int> m_sortKeys;
    bool m_collecting = false;
    // The header's titles wrap onto the lines its row holds.
    bool m_wrapTitles = false;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Sort();
    CClientSelectDialog* m_owner;
};

class CClientSelectDialog : public CDialog {
public:
    CClientSelectDialog(sFirm* out, long dictType, const char* caption, CWnd* parent, const char* settings,
                        const char* filter, std::vector<sFirm>* selected);
    ~CClientSelectDialog() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnCreate();
    void OnEdit();
    void OnDelete();
    void OnExportCommand();
    void OnExport();
    void OnImport();
    void UpdateControls();
    // Whether the list's load has not yet reached the grid.
    bool Loading() const;

    static UINT LoadList(LPVOID pair);
    static UINT ExportToFile(LPVOID pair);
    static UINT ImportFromFile(LPVOID pair);

    long m_dictType;
    CString m_dictName;
    CString m_initialFilter;
    std::vector<sExtParam> m_definitions;
    std::vector<sDictColumn> m_columns;
    std::vector<std::unique_ptr<sGridFirmRec>> m_all;
    std::vector<sGridFirmRec*> m_shown;
    std::vector<long> m_accountFilter;

protected:
    void OnOK() override;
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg LRESULT OnStopExec(WPARAM, LPARAM);
    afx_msg LRESULT OnInitMenuPopupMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateRecordCommand(CCmdUI* ui);
    afx_msg void OnUpdateExport(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    bool ButtonUsable(UINT id);
    CString PlacementSection() const;
    void Start(UINT (*worker)(LPVOID), HANDLE busy, UINT message);
    // Why the list is empty, under the grid, rather than an empty grid alone.
    void ShowWhyEmpty();
    // The records' texts whole where the screen has room (see the .cpp).
    void FitToRecords();

    sFirm* m_out;
    CString m_caption;
    CTextExchange m_settings;
    std::vector<sFirm>* m_selected;
    CClientsWnd m_grid;
    CClassLoader m_firmLoader;
    CClassLoader m_paramLoader;
    HANDLE m_loading, m_exporting, m_importing;
    bool m_listPending = false;                            // from the load's start to its end message
    std::vector<std::unique_ptr<sGridFirmRec>> m_imported; // rows a worker adds, taken over on its end
    int m_leftOut = 0; // records of the dictionary the balance-account filter keeps out
    int m_lastWidth = 0, m_lastHeight = 0, m_width = 0, m_height = 0;
};

void AppendUserDictResources(orn::res::Table& table);
