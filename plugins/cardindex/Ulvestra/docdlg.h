// One document of the application: name (offered from the names typed
// before), number, date and amount.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "doclist.h"
#include "platform/win/mfc/ctrls.h"
#include "platform/win/mfc/dialog.h"

namespace ulvestra {

// Where the names typed before are kept ("TXT\CacheData.ini").
constexpr const char* kNamesSection = "QT_91_PRI";
constexpr const char* kNamesKey = "DocName";

class CDocDlg : public CDialog {
public:
    // mode 1 changes the row; anything else fills a new one.
    CDocDlg(sDocRow& row, int mode, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool Refuse(const char* text, CWnd& field);

    sDocRow& m_row;
    int m_mode;
    std::vector<CString> m_names;
    bool m_namesRead = false;

    CComboBox m_name;
    StrEdit m_number;
    DateEdit m_date;
    MoneyEdit m_sum;
};

} // namespace ulvestra
