// The progress dialog of an import run (4508): counts the queries, runs the
// import in a worker thread and serves the worker's questions, messages and
// progress on its own thread.
#pragma once
#include <memory>
#include <thread>

#include "importrun.h"
#include "platform/win/afx.h"

class CBaseChildFrame;

class CRubPlatDialog : public CDialog, public IImportUi {
public:
    CRubPlatDialog(CWnd* parent, CBaseChildFrame* frame, sImportContext& context);
    ~CRubPlatDialog() override;

    // IImportUi, called from the worker: each goes to the dialog's thread.
    int Box(const CString& text, const char* caption, UINT type) override;
    int CheckBox(const CString& text, const char* caption, UINT type, const char* checkText,
                 int& state) override;
    int AskDuplicate(int& applyToAll) override;
    int ChooseAccount(const char* label, std::vector<sIbanAccChoice>& rows) override;
    void Progress(int position) override;
    void Status(const CString& text) override;
    void FrameStatus(const CString& text) override;
    void Finished() override;
    HWND Window() override { return m_hwndSafe; }
    CWnd* Parent() override { return this; }
    long OnUiThread(const std::function<long()>& call) override;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    afx_msg LRESULT OnUiCall(WPARAM call, LPARAM);
    afx_msg LRESULT OnSqlText(WPARAM, LPARAM text);
    DECLARE_MESSAGE_MAP()

private:
    CBaseChildFrame* m_frame;
    sImportContext& m_ctx;
    CImportRun m_run;
    std::thread m_worker;
    HWND m_hwndSafe = nullptr;
    bool m_finished = false;
};
