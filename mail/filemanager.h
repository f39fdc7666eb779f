// When a file from the bank meets a file of the same name: replace it, give
// the new one another name, or leave it; unattended, a free name is taken.
#pragma once
#include "platform/win/afx.h"
#include "pluginlib/freename.h"

#define IDD_FILEMANAGER 8475
#define IDD_FILEMANNEWNAME 8476
#define IDC_FM_RENAME 1050
#define IDC_FM_TEXT 1080
#define IDC_FM_NEWNAME 1081

class CFileManNewName : public CDialog {
public:
    CFileManNewName(const CString& name, CWnd* parent);
    void DoDataExchange(CDataExchange* dx) override;
    CString m_sName;
};

class CFileManager : public CDialog {
public:
    CFileManager(const CString& path, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnRename();
    // The folder and the current name; empty when it cannot be formed.
    CString GetNewPath() const { return MakePath(m_sName); }
    CString MakePath(const CString& name) const;
    void SetFileText(const CString& path);

    CString m_sPath, m_sFolder, m_sName, m_sText;

    DECLARE_MESSAGE_MAP()
};
