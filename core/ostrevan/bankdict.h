// The bank dictionary: the open analytic codes of type 3, loaded once after
// logon and answered from memory by code and by BIC. Loaded on the main
// thread, then only read; a reload while another thread reads is not allowed.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "choiceanalytic.h"

class MarvoSql;

struct sBankAnalytic : sChoiceAnalytic {
    char BIC[32] = {}; // the seventh item of the contents

    // Reads the code given by AnalyticType and AnalyticCode as
    // sChoiceAnalytic::Select does, then takes the BIC from the contents read.
    // A missing code leaves the record, BIC included. Answers the procedure's
    // return value.
    long Select(double task, MarvoSql* connection);
};

// Appends the open codes of a type, each with its BIC taken from the seventh
// content item (the array is emptied first when clear is set). A null
// connection means MainConnection. A failure leaves what was read so far;
// answers the procedure's return value (1 when every row was read).
long LoadBankAnalytics(std::vector<sBankAnalytic>& list, long type, MarvoSql* connection, int clear);

class CBankDict {
public:
    // 1, -1 for a null connection, or the failing procedure's code; on any
    // failure the dictionary already loaded is kept. The caller shows the code.
    static long InitDictionary(MarvoSql* connection);

    // The BIC of a code (pointing into the dictionary), or null.
    static const char* GetBICbyCode(long code);
    // The code for a BIC, a three-digit bank code or a nine-digit code; 0 when not found.
    static long GetCodebyBIC(const char* text);
    // In BIC mode the BIC of the code (empty when not there), else the code in decimal.
    static std::string GetBICByDate(long code);
    // Empty when the code is not there; in BIC mode the BIC, else the second
    // relation code with nine digits.
    static std::string GetRealBICByDate(long code);
    static const sBankAnalytic* GetAnalytic(long code);
    static const sBankAnalytic* GetAnalytic(const char* bic);
    // The bank's name, with its second content item when withContent is set;
    // "\" becomes "/". Empty when the code is not there.
    static std::string GetNameByCode(long code, int withContent);

    // Pointers handed out stay valid until the next InitDictionary.
    static std::map<long, sBankAnalytic> m_BankDictCode;
    static std::map<std::string, sBankAnalytic> m_BankDictBIC;

private:
    CBankDict() {}
    ~CBankDict() {}
};
