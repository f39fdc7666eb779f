// Query types and their parameter definitions.
#pragma once
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/object.h"
#include "platform/win/types.h"

class MarvoSql;

// One parameter definition of a query type.
struct sQueryTypeParam {
    long QueryType = 0;
    long Direction = 0;       // 0 input, 1 output (filled from the bank's answer)
    char NameParam[256] = {}; // caption
    char Type[256] = {};      // format: "C(256)", "N(25,2)", "D"...
    char IdParam[256] = {};   // group "." name
    long OrderID = 0;

    void Clear() { *this = sQueryTypeParam(); }
};

class sQueryType {
public:
    sQueryType() = default;
    sQueryType(const sQueryType&) = default;
    sQueryType& operator=(const sQueryType&) = default;
    virtual ~sQueryType() = default;

    long QueryType = 0;
    char Name[250] = {};  // empty: the type does not exist
    char Mode[250] = {};  // "ReadOnly": not created by hand
    char Text3[250] = {}; // texts 3 to 8: carried, not interpreted here
    char Text4[250] = {};
    char Text5[250] = {};
    char Text6[250] = {};
    char Text7[250] = {};
    char Text8[250] = {};
    char PrintForm[30] = {};
    char MailCode[20] = {};
    char ShortText3[20] = {};
    long Option1 = 0; // non-zero: a new query starts in state 16, else 17
    long Option2 = 0;
    long Option3 = 0;
    char ExchangeClass[50] = {};
    char Module[30] = {};
    long AccountKind = 0; // 0 none, 1 national currency, 2 foreign currency
    long Option0 = 0;
    long Reserved = 0;
    std::vector<sQueryTypeParam> Params;

    // Reads the record of QueryType (OrnQueryTypesList); a null connection is
    // MainConnection. A type the database does not know leaves QueryType 0.
    long Load(MarvoSql* sql = nullptr);
    // Reads the definitions of one direction, appending unless clear is set.
    long LoadParams(long direction, MarvoSql* sql = nullptr, int clear = 1);
    sQueryTypeParam* FindParam(const char* idParam, long direction);
    // The first definition whose identifier is name, with or without its group
    // ("Group.Name" answers "Name" too); null when there is none.
    const sQueryTypeParam* FindParamByName(const char* name) const;

    // Editing definitions (MainConnection); each answers the procedure's result.
    static long InsertParam(const sQueryTypeParam& param);
    static long UpdateParam(const sQueryTypeParam& param);
    static long DeleteParam(const sQueryTypeParam& param);

    // Binds the columns of OrnQueryTypesList into this record.
    void BindListColumns(MarvoSql& sql);
};

// Ordering of definitions by a list of keys: 1 caption, 2 identifier,
// 3 format, 4 position; the first non-zero comparison decides.
int CompareQueryTypeParams(const sQueryTypeParam& a, const sQueryTypeParam& b, const std::vector<int>& keys);

// Every query type of the database; a failure is shown with ShowError and the
// list keeps what was read.
void LoadQueryTypesList(std::vector<sQueryType>& list, MarvoSql* sql);

// What the mail engine keeps for one query type it exchanges: the exchange
// object made from the type's plug-in and the loaded module.
class sInquiryMsg {
public:
    sInquiryMsg() = default;
    sInquiryMsg(const sInquiryMsg&) = delete;
    sInquiryMsg& operator=(const sInquiryMsg&) = delete;
    // Deletes the object, then unloads its module.
    virtual ~sInquiryMsg();

    long QueryType = 0;
    CObject* Exchange = nullptr; // owned
    HMODULE Module = nullptr;    // owned
    CString Text;
};
