// Tovrian: the payment details of a payment order or a payment list (query
// type 192). Its one dialog is the form; the check serves its OK and
// CheckQuery alike.
#pragma once
#include <vector>

#include "platform/win/afx.h"

namespace CLIENT_SQUERY {
class sQuery;
}
class CParam;
class Account;

namespace tovrian {

constexpr long kQueryType = 192;
constexpr long kAccepted = 1;
constexpr long kRefused = -11;

enum {
    IDD_DETAILS = 129,
    IDC_PP_CHECK = 1001,
    IDC_PL_CHECK = 1002,
    IDC_ACCOUNT = 1003,
    IDC_PP_NUM = 1005,
    IDC_PP_DATE = 1006,
    IDC_PP_CURRENCY = 1007,
    IDC_PP_AMOUNT = 1009,
    IDC_PL_NUM = 1010,
    IDC_PL_DATE = 1011,
    IDC_PL_AMOUNT = 1012,
    IDC_PL_CURRENCY = 1014,
    IDC_MSG = 1017,
    IDC_CLIENT = 1018,
};

HINSTANCE Instance();
CString LoadString(unsigned id);

// 1 accepted (the Info parameter composed, the unticked kind's values
// emptied), or -11 after one message with controlId naming the field.
long CheckQueryInternal(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& controlId);

// The dialog run modally: 1 stored, 2 not.
int RunDetailsDialog(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                     CWnd* parent);

} // namespace tovrian
