// The regular-clients list dialog (rouble mode 0, currency mode 1): choose a
// client, add, change, delete, filter, export and import.
#pragma once
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "currentrow.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"

class MarvoSql;
class CClientDictBYRSelect;

class CClientDictBYRWnd : public CBaseGridWnd {
public:
    CClientDictBYRWnd(CClientDictBYRSelect* owner, int mode);

    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    ROWCOL GetRowCount() override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    void OnMovedCurrentCell(ROWCOL row, ROWCOL col) override;
    void OnActivateGrid(BOOL active) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    // A column dragged by its title from first..last to before dest (display
    // columns): one column moves, several are refused. Answers whether it moved.
    BOOL MoveColumns(ROWCOL first, ROWCOL last, ROWCOL dest);
    BOOL OnSelDragColsDrop(ROWCOL first, ROWCOL last, ROWCOL dest) override {
        return MoveColumns(first, last, dest);
    }

    void LoadLayout();
    void SaveLayout();
    void Reload(bool keepCell);
    void LoadPurposes();
    void SortRecords();
    // The record index of the current cell, or -1.
    int CurrentRecord();
    int ColumnCount() const { return m_mode == 0 ? 6 : 7; }

    std::vector<sChoiceAnalytic> m_records;
    std::vector<sChoiceAnalytic> m_purposes;
    sChoiceAnalytic m_filter;
    std::vector<int> m_positions;
    std::vector<int> m_sortKeys;
    bool m_collecting = false;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CString Cell(const sChoiceAnalytic& record, int column);
    CString Purpose(long code) const;
    int Compare(const sChoiceAnalytic& a, const sChoiceAnalytic& b);
    CClientDictBYRSelect* m_owner;
    int m_mode;
    CCurrentRowBand m_band;
};

class CClientDictBYRSelect : public CDialog {
public:
    CClientDictBYRSelect(const char* caption, int mode, long* chosen, MarvoSql* connection,
                         const char* options, CWnd* parent);
    ~CClientDictBYRSelect() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    MarvoSql* Connection() const;
    // The form of the dictionary's kind on the record; the list is read again when it is saved.
    void EditInForm(sChoiceAnalytic& record);
    int Mode() const { return m_mode; }
    CClientDictBYRWnd& Grid() { return m_grid; }
    HANDLE ExportRunning() const { return m_exportRunning; }
    HANDLE ImportRunning() const { return m_importRunning; }

    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnFilter();
    void OnExport();
    void OnImport();
    void UpdateControls();

    // Workers of the progress protocol; each answers 0.
    static UINT ExportToFile(LPVOID pair);
    static UINT ImportFromFile(LPVOID pair);

protected:
    void OnOK() override;
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg LRESULT OnStopExec(WPARAM, LPARAM);
    afx_msg LRESULT OnInitMenuPopupMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateNeedsRecord(CCmdUI* ui);
    afx_msg void OnUpdateNeedsList(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    void StartWorker(UINT (*worker)(LPVOID), HANDLE running);
    CString PlacementSection() const;

    CString m_caption;
    int m_mode;
    long* m_chosen;
    MarvoSql* m_connection;
    CString m_options;
    CClientDictBYRWnd m_grid;
    HANDLE m_exportRunning = nullptr;
    HANDLE m_importRunning = nullptr;
    int m_lastWidth = 0, m_lastHeight = 0, m_windowWidth = 0, m_windowHeight = 0;
};

// Runs the dialog; IDOK with the chosen code.
int RunClientSelection(int mode, const char* caption, long* code, MarvoSql* connection, const char* options,
                       CWnd* parent);

// The national account key check: bank code, balance account, client number
// and key digit; 1 valid.
int CheckAccountKey(long bank, long balance, long client, long key);

// The registered end message of the list's workers.
UINT ClientWorkerEndMessage();
