// What tells the four recall plug-ins apart: the query type they store, the
// orders they recall, the form's fields, the names under which they log and
// keep their picker's settings, and their message texts. The form, the check
// and the picker are the same code for all four (recall*.h).
#pragma once
#include <vector>

#include "platform/win/types.h"

class sQueryType;

namespace recall {

// Which fields a recall carries.
enum class Form {
    Order,            // a rouble order (9): amount "M04", beneficiary
    Standing,         // a standing rouble order (130): amount "Amount", beneficiary
    StandingCurrency, // a standing currency order (131): currency "026"
    CurrencyOrder,    // a currency order (18, 48, 49): currency "026", amount "M05"
};

struct sRecallKind {
    const char* module;     // "Pyrrelin": the picker's profile keys
    const char* gridModule; // the grid's layout key: "<gridModule>\CSelAccTabWnd"
    long queryType;         // the recall's type
    Form form;
    const char* dialogClass; // the check's place in the log: "<dialogClass>::CheckQueryInternal"
    std::vector<long> recalledTypes;
    const char* pickerCaption;
    const char* gridTitle;
    // The module's texts: 1 a wrong order ID, 2 the question whether to take
    // the order's values, 5 the account list not read, 6 (and 7 in IBAN mode
    // for the currency forms) an account that is not the client's. The
    // rouble forms' "not set" text is their text 7; the currency forms use
    // the library's 20006.
    const char* text1;
    const char* text2;
    const char* text5;
    const char* text6;
    const char* text7;
    HINSTANCE (*resources)(); // the plug-in's resource module

    bool Currency() const { return form == Form::StandingCurrency || form == Form::CurrencyOrder; }
    bool Beneficiary() const { return form == Form::Order || form == Form::Standing; }
    // The standing orders' pickers list from the empty date on.
    bool WholePast() const { return form == Form::Standing || form == Form::StandingCurrency; }
};

// The module's record of its query type, read once (and again by a check
// that finds it without parameter definitions).
sQueryType& RecallQueryType(const sRecallKind& kind, bool reload = false);

// Control ids of the form (template 129) and of the picker (135).
enum {
    IDD_RECALL_FORM = 129,
    IDD_RECALL_PROGRESS = 132,
    IDD_RECALL_PICKER = 135,
    IDR_RECALL_PICKER_MENU = 131,
    IDC_RC_CLIENT = 1000,
    IDC_RC_UNP = 1001,
    IDC_RC_APPDATE = 1002,
    IDC_RC_CHOOSE = 1013,
    IDC_RC_ACCOUNT = 1014,
    IDC_RC_NUMBER = 1015,
    IDC_RC_DATE = 1016,
    IDC_RC_DOCID = 1017,
    IDC_RC_AMOUNT_OR_CURRENCY = 1019, // the rouble forms' amount, the currency forms' currency
    IDC_RC_BANK_OR_AMOUNT = 1020,     // the rouble forms' bank, the currency order's amount
    IDC_RC_RECACC = 1021,
    IDC_RC_RECNAME = 1022,
    IDC_RC_ADDCLIENT = 1023,
    IDC_RC_TAKECLIENT = 1024,
    IDC_PK_GRID = 1004,
    IDC_PK_PROGRESS = 1012,
    IDC_PK_RELOAD = 1018,
    IDC_PK_FROM = 1026,
    IDC_PK_TO = 1027,
};

} // namespace recall
