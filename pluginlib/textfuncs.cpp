#include "textfuncs.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "database/errors.h"
#include "platform/marvosql/marvosql.h"
#include "waitcursor.h"

namespace {

const char kUpper[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
const char kLower[] = "abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюя";

const char* const kUnitsM[10] = {"",      "один ",  "два ",  "три ",    "четыре ",
                                 "пять ", "шесть ", "семь ", "восемь ", "девять "};
const char* const kUnitsF[10] = {"",      "одна ",  "две ",  "три ",    "четыре ",
                                 "пять ", "шесть ", "семь ", "восемь ", "девять "};
const char* const kTens[10] = {"",           "десять ",     "двадцать ",  "тридцать ",    "сорок ",
                               "пятьдесят ", "шестьдесят ", "семьдесят ", "восемьдесят ", "девяносто "};
const char* const kTeens[9] = {"одиннадцать ", "двенадцать ", "тринадцать ",   "четырнадцать ", "пятнадцать ",
                               "шестнадцать ", "семнадцать ", "восемнадцать ", "девятнадцать "};
const char* const kHundreds[10] = {"",         "сто ",      "двести ",  "триста ",    "четыреста ",
                                   "пятьсот ", "шестьсот ", "семьсот ", "восемьсот ", "девятьсот "};

struct Scale {
    const char* one;
    const char* few;
    const char* many;
    char gender;
};
const Scale kScales[5] = {{"", "", "", 'М'},
                          {"тысяча ", "тысячи ", "тысяч ", 'Ж'},
                          {"миллион ", "миллиона ", "миллионов ", 'М'},
                          {"миллиард ", "миллиарда ", "миллиардов ", 'М'},
                          {"триллион ", "триллиона ", "триллионов ", 'М'}};

std::string Triplet(int n, char gender) {
    if (n < 0 || n > 999) return {};
    bool feminine = gender == 'Ж' || gender == 'ж';
    int h = n / 100, t = n / 10 % 10, u = n % 10;
    std::string s = kHundreds[h];
    if (t == 1 && u != 0)
        s += kTeens[u - 1];
    else
        s += std::string(kTens[t]) + (feminine ? kUnitsF[u] : kUnitsM[u]);
    return s;
}

// 0: the form after 1, 1: after 2 to 4, 2: after 5 and more (and 11 to 19).
int FormOf(long long n) {
    if (n / 10 % 10 == 1) return 2;
    int u = static_cast<int>(n % 10);
    return u == 1 ? 0 : (u >= 2 && u <= 4 ? 1 : 2);
}

void CaseFirst(std::string& s, int toUpper) {
    if (!s.empty()) ConvertCaseCyr(s.data(), toUpper, 1);
}

// The process-wide scan of the tokenizers.
struct TokenScan {
    std::string text;
    size_t pos = 0;
    bool started = false;
    bool ended = true;
    char token[1024] = {};
};
TokenScan g_scan;

const char* Next(const char* text, const char* delimiters, bool nullAtEnd) {
    const char* delims = delimiters ? delimiters : "";
    if (text) {
        g_scan.text = text;
        g_scan.pos = 0;
        g_scan.started = true;
        g_scan.ended = false;
        if (!g_scan.text.empty() && *delims && g_scan.text[0] == delims[0]) g_scan.pos = 1;
    }
    if (!g_scan.started || g_scan.ended) {
        g_scan.token[0] = '\0';
        return nullAtEnd ? nullptr : g_scan.token;
    }
    size_t end = g_scan.text.find_first_of(delims, g_scan.pos);
    std::string token =
        g_scan.text.substr(g_scan.pos, end == std::string::npos ? std::string::npos : end - g_scan.pos);
    std::snprintf(g_scan.token, sizeof g_scan.token, "%s", token.c_str());
    if (end == std::string::npos) {
        g_scan.pos = g_scan.text.size();
        g_scan.ended = true;
        // A last token that is empty is the end itself.
        if (token.empty()) return nullAtEnd ? nullptr : g_scan.token;
    } else {
        g_scan.pos = end + 1;
    }
    return g_scan.token;
}

} // namespace

void ConvertCaseCyr(char* text, int toUpper, int length) {
    if (!text) return;
    const char* from = toUpper ? kLower : kUpper;
    const char* to = toUpper ? kUpper : kLower;
    for (int i = 0; text[i] && (length < 0 || i < length); ++i) {
        const char* at = std::strchr(from, text[i]);
        if (at) text[i] = to[at - from];
    }
}

void TripletToWords(int n, char* buffer, char gender) {
    if (!buffer) return;
    std::snprintf(buffer, kTripletWordsSize, "%s", Triplet(n, gender).c_str());
}

long sQuantityNames::Load(long currency, const char* iso, long docKind, MarvoSql* sql) {
    *this = sQuantityNames();
    const std::string isoText = iso ? std::string(iso).substr(0, 7) : std::string();
    if (currency == 0 && (!iso || isoText.empty() || isoText[0] == ' '))
        currency = GetGlobalData()->NatCurrency;
    sql = OrMainConnection(sql);
    if (!sql) return orn::db::kNotConnected;
    long code = currency, kind = docKind;
    sql->SetProcCmd("GetNameQuantity");
    sql->SetParam("@Code", &code);
    sql->SetParam("@ISO", isoText.c_str(), CS_INPUTVALUE, 256);
    sql->SetParam("@DocType", &kind);
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            for (auto& f : Forms)
                sql->Bind(f, 250);
            while (sql->Fetch()) {
            }
        }
    const long rc = sql->GetReturnValue();
    if (rc != 1) {
        *this = sQuantityNames();
        return rc;
    }
    ConvertCaseCyr(Forms[0], 0, 1);
    return 1;
}

long SumInWords(const Money& amount, char* buffer, long currency, const char* iso, long docKind,
                MarvoSql* sql, int showZeroMinor, int minorInWords, const char* separator) {
    if (buffer) buffer[0] = '\0';
    sQuantityNames names;
    const long rc = names.Load(currency, iso, docKind, sql);
    if (rc != 1) return rc;
    SumInWords(amount, buffer, names, currency, iso, showZeroMinor, minorInWords, separator);
    return 0;
}

void SumInWords(const Money& amount, char* buffer, const sQuantityNames& names, long currency,
                const char* iso, int showZeroMinor, int minorInWords, const char* separator) {
    if (buffer) buffer[0] = '\0';
    const std::string isoText = iso ? std::string(iso).substr(0, 7) : std::string();
    if (currency == 0 && (!iso || isoText.empty() || isoText[0] == ' '))
        currency = GetGlobalData()->NatCurrency;
    const auto& forms = names.Forms;
    const char* mainForms[3] = {forms[0], forms[2], forms[4]};
    const char* minorForms[3] = {forms[1], forms[3], forms[5]};

    // Whole cents keep the groups exact.
    long long cents = std::llround(std::fabs(amount.ToDouble()) * 100.0);
    long long whole = cents / 100;
    std::string out;
    long long power = 1000000000000LL;
    for (int g = 4; g >= 0; --g, power /= 1000) {
        long long n = whole / power;
        if (n == 0 && g != 0) continue;
        char gender = g == 0 ? forms[6][0] : kScales[g].gender;
        out += Triplet(static_cast<int>(n), gender);
        if (g == 0 && out.empty()) out += "ноль ";
        int form = FormOf(n);
        if (g == 0)
            out += mainForms[form];
        else
            out += form == 0 ? kScales[g].one : (form == 1 ? kScales[g].few : kScales[g].many);
        whole -= n * power;
    }
    int minor = static_cast<int>(cents % 100);
    bool showMinor = showZeroMinor || minor != 0;
    if (showMinor && minor == 0) {
        bool isoGiven = iso != nullptr;
        if ((isoGiven && (isoText.empty() || isoText[0] == ' ' || isoText == "BYR")) ||
            (!isoGiven && currency == 974))
            showMinor = false;
    }
    if (showMinor) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02d", minor);
        out += minorInWords ? (separator ? separator : "") : ",";
        out += " ";
        out += digits;
        if (minorInWords) {
            out += " ";
            out += minorForms[FormOf(minor)];
        }
    }
    CaseFirst(out, 1);
    if (buffer) std::snprintf(buffer, kSumInWordsSize, "%s", out.c_str());
}

namespace {

long BankText(const char* proc, const char* outName, long bankCode, char* buffer, MarvoSql* sql,
              bool withCity) {
    if (buffer) buffer[0] = '\0';
    sql = OrMainConnection(sql);
    if (bankCode == 0 || !sql || !buffer) return 1;
    long code = bankCode, city = 0;
    sql->SetProcCmd(proc);
    sql->SetParam("@BankCode", &code);
    sql->SetParam(outName, buffer, CS_RETURN, 1024);
    if (withCity) sql->SetParam("@WithCity", &city);
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_PARAM_RESULT) continue;
            sql->Flush();
            sql->Bind(buffer, 250);
            while (sql->Fetch()) {
            }
        }
    return sql->GetReturnValue();
}

} // namespace

long GetCityName(long bankCode, char* buffer, MarvoSql* sql) {
    return BankText("GetCityName", "@CityName", bankCode, buffer, sql, false);
}

long GetBankName(long bankCode, char* buffer, MarvoSql* sql) {
    return BankText("GetBankName", "@BankName", bankCode, buffer, sql, true);
}

namespace {
template <class F> long CurrISO(long code, F row, MarvoSql* connection = nullptr) {
    orn::plug::WaitCursor wait;
    connection = OrMainConnection(connection);
    if (!connection) return orn::db::kNotConnected;
    MarvoSql& sql = *connection;
    sCurrISOCode r;
    sql.SetProcCmd("CurrISOCode");
    sql.SetParam("@CodeISO", &code);
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&r.Code);
            sql.Bind(r.ISO, sizeof r.ISO - 1);
            while (sql.Fetch())
                row(r);
        }
    return sql.GetReturnValue();
}
} // namespace

long sCurrISOCode::Select(long code, MarvoSql* sql) {
    return CurrISO(
        code == -1 ? Code : code, [this](const sCurrISOCode& r) { *this = r; }, sql);
}

long LoadCurrISOCodes(long code, std::vector<sCurrISOCode>& list) {
    return CurrISO(code, [&list](const sCurrISOCode& r) { list.push_back(r); });
}

int CheckTaskRights(double task, MarvoSql* sql, int showError) {
    sql = OrMainConnection(sql);
    long rc = orn::db::kNotConnected;
    if (sql) {
        double t = task;
        sql->SetProcCmd("IsCheckRightsTask");
        sql->SetParam("@Task", &t);
        rc = sql->ExecProc();
    }
    if (rc == 1) return 1;
    if (showError)
        ShowError(rc);
    else if (sql) {
        sql->SetProcCmd("ErrorsClear");
        sql->ExecProc();
    }
    if (rc == orn::db::kRightsNotChecked) return 0;
    // The database did not answer the question: the rights stay on.
    char text[96];
    std::snprintf(text, sizeof text, "Права задачи %.0f не проверены, код %ld", task, rc);
    CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CheckTaskRights", text);
    return 1;
}

bool TaskRefused(double task, MarvoSql* sql, int showError) {
    sql = OrMainConnection(sql);
    if (!sql) return false;
    double t = task;
    sql->SetProcCmd("IsCheckRightsTask");
    sql->SetParam("@Task", &t);
    const long rc = sql->ExecProc();
    if (rc != orn::db::kTaskNotGranted) return false;
    if (showError) ShowError(rc);
    return true;
}

const char* NextToken(const char* text, const char* delimiters) {
    return Next(text, delimiters, false);
}

const char* NextTokenOrNull(const char* text, const char* delimiters) {
    return Next(text, delimiters, true);
}

void GetSlashField(char* buffer, const char* text, int n) {
    if (!buffer) return;
    buffer[0] = '\0';
    if (!text || n < 0) return;
    const char* p = text;
    for (int i = 0; i < n; ++i) {
        p = std::strchr(p, '/');
        if (!p) return;
        ++p;
    }
    size_t len = std::strcspn(p, "/");
    std::memcpy(buffer, p, len);
    buffer[len] = '\0';
}

void BackslashToSlash(char* text) {
    for (char* p = text; p && *p; ++p)
        if (*p == '\\') *p = '/';
}
