// The acceptance recall (query types 118 in roubles and 119 in currency): the
// form CQuennelDlg (template 129) and its check, one source for Quennel and
// Quenmoril. The recall names the application for acceptance it withdraws by
// number, date and the account it was presented to.
#pragma once
#include <vector>

#include "platform/win/resources/resources.h"
#include "platform/win/types.h"
#include "pluginlib/cparam.h"
#include "pluginlib/squery.h"

class Account;
class CWnd;
struct sAccountItem;

namespace cardindex {

struct sAcceptRecallKind {
    long queryType;     // 118 or 119
    bool currency;      // Quenmoril: currency accounts, "026" and "AcceptCurr"
    const char* title;  // "Отзыв заявления на акцепт (рубли) : "
    const char* suffix; // the combo lines' word outside IBAN mode: "рубли" or "валюта"
    HINSTANCE (*resources)();
};

enum {
    IDD_ACCEPT_RECALL = 129,
    IDC_AR_CURRENCY = 1000,
    IDC_AR_CLIENT = 1001,
    IDC_AR_UNP = 1002,
    IDC_AR_NUMBER = 1003,
    IDC_AR_ACCEPTDATE = 1004,
    IDC_AR_DATE = 1006,
    IDC_AR_ACCOUNT = 1007,
};

// The plug-in's resource table: template 129 and its strings.
orn::res::Table AcceptRecallResources(const sAcceptRecallKind& kind);

// The client's open accounts of the kind: national ones for roubles, the
// others for currency, ordered as the library orders them. The caller owns
// the items. Answers OrnAccountsList's result.
long LoadAcceptAccounts(const sAcceptRecallKind& kind, std::vector<sAccountItem*>& list);

// The check: 1 valid; -11 after the reason was shown (controlId names the
// control to focus). No exception leaves it.
long CheckAcceptRecall(const sAcceptRecallKind& kind, CLIENT_SQUERY::sQuery* query, CWnd* parent,
                       int* controlId, int* second);

// The form run modally: 1 saved, 2 cancelled.
int RunAcceptRecallForm(const sAcceptRecallKind& kind, int mode, std::vector<CParam>* params,
                        Account* account, long id, long status, CWnd* parent);

} // namespace cardindex
