// The base of the guarantor questionnaire's tab pages: the kit's page (bold
// statics, fields bound to parameters, tables, addresses) over the form view
// whose tab order and class name a page may give, with the main dialog as
// its owner.
#pragma once
#include "plugins/questionnaires/common/questpage.h"

namespace ebrinthal {

class CCordaviDlg;

class CGuarantorPage : public quest::CQuestPage {
public:
    CGuarantorPage(UINT templateId, CCordaviDlg* dlg);
    ~CGuarantorPage() override;

    CCordaviDlg* Dialog() const { return m_dlg; }
    // 1 legal entity, 2 individual entrepreneur.
    int Kind() const;

protected:
    CCordaviDlg* m_dlg;
};

} // namespace ebrinthal
