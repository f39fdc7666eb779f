// The list windows of the administrator (error texts, task list, task menu):
// a grid over one table's rows, read by a loader on a connection of its own,
// filtered, sorted by a chain of clicked column titles, with add, change,
// delete and filter commands. What differs per table is a CAdminList.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/quintarel/basechildframe.h"
#include "platform/quintarel/basegridview.h"
#include "platform/win/afx.h"
#include "pluginlib/sortchain.h"

class MarvoSql;

// What the filter command asks of the window afterwards.
enum class AfterFilter { Nothing, Rebuild, Reload };

class CAdminList {
public:
    virtual ~CAdminList() = default;

    virtual const char* Procedure() const = 0;
    virtual int Columns() const = 0;
    virtual int Width(int col) const = 0;
    virtual const char* ColumnTitle(int col) const = 0;

    // On the loader's thread: the rows of the current result go aside; count
    // tells how many of them pass the filter so far.
    virtual void ReadRows(MarvoSql& sql, const std::function<void(int)>& count) = 0;
    // On the window's thread: the rows read aside become the window's.
    virtual void TakeLoaded() = 0;
    // The shown rows again from all rows, in load order.
    virtual void Rebuild() = 0;
    virtual void Sort(const std::vector<int>& keys) = 0;
    virtual size_t Shown() const = 0;
    // The text of a cell of shown row i (column from 1); centred or left.
    virtual CString Cell(size_t i, int col, bool& centred) const = 0;

    // Commands: true when the list is to be read again.
    virtual bool Add(CWnd* parent) = 0;
    virtual bool Edit(CWnd* parent, size_t i) = 0;
    virtual AfterFilter Filter(CWnd* parent) = 0;
    virtual CString DeleteOne(size_t i) const = 0;
    virtual CString DeleteMany(int count) const = 0;
    virtual long Delete(size_t i) = 0;
    // Whether a deletion's return value is an error to show.
    virtual bool IsDeleteFailure(long rc) const { return rc < 0; }
    // What the status says of a list read without a row in place of
    // "Готово!" (empty: nothing more to say).
    virtual CString WhyEmpty() const { return {}; }
};

// Rows of one kind: all rows in load order, the shown ones as places in them.
template <class Row> class CAdminListOf : public CAdminList {
public:
    void ReadRows(MarvoSql& sql, const std::function<void(int)>& count) override {
        Row filter;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            filter = m_filter;
        }
        int passed = 0;
        Fetch(sql, [&](const Row& row) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_loaded.push_back(row);
            if (Pass(filter, row)) count(++passed);
        });
    }
    void TakeLoaded() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_all = std::move(m_loaded);
        m_loaded.clear();
        Rebuild();
    }
    void Rebuild() override {
        m_shown.clear();
        for (size_t i = 0; i < m_all.size(); ++i)
            if (Pass(m_filter, m_all[i])) m_shown.push_back(i);
    }
    void Sort(const std::vector<int>& keys) override {
        SortByKeys(m_shown, keys.empty() ? DefaultKeys() : keys,
                   [this](size_t a, size_t b, int key) { return Compare(m_all[a], m_all[b], key); });
    }
    size_t Shown() const override { return m_shown.size(); }
    void ForgetLoaded() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loaded.clear();
    }

protected:
    // Binds the columns of the current row result and hands each fetched row on.
    virtual void Fetch(MarvoSql& sql, const std::function<void(const Row&)>& take) = 0;
    virtual bool Pass(const Row& filter, const Row& row) const = 0;
    virtual int Compare(const Row& a, const Row& b, int key) const = 0;
    virtual std::vector<int> DefaultKeys() const { return {}; }
    Row& At(size_t i) { return m_all[m_shown[i]]; }
    const Row& At(size_t i) const { return m_all[m_shown[i]]; }
    void SetFilter(const Row& filter) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_filter = filter;
    }

    Row m_filter{};
    std::vector<Row> m_all;
    std::vector<size_t> m_shown;

private:
    std::mutex m_mutex;
    std::vector<Row> m_loaded;
};

class CAdminListDocument : public CDocument {
    DECLARE_DYNCREATE(CAdminListDocument)
public:
    CAdminListDocument() = default;
    CAdminListDocument(CBaseChildFrame* frame, std::unique_ptr<CAdminList> list);
    ~CAdminListDocument() override;
    void Serialize(CArchive&) override {}
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    // Starts the loader; false while one runs.
    bool StartLoad(HWND view);
    bool IsBusy() const { return m_busy.load() != 0; }
    void SetStatus(const char* text);
    // The sort keys in force: the chain being clicked, else the last one.
    const std::vector<int>& SortKeys() const {
        return m_sort.Pending().empty() ? m_sort.Saved() : m_sort.Pending();
    }

    std::unique_ptr<CAdminList> m_list;
    CBaseChildFrame* m_frame = nullptr;
    CSortChain m_sort;
    std::atomic<long> m_busy{0};
    long m_loadResult = 1;

private:
    void Load(HWND view);
    std::thread m_loader;
};

class CAdminListView : public CBaseGridView {
    DECLARE_DYNCREATE(CAdminListView)
public:
    CAdminListDocument* Doc() const { return static_cast<CAdminListDocument*>(m_pDocument); }
    CAdminList* List() const { return Doc() ? Doc()->m_list.get() : nullptr; }
    void OnInitialUpdate() override;
    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnFilter();

    // Whether the window handles Enter, Insert, Delete and F7 itself (the
    // error texts take them from the frame's accelerators).
    bool m_ownKeys = true;

protected:
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    // The shown row of a grid row, or -1 for a title row or none.
    long ShownRow(ROWCOL row) const;
    DECLARE_MESSAGE_MAP()
};

// Opens a list window in a frame of this library; the frame or null.
CBaseChildFrame* OpenListWindow(std::unique_ptr<CAdminList> list, UINT menu, const char* title, WORD icon,
                                const char* placement, UINT accelerators);

// The three list windows of the administrator's tree.
CBaseChildFrame* OpenErrorsWindow();
CBaseChildFrame* OpenTasksWindow();
CBaseChildFrame* OpenMenuEditor();
// The sessions of the office's users that keep a transaction open or hold what
// another session waits for, on a database server; the chosen one is ended.
CBaseChildFrame* OpenSessionsWindow();
