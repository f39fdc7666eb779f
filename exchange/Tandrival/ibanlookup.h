// The account rows that belong to a national account or to an IBAN text, and
// the choice of one of them, asking the user when the choice is not clear.
#pragma once
#include <functional>
#include <vector>

#include "platform/win/cstring.h"

class MarvoSql;
class Account;
class CWnd;

struct sIbanAccChoice {
    char IBAN[52] = {};
    long Currency = 0;
    long Client = 0; // the row's own 13-digit number: client part
    long Key = 0;    // and key part
};

// IBAN text, then currency code ascending.
bool CompareIbanAccChoice(const sIbanAccChoice& a, const sIbanAccChoice& b);

// The open rows of OrnAccIBANSelectByAcc13 / OrnAccountSelectByIBAN; the rows
// read so far stay. A failed procedure is shown, or, when error is given,
// nothing is shown and error receives the box's text (empty when none failed),
// looked up on the given connection: for a caller off the window's thread.
std::vector<sIbanAccChoice> ReadIbanRowsBy13(const Account& account, MarvoSql& sql, CString* error = nullptr);
std::vector<sIbanAccChoice> ReadIbanRowsByIban(const char* iban, long currency, MarvoSql& sql,
                                               CString* error = nullptr);

// Shows the choice over the (sorted) rows and answers the index, -1 cancelled.
using IbanChooser = std::function<int(const char* label, std::vector<sIbanAccChoice>& rows)>;

enum { IBAN_CHOSEN_DIRECT = 1, IBAN_CHOSEN_BY_USER = 2, IBAN_CANCELLED = 0, IBAN_NONE = -1 };
// Picks a row for the requested currency (0 any, positive that one, -933 any
// but the national one); chosen gets the row. Answers one of the codes above.
int ChooseIbanRow(std::vector<sIbanAccChoice>& rows, long requested, const IbanChooser& chooser,
                  sIbanAccChoice& chosen);

// The account choice dialog (129) on the calling thread.
int ShowAccountChoice(const char* label, std::vector<sIbanAccChoice>& rows, CWnd* parent);
