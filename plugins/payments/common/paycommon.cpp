#include "paycommon.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "core/carbonel/date.h"
#include "core/carbonel/kopecks.h"
#include "core/carbonel/iban.h"
#include "platform/marvosql/marvosql.h"
#include "analyticchoice.h"
#include "core/ostrevan/choiceanalytic.h"
#include "passport.h"
#include "pluginlib/profilelook.h"
#include "platform/win/ui/driver.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/mfc/wnd.h"

namespace {

const char kSmall[] = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяіў";
const char kCapital[] = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯІЎ";

// The capital of a small Latin or Cyrillic letter, or the character itself.
unsigned char Capital(unsigned char ch) {
    if (ch >= 'a' && ch <= 'z') return static_cast<unsigned char>(ch - 'a' + 'A');
    if (const char* p = std::strchr(kSmall, ch); p && ch)
        return static_cast<unsigned char>(kCapital[p - kSmall]);
    return ch;
}

} // namespace

bool IsPaymentSymbol(unsigned char ch) {
    if (ch >= 'A' && ch <= 'Z') return true;
    if (ch >= '0' && ch <= '9') return true;
    if (ch && std::strchr(kCapital, ch)) return true;
    return ch && std::strchr(" -+*().,:;=?%/'\"", ch) != nullptr;
}

int ValidateSymbols(CString& text, CWnd* window) {
    std::string s(text.GetString());
    bool changed = false;
    for (char& c : s) {
        unsigned char ch = static_cast<unsigned char>(c);
        if (IsPaymentSymbol(ch)) continue;
        changed = true;
        unsigned char up = Capital(ch);
        if (up != ch) {
            c = static_cast<char>(up);
            continue;
        }
        if (window) {
            CString t;
            if (ch == '\t')
                t = "Введен недопустимый символ '0x09'(табуляция)! Он будет заменен на пробел!";
            else if (ch == '\r')
                t = "Введен недопустимый символ '0x0D'(перевод строки)! Он будет заменен на пробел!";
            else if (ch == '\n')
                t = "Введен недопустимый символ '0x0A'(перевод строки)! Он будет заменен на пробел!";
            else
                t.Format("Введен недопустимый символ %c! Он будет заменен на пробел!", ch);
            ::MessageBox(window->GetSafeHwnd(), t, "Контроль", MB_OK | MB_ICONWARNING);
        }
        c = ' ';
    }
    if (changed) text = s.c_str();
    return changed ? 0 : 1;
}

void MakeUpperText(CString& text) {
    std::string s(text.GetString());
    for (char& c : s)
        c = static_cast<char>(Capital(static_cast<unsigned char>(c)));
    text = s.c_str();
}

int PutDocBlock(CString& text, CString& block, const CString& first, const CString& second,
                void (*upper)(CString&)) {
    if (first.IsEmpty() && second.IsEmpty()) return -1;
    CString made;
    if (!first.IsEmpty() && !second.IsEmpty())
        made.Format("DOC%s %sDOC", first.GetString(), second.GetString());
    else
        made.Format("DOC%sDOC", (first.IsEmpty() ? second : first).GetString());
    upper(made);
    if (!text.IsEmpty()) {
        block = made;
        text = made + " " + text;
    } else {
        text = made;
    }
    return 1;
}

CString StripToLatinUpperDigits(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p)
        if ((*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')) out += *p;
    return CString(out.c_str());
}

bool IsLatinUpperDigits(const char* text) {
    for (const char* p = text ? text : ""; *p; ++p)
        if (!((*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9'))) return false;
    return true;
}

int GetBudgetAccountKind(const IBAN& account) {
    switch (account.GetBalance()) {
    case 3600:
    case 3602: {
        // The digit after the balance account: the client number's first in
        // the national form, the account part's fifth in an IBAN.
        char part[64] = {};
        char first;
        if (account.IsNative()) {
            account.GetClient(part, sizeof part);
            first = part[0];
        } else {
            account.GetAccount(part, sizeof part);
            first = std::strlen(part) > 4 ? part[4] : '\0';
        }
        return first == '9' ? 1 : 2;
    }
    case 3603:
    case 3630:
    case 3632:
    case 3640:
    case 3641:
    case 3642:
        return 3;
    default:
        return 0;
    }
}

const sAnalytic* FindRecordByCode(const std::vector<sAnalytic>& list, long code) {
    for (const sAnalytic& a : list)
        if (a.AnalyticCode == code) return &a;
    return nullptr;
}

int QueryBenefName(const IBAN& account, long currency, CString& bic, CString& unp, CString& name,
                   MarvoSql* sql) {
    int kind = GetBudgetAccountKind(account);
    if (kind != 1 && kind != 2) return 0;
    if (!sql) sql = MainConnection;
    char text[IBAN::PrintSize + 1] = {};
    account.Get(text, sizeof text, 0);
    char outBic[31] = {}, outUnp[251] = {}, outName[251] = {};
    if (kind == 1) {
        std::snprintf(outBic, sizeof outBic, "%s", bic.GetString());
        std::snprintf(outUnp, sizeof outUnp, "%s", unp.GetString());
        std::snprintf(outName, sizeof outName, "%s", name.GetString());
    }
    if (sql) {
        sql->SetProcCmd("GetBenefNameIBAN");
        sql->SetParam("@Account", text, CS_INPUTVALUE);
        sql->SetParam("@CurrCode", &currency, CS_INPUTVALUE);
        sql->SetParam("@BankBIC", outBic, CS_RETURN, 30);
        sql->SetParam("@UNP", outUnp, CS_RETURN, 250);
        sql->SetParam("@BenefName", outName, CS_RETURN, 250);
        if (sql->Send())
            while (sql->Exec())
                if (sql->ResType == CS_PARAM_RESULT) {
                    sql->Flush();
                    sql->Bind(outBic, 30);
                    sql->Bind(outUnp, 250);
                    sql->Bind(outName, 250);
                    while (sql->Fetch()) {
                    }
                }
    }
    bic = outBic;
    unp = outUnp;
    name = outName;
    return 1;
}

long QueryTaxBenefName(const IBAN& account, long currency, const char* bankCode, const char* unp,
                       CString& name, MarvoSql* sql) {
    int kind = GetBudgetAccountKind(account);
    if (kind != 1 && kind != 2) return 1;
    name.Empty();
    if (!sql) sql = MainConnection;
    if (!sql) return 0;
    char text[IBAN::PrintSize + 1] = {};
    account.Get(text, sizeof text, 0);
    long mode = 1;
    sql->SetProcCmd("GetTaxBenefNameIBAN");
    sql->SetParam("@Mode", &mode, CS_INPUTVALUE);
    sql->SetParam("@Acc", text, CS_INPUTVALUE);
    sql->SetParam("@CurrCode", &currency, CS_INPUTVALUE);
    sql->SetParam("@BankCode", bankCode ? bankCode : "", CS_INPUTVALUE);
    sql->SetParam("@UNP", unp ? unp : "", CS_INPUTVALUE);
    bool rows = false;
    if (sql->Send())
        while (sql->Exec())
            if (sql->ResType == CS_ROW_RESULT) {
                long c1 = 0, c4 = 0;
                char c2[31] = {}, c3[256] = {}, c5[256] = {}, c6[256] = {}, c7[256] = {};
                sql->Flush();
                sql->Bind(&c1);
                sql->Bind(c2, 30);
                sql->Bind(c3, 255);
                sql->Bind(&c4);
                sql->Bind(c5, 255);
                sql->Bind(c6, 255);
                sql->Bind(c7, 255);
                while (sql->Fetch()) {
                    rows = true;
                    name = c7;
                }
            }
    long rc = sql->GetReturnValue();
    return rc == 1 && !rows ? 0 : rc;
}

long GetParamMaxLength(const char* format) {
    const char* open = format ? std::strchr(format, '(') : nullptr;
    if (!open) return 0;
    long n = 0;
    for (const char* p = open + 1; *p >= '0' && *p <= '9'; ++p) {
        if (n > 100000000) return 0;
        n = n * 10 + (*p - '0');
    }
    return n;
}

int IsNonZeroText(const char* text) {
    std::string s(text ? text : "");
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    if (s.empty()) return 0;
    return s.find_first_not_of('0') == std::string::npos ? 0 : 1;
}

const char* const kEntrepreneurMarkMissing =
    "Создание платежа невозможно, так как в паспорте организации во вкладке ИП "
    "(Задачи/Администратор/Организация/Паспорт/ИП) не установлен признак \"Индивидуальный "
    "предприниматель\".\nПри наличии в открытых счетах счета с балансовой частью 3013 должен быть "
    "установлен признак \"Индивидуальный предприниматель\" и заполнены реквизиты документа, "
    "удостоверяющего личность.";

int IsAccCheckOn() {
    MarvoSql* sql = MainConnection;
    if (!sql) return 1;
    long balance = 3013;
    sql->SetProcCmd("OrnCheckForAcc");
    sql->SetParam("@Balance", &balance, CS_INPUTVALUE);
    if (sql->ExecProc() != 1) return 1;
    char setting[256] = {};
    GetBankSetting(9, setting, sql);
    return std::strcmp(setting, "1") == 0 ? 1 : 0;
}

void SetCurrentDate(Date& date) {
    // The user's day, not the universal one: near midnight they differ.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    date.Reset(static_cast<unsigned char>(local.tm_mday), static_cast<unsigned char>(local.tm_mon + 1),
               local.tm_year + 1900, 0, 0, 0);
}

int CompareAmounts(double a, double b) {
    // Stored amounts are whole kopecks: compared without their texts.
    double ka = 0, kb = 0;
    if (WholeKopecks(a, ka) && WholeKopecks(b, kb)) {
        const bool na = std::signbit(a), nb = std::signbit(b);
        if (na != nb) return na ? -1 : 1;
        return ka < kb ? -1 : ka > kb ? 1 : 0;
    }
    char ta[64], tb[64];
    std::snprintf(ta, sizeof ta, "%030.2f", a);
    std::snprintf(tb, sizeof tb, "%030.2f", b);
    int c = std::strcmp(ta, tb);
    if (ta[0] == '-' && tb[0] == '-') c = -c;
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool IsPayableAmount(double amount) {
    double kopecks = 0;
    if (WholeKopecks(amount, kopecks)) return kopecks > 0;
    char t[64];
    std::snprintf(t, sizeof t, "%.2f", amount);
    return t[0] != '-' && CompareAmounts(amount, 0.0) > 0;
}

long GetOwnerBankKind() {
    static orn::plug::KeptProfileInt bank("Owner", "Bank", 1); // asked for every order checked
    return static_cast<long>(bank.Get(GetProgramFolder() + "/OrnClient.ini"));
}

CString GetProgramFolder() {
    CString folder = orn::path::ProgramFolder();
    while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

CString PassportBlockText(long type, const char* number, const Date& issued, const char* department,
                          const char* ident) {
    CString block;
    auto add = [&block](const char* value) {
        if (value && *value) block += CString(" ") + value;
    };
    if (type > 0) {
        CString t;
        t.Format("%02ld", type);
        add(t);
    }
    add(number);
    add(ident);
    if (issued.ToLong() != 0) {
        char date[Date::StrSize] = {};
        issued.ToStr(date, sizeof date, DATE_DDMMYYYY);
        add(date);
    }
    add(department);
    return block.IsEmpty() ? block : " DOC" + block;
}

CString StripDocBlock(const char* name, const char* appended) {
    const std::string text(name ? name : ""), block(appended ? appended : "");
    if (!block.empty() && text.size() >= block.size() &&
        text.compare(text.size() - block.size(), block.size(), block) == 0)
        return CString(text.substr(0, text.size() - block.size()).c_str());
    return CString(text.c_str());
}

CString AppendPassportBlock(const char* name, CString& appended, long type, const char* number,
                            const Date& issued, const char* department, const char* ident) {
    const CString result = StripDocBlock(name, appended);
    appended = PassportBlockText(type, number, issued, department, ident);
    return result + appended;
}
