// The bank's answers to the MT940 statement requests (query type 601): the
// statement files of the answer's archive are filed per account and currency
// under the MT940 folder (asked for once and kept as the type's extended
// parameter "Path"), and the answer lines say where they went.
#pragma once
#include <map>
#include <vector>

#include "core/carbonel/iban.h"
#include "pluginlib/exchange.h"

namespace hollicent {

// One account of the answer's "_Table" item.
struct sTableAccount {
    IBAN Account;
    long Currency = 0;
};

// The "_Table" value: pieces "key=value" separated by "~", in groups of
// "Num", "Acc" and "Val"; a group is taken when its "Val" is read.
std::map<long, sTableAccount> ParseAccountTable(const CString& value);

// The answer items that name the saved files: "PathText", "PathText#1"...,
// each holding the next (247 - length of its key) characters of the text.
CString PathTextItems(const std::vector<CString>& files);

class CApplExchange : public CIClMsgExchange {
    DECLARE_DYNCREATE(CApplExchange)
public:
    EXCH_RETURN InitLibrary(MarvoSql* connection) override;
    EXCH_RETURN Process(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR settings) override;
    CString GetErrorText(long code) override;

    // One line of the exchange log (see the log settings of Process).
    void WriteExchangeLog(const char* text, bool withDate);

    long LogType = 0;
    long MaxLogSize = 0;
    long LogPercent = 0;
    CString LogFileName;

private:
    void ReadLogSettings(LPCSTR settings);
    // The MT940 folder of the extended parameter, asked for when it is empty.
    EXCH_RETURN Mt940Folder(CString& folder);
    // Unpacks the archive's statement files into their account folders.
    EXCH_RETURN SaveStatements(const CString& archive, const CString& folder, const CString& answer,
                               std::vector<CString>& saved);
};

} // namespace hollicent
