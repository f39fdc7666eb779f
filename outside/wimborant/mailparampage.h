// The mail parameter sheet's page of the mail file module: an object of class
// "CMailParamPage" that a module such as "Wimborant.dll" offers through its
// "ClassInfo" export. The sheet hands it the send and receive dialog before
// adding it as its last page.
#pragma once
#include "platform/win/mfc/propsheet.h"

class CMailParamPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;
    // The dialog the sheet was opened for; flags 0.
    virtual void SetMailDialog(CWnd* dialog, long flags) = 0;
};
