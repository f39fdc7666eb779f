// The dictionary as a task of the host: the window of analytic types and,
// opened from it, the window of one type's codes.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/win/docworker.h"
#include "fieldlists.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/quintarel/basegridview.h"
#include "platform/win/afx.h"
#include "sortchain.h"

// Whether the user holds the task (IsCheckRightsTask on a connection of its own).
bool IsTaskAllowed(double task);

class CAnalyticTypeView;

class CAnalyticTypeDocument : public CDocument {
    DECLARE_DYNCREATE(CAnalyticTypeDocument)
public:
    CAnalyticTypeDocument() = default;
    CAnalyticTypeDocument(CBaseChildFrame* frame, const CString& procedure);
    ~CAnalyticTypeDocument() override;
    void Serialize(CArchive&) override {}
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    // Starts a load on the worker; false (dropped) while one runs.
    bool StartLoad(CWnd* view, bool refresh);
    // The rows the worker read become the window's (on the window's thread).
    void TakeLoaded();
    void SortTypes(const std::vector<int>& keys);
    bool IsBusy() const { return m_busy.load() != 0; }

    std::vector<sAnalyticType> m_types;
    CBaseChildFrame* m_frame = nullptr;
    CString m_procedure;
    std::vector<CFrameWnd*> m_codeWindows;
    CSortChain m_sort;
    std::atomic<long> m_busy{0};
    bool m_refresh = false;

private:
    void Load(HWND view);
    std::mutex m_mutex;
    std::vector<sAnalyticType> m_loaded;
    CDocLoadWorker m_worker;
};

class CAnalyticTypeView : public CBaseGridView {
    DECLARE_DYNCREATE(CAnalyticTypeView)
public:
    CAnalyticTypeDocument* Doc() const { return static_cast<CAnalyticTypeDocument*>(m_pDocument); }
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return "CAnalyticTypeView"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // The type of the current row, null on a title or without one.
    const sAnalyticType* CurrentType();

    afx_msg void OnOpenCodes();
    afx_msg void OnAddType();
    afx_msg void OnChangeType();
    afx_msg void OnDeleteType() {}

protected:
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    afx_msg LRESULT OnCodeWindowGone(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// One extra column of a type's codes window.
struct sAnalyticSetup {
    LONG Number = 0;
    char Caption[251] = {};
    char DataType[251] = {};
    char FieldName[251] = {};
    LONG Position = -1;
    virtual ~sAnalyticSetup() = default;
};

class CAnalyticCodeDocument : public CDocument {
    DECLARE_DYNCREATE(CAnalyticCodeDocument)
public:
    CAnalyticCodeDocument() = default;
    CAnalyticCodeDocument(CAnalyticTypeView* typesView, CBaseChildFrame* frame,
                          std::vector<sAnalyticType>* types, const sAnalyticType& type);
    ~CAnalyticCodeDocument() override;
    void Serialize(CArchive&) override {}
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    void LoadColumns();
    bool StartLoad(CWnd* view, bool refresh);
    void TakeLoaded();
    void SortCodes(const std::vector<int>& keys);
    int CompareCodes(const sChoiceAnalytic& a, const sChoiceAnalytic& b, int key) const;
    bool IsBusy() const { return m_busy.load() != 0; }

    LONG m_open = 1;
    sAnalyticType m_type;
    std::vector<sAnalyticType>* m_types = nullptr;
    std::vector<sChoiceAnalytic> m_rows;
    CBaseChildFrame* m_frame = nullptr;
    CAnalyticTypeView* m_typesView = nullptr;
    HWND m_typesWnd = nullptr; // the types window that opened this one
    std::vector<std::unique_ptr<sAnalyticSetup>> m_columns;
    double m_task = 0;
    CSortChain m_sort;
    std::atomic<long> m_busy{0};
    bool m_refresh = false;
    // The window's menu after a switch between open and closed codes; the
    // frame and the main window's menu bar show it.
    CMenu m_menu;

private:
    void Load(HWND view);
    std::mutex m_mutex;
    std::vector<sChoiceAnalytic> m_loaded;
    CDocLoadWorker m_worker;
};

class CAnalyticCodeView : public CBaseGridView {
    DECLARE_DYNCREATE(CAnalyticCodeView)
public:
    CAnalyticCodeDocument* Doc() const { return static_cast<CAnalyticCodeDocument*>(m_pDocument); }
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return "CAnalyticCodeView"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // The menu of the window for its type, rights and shown codes.
    UINT MenuFor(bool open) const;
    bool IsRestricted910() const { return m_type == 910 && m_right910a == 0 && m_right910b == 1; }
    // The data row (from 0) of the current cell, or -1.
    int CurrentRow();

    afx_msg void OnChangeCode();
    afx_msg void OnAddCode();
    afx_msg void OnCloseCode();
    afx_msg void OnReopenCode();
    afx_msg void OnSwitchOpen();
    afx_msg void OnRatings();
    afx_msg void OnCategories();

    int m_right910a = -1, m_right910b = -1, m_right291 = -1, m_right292 = -1, m_right69x = 0;

protected:
    void SetOpenState(long open, const char* question);
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    long m_type = 0;
    DECLARE_MESSAGE_MAP()
};

// Opens the types window; the procedure lists the types (empty: the default one).
CBaseChildFrame* OpenTypesWindow(const CString& procedure);
