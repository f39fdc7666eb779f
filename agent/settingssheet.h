// The settings sheet: connection, general and statements pages.
#pragma once
#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "settings.h"
#include "platform/win/afx.h"

// Dialog templates and controls of the pages.
enum : UINT {
    IDD_AGENT_PARAM_MAIN = 8463,
    IDD_AGENT_PARAM_CONN = 8464,
    IDD_AGENT_PARAM_DBF = 8465,
    // connection
    IDC_AP_FROMKEY = 1025,
    IDC_AP_SERVER = 1027,
    IDC_AP_DB = 1028,
    IDC_AP_LOGIN = 1029,
    IDC_AP_PASSWORD = 1030,
    IDC_AP_CONFIRM = 1031,
    // general
    IDC_AP_INTERVAL = 1013,
    IDC_AP_TIMER = 1042,
    IDC_AP_TIMER_VALUE = 1043,
    IDC_AP_TIMER_MIN = 1045,
    IDC_AP_TIMER_SEC = 1046,
    IDC_AP_ACCEPT = 1014,
    IDC_AP_SEND = 1016,
    IDC_AP_LOGPATH = 1017,
    IDC_AP_LOGPATH_BROWSE = 1024,
    IDC_AP_LOGDIV = 1021,
    IDC_AP_ERRFILE = 1018,
    IDC_AP_REPFILE = 1019,
    IDC_AP_VERBOSE = 1020,
    IDC_AP_NOTIFY = 1035,
    IDC_AP_RECIPIENTS = 1023,
    // statements
    IDC_AP_DBF = 1032,
    IDC_AP_DBF_TIME = 1033,
    IDC_AP_ITOG = 1011,
    IDC_AP_ITOG_BROWSE = 1015,
    IDC_AP_OPER = 1043,
    IDC_AP_OPER_BROWSE = 1044,
    IDC_AP_TXT = 1036,
    IDC_AP_TXT_PATH = 1037,
    IDC_AP_TXT_BROWSE = 1038,
    IDC_AP_QTYPES = 1054,
    IDC_AP_QTYPES_BANK = 1055,
    IDC_AP_QTYPES_HINT = 1056,
    IDC_AP_TXT_DELETE = 1058,
    IDC_AP_XML = 1049,
    IDC_AP_XML_PATH = 1050,
    IDC_AP_XML_BROWSE = 1051,
    IDC_AP_XML_FORMAT = 1057,
};

// The bank number (of the built-in list) that has the second XML layout.
constexpr int kAgentSecondXmlLayoutBank = 10;

// The page base: the Enter rule, messages under the sheet's caption, folder fields.
class CAgentParamPage : public CPropertyPage {
public:
    explicit CAgentParamPage(UINT templateId);
    AgentSettings m_settings; // the page's copy
    // Writes the page's fields into the record.
    virtual void Collect(AgentSettings& out) const = 0;

    // Creates the missing folders of the path; 1 when they exist afterwards.
    static int _MakePath(const CString& path);

protected:
    BOOL OnApply() override;
    // Checks the controls (the members hold their values); false refuses with the focus placed.
    virtual bool Validate() = 0;
    int Ask(int stringId, UINT type, const CString& arg = CString());
    bool Refuse(int focusId, int stringId, UINT icon = MB_ICONWARNING);
    bool RefuseText(int focusId, const CString& text, UINT icon = MB_ICONWARNING);
    void FocusField(int id);
    // The folder check of one folder field: false refuses.
    bool CheckFolder(int id, const CString& folder);
    // A non-empty folder gets its trailing backslash.
    void EndFolderWithBackslash(int id);
    void Browse(int editId, const char* title);
    void Enable(int id, bool on);
};

class CAgentParamConnPage : public CAgentParamPage {
public:
    CAgentParamConnPage();
    void Collect(AgentSettings& out) const override;
    int m_fromKey = 0;
    CString m_server, m_db, m_login, m_password, m_confirm;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool Validate() override;
    afx_msg void OnFromKey();
    void ApplyFromKey();
    DECLARE_MESSAGE_MAP()
};

class CAgentParamMainPage : public CAgentParamPage {
public:
    CAgentParamMainPage();
    void Collect(AgentSettings& out) const override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool Validate() override;
    afx_msg void OnTimerClicked() { ApplyRules(); }
    afx_msg void OnNotifyClicked() { ApplyRules(); }
    afx_msg void OnLogPathLeave() { EndFolderWithBackslash(IDC_AP_LOGPATH); }
    afx_msg void OnBrowseLog() { Browse(IDC_AP_LOGPATH, "Лог файл"); }
    void ApplyRules();
    NumEdit m_intervalEdit, m_timerEdit;
    StrEdit m_errFileEdit;
    DECLARE_MESSAGE_MAP()
};

// The query-type field: digits and single commas only.
class CAgentQueryTypesEdit : public CEdit {
protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};

class CAgentParamDBFPage : public CAgentParamPage {
public:
    CAgentParamDBFPage();
    void Collect(AgentSettings& out) const override;
    // The query types without 3 and 5.
    static CString NormaliseQueryTypes(const CString& list);

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool Validate() override;
    afx_msg void OnDbfClicked() { ApplyDbfRule(); }
    afx_msg void OnTxtClicked() { ApplyTxtRule(); }
    afx_msg void OnXmlClicked() {
        ApplyXmlRule();
        ApplyBankRule();
    }
    afx_msg void OnFormatChosen();
    afx_msg void OnItogLeave() { EndFolderWithBackslash(IDC_AP_ITOG); }
    afx_msg void OnOperLeave() { EndFolderWithBackslash(IDC_AP_OPER); }
    afx_msg void OnTxtLeave() { EndFolderWithBackslash(IDC_AP_TXT_PATH); }
    afx_msg void OnXmlLeave() { EndFolderWithBackslash(IDC_AP_XML_PATH); }
    afx_msg void OnBrowseItog() { Browse(IDC_AP_ITOG, "Сохранение итоговых выписок"); }
    afx_msg void OnBrowseOper() { Browse(IDC_AP_OPER, "Сохранение текущих выписок"); }
    afx_msg void OnBrowseTxt() { Browse(IDC_AP_TXT_PATH, "Сохранение выписок"); }
    afx_msg void OnBrowseXml() { Browse(IDC_AP_XML_PATH, "Сохранение выписок"); }
    void ApplyDbfRule();
    void ApplyTxtRule();
    void ApplyXmlRule();
    void ApplyBankRule();
    void ConnectForPassport();
    TimeEdit m_timeEdit;
    XComboBox m_formatList;
    CAgentQueryTypesEdit m_typesEdit;
    long m_format = 1;
    DECLARE_MESSAGE_MAP()
};

class CAgentParamSheet : public CPropertySheet {
public:
    CAgentParamSheet(CWnd* parent, const AgentSettings& settings);
    void Collect(AgentSettings& out) const;

    CAgentParamConnPage m_conn;
    CAgentParamMainPage m_main;
    CAgentParamDBFPage m_dbf;
    AgentSettings m_working;
    AgentSettings m_original;
    CWnd* m_pMainWnd = nullptr;
};

// Runs the sheet modally on a copy of the settings; on OK, 1 with the pages'
// fields in a freshly constructed record.
int RunAgentSettingsSheet(CWnd* parent, const AgentSettings& current, AgentSettings& result);
