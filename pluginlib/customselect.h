// The budget directory's classes: "CCustomSelectVal" (the choice of a budget
// payment code) and "CDtPayCodes" (the codes and the tax inspections read from
// the database) of "Vardimon.dll", created through the class broker. Whoever
// makes one owns it.
#pragma once
#include <vector>

#include "platform/win/object.h"
#include "platform/win/types.h"

class Account;
class CString;
class CWnd;
class IBAN;
class MarvoSql;

// One budget payment code: the row of the directory and of the choice, its
// fields the named parameters of the code procedures.
struct sBudgetPayCode {
    LONG Chapter = 0;
    LONG Article = 0;
    LONG IsInspectPay = 0;
    LONG IsCustomPay = 0;
    LONG IsEKSPay = 0;
    char Name[256] = {};
    LONG IsDepartmentPay = 0;
    LONG IsFinancialPay = 0;
    LONG IsExceptIncomePay = 0;
    LONG IsFSZN = 0;
    LONG IsPRVF = 0;
    LONG IsPRVS = 0;
};

// One tax inspection's account.
struct sTaxInspectCode {
    LONG BankCode = 0;
    LONG AccBalance = 0;
    LONG AccClient = 0;
    LONG AccKey = 0;
    LONG Currency = 0;
    char Name[256] = {};
};

class CICustomSelectVal : public CObject {
    DECLARE_DYNAMIC(CICustomSelectVal)
public:
    // The user chooses a code in a modal window; 1 on OK, the 5-digit code and
    // its name then written when a row was chosen. account and params may be
    // null; params is a text of named fields ("extval", "extinspectpay"...).
    virtual int SelectVal(CString* code, CString* name, CWnd* parent, Account* account, long bankCode,
                          const char* params) = 0;
    virtual int Reserved1(long, long, long, long, long, long) { return 1; }
};

class CICustomSelectVal2 : public CICustomSelectVal {
    DECLARE_DYNAMIC(CICustomSelectVal2)
public:
    // As SelectVal, with the account in IBAN form.
    virtual int SelectValEx(CString* code, CString* name, CWnd* parent, IBAN* account, long bankCode,
                            const char* params) = 0;
    virtual int Reserved2(long, long, long, long, long, long) { return 1; }
};

class CIDtPayCodes : public CObject {
    DECLARE_DYNAMIC(CIDtPayCodes)
public:
    // From then on the caller's connection is used (and never closed here).
    virtual void SetConnection(long value, MarvoSql* connection) = 0;
    // Appends every inspection; the procedure's return value.
    virtual long SelectTaxInspectsCodes(std::vector<sTaxInspectCode>* rows, long reserved) = 0;
    // Appends the codes of the kinds the parameter text asks for (an absent
    // kind counts as asked); the procedure's return value.
    virtual long SelectBudgetPayCodes(std::vector<sBudgetPayCode>* rows, const char* params) = 0;
};
