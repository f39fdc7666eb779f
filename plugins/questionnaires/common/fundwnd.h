// The founders' table "Распределение уставного фонда" on its page and its row
// dialog: a founder is a legal person, a natural person (who may be the head or
// the chief accountant, whose data the key persons page holds) or natural
// persons as one group.
#pragma once
#include <functional>

#include "address.h"
#include "founders.h"
#include "platform/win/resources/resources.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kFundDialog = 133;

// A key person as the key persons page holds him.
struct FundPerson {
    CString second, first, patronymic;
    long country = 0; // citizenship: a founder of another country is a non-resident
    sAddress address; // his registration address, its line made
    long docType = -1;
    CString series, issued, personal;
    Date given{0L};
};
// Fills the head (1) or the chief accountant (2); false when there is no page.
using FundPersonSource = std::function<bool(int typeFiz, FundPerson& person)>;

class CFieldFormView;
// The key person as his page's fields hold them ("SecondName", "FirstName",
// "Patronymic", "Country", "TypeDoc", "Series", "Issued", "PersonalNumber",
// "DateGive", each with the person's suffix) and his registration address.
void FundPersonOfPage(CFieldFormView& page, const char* suffix, const sAddress& registration, FundPerson& p);

// How the row dialog shows its help buttons and takes the share (the
// module's look unless set otherwise).
struct FundDialogLook {
    bool linePicture = ModuleTableLook().founderLinePicture;
    int shareDigits = ModuleTableLook().founderShareDigits;
};

class CFundWnd : public CTableWnd<sFundRow> {
public:
    CFundWnd();
    // The key persons page, set by the main dialog once its pages exist.
    FundPersonSource MainFacesPage;
    FundDialogLook dialogLook;
};

// The row dialog: OK writes the row only when every value passed.
bool EditFund(sFundRow& row, int mode, CWnd* parent, const FundPersonSource& persons,
              const FundDialogLook& look = {});
// The founder's column of the grid: the head and the chief accountant by
// their role, everyone else by name, address and document.
CString FundCellText(const sFundRow& row);
orn::res::DialogTemplate FundDialogTemplate();

} // namespace quest
