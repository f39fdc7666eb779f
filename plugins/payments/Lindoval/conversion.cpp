// The conversion payment order's shared functions and its conversion sentence.
#include "conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "controls/plovent/xcontrols_text.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/ui/driver.h"
#include "plugins/payments/common/firmhelpers.h"
#include "plugins/payments/common/paycommon.h"
#include "querytype.h"
#include "textfuncs.h"

namespace lindoval {

namespace {

// Builds the Russian sentence of a currency exchange order and holds the checks and small text
// helpers that go with it. BuildConversionText is the centre: it appends the amount, the action,
// the target currency and the rate to one string in that order, while a second string gathers the
// rate words alone. Settings come from shared state, namely GetGlobalData, GetPassport,
// MainConnection and the ini file, so these have to be ready before the functions that read them
// are called. Results go back as return values or through reference parameters.
const char kLatin[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/-?: ().,'+{}";
// Begins with the characters of kLatin and adds the Russian letters. FindInvalidSymbol searches it
// byte by byte, so each letter has to be one byte in the encoding the source is compiled in.
const char kCyr[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/-?: ().,'+{}"
                    "АБВГДЕЁЖЗИКЛМНОПРСТУФХЦЧЩШЭЮЯЫЪЬЙабвгдеёжзиклмнопрстуфхцчщшэюяыъьй";

// The branches of edition 3 that keep their own firm numbers.
bool IsEdition3Firm() {
    // The number is taken from the global data, not from the passport that FormBankNo and
    // CheckBankNo turn to afterwards.
    const long firm = GetGlobalData()->MFO;
    for (long id : {276L, 725L, 796L, 855L, 856L, 857L})
        if (firm == id) return true;
    return false;
}

CString IniPath() {
    return GetProgramFolder() + "\\INI\\Lindoval.ini";
}

// Leaves the decision to CompareAmounts instead of comparing doubles with ==.
bool ConvIsZero(const Money& m) {
    return CompareAmounts(m.ToDouble(), 0) == 0;
}

// Units is the number of currency units a rate is quoted for. The defaults, empty texts and 1
// unit, stand for a currency that was not found.
struct sCurrency {
    CString Name, ISO;
    double Units = 1;
};

sCurrency ReadCurrency(long code) {
    sCurrency c;
    sChoiceAnalytic a;
    a.AnalyticType = 4;
    a.AnalyticCode = code;
    if (a.Select(0, MainConnection) == 1) {
        c.Name = a.AnalyticName;
        c.ISO = CString(a.Measure).Left(3);
        // A quantity of zero or less keeps the default of 1, so the sentence does not speak of a
        // rate for 0 units.
        if (a.Quantity > 0) c.Units = a.Quantity;
    }
    return c;
}

CString Words(const Money& amount, long currency) {
    char words[kSumInWordsSize] = {};
    SumInWords(amount, words, currency, nullptr, 0, MainConnection, 1, 1, ",");
    return words;
}

// Differs from Words in taking no currency and in answering capitals.
CString Spelled(const Money& amount) {
    char words[221] = {};
    amount.Spell(words, sizeof words, "");
    CString t = words;
    MakeUpperCString(t);
    return t;
}

// "%f" writes six decimals; trailing zeros are then dropped, but four decimals stay. So 2.5 goes
// from "2.500000" to "2.5000", and 2.12345 from "2.123450" to "2.12345".
CString RateText(double rate) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", rate);
    CString t = text;
    const int point = t.Find('.');
    // Where the locale writes a decimal comma no point is found, and all six decimals are kept.
    if (point >= 0)
        while (t.GetLength() - point - 1 > 4 && t[t.GetLength() - 1] == '0')
            t = t.Left(t.GetLength() - 1);
    return t;
}

} // namespace

const char* GetCyrSymbolSet() {
    return kCyr;
}

const char* GetLatinSymbolSet() {
    return kLatin;
}

char FindInvalidSymbol(char* text, const char* set, bool replace) {
    if (!text) return 0;
    char found = 0;
    for (char* p = text; *p; ++p) {
        // With a null or empty set nothing is accepted, so the first character of a non-empty text
        // already counts as invalid.
        if (set && *set && std::strchr(set, *p)) continue;
        found = *p;
        // Leaving here means the text is untouched without replace; the CString overload below
        // passes false, as it searches a copy.
        if (!replace) return found;
        *p = ' ';
    }
    return found;
}

char FindInvalidSymbol(const CString& text, const char* set) {
    // The extra 1 copies the terminating zero too, which the loop of the other overload needs to
    // stop.
    std::vector<char> copy(text.GetString(), text.GetString() + text.GetLength() + 1);
    return FindInvalidSymbol(copy.data(), set, false);
}

void MakeUpperCString(CString& text) {
    std::vector<char> buffer(text.GetString(), text.GetString() + text.GetLength() + 1);
    MakeUpperCyr(buffer.data());
    text = buffer.data();
}

void GetTodayDate(Date& date) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // Close to midnight this can be a day off the local calendar. tm_mon counts from 0 and tm_year
    // from 1900, hence the additions below.
    gmtime_r(&now, &utc);
    date = Date(static_cast<unsigned char>(utc.tm_mday), static_cast<unsigned char>(utc.tm_mon + 1),
                utc.tm_year + 1900L);
}

int ComparePayerAccounts(const sPayerAccount& a, const sPayerAccount& b) {
    const long national = GetGlobalData()->NatCurrency;
    if (a.Currency != national && b.Currency == national) return 1;
    if (a.Currency == national && b.Currency != national) return -1;
    // Reached when both accounts are national or both are not. Accounts in different foreign
    // currencies are therefore mixed and ordered by IBAN alone.
    return a.Iban.CompareAlpha(b.Iban);
}

void SortPayerAccounts(std::vector<sPayerAccount>& accounts) {
    // The comparator must be strict, so equal accounts answer false; the stable sort then leaves
    // them in the order they came in.
    std::stable_sort(accounts.begin(), accounts.end(), [](const sPayerAccount& a, const sPayerAccount& b) {
        return ComparePayerAccounts(a, b) < 0;
    });
}

int FormBankNo() {
    if (IsEdition3Firm()) return 3;
    return GetBankNoByName(GetPassport()->BankName);
}

int CheckBankNo() {
    if (IsEdition3Firm()) return 3;
    // Only the last three digits of the passport's code count: 123456789 is looked up as 789.
    return GetBankNoByCode(GetPassport()->MFO % 1000);
}

bool IsForeignCode(const char* code, bool* russian) {
    MarvoSql* sql = MainConnection;
    // Without a connection the list is empty, and IsForeignBankCode decides on that. LoadBankCodes
    // is called anew for each code checked.
    const std::vector<std::string> codes = sql ? LoadBankCodes(*sql) : std::vector<std::string>();
    return IsForeignBankCode(codes, code ? code : "", russian);
}

CString CutDocBlock(const char* name, const char* appended) {
    return StripDocBlock(name, appended);
}

int FindNaznDocBlock(const char* purpose, int, int& start, int& length) {
    const CString text = purpose ? purpose : "";
    if (text.Left(3) != "DOC") return -1;
    const int second = text.Mid(3).Find("DOC");
    // For "DOC123DOC text" the second mark is found at 3 of the remainder, so the length is 3 + 6
    // = 9, both marks included. "DOCDOC" gives 0 and counts as no block. On -1 start and length
    // are left as the caller had them; on -2 they are set.
    if (second <= 0) return -1;
    start = 0;
    length = second + 6;
    return length > 70 ? -2 : 1;
}

int InsertNaznDocBlock(CString& purpose, CString& block, int start, int length) {
    purpose.TrimLeft();
    block.Empty();
    char s10[256] = {}, s11[256] = {};
    GetBankSetting(10, s10, MainConnection);
    GetBankSetting(11, s11, MainConnection);
    CString a = s10, b = s11;
    a.TrimLeft();
    b.TrimLeft();
    // Only a block at the very beginning is cut, which is where FindNaznDocBlock looks. After its
    // -1 the caller must pass a length of 0, or ordinary text would be removed.
    if (start == 0 && length > 0) purpose = purpose.Mid(length);
    return PutDocBlock(purpose, block, a, b, MakeUpperCString);
}

bool ApplyOurOurMark(bool urgent, long currency, long convCurrency, const char* bankCode,
                     CString& continuation) {
    static const char kMark[] = "/OUROUR/";
    // The bank lookup stands last, so it is made only for urgent orders that buy dollars with
    // another currency.
    if (urgent && convCurrency == 840 && currency != 840 &&
        CBankDict::GetCodebyBIC(bankCode ? bankCode : "") != 755) {
        sQueryType type;
        type.QueryType = kQueryType;
        type.Load(MainConnection);
        type.QueryType = kQueryType;
        type.LoadParams(0, MainConnection, 1);
        long n = 0;
        if (const sQueryTypeParam* p = type.FindParamByName("NaznText1")) {
            // The allowed length is the number after the bracket of the parameter's type:
            // "varchar(140)" gives 140.
            const char* open = std::strchr(p->Type, '(');
            n = open ? std::atol(open + 1) : 0;
        }
        // A text that already starts with the eight characters of the mark is left alone, so
        // repeated calls do not stack marks.
        if (continuation.Left(8) != kMark) {
            CString formed = CString(kMark) + " " + continuation;
            // The mark and its blank add nine characters: with 140 allowed, a continuation of 135
            // becomes 144 and the user is asked. The question is put only when the text is too
            // long, and No leaves the continuation unchanged.
            if (formed.GetLength() > n &&
                ::MessageBox(
                    nullptr,
                    "Длина поля \"Назначение платежа на русском (продолжение)\" превышает допустимую. "
                    "Значение поля \"Назначение платежа на русском (продолжение)\" будет усечено до "
                    "разрешенного.\nПродолжить?",
                    "Вопрос", MB_YESNO | MB_ICONQUESTION) == IDNO)
                return false;
            continuation = formed.Left(static_cast<int>(n));
        }
        return true;
    }
    // The mark is looked for anywhere in the text. Its first occurrence goes together with one
    // following blank, so "/OUROUR/ invoice" becomes "invoice".
    const int at = continuation.Find(kMark);
    if (at >= 0) {
        int end = at + 8;
        if (end < continuation.GetLength() && continuation[end] == ' ') ++end;
        continuation = continuation.Left(at) + continuation.Mid(end);
    }
    return true;
}

int CheckNaznLength(const sQueryType& type, const char* nazn, const char* nazn1, const char* nazn2,
                    const char* naznLat, CString& message) {
    message.Empty();
    // The Latin text adds to the length but not to the limit. With limits of 140, 100 and 50 the
    // sum is 290, so 280 characters plus 15 Latin ones are refused. A parameter that is not found
    // adds nothing.
    long limit = 0;
    for (const char* name : {"NaznText", "NaznText1", "NaznText2"})
        if (const sQueryTypeParam* p = type.FindParamByName(name)) limit += GetParamMaxLength(p->Type);
    const long length =
        static_cast<long>(std::strlen(nazn ? nazn : "") + std::strlen(nazn1 ? nazn1 : "") +
                          std::strlen(nazn2 ? nazn2 : "") + std::strlen(naznLat ? naznLat : ""));
    if (length <= limit) return 1;
    // A parameter without a description gets an empty caption, so the message can still be formed.
    auto caption = [&](const char* name) {
        const sQueryTypeParam* p = type.FindParamByName(name);
        return CString(p ? p->NameParam : "");
    };
    message.Format(
        "Параметр \"%s\" формируется путем соединения следующих параметров:\r\n  - %s;\r\n  - %s;\r\n"
        "  - %s;\r\n  - %s.\r\nДлина сформированного значения не должна превышать %d символов. "
        "Текущая длина %d символов.",
        caption("NaznText").GetString(), caption("NaznText").GetString(), caption("NaznText1").GetString(),
        caption("NaznText2").GetString(), caption("NaznTextLat").GetString(), static_cast<int>(limit),
        static_cast<int>(length));
    return 0;
}

long ReadIniVersion() {
    // A missing key or file answers 1.
    return static_cast<long>(GetPrivateProfileInt("OPTIONS", "Version", 1, IniPath()));
}

long ReadIniEnableKonvers() {
    char text[256] = {};
    GetPrivateProfileString("OPTIONS", "EnableKonvers", "", text, sizeof text, IniPath());
    // A missing or empty key gives 0, and so does a value that does not begin with a number.
    return *text ? std::atol(text) : 0;
}

// Kind and BankNo choose the wording in each part. NBRate or StockRate takes precedence over a
// numeric Rate, which is then not mentioned. Everything is put in capitals at the end, so the
// literals may be in mixed case.
void BuildConversionText(const sConversionInput& in, sConversionText& out) {
    out = sConversionText();
    const long national = in.NationalCurrency ? in.NationalCurrency : GetGlobalData()->NatCurrency;
    const bool denomination = IsDenomination(MainConnection) == 1;
    CString t, p;
    double units1 = 1, units2 = 1;

    // The amount and its currency.
    if (in.Currency > 0) {
        const sCurrency c = ReadCurrency(in.Currency);
        out.CurrencyName = c.Name;
        MakeUpperCString(out.CurrencyName);
        out.ISO = c.ISO;
        units1 = c.Units;
    }
    if (!ConvIsZero(in.Amount)) {
        char number[64];
        // Unless IsDenomination answers 1, the amount given for a purchase is written without
        // decimals: 1500 instead of 1500.00. For a sale the same holds for the target amount
        // further down.
        std::snprintf(number, sizeof number, in.Kind == 1 && !denomination ? "%.0lf" : "%.2lf",
                      in.Amount.ToDouble());
        t.Format("%s %s (%s) ", number, out.ISO.GetString(), Words(in.Amount, in.Currency).GetString());
        out.AmountWords = Spelled(in.Amount);
    } else {
        t = out.CurrencyName + " ";
        // The name was put in capitals above, which this search relies on.
        if (in.BankNo == 4 && t.Find("ЕЛОРУССКИЙ") >= 0) t = "Белорусские рубли";
    }

    // What is done.
    if (in.Kind == 1) {
        // Bank 4 wants the action before the amount it is paid with; for the others the action
        // follows the amount.
        if (in.BankNo == 4)
            t = "с покупкой за " + t;
        else
            t += "с покупкой ";
        out.KindWord = "с покупкой";
        out.KindCode = 2;
    } else if (in.Kind == 0) {
        t += in.BankNo == 1 || in.BankNo == 3 ? "с продажей "
             : in.BankNo == 4                 ? "с продажей за "
                                              : "продажа за ";
        out.KindWord = "с продажей";
        out.KindCode = 3;
    } else {
        // Any Kind other than 0 and 1 lands here, the unknown -1 included, and gets kind code 1.
        t += " с конверсией в ";
        out.KindWord = "с конверсией";
        out.KindCode = 1;
    }

    // Into what.
    if (in.ConvCurrency >= 1) {
        const sCurrency c = ReadCurrency(in.ConvCurrency);
        out.ConvCurrencyName = c.Name;
        MakeUpperCString(out.ConvCurrencyName);
        out.ConvISO = c.ISO;
        units2 = c.Units;
        if (!ConvIsZero(in.ConvAmount)) {
            char number[64];
            std::snprintf(number, sizeof number, in.Kind == 0 && !denomination ? "%.0lf" : "%.2lf",
                          in.ConvAmount.ToDouble());
            // For a purchase or conversion bank 4 names the target amount first. What was built so
            // far is set aside, the target is written into the empty text, and the old part
            // follows it.
            const CString before = t;
            if (in.BankNo == 4 && in.Kind != 0) t.Empty();
            t.AppendFormat("%s %s (%s) ", number, out.ConvISO.GetString(),
                           Words(in.ConvAmount, in.ConvCurrency).GetString());
            if (in.BankNo == 4) {
                if (in.Kind != 0) t += before;
                t += ". ";
            }
            out.ConvAmountWords = Spelled(in.ConvAmount);
        } else if (in.BankNo == 4) {
            const CString name = out.ConvCurrencyName.Find("ЕЛОРУССКИЙ") >= 0 ? CString("Белорусские рубли")
                                                                              : out.ConvCurrencyName;
            if (in.Kind != 0)
                t = name + " " + t + ". ";
            else
                t += name + ". ";
        } else {
            t += out.ConvCurrencyName;
        }
        // Bank 4 has had its period above. For banks 1 and 3 the sentence stays open, since the
        // rate part may continue it or bring its own period.
        if (in.BankNo != 1 && in.BankNo != 3 && in.BankNo != 4) t += ". ";
    }

    // Ends both the sentence and the rate phrase, with the rate's date when there is one and with
    // a bare period when it is zero.
    auto withDate = [&]() {
        if (in.RateDate.ToLong() == 0) {
            t += ". ";
            p += ".";
        } else {
            char date[Date::StrSize] = {};
            in.RateDate.ToStr(date, DATE_DDMMYYYY);
            t.AppendFormat(" на дату %s.", date);
            p.AppendFormat(" на дату %s.", date);
        }
    };

    if (in.NBRate || in.StockRate) {
        // The consent sentence.
        const char* consent = nullptr;
        // Set with the comma operator in the same statement as consent, because these branches
        // have no braces. It puts a period before the consent in the sentence only, not in the
        // rate phrase.
        bool leadingPoint = false;
        if (in.Kind == 2)
            consent = "Согласны на проведение конверсии по курсу, складывающемуся на валютном рынке.";
        else if (in.Kind == 1 && in.BankNo == 4)
            consent = "Согласны на проведение покупки по курсу, складывающемуся на валютном рынке.";
        else if (in.Kind == 0 && in.BankNo == 3)
            consent = "Согласны на продажу иностранной валюты по биржевому курсу на день торгов.",
            leadingPoint = true;
        else if (in.Kind == 0 && in.BankNo == 1)
            consent = "Согласны на проведение продажи по курсу, складывающемуся на валютном рынке.",
            leadingPoint = true;
        else if (in.Kind == 0 && in.BankNo == 4)
            consent = "Согласны на проведение продажи по курсу, складывающемуся на валютном рынке.";
        if (consent) {
            t += leadingPoint ? CString(". ") + consent : CString(consent);
            p = consent;
        } else if (in.Kind == 0 && in.BankNo == 18) {
            // With both flags set StockRate wins here, whereas NBRate wins in the rate words
            // below.
            if (in.StockRate) {
                consent =
                    "Согласны на осуществление продажи по курсу, сложившемуся на биржевых торгах в день "
                    "осуществления обязательной продажи.";
                t += consent;
                p = consent;
            } else {
                t += "По курсу НацБанка";
                p = "По курсу НацБанка";
                withDate();
            }
        }
        // The rate words.
        const bool words =
            (in.Kind == 0 && in.BankNo != 1 && in.BankNo != 3 && in.BankNo != 4 && in.BankNo != 18) ||
            (in.Kind == 1 && in.BankNo != 4);
        if (words) {
            CString w;
            if (in.BankNo != 7)
                w = CString("По курсу ") + (in.NBRate ? "НацБанка" : "биржи");
            else if (in.NBRate)
                w = "По курсу НацБанка";
            else if (in.ConvCurrency != national || in.Kind != 0)
                w = "По курсу биржи";
            else
                w = "По базовому курсу банка";
            t += w;
            p += w;
            withDate();
        }
    } else if (in.Rate != 0) {
        if (in.BankNo == 1 || in.BankNo == 3 || in.BankNo == 18) {
            t += " по курсу ";
            p += " по курсу ";
            // The rate refers to the units of the foreign side: the target currency for a
            // purchase, the source currency for a sale. With 100 units the sentence says "за 100
            // единиц(у)"; the rate phrase leaves this out.
            if (in.Kind == 1) t.AppendFormat("за %.0lf единиц(у) ", units2);
            if (in.Kind == 0) t.AppendFormat("за %.0lf единиц(у) ", units1);
        } else {
            t += "Курс ";
            p += "Курс ";
            if (in.Kind == 1) {
                t += "покупки ";
                p += "покупки ";
                t.AppendFormat("за %.0lf единиц(у) ", units2);
            } else if (in.Kind == 0) {
                t += "продажи ";
                p += "продажи ";
                t.AppendFormat("за %.0lf единиц(у) ", units1);
            } else {
                t += "конверсии ";
                p += "конверсии ";
            }
        }
        const CString rate = RateText(in.Rate);
        t += rate;
        p += rate;
    }
    MakeUpperCString(out.KindWord);
    MakeUpperCString(p);
    // Long consents are cut at 30 characters: the purchase one ends as "СОГЛАСНЫ НА ПРОВЕДЕНИЕ
    // ПОКУПКИ".
    out.RatePhrase = p.Left(30);
    MakeUpperCString(t);
    out.Text = t;
}

} // namespace lindoval
