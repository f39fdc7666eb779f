/*
 * Turns a query type's parameters into form parameters, filter conditions and analytic code lists,
 * and fills in what is known of the client. FindQueryType picks a type and hands it to
 * LoadTypeParams, which refills the caller's sTypeLists and ends with FillClientParams. That
 * function takes its values from the account, the passport and the bank settings, read through
 * ReadBankSettingName. LoadTypeParams reads through MainConnection, whatever connection loaded the
 * type list.
 */
#include "typelists.h"

#include <cstdlib>
#include <cstring>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "analyticchoice.h"
#include "platform/win/afx.h"

const char* const kNoCondition = "-нет-";

void LoadQueryTypeList(std::vector<sQueryType>& list, MarvoSql* sql) {
    list.clear();
    LoadQueryTypesList(list, sql ? sql : MainConnection);
}

int FindQueryType(long type, const Account& account, const std::vector<sQueryType>& types,
                  Account* outAccount, sQueryType* outType, sTypeLists& lists) {
    for (const auto& t : types) {
        if (t.QueryType != type) continue;
        *outType = t;
        *outAccount = t.AccountKind != 0 ? account : Account();
        // Works on the copy in outType, so the entry in types keeps its own parameters.
        LoadTypeParams(outType, lists);
        return 1;
    }
    return 0;
}

void LoadTypeParams(sQueryType* type, sTypeLists& lists) {
    lists.Params.clear();
    lists.Conds.clear();
    if (type->QueryType != 0) {
        // The form and filter lists are copied from this load, before the second LoadParams call
        // below, so they hold nothing from that one.
        type->LoadParams(0, MainConnection, 1);
        for (const auto& d : type->Params) {
            lists.Params.emplace_back(d.NameParam, d.IdParam, d.Type);
            sParamCond c;
            c.Caption = d.NameParam;
            c.Format = d.Type;
            lists.Conds.push_back(c);
        }
        type->LoadParams(1, MainConnection, 0);
    }
    LoadAnalyticNames(lists.StateNames, 550, MainConnection, 1);
    LoadAnalyticNames(lists.SecondNames, 551, MainConnection, 1);
    LoadParamAnalytics(lists.Params, lists.Analytics);
    // Comes last: the client parameters it appends get no entry in Conds and are not searched for
    // analytic codes.
    FillClientParams(lists.Params, 0, nullptr);
}

void LoadParamAnalytics(const std::vector<CParam>& params, std::vector<sParamAnalytics>& out) {
    out.clear();
    for (const auto& p : params) {
        if (p.Format.GetLength() < 2 || p.Format[0] != 'A') continue;
        // The number starts after the letter and one more character: "A(550)" gives 550, while
        // "A(" or a text without digits there gives 0 and is skipped.
        const long type = p.Format.GetLength() > 2 ? std::atol(p.Format.GetString() + 2) : 0;
        if (type == 0) continue;
        sParamAnalytics a;
        a.Name = p.Name;
        a.AnalyticType = type;
        LoadAnalyticNames(a.Codes, type, MainConnection, 1);
        out.push_back(std::move(a));
    }
}

bool ReadBankSettingName(long code, CString& name, bool& open, MarvoSql* sql) {
    sChoiceAnalytic a;
    a.AnalyticType = 810;
    a.AnalyticCode = code;
    // When the setting cannot be read, open is false and name keeps what the caller had in it.
    open = false;
    if (a.Select(0, sql ? sql : MainConnection) != 1) return false;
    name = a.AnalyticName;
    open = a.IsOpen != 0;
    return true;
}

namespace {

struct InfoRow {
    const char* name;
    const char* caption;
    CString value;
    bool used = false;
};

CString Setting(long code, bool needOpen, const char* otherwise) {
    CString name;
    bool open = false;
    // With needOpen a closed setting counts as missing: setting 2 then gives an empty text, while
    // setting 1, asked without it, gives its name even when closed.
    if (ReadBankSettingName(code, name, open) && (open || !needOpen)) return name;
    return otherwise;
}

} // namespace

void FillClientParams(std::vector<CParam>& params, long queryType, const Account* account) {
    sAccountClientInfo info;
    if (account) {
        LookupConnection own;
        if (MarvoSql* sql = own.get()) {
            std::vector<sQueryType> types;
            LoadQueryTypeList(types, sql);
            long isByb = 0;
            for (const auto& t : types)
                if (t.QueryType == queryType) {
                    isByb = t.AccountKind == 1 ? 1 : 0;
                    break;
                }
            ReadAccountClientInfo(*account, isByb, sql, info);
        }
    } else {
        ReadAccountClientInfo(Account(), 0, nullptr, info);
    }
    const Passport* pass = GetPassport();
    CString cbu, cbuAddress;
    if (info.NoDivision == 0) {
        // One filled division field is enough to take both from the account, so code and address
        // do not come from two sources: with an address alone the code stays empty and setting 3
        // is not asked.
        const bool fromAccount = !info.DivisionCode.IsEmpty() || !info.DivisionAddress.IsEmpty();
        cbu = fromAccount ? info.DivisionCode : Setting(3, true, "");
        cbuAddress = fromAccount ? info.DivisionAddress : Setting(4, true, "");
        cbuAddress.TrimRight();
    }
    const bool edition9 = GetBankNoByName(GetGlobalData()->BankName) == 9;
    std::vector<InfoRow> rows = {
        {"_Address", "Адрес", info.Address},
        {"_Face1", "ФИО 1-го лица", CString(pass->FirstFace)},
        {"_Face2", "ФИО 2-го лица", CString(pass->SecondFace)},
        {"_AppFace1", "Должность 1 лица", Setting(1, false, "Директор")},
        {"_AppFace2", "Должность 2 лица", Setting(25, false, "Главный бухгалтер")},
        {"_AccSettl", "Расчетный счет", Setting(2, true, "")},
        {"_NameLat", "Наименование и адрес латиницей", Setting(21, true, "")},
        {"_CBU", "Код ЦБУ", cbu},
    };
    if (edition9) {
        CString divName, divCode;
        SelectBankDivision(cbu, divName, divCode, 0);
        rows.push_back({"_DivisionName", "Наименование подразделения", divName});
        rows.push_back({"_DivisionCode", "Код подразделения", divCode});
    }
    rows.push_back({"_CBUAddress", "Адрес ЦБУ", cbuAddress});
    rows.push_back({"_City", "Населенный пункт", Setting(7, true, "")});
    if (queryType != 9 && queryType != 29 && queryType != 62 && queryType != 229) {
        rows.push_back({"Name", "Наименование организации", info.Name});
        rows.push_back({"UNN", "УНП", info.UNN});
    }
    rows.push_back({"Version", "Версия", "1"});
    rows.push_back({"_IsAutoImport", "Автоимпорт", "0"});

    for (auto& p : params) {
        const CString shortName = p.ShortName();
        for (auto& r : rows) {
            if (shortName != r.name) continue;
            if (std::strcmp(r.name, "Version") != 0)
                p.Value = r.value;
            else if (p.Value == "???")
                p.Value = "1";
            r.used = true;
            break;
        }
    }
    // Rows that matched no parameter are appended after the loop over params has ended, since
    // growing the vector inside it would invalidate its iterators.
    for (const auto& r : rows)
        if (!r.used)
            params.emplace_back(r.caption, r.name, std::strcmp(r.name, "_IsAutoImport") == 0 ? "B" : "C(256)",
                                r.value);
}
