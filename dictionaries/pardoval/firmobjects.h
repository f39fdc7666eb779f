// The window of all user-dictionary records: a document holding one row per
// record, loaded in a worker, and a grid view that shows and sorts them.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "classloader.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/win/docworker.h"
#include "platform/quintarel/basegridview.h"
#include "recordwindow.h"
#include "platform/win/afx.h"

class MarvoSql;

namespace orn::res {
struct Table;
}

struct sFirmObjectRow {
    long code = 0;
    CString name;
    long relations[5] = {};
    CString dictionary;
};

class CConstFirmObjectDoc : public CDocument {
    DECLARE_DYNCREATE(CConstFirmObjectDoc)
public:
    CConstFirmObjectDoc();
    explicit CConstFirmObjectDoc(CBaseChildFrame* frame);
    ~CConstFirmObjectDoc() override;

    // Reads the records on the document's connection and replaces the rows
    // whole; a load asked for while one runs is skipped. Answers whether it ran.
    bool Load();
    // Runs Load in a worker thread; the view is told when it ends.
    void LoadInWorker(HWND notify);

    // The rows as one consistent copy (the loader may replace them meanwhile).
    std::vector<sFirmObjectRow> Rows() const;
    size_t RowCount() const;
    bool Row(size_t index, sFirmObjectRow& row) const;

    // Sorting: a title click of a column 1 to 3 adds a key (a click elsewhere
    // starts a new list on the next title click).
    void TitleClick(int column);
    void OtherClick() { m_sortKeys.OtherClick(); }
    void Sort();
    const std::vector<int>& SortKeys() const { return m_sortKeys.Keys(); }

    // The commands; each answers whether the rows changed.
    bool Create(CWnd* parent);
    bool Edit(size_t index, CWnd* parent);
    bool Delete(size_t index, CWnd* parent);

    CString DictionaryName(long code) const;
    CBaseChildFrame* Frame() const { return m_frame; }

private:
    CBaseChildFrame* m_frame = nullptr;
    mutable std::mutex m_guard;
    std::vector<sFirmObjectRow> m_rows;
    std::vector<sAnalytic> m_dictionaries;
    std::unique_ptr<MarvoSql> m_sql;
    CClassLoader m_forms;
    std::atomic<bool> m_loading{false};
    CTitleSortKeys m_sortKeys;
    CDocLoadWorker m_worker; // last: it ends before the members its load uses
};

class CConstFirmObjectView : public CBaseGridView {
    DECLARE_DYNCREATE(CConstFirmObjectView)
public:
    CConstFirmObjectView();
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return "CConstFirmObjectView"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    // Reads the records again, keeping the current cell inside the list.
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // The data row of the current cell, or -1.
    int CurrentRow();
    CConstFirmObjectDoc* Doc() const;

    afx_msg void OnCreateRecord();
    afx_msg void OnEditRecord();
    afx_msg void OnDeleteRecord();

protected:
    afx_msg void OnUpdateNeedsRow(CCmdUI* ui);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

void AppendFirmObjectResources(orn::res::Table& table);

// The message a worker load posts to its view when it has ended.
UINT FirmObjectsLoadedMessage();
