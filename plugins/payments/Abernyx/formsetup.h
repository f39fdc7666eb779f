// What the payment order form's set-up and choosers keep and read (inside
// the plug-in only).
#pragma once
#include "classloader.h"
#include "filefuncs.h"
#include "form.h"
#include "platform/win/cstring.h"
#include "platform/win/gdi/objects.h"

class Account;
class IBAN;

namespace abernyx {

// The owner of the order's account: its client code and IBAN from the
// account, its name, UNP ("0" none) and address from the client record (the
// organisation's passport without a client code).
struct sAccountOwner {
    long ClientCode = 0;
    CString Iban, Name, UNN, Address;
};
long LoadAccountOwner(const Account& account, sAccountOwner& owner);
long LoadPayerData(sAccountOwner& owner);

// For balance accounts 3121, 3122, 3123 and 3125 the payer UNP is the bank's
// setting 24: 2 with it in text, 3 (text emptied) when it is shorter than 8
// characters; 1 for other accounts, text untouched.
int GetBalanceSetting24(const IBAN& account, CString& text);

// The folder part of a path: cut in place at its last "\", "/" or ":"; answers path.
inline char* GetFolderPart(char* path) {
    return StripFileName(path);
}

struct CRubPlatDialog::sSetup {
    sAccountOwner owner;
    // Edition 1's 24/7 box in bold.
    CFont boldFont;
    // The budget directory's chooser, made when the form opens; its error
    // text waits for the button.
    CClassLoader budgetCodes;
    HBITMAP chooserBitmap = nullptr;
    ~sSetup();
};

} // namespace abernyx
