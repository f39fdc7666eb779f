// CParamDialog: the form of a query type without a plug-in, built at run
// time from the type's template file (a resource-script dialog) in the
// program's "res" folder. It edits the parameter list, fills the client's
// information, checks the entries and stores the query itself.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "cparam.h"
#include "querytype.h"
#include "clientinfo.h"
#include "pluginlib/typelists.h"
#include "platform/win/afx.h"

class CParamDialog : public CDialog {
public:
    CParamDialog(CWnd* parent, sQueryType* type, std::vector<CParam>* params, Account* account, int mode,
                 long* id, long* status);
    ~CParamDialog() override;

    // Up to four comma-separated numbers x, y, cx, cy; converted from dialog
    // units only when all four are there.
    CRect ParseRect(const char* text, bool convert = true);

    // The lines of a template (each at most 255 characters).
    static bool ReadTemplate(const CString& path, std::vector<std::string>& lines);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    bool BuildFromTemplate();
    void MakeControl(const std::string& line);
    void ApplyDefaults(const std::vector<std::string>& lines, size_t from);
    void FillClientValues();
    CParam* FindParam(const std::string& name);
    bool CheckPeriods();
    bool ObligatoryFieldsFilled();

    CWnd* m_parent;
    sQueryType* m_type;
    std::vector<CParam>* m_params;
    Account* m_account;
    int m_mode;
    long* m_id;
    long* m_status;
    sClientInfo m_client;
    std::vector<std::unique_ptr<CWnd>> m_statics;
    std::unique_ptr<CFont> m_font;
    Date m_remembered{0L};
    bool m_busy = false;
    CString m_caption;
};
