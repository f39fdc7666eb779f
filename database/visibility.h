// What an officer may see, as one condition each for the procedures and for
// the few lists that read the tables with a language command of their own,
// and the rule for the module names that the task table and the query types
// hand to the loader. Plain ASCII SQL, the same on both database engines.
#pragma once
#include <string>
#include <string_view>

namespace orn::db {

// The queries an officer sees: his own, and other officers' of a type unless
// his rights on the type say he may not see them (a type without a row of
// his allows it); -1 sees every query (the administrator's report mode and
// the exchange's list of every officer's documents). `q` is the alias of
// OrnQuery, `officer` the placeholder of the officer's value: a name
// ("@Officer") or a numbered one ("?3"), which the condition uses thrice.
inline std::string QuerySeenBy(std::string_view q, std::string_view officer) {
    const std::string a(q), o(officer);
    return "(" + o + " = -1 OR " + a + ".Officer = " + o +
           " OR NOT EXISTS (SELECT 1 FROM OrnQueryRights qr WHERE qr.Officer = " + o +
           " AND qr.QueryType = " + a + ".QueryType AND qr.CanSee = 0))";
}

// The mail's task ("Почта"): the exchange of its holder sends every
// officer's documents and stores the bank's answers to them.
constexpr double kMailTask = 6;

// The queries the exchange works on, whoever's they are: those it sends or
// watches, has sent and may hear of again, and the bank's own documents.
inline std::string ExchangeReach(std::string_view q) {
    const std::string a(q);
    return "(" + a + ".Status IN (7, 8, 9, 13, 14, 16, 17, 18, 28) OR " + a +
           ".DateTimeSent IS NOT NULL OR " + a + ".Officer = 0)";
}

// The national-currency flag of an account row, as the account lists give it
// and as its access rights are kept.
inline std::string AccountIsNational(std::string_view a) {
    return "(CASE WHEN " + std::string(a) + ".Curr IN (933, 974) THEN 1 ELSE 0 END)";
}

// The access an officer has to an account: his row in OrnAccsRights, or 1
// when there is none. `a` is the alias of OrnAccounts.
inline std::string AccountAccess(std::string_view a, std::string_view officer) {
    const std::string t(a);
    return "coalesce((SELECT ar.IsAccess FROM OrnAccsRights ar WHERE ar.AccBalance = " + t +
           ".AccBalance AND ar.AccClient = " + t + ".AccClient AND ar.AccKey = " + t +
           ".AccKey AND ar.Officer = " + std::string(officer) + " AND ar.IsBYB = " + AccountIsNational(a) +
           "), 1)";
}

// The accounts' task ("Счета"): its holder keeps his own accounts.
constexpr double kAccountsTask = 22.01;

// The accounts a holder of the accounts' task writes: his own, never one
// whose number his rights took from him (the office-wide ones, -1, are the
// administrators'). `officer` is used twice.
inline std::string AccountWrittenBy(std::string_view a, std::string_view officer) {
    const std::string t(a), o(officer);
    return "(" + t + ".Officer = " + o +
           " AND NOT EXISTS (SELECT 1 FROM OrnAccsRights r WHERE r.AccBalance = " + t +
           ".AccBalance AND r.AccClient = " + t + ".AccClient AND r.AccKey = " + t +
           ".AccKey AND r.Officer = " + o + " AND r.IsAccess = 0))";
}

// The accounts an officer works with: those of every officer (-1) or his
// own, unless his rights took the account from him. `officer` is used
// twice (and thrice more by AccountAccess).
inline std::string AccountSeenBy(std::string_view a, std::string_view officer) {
    const std::string t(a), o(officer);
    return "((" + t + ".Officer = -1 OR " + t + ".Officer = " + o + ") AND " + AccountAccess(a, officer) +
           " <> 0)";
}

// Whether the query's account is kept for the officer: a query on an account
// his rights took from him is out of his lists and reads, as the account is
// out of his account lists. It reads the view OrnTakenAccounts, which an
// office's server answers with its owner's rights: the account's row is
// hidden from exactly the user it is taken from. `officer` is used once.
inline std::string QueryAccountKept(std::string_view q, std::string_view officer) {
    const std::string a(q);
    return "NOT EXISTS (SELECT 1 FROM OrnTakenAccounts ka WHERE ka.AccBalance = " + a +
           ".AccBalance AND ka.AccClient = " + a + ".AccClient AND ka.AccKey = " + a +
           ".AccKey AND ka.Officer = " + std::string(officer) + ")";
}

// The accounts taken from officers, whatever the caller may see of them: the
// account's numbers and the officer his rights took it from (a row of his in
// OrnAccsRights of the account's currency kind, refusing it).
inline std::string TakenAccountsSelect() {
    return "SELECT a.AccBalance, a.AccClient, a.AccKey, r.Officer FROM "
           "OrnAccounts a JOIN OrnAccsRights r ON r.AccBalance = a.AccBalance AND r.AccClient = a.AccClient "
           "AND "
           "r.AccKey = a.AccKey AND r.IsBYB = " +
           AccountIsNational("a") + " WHERE r.IsAccess = 0";
}

// The queries an officer's lists give him: those he sees, less those on an
// account taken from him. `officer` is used four times.
inline std::string QueryListedBy(std::string_view q, std::string_view officer) {
    return "(" + QuerySeenBy(q, officer) + " AND " + QueryAccountKept(q, officer) + ")";
}

// One right of the officer on other officers' queries of the type ("CanView",
// "CanChange"): his own queries give him every right, a type without a row
// of his allows it. `officer` is used twice.
inline std::string QueryRightOf(std::string_view q, std::string_view officer, std::string_view right) {
    const std::string a(q), o(officer);
    return "(" + a + ".Officer = " + o +
           " OR NOT EXISTS (SELECT 1 FROM OrnQueryRights qr WHERE qr.Officer = " + o +
           " AND qr.QueryType = " + a + ".QueryType AND qr." + std::string(right) + " = 0))";
}

// The queries whose text an officer reads by their ID (opens, prints, copies,
// the answers): those of his lists whose type his rights let him view.
// `officer` is used six times.
inline std::string QueryReadBy(std::string_view q, std::string_view officer) {
    return "(" + QueryListedBy(q, officer) + " AND " + QueryRightOf(q, officer, "CanView") + ")";
}

// The queries an officer changes: those he reads whose type his rights let
// him change. `officer` is used eight times.
inline std::string QueryChangedBy(std::string_view q, std::string_view officer) {
    return "(" + QueryReadBy(q, officer) + " AND " + QueryRightOf(q, officer, "CanChange") + ")";
}

// The account request (196) whose answer brings the bank's passport data of
// the organisation (its name, address and UNP): a user applies them to the
// passport while the answer waits to be processed (30) and he may change
// the query, as its processing does. `officer` is used eight times.
constexpr long kAccountRequestType = 196;
inline std::string BankPassportAppliedBy(std::string_view q, std::string_view officer) {
    const std::string a(q);
    return "(" + a + ".QueryType = " + std::to_string(kAccountRequestType) + " AND " + a +
           ".Status = 30 AND " + QueryChangedBy(q, officer) + ")";
}

// The types of the analytic codes that the program reads as its own words
// and settings for the whole office, the administrators' to write whatever
// task names them: the names of the query states (550) and of the
// exchange's error types (551), the client options the forms and checks
// follow (571), the types that go online (590), the
// handlers of the files the bank sends (597: the module and function the
// mail runs; 599: the names of the files each takes), the bank's settings
// (810).
inline constexpr long kOfficeSettingsTypes[] = {550, 551, 571, 590, 597, 599, 810};
inline bool IsOfficeSettingsType(long type) {
    for (const long t : kOfficeSettingsTypes)
        if (t == type) return true;
    return false;
}
// The condition that an analytic code's type (a column) is none of them.
inline std::string NotOfficeSettingsType(std::string_view column) {
    std::string list;
    for (const long t : kOfficeSettingsTypes)
        list += (list.empty() ? "" : ", ") + std::to_string(t);
    return std::string(column) + " NOT IN (" + list + ")";
}

// The user dictionary record the mail takes its carrier by (a record, type
// 564, of the dictionary 562 code 22): the bank's pushed servers, addresses
// and settings are its extended parameters (object type 22). It is the
// exchange's and the administrators', as those parameters are.
inline constexpr long kDictRecordsType = 564, kDictsType = 562, kMailCarrierDict = 22;
// The condition that an analytic code (the alias or table `t`) is that record.
inline std::string MailCarrierRecord(std::string_view t) {
    const std::string a(t);
    return "(" + a + ".AnalyticType = " + std::to_string(kDictRecordsType) + " AND " + a +
           ".\"RelationAnType#1\" = " + std::to_string(kDictsType) + " AND " + a + ".\"RelationAnCode#1\" = " +
           std::to_string(kMailCarrierDict) + ")";
}

// The passport data the exchange stores with the bank's answer to an account
// request, one answer line "<field>=<value>" each: the value of the latest
// line of the field, of the query `id` (a placeholder or a column), NULL
// when there is none; and the removal of those lines once they are applied.
inline constexpr const char* kBankPassportFields[] = {"PassportUNN", "PassportNameFirm",
                                                      "PassportAddressFirm"};
// The characters of the passport's fields the program keeps (the UNP's, the
// name's and the address's): a longer value is stored cut.
inline constexpr int kBankPassportChars[] = {19, 255, 255};
inline std::string BankPassportLineHead(std::string_view field, std::string_view column) {
    return "substr(" + std::string(column) + ", 1, " + std::to_string(field.size() + 1) + ") = '" +
           std::string(field) + "='";
}
inline std::string BankPassportLine(std::string_view id, std::string_view field) {
    return "(SELECT substr(a.OutputParam, " + std::to_string(field.size() + 2) +
           ") FROM OrnQueryAnswer a WHERE a.QueryID = " + std::string(id) + " AND " +
           BankPassportLineHead(field, "a.OutputParam") + " ORDER BY a.NumLine DESC LIMIT 1)";
}
inline std::string BankPassportLinesRemoved(std::string_view id) {
    std::string heads;
    for (const char* field : kBankPassportFields)
        heads += std::string(heads.empty() ? "" : " OR ") + BankPassportLineHead(field, "OutputParam");
    return "DELETE FROM OrnQueryAnswer WHERE QueryID = " + std::string(id) + " AND (" + heads + ")";
}

// A module name the loader takes: a file name of the program's own folders,
// never a path nor a way out of them.
inline bool IsPlainModuleName(std::string_view name) {
    if (name.empty()) return false;
    if (name.find_first_of("\\/:") != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

} // namespace orn::db
