/*
 * Moves the client's passport between the database, the Passport record and the user's profile,
 * and derives from it the bank edition, the division and the client parameters of queries.
 * Database calls share one pattern: name the procedure, set its parameters, send, walk the results
 * binding columns by position, then take the return value. LoadPassport also refreshes the bank
 * code and name in the global data, while the later lookups work from what GetPassport gives.
 * Secrets are held in clear form for as short a time as possible: they are protected before being
 * written and wiped after use. Bank settings are dictionary rows, and both the denomination test
 * and the query parameters are built on them.
 */
#include "passport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "database/errors.h"
#include "platform/marvosql/marvosql.h"
#include "querytype.h"
#include "secret.h"
#include "waitcursor.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

namespace {


// Takes null as empty text and cuts longer text to N - 1 bytes, so the array is terminated in
// either case.
template <size_t N> void Copy(char (&to)[N], const char* from) {
    std::snprintf(to, N, "%s", from ? from : "");
}

// Reads a setting of type 810: true when the code could be read; open tells
// whether it is in force.
bool ReadBankSetting(long code, CString& text, bool& open, MarvoSql* sql) {
    sChoiceAnalytic a;
    a.AnalyticType = 810;
    a.AnalyticCode = code;
    if (a.Select(0, sql) != 1) return false;
    // The text is handed out for a closed setting too, and open lets the caller decide whether to
    // use it: GetBankSetting refuses a closed one, GetClientInfoParams accepts some.
    text = a.AnalyticName;
    open = a.IsOpen == 1;
    return true;
}

} // namespace

// ---------------------------------------------------------------- passport

namespace {

// A null id gives the bare prefix, so reading and writing with the same id always meet in the same
// section.
CString MailSection(const char* id) {
    return CString("SMTP_POP3\\") + (id ? id : "");
}

// Runs PassportSelect into the record; the mail password as stored (its
// protected form, longer than the clear one) goes into a buffer of its own.
// found tells whether a row came.
long SelectPassport(MarvoSql* sql, Passport& p, char (&stored)[512], bool& found) {
    found = false;
    sql->SetProcCmd("PassportSelect");
    if (sql->Send()) {
        while (sql->Exec()) {
            // Results that carry no rows are passed over, because columns can be bound to a row
            // result only.
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            // Columns are bound by position, so these calls must stay in the order in which
            // PassportSelect returns them. Moving, adding or dropping one shifts every field after
            // it.
            sql->Bind(p.Adress, 250);
            sql->Bind(p.BankName, 250);
            sql->Bind(&p.CurrDate);
            sql->Bind(p.FirstFace, 250);
            sql->Bind(p.ID, sizeof p.ID - 1);
            sql->Bind(&p.MFO);
            sql->Bind(p.NameFirma, 250);
            sql->Bind(p.SecondFace, 250);
            sql->Bind(&p.NumUNN);
            sql->Bind(p.CryptDLL, sizeof p.CryptDLL - 1);
            sql->Bind(&p.UpgradeVersion);
            sql->Bind(p.MailPath, 199);
            sql->Bind(stored, sizeof stored - 1);
            sql->Bind(&p.ExtrBISLimit);
            sql->Bind(&p.IsUseRightsQuery);
            sql->Bind(p.UNN, sizeof p.UNN - 1);
            // Fetch writes into the bound fields and the loop drains the result, so if several
            // rows came the last one would remain in the record.
            while (sql->Fetch())
                found = true;
        }
    }
    // The procedure's result is independent of found: callers look at both, since a row may come
    // with a result other than 1 and the reverse.
    return sql->GetReturnValue();
}

} // namespace

const char* const kNoMailPasswordText =
    "На этом рабочем месте нет пароля почты: он не задан или сохранен для другого рабочего места. "
    "Задайте его здесь в \"Параметры почты\" (поле \"Пароль\"). Сеанс почты не проведен: на почтовый "
    "сервер банка ничего не передано.";

ProfileMailPassword ReadProfileMailPassword(const char* id, std::string& clear) {
    // Emptied first, so a caller's earlier text cannot be taken for the password when nothing is
    // read.
    clear.clear();
    std::string kept = orn::profile::GetString(MailSection(id), "MailPassword", "").GetString();
    if (kept.empty()) return ProfileMailPassword::None;
    // Only a protected value is this profile's: a clear one is never taken.
    const bool read = orn::plug::IsProtectedSecret(kept) && orn::plug::UnprotectSecret(kept, clear);
    orn::plug::CleanseSecret(kept);
    // A failed read may have left part of the text in clear, so it is wiped before Unreadable is
    // answered.
    if (!read) orn::plug::CleanseSecret(clear);
    // A value that unprotects to empty text is reported as None, the same as no value at all.
    return read ? (clear.empty() ? ProfileMailPassword::None : ProfileMailPassword::Read)
                : ProfileMailPassword::Unreadable;
}

bool WriteProfileMailPassword(const char* id, const char* logon) {
    std::string kept;
    // An empty or null log-on skips the protection and leaves kept empty. The empty value written
    // below is what ReadProfileMailPassword later reports as None.
    if (logon && *logon && !orn::plug::ProtectSecret(logon, kept)) return false;
    const bool written = orn::profile::WriteString(MailSection(id), "MailPassword", kept.c_str()) != FALSE;
    orn::plug::CleanseSecret(kept);
    return written;
}

bool ProfileTookBankMailParams(const char* id, const std::string& pushed) {
    std::string kept = orn::profile::GetString(MailSection(id), "BankMailParams", "").GetString(), clear;
    // The clear texts are compared, not the protected forms. No kept value, an unprotected one or
    // one that cannot be read all answer false, so the push then counts as not yet taken.
    const bool same = !kept.empty() && orn::plug::IsProtectedSecret(kept) &&
                      orn::plug::UnprotectSecret(kept, clear) && clear == pushed;
    orn::plug::CleanseSecret(kept);
    orn::plug::CleanseSecret(clear);
    return same;
}

bool NoteProfileTookBankMailParams(const char* id, const std::string& pushed) {
    std::string kept;
    // Protection comes before the write, so when it fails the note of the previous push stays in
    // the profile.
    if (!orn::plug::ProtectSecret(pushed, kept)) return false;
    const bool written = orn::profile::WriteString(MailSection(id), "BankMailParams", kept.c_str()) != FALSE;
    orn::plug::CleanseSecret(kept);
    return written;
}

bool HasMailPassword(const Passport& passport) {
    // The first caret divides user from password: "user^" answers false, "user^abc" true, and
    // "abc" without a caret counts as a password alone.
    const char* caret = std::strchr(passport.MailPassword, '^');
    return caret ? caret[1] != '\0' : passport.MailPassword[0] != '\0';
}

long LoadPassport(Passport* passport, MarvoSql* sql) {
    orn::plug::WaitCursor wait;
    sql = OrMainConnection(sql);
    if (!sql || !passport) {
        ShowError(orn::db::kNotConnected);
        return orn::db::kNotConnected;
    }
    Passport& p = *passport;
    char stored[512] = {};
    bool found = false;
    const long rc = SelectPassport(sql, p, stored, found);
    // Without a row neither the password nor the global data is touched, and the procedure's
    // result below tells the user why.
    if (found) {
        // A single blank stands for an empty name in the stored row and is turned into empty text
        // for the readers.
        if (std::strcmp(p.NameFirma, " ") == 0) p.NameFirma[0] = '\0';
        // The text form wins. The numeric one is used only where the text is empty, for example
        // 100200300 becomes "100200300".
        if (p.NumUNN != 0 && p.UNN[0] == '\0')
            std::snprintf(p.UNN, sizeof p.UNN, "%ld", static_cast<long>(p.NumUNN));
        // This profile's own copy first: the passport's is protected for the
        // profile that stored it, which on an office's other workstations
        // cannot read it.
        std::string clear;
        const ProfileMailPassword own = ReadProfileMailPassword(p.ID, clear);
        // A password that would not fit with its terminator counts as unread, because Copy would
        // cut it silently and the log-on would then fail. The passport's copy is tried next.
        bool read = own == ProfileMailPassword::Read && clear.size() < sizeof p.MailPassword;
        if (!read) read = orn::plug::UnprotectSecret(stored, clear) && clear.size() < sizeof p.MailPassword;
        if (read) {
            Copy(p.MailPassword, clear.c_str());
        } else {
            // The field is emptied so that HasMailPassword answers false and no leftover of an
            // earlier load is used.
            p.MailPassword[0] = '\0';
            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "LoadPassport",
                                "Пароль почты не удалось прочитать: он сохранен для другого рабочего места. "
                                "Задайте его на этом рабочем месте в \"Параметры почты\"");
        }
        orn::plug::CleanseSecret(clear);
        // Done only when a row came, so a failed load keeps the bank code and name already in use.
        GetGlobalData()->MFO = p.MFO;
        Copy(GetGlobalData()->BankName, p.BankName);
    }
    std::memset(stored, 0, sizeof stored);
    if (rc != 1) ShowError(rc);
    return rc;
}

long UpdatePassport(Passport* passport) {
    orn::plug::WaitCursor wait;
    if (!MainConnection || !passport) {
        ShowError(orn::db::kNotConnected);
        return orn::db::kNotConnected;
    }
    Passport& p = *passport;
    std::string stored;
    // The password is protected before anything is sent, so a failure here leaves the database as
    // it was. An empty password skips the step and stored remains empty.
    if (p.MailPassword[0] && !orn::plug::ProtectSecret(p.MailPassword, stored)) {
        ErrorMsg(
            "Не удалось защитить пароль почты: файл ключа в папке профиля недоступен. Паспорт не сохранен.");
        // The message has already been shown, so 0 is returned without ShowError.
        return 0;
    }
    MarvoSql& sql = *MainConnection;
    {
        // The passport's copy another workstation stored (one this profile
        // cannot read) serves that workstation: it stays as it is.
        Passport was;
        char current[512] = {};
        bool found = false;
        // The current row is read into a throwaway record, because SelectPassport fills all its
        // fields and p must keep the values about to be saved.
        if (SelectPassport(&sql, was, current, found) == 1 && found && current[0]) {
            std::string probe;
            // Reading it back is the test of ownership. If it fails, the text found in the
            // database takes the place of the new one and the update writes it back unchanged. If
            // it succeeds, the new password, even an empty one, replaces it.
            if (!orn::plug::UnprotectSecret(current, probe)) {
                orn::plug::CleanseSecret(stored);
                stored = current;
            }
            orn::plug::CleanseSecret(probe);
        }
        std::memset(current, 0, sizeof current);
    }
    sql.SetProcCmd("PassportUpdate");
    sql.SetParam("@Adress", p.Adress, CS_INPUTVALUE, 256);
    sql.SetParam("@BankName", p.BankName, CS_INPUTVALUE, 256);
    sql.SetParam("@CurrDate", &p.CurrDate);
    sql.SetParam("@FirstFace", p.FirstFace, CS_INPUTVALUE, 256);
    sql.SetParam("@ID", p.ID, CS_INPUTVALUE, 256);
    sql.SetParam("@MFO", &p.MFO);
    sql.SetParam("@NameFirma", p.NameFirma, CS_INPUTVALUE, 256);
    sql.SetParam("@SecondFace", p.SecondFace, CS_INPUTVALUE, 256);
    sql.SetParam("@UNN", p.UNN, CS_INPUTVALUE, 256);
    sql.SetParam("@CryptDLL", p.CryptDLL, CS_INPUTVALUE, 256);
    sql.SetParam("@UpgradeVersion", &p.UpgradeVersion);
    sql.SetParam("@MailPath", p.MailPath, CS_INPUTVALUE, 256);
    sql.SetParam("@MailPassword", stored.c_str(), CS_INPUTVALUE, 256);
    sql.SetParam("@ExtrBISLimit", &p.ExtrBISLimit);
    sql.SetParam("IsUseRightsQuery", &p.IsUseRightsQuery);
    long rc = sql.ExecProc();
    // The wipe waits until ExecProc has run, since @MailPassword was set from this string's
    // buffer.
    orn::plug::CleanseSecret(stored);
    // The profile's copy follows only a successful update. LoadPassport reads it before the
    // passport's, so the new password is found here even when the database kept another
    // workstation's text.
    if (rc == 1) WriteProfileMailPassword(p.ID, p.MailPassword);
    if (rc != 1) ShowError(rc);
    return rc;
}

// ---------------------------------------------------------------- bank settings

int GetBankSetting(long code, char* buffer, MarvoSql* sql) {
    // A null buffer is allowed, and the call then only tells whether the setting is in force.
    if (buffer) buffer[0] = '\0';
    CString text;
    bool open = false;
    if (!ReadBankSetting(code, text, open, sql) || !open) return 0;
    // The 252 bytes include the terminator, so at most 251 characters of the setting arrive.
    if (buffer) std::snprintf(buffer, 252, "%s", text.GetString());
    return 1;
}

// Written through the client's own dictionary, where GetBankSetting and every
// other reader find the settings: in this database a task number names a
// dictionary of its own, so a setting stored under task 3810 would never be
// read back.
void SetBankSetting(long code, const char* text, MarvoSql* sql) {
    sql = OrMainConnection(sql);
    if (!sql) return;
    sChoiceAnalytic a;
    a.AnalyticType = 810;
    a.AnalyticCode = code;
    // An existing row is loaded whole, so that its price, measure, relations and contents go back
    // to the change procedure as they were and only the text and the open flag differ.
    bool exists = a.Select(0, sql) == 1;
    if (!exists) {
        // Starts again from default values, so nothing a failed Select may have left in the record
        // gets into the new row.
        a = sChoiceAnalytic();
        a.AnalyticType = 810;
        a.AnalyticCode = code;
    }
    // Writing a setting also opens it. A closed one would be saved but GetBankSetting would still
    // answer 0.
    a.IsOpen = 1;
    Copy(a.AnalyticName, text);
    // The relation fields are gathered into arrays so that the loops below can pair them with the
    // numbered parameter names. Both arrays must outlive ExecProc, as SetParam is given their
    // addresses.
    long relType[5] = {a.RelationAnType1, a.RelationAnType2, a.RelationAnType3, a.RelationAnType4,
                       a.RelationAnType5};
    long relCode[5] = {a.RelationAnCode1, a.RelationAnCode2, a.RelationAnCode3, a.RelationAnCode4,
                       a.RelationAnCode5};
    long type = a.AnalyticType, ancode = a.AnalyticCode;
    sql->SetProcCmd(exists ? "AnalyticsClChange" : "AnalyticsClAdd");
    sql->SetParam("@AnalyticType", &type);
    sql->SetParam("@AnalyticCode", &ancode);
    sql->SetParam("@Measure", a.Measure);
    sql->SetParam("@Price", &a.Price);
    sql->SetParam("@Quantity", &a.Quantity);
    sql->SetParam("@IsOpen", &a.IsOpen);
    const char* typeNames[5] = {"@RelationAnType#1", "@RelationAnType#2", "@RelationAnType#3",
                                "@RelationAnType#4", "@RelationAnType#5"};
    const char* codeNames[5] = {"@RelationAnCode#1", "@RelationAnCode#2", "@RelationAnCode#3",
                                "@RelationAnCode#4", "@RelationAnCode#5"};
    for (int i = 0; i < 5; ++i)
        sql->SetParam(typeNames[i], &relType[i]);
    for (int i = 0; i < 5; ++i)
        sql->SetParam(codeNames[i], &relCode[i]);
    sql->SetParam("@Contents#1", a.Contents1);
    sql->SetParam("@Contents#2", a.Contents2);
    sql->SetParam("@Contents#3", a.Contents3);
    sql->SetParam("@AnalyticName", a.AnalyticName);
    sql->ExecProc();
}

// ---------------------------------------------------------------- denomination

int GetDenominationDate(Date& date, MarvoSql* sql) {
    // Cleared before any test and set only at the end, so every path that answers 0 leaves the
    // empty date.
    date = 0L;
    char text[252];
    if (!GetBankSetting(27, text, sql)) return 0;
    Date since(0L);
    try {
        since = Date(text, Date::GetFormat());
        // Text that parses to the empty date is sent down the same path as text that does not
        // parse: it is logged and answers 0.
        if (since == Date(0L)) throw DateError();
    } catch (const DateError&) {
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "IsDenomination",
                            "Ошибка при преобразовании параметра в тип Date");
        return 0;
    }
    Date today;
    // The time of day is dropped so that whole days are compared. On the very date of the setting
    // today equals since, the test below is false and the currency already counts.
    today.ResetZeroTime();
    if (today < since) return 0;
    sChoiceAnalytic currency;
    currency.AnalyticType = 4;
    currency.AnalyticCode = 933;
    // The date alone is not enough: the currency's own row must exist and be open as well.
    if (currency.Select(0, sql) != 1 || currency.IsOpen != 1) return 0;
    date = since;
    return 1;
}

int IsDenomination(Date& date, MarvoSql* sql) {
    return GetDenominationDate(date, sql);
}

int IsDenomination(MarvoSql* sql) {
    // The date is required by the shared test and dropped here.
    Date date(0L);
    return GetDenominationDate(date, sql);
}

// ---------------------------------------------------------------- taxpayer number

int CheckUNN(const char* unn, MarvoSql* sql) {
    // Null and nine zeros are refused without asking the database. A missing connection answers 0
    // too, so 0 does not prove that the number is wrong.
    if (!unn || std::strcmp(unn, "000000000") == 0) return 0;
    sql = OrMainConnection(sql);
    if (!sql) return 0;
    sql->SetProcCmd("CheckUNNClass");
    sql->SetParam("@UNN", unn, CS_INPUTVALUE, 256);
    return sql->ExecProc() == 1 ? 1 : 0;
}

// ---------------------------------------------------------------- bank editions

namespace {

// Short names of the banks for which editions were made, upper case; entry 0 is empty.
const char* const kBankNames[23] = {
    "",          "АЛЬФАРОС", "БЕЛТРЕЙД",  "ВЕСТАБАНК", "ГРАНИТБАНК", "ДЕМОБАНК",  "ЕВРОТРАСТ", "ЖЕМЧУГБАНК",
    "ЗЕНИТБАНК", "ИНВЕСТОР", "КАПИТАЛ-С", "ЛАДОГА",    "МЕРИДИАН",   "НЕМАНБАНК", "ОРБИТА",    "ПРИОРТРАСТ",
    "РУБИКОН",   "СЛАВИЯ",   "ТЕХНОБАНК", "УНИВЕРСАЛ", "ФОРТУНА",    "ХОРИЗОНТ",  "ЦЕНТРУМ",
};

// Ties a bank code to an index in kBankNames. Several codes may lead to one edition: 270 and 272
// both give 10, 795 and 796 both give 5.
struct CodeRow {
    long code;
    int number;
};
// Three-digit bank codes of the editions' banks.
const CodeRow kBankCodes[] = {
    {288, 1},  {742, 2},  {765, 3},  {782, 4},  {795, 5},  {226, 6},  {175, 7},  {369, 8},
    {964, 9},  {270, 10}, {735, 11}, {108, 12}, {117, 13}, {182, 14}, {749, 15}, {777, 16},
    {803, 17}, {816, 18}, {819, 19}, {820, 20}, {825, 21}, {833, 22}, {272, 10}, {796, 5},
};

} // namespace

int GetBankNoByName(const char* name) {
    std::string upper(name ? name : "");
    for (char& ch : upper)
        ch = Cp1251ToUpper(ch);
    // The name need only contain the entry, and the first match in table order wins. Entry 0 has
    // to be skipped: an empty string is found in any text, so the search would stop there and
    // answer 0 for every name.
    for (int i = 0; i < 23; ++i)
        if (kBankNames[i][0] && upper.find(kBankNames[i]) != std::string::npos) return i;
    return 0;
}

int GetBankNoByCode(long code) {
    for (const auto& row : kBankCodes)
        if (row.code == code) return row.number;
    return 0;
}

int GetBankNo() {
    const Passport* p = GetPassport();
    // The name decides first, and the code is consulted only when no name matches. The last three
    // digits of the MFO are the code: one ending in 795 gives edition 5.
    int n = GetBankNoByName(p->BankName);
    return n ? n : GetBankNoByCode(p->MFO % 1000);
}

// Expects an edition number as GetBankNo answers it, not a bank code: edition 5 belongs to the
// group, while 795, a code leading to it, does not.
bool IsBankOfGroup(long number) {
    return number == 3 || number == 5 || number == 6 || (number >= 17 && number <= 22);
}

// ---------------------------------------------------------------- divisions

long SelectBankDivision(const char* code, CString& name, CString& divisionCode, int exact) {
    long bank = GetPassport()->MFO % 1000;
    const char* c = code ? code : "";
    CString pattern, fallback;
    // The leading percent sign lets the search match codes that end in the given text. With bank
    // 795 and code "12" the pattern is "%12", and the fallback is "12" when exact, else "795-12".
    // With no code and exact 0 they are "%795" and "795".
    if (exact) {
        pattern.Format("%%%s", c);
        fallback = c;
    } else if (*c) {
        pattern.Format("%%%s", c);
        fallback.Format("%ld-%s", bank, c);
    } else {
        pattern.Format("%%%ld", bank);
        fallback.Format("%ld", bank);
    }
    name.Empty();
    char readCode[22] = {}, readName[257] = {};
    // Stands as the answer when there is no connection. The division code is still filled from the
    // fallback then, and the name stays empty.
    long rc = orn::db::kNotConnected;
    if (MarvoSql* sql = MainConnection) {
        sql->SetProcCmd("BankDivisionSelectOne");
        sql->SetParam("@Code", pattern.GetString(), CS_INPUTVALUE, 256);
        if (sql->Send())
            while (sql->Exec()) {
                if (sql->ResType != CS_ROW_RESULT) continue;
                sql->Flush();
                sql->Bind(readCode, 21);
                sql->Bind(readName, 256);
                while (sql->Fetch()) {
                }
            }
        rc = sql->GetReturnValue();
    }
    // An empty readCode means that no row, or a row without a code, came, so the code built from
    // the arguments is given back instead.
    divisionCode = readCode[0] ? CString(readCode) : fallback;
    name = readName;
    return rc;
}

// ---------------------------------------------------------------- accounts and folders

int IsSpecialBalanceIBAN(const IBAN& iban) {
    // The special ranges: balance accounts 3021 and 3819, every client number.
    static const Account kRanges[2][2] = {{Account(3021, 0, 0), Account(3021, 99999999, 9)},
                                          {Account(3819, 0, 0), Account(3819, 99999999, 9)}};
    // Only the balance account is compared. Both ends of each range carry the same one, so the
    // test comes down to 3021 or 3819, whatever the client number and key.
    long balance = iban.GetBalance();
    for (const auto& r : kRanges)
        if (balance >= r[0].GetBalance() && balance <= r[1].GetBalance()) return 1;
    return 0;
}

const char* GetUpgradeDir() {
    static char dir[1024];
    CString folder = orn::path::ProgramFolder();
    // The separator is needed because the default folder and the ini path are both formed by plain
    // joining.
    if (folder.IsEmpty() || (folder.Right(1) != "\\" && folder.Right(1) != "/")) folder += "\\";
    CString def = folder + "Upgrades";
    GetPrivateProfileString("UpgradeDir", "UpgradeDir", def, dir, 1024, folder + "OrnClient.ini");
    size_t n = std::strlen(dir);
    if (n == 0 || (dir[n - 1] != '\\' && dir[n - 1] != '/')) {
        // Appended only when the separator and the terminator both fit into the buffer.
        if (n + 1 < sizeof dir) dir[n] = '\\', dir[n + 1] = '\0';
    }
    return dir;
}

// ---------------------------------------------------------------- client information

void ReadAccountClientInfo(const Account& account, long isByb, MarvoSql* sql, sAccountClientInfo& info) {
    const Passport* pass = GetPassport();
    info = sAccountClientInfo();
    // The passport's values go in first, so each early return below leaves a usable name, number
    // and address.
    info.Name = CString(pass->NameFirma).Left(255);
    info.UNN = CString(pass->UNN).Left(255);
    info.Address = CString(pass->Adress).Left(255);
    if (!sql) return;
    long bal = account.GetBalance(), cli = account.GetClient(), key = account.GetKey();
    long c1 = 0, c2 = 0, c3 = 0, c4 = 0, flag = 0, clientCode = 0;
    char t1[51] = {}, t2[51] = {}, dc[64] = {}, da[256] = {};
    sql->SetProcCmd("OrnAccountSelect");
    sql->SetParam("@AccBalance", &bal);
    sql->SetParam("@AccClient", &cli);
    sql->SetParam("@AccKey", &key);
    sql->SetParam("@IsBYB", &isByb);
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            // All nine columns are bound to keep the positions right, though c2, c3, t1 and t2 are
            // not used afterwards.
            sql->Bind(&c1), sql->Bind(&c2), sql->Bind(&c3), sql->Bind(&c4);
            sql->Bind(t1, 50), sql->Bind(t2, 50), sql->Bind(dc, 63), sql->Bind(da, 255), sql->Bind(&flag);
            while (sql->Fetch()) {
                // The client code is taken only from a row whose first column equals isByb. The
                // division fields are taken from every row, so the last one fetched decides them.
                if (c1 == isByb) clientCode = c4;
                info.DivisionCode = dc, info.DivisionAddress = da, info.NoDivision = flag;
            }
        }
    info.ClientCode = clientCode;
    // Without a client code there is nobody to look up, and the passport's values stand.
    if (clientCode == 0) return;
    char n[256] = {}, u[256] = {}, a[256] = {};
    sql->SetProcCmd("OrnClientSelect");
    sql->SetParam("@ClientCode", &clientCode);
    bool got = false;
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            sql->Bind(n, 255), sql->Bind(u, 255), sql->Bind(a, 255);
            while (sql->Fetch())
                got = true;
        }
    // The three values are replaced together, and only when a row came, so the client's and the
    // passport's data are not mixed. An empty column replaces the passport's value too.
    if (got) info.Name = n, info.UNN = u, info.Address = a;
}

void GetClientInfoParams(std::vector<sInputParam>& params, long queryType, const Account* account,
                         MarvoSql* sql) {
    sql = OrMainConnection(sql);
    const Passport* pass = GetPassport();
    sAccountClientInfo info;
    if (account && sql) {
        // The query type is loaded for its AccountKind, which tells ReadAccountClientInfo which of
        // the account's rows gives the client code.
        sQueryType type;
        type.QueryType = queryType;
        type.Load(sql);
        ReadAccountClientInfo(*account, type.AccountKind == 1 ? 1 : 0, sql, info);
    } else {
        // The null connection makes the call stop after the passport's values, so the empty
        // account is never looked up.
        ReadAccountClientInfo(Account(), 0, nullptr, info);
    }
    CString clientName = info.Name, unn = info.UNN, address = info.Address;
    CString divCode = info.DivisionCode, divAddress = info.DivisionAddress;
    long noDivision = info.NoDivision;

    CString text;
    bool open = false;
    // With needOpen false a closed setting's text is still used, and otherwise serves only when
    // the row cannot be read. With needOpen true a closed setting gives otherwise as well.
    auto setting = [&](long code, bool needOpen, const char* otherwise) {
        CString value;
        if (ReadBankSetting(code, value, open, sql) && (open || !needOpen)) return value;
        return CString(otherwise);
    };
    CString cbu, cbuAddress;
    if (noDivision == 0) {
        // One filled field is enough to take both from the account, so a division's code is never
        // paired with the address from the settings. With NoDivision set both stay empty.
        bool fromAccount = !divCode.IsEmpty() || !divAddress.IsEmpty();
        cbu = fromAccount ? divCode : setting(3, true, "");
        cbuAddress = fromAccount ? divAddress : setting(4, true, "");
        cbuAddress.TrimRight();
    }
    std::vector<std::pair<const char*, CString>> list = {
        {"_Address", address},
        {"_Face1", pass->FirstFace},
        {"_Face2", pass->SecondFace},
        {"_AppFace1", setting(1, false, "Директор")},
        {"_AppFace2", setting(25, false, "Главный бухгалтер")},
        {"_AccSettl", setting(2, true, "")},
        {"_CBU", cbu},
        {"_CBUAddress", cbuAddress},
        {"_City", setting(7, true, "")},
    };
    // For these four query types the client's name and number are not added, and any such
    // parameters already present are left as they are.
    bool withClient = !(queryType == 9 || queryType == 29 || queryType == 62 || queryType == 229);
    if (withClient) {
        list.emplace_back("Name", clientName);
        list.emplace_back("UNN", unn);
    }
    list.emplace_back("Version", CString("1"));
    for (const auto& [name, value] : list) {
        // Looked up anew for every name, because emplace_back below may move the elements and
        // leave an older pointer dangling.
        sInputParam* found = nullptr;
        for (auto& p : params)
            if (std::strcmp(p.Name, name) == 0) {
                found = &p;
                break;
            }
        if (found) {
            // A version already in the parameters is kept, while other values are overwritten: "3"
            // stays "3", and "1" is added only where none exists.
            if (std::strcmp(name, "Version") != 0) found->Value = value;
        } else {
            params.emplace_back(0, 0, name, value);
        }
    }
}
