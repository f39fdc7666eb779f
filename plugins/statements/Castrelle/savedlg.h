// Saving the print forms of the chosen statement documents as RTF files: the
// folder choice kept in the profile and the progress dialog, whose worker
// builds and writes the documents on a connection of its own and reaches the
// user only through the dialog.
#pragma once
#include <string>
#include <atomic>
#include <thread>
#include <vector>

#include "core/carbonel/date.h"
#include "platform/win/afx.h"

class CVpskView;

// The folder under the profile key; 1 with the folder (ending in "\"), 0 when none was chosen.
int ChooseSaveFolder(const char* key, CString& folder, CWnd* view);

// The saved document's name: folder + number + "_" + DDMMYYYY (+ "_k" when
// used before in the run) + ".rtf"; the number's last part only. Empty when
// the number names no file ("", ".", "..").
// Writes the saved document whole; false, with nothing left of it, when any
// of it cannot be written.
bool SaveDocumentFile(const CString& target, const std::string& document);

CString SavedDocumentName(const CString& folder, const CString& number, const Date& date,
                          std::vector<CString>& used);

class CAttachSaveDlg : public CDialog {
public:
    CAttachSaveDlg(const CString& folder, CVpskView* view);
    ~CAttachSaveDlg() override;
    int Saved() const { return m_saved; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override {}
    afx_msg void OnStop() { m_stop = 1; }
    afx_msg LRESULT OnZero(WPARAM, LPARAM);
    afx_msg LRESULT OnProgress(WPARAM, LPARAM);
    afx_msg LRESULT OnAsk(WPARAM, LPARAM);
    afx_msg LRESULT OnDone(WPARAM, LPARAM);
    void Run();

    CString m_folder;
    CVpskView* m_view;
    std::atomic<int> m_stop{0};
    int m_saved = 0;
    std::thread m_worker;
    DECLARE_MESSAGE_MAP()
};
