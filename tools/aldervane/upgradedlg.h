// The upgrade list: the packages waiting in the upgrade folder, the
// installed version, the users connected, and the installation of one.
#pragma once
#include <vector>

#include "packages.h"
#include "platform/win/afx.h"
#include "tools/common/upgradeutil.h"

class CUpgradeListDlg : public CDialog {
public:
    CUpgradeListDlg();
    // Set by the installation for the hand-over.
    CString m_packagePath;
    long m_filesToCopy = 0;

    // The scenario's files, in order (the list file, else the "*.sql" files).
    void LoadScenarioList();
    // 1 when the database part has run and is committed.
    int RunScenario();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void FillPackageList();
    void RefreshPackages();
    afx_msg void OnPackageSelChange();
    afx_msg void OnPackageDblClk();
    afx_msg void OnDeletePackage();
    afx_msg void OnSearch();
    afx_msg void OnRefreshUsers();
    afx_msg void OnUserDetails();
    void ShowInstalledVersion();
    void ShowUserCount();
    void SetStatus(const char* text);
    int Selected() const;
    CString ScenarioDir() const;
    bool IsIncomplete(const CString& name) const;
    // After a scenario the server refused: whether this login may change the
    // schema at all; if not, the package is marked to wait for the owner's
    // road and the administrator is told where it is installed.
    bool LeaveToOwner();
    DECLARE_MESSAGE_MAP()

    std::vector<sUpgradePackage> m_packages;
    std::vector<CString> m_scenario;
    long m_hasIncomplete = 0;
    long m_installed = 0;
    std::vector<orn::tools::sConnectedUser> m_users;
    CString m_kind;
    CString m_readme;
};

HINSTANCE AldervaneModule();

// Whether the package's database part is recorded applied (OrnUpgradeApplied).
bool UpgradeApplied(const CString& name);
// A package whose database part only the database's owner may run (an
// office's server, where a user's login changes no schema) waits in the
// upgrade folder, marked so, until make-database --upgrade runs it; no
// workstation closes for it meanwhile. Name: the package's folder.
bool WaitsForOwner(const CString& name);
