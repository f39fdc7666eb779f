/*
 * Gathers bank, client and payer data for the forms from stored procedures and from the firm
 * dictionary's dialogs. The procedure calls follow one order: name the procedure, set its
 * parameters, send, bind and fetch each row result, then read the return value. The dictionary
 * functions answer 1 or 2 and address record fields by name. Nothing is remembered between calls,
 * so the caller keeps the list from LoadBankCodes for IsForeignBankCode and passes the client code
 * to LoadPayerRequisites.
 */
#include "firmhelpers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "core/carbonel/account.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "forms.h"
#include "pluginlib/docnumber.h"
#include "platform/marvosql/marvosql.h"

namespace {

std::string RightTrimmed(const CString& value) {
    std::string text = value.GetString();
    // The empty test has to come first, since back() on an empty string is undefined.
    while (!text.empty() && std::strchr(" \t\r\n", text.back()))
        text.pop_back();
    return text;
}

// The choice of a record of the kind; fields are copied by name in order.
int SelectFromFirmDictionary(CIFirmForms2* forms, CWnd* parent, long kind,
                             std::initializer_list<std::pair<const char*, std::string*>> fields) {
    if (!forms) return 2;
    sFirm record;
    if (forms->SelectFirm(&record, kind, nullptr, parent) != 1) return 2;
    // The outputs are touched only once a record has been chosen, so a cancelled choice leaves the
    // caller's texts as they were.
    for (const auto& [name, out] : fields) {
        const sExtParam* p = record.GetExtParamByID(name);
        *out = p ? RightTrimmed(p->Value) : std::string();
    }
    return 1;
}

} // namespace

std::vector<std::string> LoadBankCodes(MarvoSql& sql) {
    std::vector<std::string> codes;
    sql.SetProcCmd("OrnBanksSelect");
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                LONG code = 0, extra = 0;
                char name[256] = {}, contents[256] = {};
                sql.Flush();
                // Binding goes by column position, so all four columns are bound although only the
                // code is used. The length 255 leaves the last byte of each buffer for the
                // terminating zero.
                sql.Bind(&code);
                sql.Bind(name, 255);
                sql.Bind(contents, 255);
                sql.Bind(&extra);
                while (sql.Fetch()) {
                    // The row gives only the bank's code; its BIC is looked up in CBankDict, and a
                    // null or empty one is skipped.
                    const char* bic = CBankDict::GetBICbyCode(code);
                    if (bic && *bic) codes.emplace_back(bic);
                }
            }
    const long rc = sql.GetReturnValue();
    if (rc != 1) ShowError(rc);
    return codes;
}

bool IsForeignBankCode(const std::vector<std::string>& bankCodes, const char* bankCode, bool* isRussianBic) {
    const std::string code = bankCode ? bankCode : "";
    // The loop can only clear this flag. With a list holding just "AAAABY2X", that code is not
    // foreign, while "041234567" stays foreign and also sets the Russian flag. With an empty list
    // every non-empty code is foreign.
    bool foreign = !code.empty();
    for (const std::string& known : bankCodes)
        if (known == code) foreign = false;
    if (isRussianBic) *isRussianBic = foreign && code.size() == 9 && code.compare(0, 2, "04") == 0;
    return foreign;
}

int SelectBankFromFirmDictionary(CIFirmForms2* forms, CWnd* parent, std::string& name, std::string& bic,
                                 std::string& acc, std::string& city, std::string& swift) {
    // The pairs carry pointers to the caller's strings, which the helper fills directly. Each name
    // has to match the parameter's ID in the record.
    return SelectFromFirmDictionary(
        forms, parent, 4,
        {{"BankName", &name}, {"BIC", &bic}, {"Acc", &acc}, {"City", &city}, {"SWIFT", &swift}});
}

int SelectClientFromFirmDictionary(CIFirmForms2* forms, CWnd* parent, std::string& name, std::string& address,
                                   std::string& city, std::string& acc, std::string& mfo, std::string& unp) {
    return SelectFromFirmDictionary(forms, parent, 3,
                                    {{"Name", &name},
                                     {"Address", &address},
                                     {"City", &city},
                                     {"Acc", &acc},
                                     {"MFO", &mfo},
                                     {"UNP", &unp}});
}

int AddClientToFirmDictionary(CIFirmForms2* forms, CWnd* parent, const char* name, const char* acc,
                              const char* bankCode, const char* unp) {
    if (!forms) return 2;
    std::vector<sExtParam> initial;
    const std::pair<const char*, const char*> given[] = {
        {"Name", name}, {"Acc", acc}, {"MFO", bankCode}, {"UNP", unp}};
    for (const auto& [id, value] : given) {
        // Only null leaves a field out; an empty text is still passed on as an empty parameter.
        if (!value) continue;
        sExtParam p;
        p.ParamID = id;
        p.Value = value;
        initial.push_back(p);
    }
    sFirm record;
    // The same kind that SelectClientFromFirmDictionary chooses from.
    record.DictType = 3;
    long result = 0;
    return forms->NewFirmWithParams(&record, &initial, &result, parent) == 1 ? 1 : 2;
}

std::string GetNextOrderNumber(MarvoSql& sql, long queryType) { return NextDocNumber(&sql, queryType); }

long LoadAccountClientCode(MarvoSql& sql, const Account& account, long* clientCode) {
    // SetParam takes addresses, so the values are held in locals that stay in scope until the last
    // fetch.
    LONG balance = account.GetBalance(), client = account.GetClient(), key = account.GetKey(), byb = 0;
    LONG code = 0;
    sql.SetProcCmd("OrnAccountSelect");
    sql.SetParam("@AccBalance", &balance);
    sql.SetParam("@AccClient", &client);
    sql.SetParam("@AccKey", &key);
    sql.SetParam("@IsBYB", &byb);
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                // The client code is the fourth column; the three numbers before it are bound only
                // to reach it.
                LONG numbers[3] = {}, rowCode = 0;
                char text[51] = {};
                sql.Flush();
                for (LONG& n : numbers)
                    sql.Bind(&n);
                sql.Bind(&rowCode);
                sql.Bind(text, 50);
                while (sql.Fetch())
                    code = rowCode;
            }
    // Written whatever the procedure's result, so on failure the caller gets 0 or the last code
    // read.
    if (clientCode) *clientCode = code;
    return sql.GetReturnValue();
}

long LoadPayerRequisites(MarvoSql& sql, long clientCode, const Passport& passport, std::string& name,
                         std::string& unp, std::string& address) {
    name.clear();
    address.clear();
    unp = "0";
    // LoadAccountClientCode gives 0 when it finds no row; the passport then stands in and the
    // database isn't asked.
    if (clientCode == 0) {
        name = passport.NameFirma;
        unp = passport.UNN;
        address = passport.Adress;
        return 1;
    }
    LONG code = clientCode;
    sql.SetProcCmd("OrnClientSelect");
    sql.SetParam("@ClientCode", &code);
    // Here the name and address are still empty and the UNP is "0".
    if (!sql.Send()) return sql.GetReturnValue();
    while (sql.Exec())
        if (sql.ResType == CS_ROW_RESULT) {
            char rowName[251] = {}, rowUnp[21] = {}, rowAddress[251] = {};
            sql.Flush();
            sql.Bind(rowName, 250);
            sql.Bind(rowUnp, 20);
            sql.Bind(rowAddress, 250);
            while (sql.Fetch()) {
                name = rowName;
                unp = rowUnp;
                address = rowAddress;
            }
        }
    return sql.GetReturnValue();
}
