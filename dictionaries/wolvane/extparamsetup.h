// The set-up window of the extended parameters: every definition of every
// object type, loaded in a worker, added, changed and deleted through the
// parameter dialog and the database class.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "classloader.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/extparam.h"
#include "platform/win/docworker.h"
#include "platform/quintarel/basegridview.h"
#include "recordwindow.h"
#include "platform/win/afx.h"

class CIDtStdExtParam;

class CExtParamSetupDocument : public CDocument {
    DECLARE_DYNCREATE(CExtParamSetupDocument)
public:
    CExtParamSetupDocument();
    explicit CExtParamSetupDocument(CBaseChildFrame* frame);
    CBaseChildFrame* Frame() const { return m_frame; }
    ~CExtParamSetupDocument() override;

    // Reads every definition and replaces both lists whole; skipped while a load runs.
    bool Load();
    void LoadInWorker(HWND notify);
    bool Busy() const { return m_busy.load(); }
    // The window does not close while a load runs.
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    size_t Count() const;
    bool Definition(size_t index, sExtParam& out) const;
    CString TypeName(long type) const;
    CString KindName(long kind) const;

    void TitleClick(int column);
    void OtherClick() { m_sortKeys.OtherClick(); }

    bool Add(CWnd* parent);
    bool Edit(size_t index, CWnd* parent);
    // Deletes the rows (ascending positions in the shown list) after a question.
    bool Delete(std::vector<size_t> rows, CWnd* parent);

private:
    void Warn(const CString& text, CWnd* parent);

    CBaseChildFrame* m_frame = nullptr;
    mutable std::mutex m_guard;
    std::vector<std::unique_ptr<sExtParam>> m_owned;
    std::vector<sExtParam*> m_shown;
    std::vector<sAnalytic> m_types, m_kinds;
    CClassLoader m_dbLoader;
    CClassLoader m_form;
    std::atomic<bool> m_busy{false};
    CTitleSortKeys m_sortKeys;
    CDocLoadWorker m_worker; // last: it ends before the members its load uses
};

class CExtParamSetupView : public CBaseGridView {
    DECLARE_DYNCREATE(CExtParamSetupView)
public:
    CExtParamSetupView();
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return "CExtParamSetupView"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    // Reads the definitions again, keeping the current cell inside the list.
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    CExtParamSetupDocument* Doc() const;
    int CurrentRow();

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();

protected:
    afx_msg void OnUpdateNeedsRow(CCmdUI* ui);
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

namespace orn::res {
struct Table;
}
void AppendSetupResources(orn::res::Table& table);
