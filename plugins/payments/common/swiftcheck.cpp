// The check of a SWIFT transfer record: a reading pass that normalises dates
// and cleans texts, then the rules in their fixed order; the first refusal
// shows its box and ends the check.
#include "swiftcheck.h"

#include "swift77b.h"
#include "swiftcheckparts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "analyticchoice.h"
#include "classloader.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/carbonel/account.h"
#include "core/tevrand/checkmsgbox.h"
#include "core/tevrand/ibanfunc.h"
#include "core/tevrand/stdlog.h"
#include "outside/iverwold/iverwold.h"
#include "outside/vistorel/vistorel.h"
#include "passport.h"
#include "paycommon.h"
#include "payrequest.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/app.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/ui/driver.h"
#include "querytype.h"
#include "squery.h"

using CLIENT_SQUERY::sQuery;

namespace swift {

long QueryTypeOf(Edition edition) {
    return edition == Edition::Cindravel ? 48 : 49;
}

// Each edition has its own slot, 0 for Cindravel and 1 otherwise, so their parameter lists do not
// mix. The slots are static and shared by all callers.
sQueryType& TransferType(Edition edition) {
    static sQueryType types[2];
    sQueryType& type = types[edition == Edition::Cindravel ? 0 : 1];
    return payreq::LoadedRequestType(type, QueryTypeOf(edition));
}

// A name the type does not declare gives an empty caption; the boxes then still show the name
// itself in brackets.
CString ParamCaption(Edition edition, const char* name) {
    if (sQueryTypeParam* p = TransferType(edition).FindParam(name, 0)) return p->NameParam;
    return CString();
}

// An undeclared parameter gives 0, and the code that cuts texts in the check takes 0 as no limit.
// A cut without a test for n > 0 would empty the text.
int DeclaredLength(Edition edition, const char* name) {
    if (sQueryTypeParam* p = TransferType(edition).FindParam(name, 0))
        return static_cast<int>(GetParamMaxLength(p->Type));
    return 0;
}

// The bank is known by the last three digits of its MFO: 123456789 % 1000 is 789.
int BankNoByCode() {
    return GetBankNoByCode(GetPassport()->MFO % 1000);
}

// The Cindravel form finds the bank by its code, the other by the name in the passport.
// TransferCheck uses BankNoByCode for both editions.
int BankNoOfForm(Edition edition) {
    return edition == Edition::Cindravel ? BankNoByCode() : GetBankNoByName(GetPassport()->BankName);
}

CString AccountIbanOf(const Account& account, long& currency) {
    currency = 0;
    char text[IBAN::PrintSize] = {};
    // The first answer counts only when the call succeeded and gave both a text and a currency;
    // otherwise the database is asked. Header later compares the payment's currency with the one
    // returned here.
    if (IBAN::SelectIBAN(account.GetClient(), text, 36, currency, MainConnection, 0) && *text && currency)
        return text;
    // Without the host's look-up: the account's row in the database.
    MarvoSql* sql = MainConnection;
    if (!sql) return CString();
    long balance = account.GetBalance(), client = account.GetClient(), key = account.GetKey();
    sql->SetProcCmd("OrnAccountSelect");
    sql->SetParam("@AccBalance", &balance);
    sql->SetParam("@AccClient", &client);
    sql->SetParam("@AccKey", &key);
    CString found;
    if (sql->Send())
        while (sql->Exec())
            if (sql->ResType == CS_ROW_RESULT) {
                long national = 0, curr = 0, id = 0, code = 0;
                char iban[64] = {};
                // Bind names no column, so the order of these five calls must follow the order of
                // the columns the procedure returns.
                sql->Flush();
                sql->Bind(&national);
                sql->Bind(&curr);
                sql->Bind(&id);
                sql->Bind(&code);
                sql->Bind(iban, sizeof iban);
                // The first row with a non-empty IBAN supplies both the text and the currency. The
                // loop still fetches the remaining rows, so the result is read to its end.
                while (sql->Fetch())
                    if (found.IsEmpty()) {
                        found = iban;
                        currency = curr;
                    }
            }
    return found;
}

const char* PaymentTextChars() {
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЎІ 0123456789-+*().,:;=?%/'\"";
}
const char* LatinUpperDigits() {
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
}
const char* SwiftLatinChars() {
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/-?: ().,'+{}";
}
// The Latin set of SwiftLatinChars followed by the Cyrillic letters in both cases. Neither set
// holds CR or LF, so a field that may have several lines needs them added, as Read does for bank
// 13's Receiver.
const char* SwiftCyrillicChars() {
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/-?: ().,'+{}"
           "АБВГДЕЁЖЗИКЛМНОПРСТУФХЦЧЩШЭЮЯЫЪЬЙабвгдеёжзиклмнопрстуфхцчщшэюяыъьй";
}

// Without replace the first foreign character is returned and the text stays as it was. With
// replace each one becomes a blank, the length is kept and the last one found is returned. 0 means
// nothing was found; a null set accepts no character.
char FindInvalidChar(CString& text, const char* set, int replace) {
    char found = 0;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        // strchr also finds the closing zero of the set, so a zero byte in the text has to be
        // tested apart.
        if (c != 0 && set && std::strchr(set, c)) continue;
        found = c;
        if (!replace) return found;
        text.SetAt(i, ' ');
    }
    return found;
}

namespace {

// Reads at most count digits and stops at the first other character; a start beyond the end gives
// 0. The positions are fixed, so "5.3.2005" gives day 5 but month 0, because index 3 holds a
// point.
long PartNumber(const char* text, int from, int count) {
    const int len = static_cast<int>(std::strlen(text));
    long value = 0;
    for (int i = from; i < from + count && i < len; ++i) {
        if (text[i] < '0' || text[i] > '9') break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Three zeros are the empty date and no error, while a partly filled one throws. The day is held
// to 31 whatever the month is.
Date DateOfParts(long day, long month, long year) {
    if (day == 0 && month == 0 && year == 0) return Date(0L);
    if (day <= 0 || day > 31 || month <= 0 || month > 12 || year < 1900 || year > 9999) throw DateError();
    return Date(static_cast<unsigned char>(day), static_cast<unsigned char>(month), year);
}

} // namespace

// The characters at positions 2 and 5 are skipped unseen, so any separator will do. Cindravel
// takes the day first and throws otherwise. The other edition then tries the month first:
// "03.15.2005" becomes 15 March, while "03.04.2005" stays 3 April.
Date ParamTextToDate(Edition edition, const char* text) {
    if (!text) text = "";
    const long day = PartNumber(text, 0, 2), month = PartNumber(text, 3, 2), year = PartNumber(text, 6, 4);
    if (edition == Edition::Cindravel) return DateOfParts(day, month, year);
    try {
        Date d = DateOfParts(day, month, year);
        // An empty text gives the zero date here and goes on to the last line, which returns the
        // empty date again.
        if (d.ToLong() != 0) return d;
    } catch (...) {
    }
    return DateOfParts(month, day, year);
}

// Writes the two-digit layout whose positions ParamTextToDate reads; the empty date gives an empty
// text.
CString DateToParamText(const Date& date) {
    CString t;
    if (date.ToLong() > 0)
        t.Format("%02d.%02d.%04ld", static_cast<int>(date.GetDay()), static_cast<int>(date.GetMonth()),
                 static_cast<long>(date.GetYear()));
    return t;
}

// ------------------------------------------------------------------ field 59

CString TransliterateSwift(const CString& text) {
    // The two strings pair up by position and the assertion keeps them equally long. One character
    // replaces one, so the length does not change and CheckSwiftSplit can count on the result.
    // Just the Cyrillic capitals are mapped: "Щ" becomes "q", and small Cyrillic letters pass
    // through unchanged.
    static const char from[] = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    static const char to[] = "ABVGDEoJZIiKLMNOPRSTUFHCcQqxYXeua";
    static_assert(sizeof from == sizeof to);
    CString out = text;
    for (int i = 0; i < out.GetLength(); ++i)
        if (const char* p = std::strchr(from, out[i]); p && out[i] != 0) out.SetAt(i, to[p - from]);
    return out;
}

namespace {

void StripLeadingPunctuation(CString& line) {
    while (!line.IsEmpty() && std::strchr("-:!?,;", line[0]))
        line = line.Mid(1);
}

// The next line from pos: 35 characters, or up to and with the last blank or
// carriage return when the 36th character would split a word.
CString TakeLine(const CString& copy, int& pos, bool* hadChars) {
    constexpr int kWidth = 35;
    const int len = copy.GetLength();
    int n = kWidth;
    // The 36th character is copy[pos + 35]; when it is a blank or CR the 35 before it end on a
    // whole word. Otherwise the search goes back from index 34 and the line includes the blank it
    // finds. A word that fills the whole width is cut at 35.
    if (len > pos + kWidth && copy[pos + kWidth] != ' ' && copy[pos + kWidth] != '\r') {
        for (int k = kWidth - 1; k >= 1; --k)
            if (copy[pos + k] == ' ' || copy[pos + k] == '\r') {
                n = k + 1;
                break;
            }
    }
    CString line = copy.Mid(pos, n);
    // Set before the punctuation is stripped, so a line of nothing but punctuation still counts as
    // a line.
    if (hadChars) *hadChars = !line.IsEmpty();
    // pos moves by what was taken, before stripping. The stripped characters are thus used up, and
    // CheckSwiftSplit does not count them as text that did not fit.
    pos += line.GetLength();
    StripLeadingPunctuation(line);
    return line;
}

} // namespace

// Returns 1 when the whole text fits and 0 when some is lost. For a tag other than ":59" it
// returns 1 and writes neither lines nor warning. Both pointers may be null.
int CheckSwiftSplit(Edition edition, const char* tag, const CString& text, CString* lines, CString* warning) {
    if (!tag || std::strcmp(tag, ":59") != 0) return 1;
    const int maxLines = edition == Edition::Cindravel ? 4 : 3;
    const CString copy = TransliterateSwift(text);
    CString out;
    int pos = 0;
    if (copy.GetLength() <= 35) {
        out = copy;
        StripLeadingPunctuation(out);
        pos = copy.GetLength();
    } else {
        out = TakeLine(copy, pos, nullptr);
        int taken = 1;
        // Leaves room for the last line. With four lines and 120 characters without a blank, pos
        // goes 35, 70, 105 and the last line takes 15. With 150 the last line ends at 140, so ten
        // characters are lost and the result is 0.
        while (taken < maxLines - 1 && copy.GetLength() - pos > 35) {
            out += "\r\n" + TakeLine(copy, pos, nullptr);
            ++taken;
        }
        bool had = false;
        CString last = TakeLine(copy, pos, &had);
        // A remainder without characters adds no line break, so the result does not end in an
        // empty line.
        if (had) out += "\r\n" + last;
    }
    if (lines) *lines = out;
    if (pos < copy.GetLength()) {
        if (warning) warning->Format("часть текста поля %s не будет отправлено через SWIFT", tag);
        return 0;
    }
    if (warning) warning->Empty();
    return 1;
}

// ------------------------------------------------------------------ bank codes

int IsForeignBankCode(const char* code, int* russian) {
    // Returns 1 for a foreign bank and 0 for a home bank or an empty code. A text that is not 3 or
    // 9 characters long is foreign without a look-up, which covers the BICs of 8 and 11
    // characters.
    if (russian) *russian = 0;
    const CString text = code ? code : "";
    const int len = text.GetLength();
    int result = 0;
    if (len != 3 && len != 9) {
        result = len > 0 ? 1 : 0;
    } else {
        bool digits = true;
        for (int i = 0; i < len; ++i)
            if (text[i] < '0' || text[i] > '9') digits = false;
        if (!digits) {
            result = 1;
        } else {
            sChoiceAnalytic a;
            a.AnalyticType = 3;
            // The dictionary is searched by the last three digits, but RelationAnCode2 must equal
            // the whole number given. A nine-digit code that merely ends like a home bank's is
            // therefore foreign, as is one whose record is not open.
            a.AnalyticCode = std::atol(text.Right(3));
            bool found = false;
            const long rc = a.Select(0, MainConnection, &found);
            result = (rc == 1 && a.IsOpen == 1 && a.RelationAnCode2 == std::atol(text)) ? 0 : 1;
        }
    }
    // Russian bank codes have nine digits and begin with 04. They stay foreign in the result, and
    // the flag lets callers exempt them from the rules for English texts.
    if (result == 1 && len == 9 && text.Left(2) == "04" && russian) *russian = 1;
    return result;
}

// 1 accepts, an empty code included; 0 means a malformed code and -10 one the budget check
// rejects. PurposeCindravel shows a different box for each of the two.
long CheckTransferPayCode(const CString& code) {
    const CString t = CString(code).Trim();
    if (t.IsEmpty()) return 1;
    // Five digits at most: the chapter and article are cut from a five-digit
    // text, so a longer code would be checked by the wrong digits.
    if (t.GetLength() > 5 || !IsLatinUpperDigits(t) || t.SpanIncluding("0123456789") != t) return 0;
    return payreq::CheckBudgetPayCode(std::atol(t)) == -10 ? -10 : 1;
}

// ------------------------------------------------------------------ state change

int PrefStateTransfer(sQuery& query, long newStatus) {
    // Only bank 1's change to status 17 is examined; any other change passes.
    if (BankNoByCode() != 1 || newStatus != 17) return 1;
    CString bankCode, lat;
    // The whole list is walked, so of several entries with one name the last counts.
    for (const sInputParam& p : query.InputParams) {
        if (std::strcmp(p.Name, "BankCode") == 0) bankCode = p.Value;
        if (std::strcmp(p.Name, "NaznTextLat") == 0) lat = p.Value;
    }
    int russian = 0;
    // An empty bank code is not foreign for IsForeignBankCode, so such a record passes without the
    // English purpose.
    if (IsForeignBankCode(bankCode, &russian) == 1 && !russian && lat.IsEmpty()) {
        query.Err.ErrorText =
            "При платеже на банк-нерезидент должен быть заполнен параметр \"Назначение платежа (на "
            "английском)\"(NaznPlatLat).\r\nОткройте документ на редактирование и заполните данное "
            "поле.";
        return 0;
    }
    return 1;
}

// ------------------------------------------------------------------ the check

namespace {

constexpr const char* kParamTemplate =
    "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nДокумент № %s.";
// The fourth argument is a position counted from 1, so callers add 1 to the index they found.
constexpr const char* kPositionTemplate =
    "Параметр \"%s\" (%s) содержит недопустимый символ '%c' (позиция %d) .\r\nНомер документа N %s.";
// The three correction texts are chosen at run time and filled by one Format call. They must keep
// the same order: caption, name, character, document number.
constexpr const char* kReplaceCindravel = "Значение параметра \"%s\" (%s) содержит недопустимый символ "
                                          "'%c'\r\nНомер документа № %s.\r\n\r\nЗаменить все "
                                          "недопустимые символы в значении на символ пробел ' '?";
constexpr const char* kReplaceDunstaval = "Значение параметра \"%s\" (%s) содержит недопустимый символ  "
                                          "%c\r\nНомер документа № %s.\r\n\r\nЗаменить все "
                                          "недопустимые символы в значении на символ пробел ' '?";
constexpr const char* kDeleteText =
    "Значение параметра \"%s\" (%s) содержит недопустимый символ '%c'\r\nНомер "
    "документа № %s.\r\n\r\nУдалить все недопустимые символы в значении?";
constexpr const char* kAutoReplace =
    "Заменять автоматически без предупреждения во всех последующих реквизитах.";
constexpr const char* kCountryMissing =
    "Не заполнено обязательное поле - \"Код страны регистрации бенефициара\" (в разделе Дополнительно)!";
constexpr const char* kPurposeMissing =
    "Назначение платежа должно быть и не должно состоять из одних пробелов!";

CString TrimRight(const CString& s) {
    return CString(s).TrimRight(" ");
}

// Carries nothing; focus and result are stored by Fail before the throw. A call of Error, Fail or
// ParamBox inside a try with catch (...) would be swallowed there, so the steps below place such
// calls outside the try.
class Refusal {};

// One object serves one check. Read fills the working values and the pointers to the record's
// entries, and the later steps judge and rewrite both. Changes go straight into the query, so a
// refusal halfway leaves the earlier rewrites in it.
class TransferCheck {
public:
    TransferCheck(Edition edition, sQuery& q, CWnd* parent, int* focus, int withoutForm)
        : m_ed(edition), m_q(q), m_parent(parent), m_focus(focus), m_withoutForm(withoutForm) {}

    long Run() {
        if (m_focus) *m_focus = 0;
        m_bank = BankNoByCode();
        // Asked for its effect: the type is fetched before captions and lengths are needed.
        TransferType(m_ed);
        // Header compares the record's account and currency with this pair, so it has to be known
        // before the rules start.
        m_workIban = IBAN(AccountIbanOf(m_q.Account, m_workCurrency));
        try {
            // Read comes first, since the later steps use the dates, the marks and the cleaned
            // texts it collects. The order of the rules also decides which refusal the user sees
            // first.
            Read();
            Header();
            Entrepreneur();
            if (Cin()) {
                Fields56To59();
                CountryAndUnp();
                PurposeCindravel();
            } else {
                RussianParties();
                PurposeDunstaval();
            }
            // Must come before CommodityAndValueDate, which for bank 7 copies the execution date
            // judged here into DateVal.
            ExecutionDate();
            CommodityAndValueDate();
            BankCode();
            DealPassport();
            if (Cin()) {
                RoubleWarning();
                OurOurCode();
            }
            EntrepreneurSecondStep();
            ChargeTextsAndCurrencyControl();
            // Asked last, when the record has its final values; an answer other than 1 refuses
            // without a box from this class.
            if (Vistorel(&m_q, m_parent, MainConnection) != 1) return kRefused;
        } catch (const Refusal&) {
            return m_result;
        }
        return 1;
    }

private:
    bool Cin() const { return m_ed == Edition::Cindravel; }
    // The map creates an empty value for an unknown name, so an absent entry and an empty one look
    // alike here. Ref tells them apart. The references stay good when other names are added.
    const CString& V(const char* name) { return m_v[name]; }
    sInputParam* Ref(const char* name) {
        auto it = m_ref.find(name);
        return it == m_ref.end() ? nullptr : it->second;
    }
    // Keeps the working value and the record's entry in step. When the record has no such entry
    // only the working value changes, and nothing of it reaches the query.
    void Write(const char* name, const CString& value) {
        m_v[name] = value;
        if (sInputParam* p = Ref(name)) p->Value = value;
    }
    HWND Owner() const { return m_parent ? m_parent->GetSafeHwnd() : nullptr; }

    [[noreturn]] void Fail(int focus, long result = kRefused) {
        // Focus 0 names no control and leaves the 0 that Run has set; other values, -1 included,
        // are handed to the caller.
        if (m_focus && focus) *m_focus = focus;
        m_result = result;
        throw Refusal();
    }
    [[noreturn]] void Error(const CString& text, int focus, long result = kRefused) {
        ::MessageBox(Owner(), text, "Ошибка", MB_OK | MB_ICONERROR);
        Fail(focus, result);
    }
    // A template given here must take caption, name and document number, in that order.
    [[noreturn]] void ParamBox(const char* name, int focus, const char* tmpl = kParamTemplate) {
        CString text;
        text.Format(tmpl, ParamCaption(m_ed, name).GetString(), name, TrimRight(V("Number")).GetString());
        ::MessageBox(Owner(), text, "Проверка параметров", MB_OK | MB_ICONEXCLAMATION);
        Fail(focus);
    }

    // The correction dialogue: replace (blanks) or delete (Latin capitals and
    // digits only). The answer No refuses.
    void Correct(sInputParam& p, const char* set, bool replace) {
        CString value = p.Value;
        // A first pass without replacing, so a value with no foreign character costs no question
        // and stays untouched.
        const char c = FindInvalidChar(value, set, 0);
        if (!c) return;
        // The mark set in the question box silences later replacements in this check. Deletions in
        // account numbers still ask each time.
        if (!replace || !m_autoReplace) {
            CString text;
            const char* tmpl = replace ? (Cin() ? kReplaceCindravel : kReplaceDunstaval) : kDeleteText;
            text.Format(tmpl, ParamCaption(m_ed, p.Name).GetString(), p.Name, c, V("Number").GetString());
            // Without a user (imports, the agent) the box's default answer is
            // taken at once, so the check never waits.
            const int answer =
                !orn::ui::CurrentDriver().HasUser() ? orn::ui::DefaultButton(MB_YESNO | MB_ICONEXCLAMATION)
                : replace
                    ? StdCheckMessageBox(m_parent, text, "Предупреждение", MB_YESNO | MB_ICONEXCLAMATION,
                                         kAutoReplace, &m_autoReplace, -1)
                    : StdCheckMessageBox(m_parent, text, "Предупреждение", MB_YESNO | MB_ICONEXCLAMATION,
                                         nullptr, nullptr, -1);
            if (answer != IDYES) Fail(0);
        }
        // Replacing keeps the length, with a blank for each foreign character. Deleting shortens
        // the value, and there set serves only to detect, since StripToLatinUpperDigits has its
        // own idea of what stays.
        if (replace)
            FindInvalidChar(p.Value, set, 1);
        else
            p.Value = StripToLatinUpperDigits(p.Value);
    }

    void ReadDate(sInputParam& p, Date& target, bool& unreadable) {
        try {
            // The entry is rewritten in the day-first layout, so a month-first date accepted for
            // the transfer to Russia is stored the other way round: "03.15.2005" becomes
            // "15.03.2005".
            target = ParamTextToDate(m_ed, p.Value);
            p.Value = DateToParamText(target);
        } catch (...) {
            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CheckQueryInternal",
                                "Ошибка при преобразовании параметра в тип Date");
            target = Date(0L);
            // The text is left as it stands and just flagged. Header refuses it later, when the
            // whole record has been read and the box can show the document number.
            unreadable = !CString(p.Value).Trim().IsEmpty();
        }
    }

    // The reading pass: every entry once, in the record's order.
    // Names the transfer to Russia does not read.
    bool Unread(const std::string& name) const {
        // Entries with these names are neither cleaned nor indexed in that edition: V gives an
        // empty text and Ref gives null for them, and their stored values stay as they came.
        static const char* const kNotReadByDunstaval[] = {
            "IsQuick",        "CorrAcc56",       "CorrBIC56",  "Name56",
            "Option56",       "DbCr57",          "BIC57",      "BIC56",
            "Country57",      "BankBY57",        "Option57",   "BICRec",
            "KredCountryReg", "KredCountryRegT", "Option59",   "LangOrderOfPayment",
            "UNNRec",         "NCode",           "NaznTextLat"};
        if (Cin()) return false;
        for (const char* n : kNotReadByDunstaval)
            if (name == n) return true;
        return false;
    }
    // The entries the rules rewrite, found again by name after an entry was
    // added (which may move the others).
    void Reindex() {
        m_ref.clear();
        for (sInputParam& p : m_q.InputParams)
            if (!Unread(p.Name)) m_ref[p.Name] = &p;
    }
    // Growing the vector can move its entries, so each sInputParam pointer taken before this call
    // must be fetched again through Ref.
    void Add(const char* name) {
        m_q.InputParams.emplace_back(0, 0, name, CString());
        m_v[name].Empty();
        Reindex();
    }
    // The working values of entries a routine has changed.
    void TakeAgain(std::initializer_list<const char*> names) {
        // Needed after CheckIPPassport and CheckPayerAddress: they get pointers to the entries,
        // and a change made through these does not reach m_v.
        for (const char* name : names)
            if (sInputParam* p = Ref(name)) m_v[name] = p->Value;
    }

    void Read() {
        for (sInputParam& p : m_q.InputParams) {
            const std::string name = p.Name;
            if (Unread(name)) continue;
            m_ref[name] = &p;
            if (name == "Date") {
                ReadDate(p, m_date, m_badDate["Date"]);
            } else if (name == "DateVal") {
                ReadDate(p, m_dateVal, m_badDate["DateVal"]);
            } else if (name == "SrokPlt") {
                ReadDate(p, m_srok, m_badDate["SrokPlt"]);
            } else if (name == "ZaimBeg") {
                ReadDate(p, m_zaimBeg, m_badDate[name]);
            } else if (name == "ZaimEnd") {
                ReadDate(p, m_zaimEnd, m_badDate[name]);
            } else if (name == "Name56" || name == "Name57" || name == "Receiver" || name == "SenderInfo72" ||
                       name == "AddInfo201" || name == "OrderOfPayment" ||
                       (!Cin() && (name == "ReceiverAddr" || name == "ReceiverNR" || name == "AccRecNR"))) {
                CString set = SwiftCyrillicChars();
                // Bank 13 alone may have line breaks in Receiver; for the others CR and LF are
                // foreign characters and are offered for replacement.
                if (Cin() && name == "Receiver" && m_bank == 13) set += "\r\n";
                if (Cin() && name == "OrderOfPayment" && m_bank == 13) {
                    // The entries come in the record's order, so the language may stand after the
                    // purpose. When it has not been read yet it is taken from the query. "1"
                    // narrows the set to Latin characters.
                    CString lang = m_v.count("LangOrderOfPayment") ? m_v["LangOrderOfPayment"] : CString();
                    if (!m_v.count("LangOrderOfPayment")) m_q.GetParam("LangOrderOfPayment", lang);
                    if (lang == "1") set = SwiftLatinChars();
                }
                Correct(p, set, true);
                // The first part of a purpose that goes on in field 72 keeps its last blank: it
                // stands between two words of the one text.
                CString next;
                if (name == "OrderOfPayment" && !(Cin() && m_bank == 13)) m_q.GetParam("SenderInfo72", next);
                const bool continued = !next.IsEmpty();
                if (!continued) p.Value = TrimRight(p.Value);
            } else if (name == "Acc57" || name == "AccRec") {
                Correct(p, LatinUpperDigits(), false);
            } else if (name == "LangOrderOfPayment") {
                // Only "0" and "1" are languages for bank 13; an empty value is refused too.
                if (m_bank == 13 && p.Value != "0" && p.Value != "1")
                    Error("Выберите язык поля \"Назначения платежа\"", 1053);
            } else if (name == "IsFiz") {
                // For bank 1 the record's mark is passed over. m_fiz then stays -1 and Header
                // takes the bank setting instead.
                if ((p.Value == "0" || p.Value == "1") && m_bank != 1) m_fiz = std::atoi(p.Value);
            } else if (name == "CBU" || name == "CBU2" || name == "DOC") {
                // Emptied at each check. EntrepreneurSecondStep writes DOC again when there is
                // document data for it.
                p.Value.Empty();
            } else if (name == "RefJolvaneID") {
                if (m_withoutForm == 1) p.Value.Empty();
            } else if (name == "Version") {
                p.Value = "4";
            }
            // Taken after the branch has cleaned the entry, so the working value starts out equal
            // to the stored one.
            m_v[name] = p.Value;
        }
    }

    // The document number to the charges.
    void Header() {
        // The record gave no usable mark, so setting 9 decides and is written into the entry. With
        // an empty setting m_fiz stays -1, which the entrepreneur rules do not take for 1.
        if (m_fiz == -1 && Ref("IsFiz")) {
            if (const CString text = BankSettingText(9); !text.IsEmpty()) {
                m_fiz = std::atoi(text);
                Write("IsFiz", text);
            }
        }
        const CString number = TrimRight(V("Number"));
        if (number.IsEmpty()) ParamBox("Number", 22000);
        // Bank 7 allows no slash in the number and bank 13 no point. For "12/3" Find gives 2 and
        // the box names position 3.
        for (const auto& [bank, ch] : {std::pair<int, char>{7, '/'}, {13, '.'}})
            if (m_bank == bank && number.Find(ch) >= 0) {
                CString text;
                text.Format(kPositionTemplate, ParamCaption(m_ed, "Number").GetString(), "Number", ch,
                            number.Find(ch) + 1, number.GetString());
                ::MessageBox(Owner(), text, "Проверка параметров", MB_OK | MB_ICONEXCLAMATION);
                Fail(22000);
            }
        // In the transfer to Russia the document type is optional, but one that is given must
        // exist in dictionary 480.
        if (!Cin() && !V("PassT").IsEmpty()) {
            std::vector<sAnalytic> types;
            LoadAnalyticNames(types, 480, MainConnection, 1);
            if (!FindRecordByCode(types, std::atol(V("PassT"))))
                ParamBox(
                    "PassT", 1134,
                    "Параметр \"%s\" (%s) заполнен неверно.\r\nУказанное значение не найдено в справочнике "
                    "480.\r\nДокумент № %s.");
        }
        // A date that is there but cannot be read is no date: the transfer is
        // not taken as undated.
        static const struct {
            // The 0 of SrokPlt is a placeholder: its control differs between the two forms and is
            // chosen where the box is shown.
            const char* name;
            int focus;
        } kDates[] = {{"Date", 22001},    {"DateVal", 3200}, {"SrokPlt", 0},
                      {"PassDate", 1138}, {"ZaimBeg", -1},   {"ZaimEnd", -1}};
        for (const auto& d : kDates) {
            bool bad = m_badDate[d.name];
            // ReadDate does not handle PassDate, so it is tried here in the fixed day-first
            // layout. The parsed date is thrown away and the text stays unchanged.
            if (std::strcmp(d.name, "PassDate") == 0 && !CString(V("PassDate")).Trim().IsEmpty()) {
                try {
                    Date issued(CString(V("PassDate")).Trim(), DATE_DDMMYYYY);
                    (void)issued;
                } catch (...) {
                    bad = true;
                }
            }
            if (bad) ParamBox(d.name, d.name == std::string("SrokPlt") ? (Cin() ? 1013 : 1022) : d.focus);
        }
        if (m_bank == 19) {
            // Bank 19 takes today's documents only; the time is zeroed so that the day alone is
            // compared.
            Date today;
            today.ResetZeroTime();
            if (m_date.ToLong() != today.ToLong()) {
                ::MessageBox(Owner(), "Платежное поручение может иметь только сегодняшнюю дату!", "Сообщение",
                             MB_OK | MB_ICONEXCLAMATION);
                Fail(22001);
            }
        }
        IBAN acc(V("Acc"));
        char accText[64] = {}, workText[64] = {};
        acc.Get(accText, 0);
        m_workIban.Get(workText, 0);
        // Both sides are printed by IBAN::Get and compared as texts. When no working account was
        // found, a record that names one is refused, while two empty ones pass.
        if (std::strcmp(accText, workText) != 0 || (m_workIban.IsEmpty() && !acc.IsEmpty())) {
            CString text;
            text.Format("Счет по дебету (Acc) %s не совпадает с рабочим счетом %s", accText, workText);
            Error(text, -1);
        }
        const char* bic = CBankDict::GetBICbyCode(GetGlobalData()->MFO % 1000);
        const CString expected = bic ? bic : "";
        // A given MFO1 must equal the own bank's BIC; an empty one is filled with it, provided the
        // record has the entry.
        if (!V("MFO1").IsEmpty() && V("MFO1") != expected) {
            CString text;
            text.Format("Код банка отправителя (MFO1) %s задан неверно.\r\nДолжно быть указано значение %s",
                        V("MFO1").GetString(), expected.GetString());
            Error(text, -1);
        }
        if (V("MFO1").IsEmpty() && Ref("MFO1")) Write("MFO1", expected);
        // Unreadable dates were refused above, so an empty date at this point means that none was
        // given.
        if (m_dateVal.ToLong() <= 0) Error("Введите дату валютирования!", 3200);
        if (m_dateVal.ToLong() < m_date.ToLong())
            Error("Дата валютирования не должна быть меньше даты документа!", 3200);
        const double amount = Amount("005", "Неверный формат суммы: ", 20300);
        const long curr = std::atol(V("026")), conv = std::atol(V("Conv")),
                   currConv = std::atol(V("CurrConv"));
        if (curr <= 0) Error("Введите валюту!", 20303);
        if (!Cin()) {
            // Without conversion the transfer to Russia must be in 643. With it the payment keeps
            // the account's currency, and the conversion currency has to be 643.
            if (conv != 1 && curr != 643)
                Error("Код валюты платежа должен быть 643 (российский рубль)!", 20303);
            if (curr != m_workCurrency) {
                CString text;
                text.Format("Код валюты платежа (%s) не соответствует коду валюты счета списания %s!",
                            V("026").GetString(), V("Acc").GetString());
                Error(text, 20303);
            }
            // The other edition makes the same test in CountryAndUnp.
            PayerUnp();
        }
        if (conv == 1) {
            if (Cin()) {
                if (currConv <= 0) Error("Введите валюту конверсии!", 3201);
                if (currConv == curr) Error("Валюты конверсии не должны совпадать!", 3201);
            } else {
                if (currConv <= 0) Error("Введите валюту конверсии!", 20303);
                if (currConv != 643) Error("Код валюты конверсии должен быть 643 (российский рубль)!", 20303);
                if (currConv == curr) Error("Коды валюты платежа и конверсии должны различаться!", 20303);
            }
            const double amConv = Amount("AmConv", "Неверный формат суммы конверсии: ", 20311);
            // A rate that is there must read as a number; an empty one is 0.
            const CString course = CString(V("Course")).Trim();
            char* end = nullptr;
            const double rate = course.IsEmpty() ? 0 : std::strtod(course, &end);
            // strtod must use up the whole text. "abc" leaves end at the start and "3.25x" leaves
            // it on the x, and both are refused, as is a negative rate.
            if (rate < 0 || (!course.IsEmpty() && (end == course.GetString() || *end != 0)))
                Error("Неверный формат курса конверсии: " + V("Course"), 20312);
            // With conversion exactly one of the two sums may differ from zero: none and both are
            // refused alike.
            const bool zero = CompareAmounts(amount, 0) == 0, zeroConv = CompareAmounts(amConv, 0) == 0;
            if (zero && zeroConv)
                Error("Сумма и сумма конверсии не должны быть одновременно равны нулю!", 20311);
            if (!zero && !zeroConv)
                Error("При конверсии надо ввести ИЛИ сумму, ИЛИ сумму конверсии.\n\nОдновременно две суммы "
                      "вводить "
                      "НЕЛЬЗЯ!",
                      20300);
        } else if (CompareAmounts(amount, 0) == 0) {
            Error("Введите сумму!", 20300);
        }
        Charges();
    }

    // A malformed text and a negative sum end in the same box, because the negative one is thrown
    // into the catch as well. Error is called from the handler, so its Refusal leaves this method.
    double Amount(const char* name, const char* prefix, int focus) {
        try {
            const Money m(V(name).GetString());
            if (CompareAmounts(m.ToDouble(), 0) < 0) throw MoneyStrError();
            return m.ToDouble();
        } catch (...) {
            Error(CString(prefix) + V(name), focus);
        }
    }

    void Charges() {
        const CString ben = V("BEN"), our = V("OUR"), sha = V("SHA");
        // Each comparison adds 0 or 1, so exactly one mark gives 1. An absent entry reads as an
        // empty text, which is neither "[X]" nor "[ ]", and is refused too.
        const int chosen = (ben == "[X]") + (our == "[X]") + (sha == "[X]");
        if (chosen == 0) Error("Укажите, кто будет нести расходы по переводу!", 7100);
        auto mark = [](const CString& s) { return s == "[X]" || s == "[ ]"; };
        if (chosen > 1 || !mark(ben) || !mark(our) || !mark(sha)) {
            CString text;
            text.Format(
                "Неверно указаны расходы по переводу:\n\nBEN=%s\nOUR=%s\nSHA=%s\n\nЗначение должно быть либо "
                "\"[X]\", либо \"[ ]\",\n причем [X] - одно и только одно значение!",
                ben.GetString(), our.GetString(), sha.GetString());
            Error(text, 7100);
        }
        CString party = our == "[X]" ? "OUR" : ben == "[X]" ? "BEN" : "SHA";
        // For these banks a transfer to Russia goes out as OUR whatever valid choice was made; the
        // marks are overwritten without a word to the user.
        if (!Cin() && (m_bank == 1 || m_bank == 7 || m_bank == 13) && Ref("BEN") && Ref("OUR") &&
            Ref("SHA")) {
            Write("BEN", "[ ]");
            Write("SHA", "[ ]");
            Write("OUR", "[X]");
            party = "OUR";
        }
        // Written as a group or not at all. For SHA, E becomes "SHA", Z becomes "X", and X and Y
        // are emptied. OUROUR goes with the sender's charges, so another party clears it.
        if (Ref("E") && Ref("X") && Ref("Y") && Ref("Z")) {
            Write("E", party);
            Write("X", party == "OUR" ? "X" : "");
            Write("Y", party == "BEN" ? "X" : "");
            Write("Z", party == "SHA" ? "X" : "");
            if (party != "OUR" && Ref("OUROUR")) Write("OUROUR", "");
        }
    }

    // The entrepreneur's address and identity document. From the form each
    // missing item refuses with its field; a stored record (CheckQuery) lists
    // what is missing and may take it from the organisation's passport.
    void Entrepreneur() {
        // Banks 1 and 9 are left to EntrepreneurSecondStep. Bank 13 is exempt in Cindravel but not
        // in the transfer to Russia.
        const bool applies = Cin() ? m_bank != 9 && m_fiz == 1 && m_bank != 1 && m_bank != 13
                                   : m_bank != 9 && m_bank != 1 && m_fiz == 1;
        if (!applies) return;
        static const struct {
            const char* name;
            int focus;
        } kItems[] = {
            {"NameAdr", 1132}, {"PassT", 1134}, {"PassN", 1136}, {"PassDate", 1138}, {"PassDep", 1140}};
        // Blanks count as missing, and so does a document type that is not a positive number.
        auto missing = [&](const char* name) {
            const CString v = CString(V(name)).Trim();
            return v.IsEmpty() || (std::strcmp(name, "PassT") == 0 && std::atol(v) <= 0);
        };
        const long type = std::atol(V("PassT"));
        const bool strictType = type == 3 || type == 6;
        // Bank 17: two Latin capitals and seven digits for the types 3 and 6,
        // Latin capitals and digits for the others.
        auto numberBroken = [&] {
            const CString n = V("PassN");
            // For types other than 3 and 6 any run of Latin capitals and digits will do. For the
            // strict types "AB1234567" passes, while "A12345678" fails at its second character.
            if (!strictType) return !IsLatinUpperDigits(n);
            if (n.GetLength() != 9) return true;
            for (int i = 0; i < 9; ++i) {
                const char c = n[i];
                if (i < 2 ? !(c >= 'A' && c <= 'Z') : !(c >= '0' && c <= '9')) return true;
            }
            return false;
        };
        // The form has fields to go back to, so the first gap in the order of kItems refuses and
        // names its control.
        if (m_withoutForm == 0) {
            for (const auto& i : kItems)
                if (missing(i.name)) ParamBox(i.name, i.focus);
            if (m_bank == 17) {
                if (numberBroken()) {
                    CString text;
                    if (strictType)
                        text =
                            "Значение поля \"Паспортные данные ИП, Документ (серия и номер)\"\r\nдолжно быть "
                            "следующего формата:\r\n\r\nCCNNNNNNN, где CC - латинские буквы в верхнем "
                            "регистре, "
                            "NNNNNNN - 7 цифр.";
                    else
                        text.Format("Значение поля \"%s\"\r\n%s.",
                                    "Паспортные данные ИП, Документ (серия и номер)",
                                    "должно состоять только из латинских букв и цифр");
                    ::MessageBox(Owner(), text, "Проверка", MB_OK | MB_ICONEXCLAMATION);
                    Fail(0);
                }
                if (strictType && V("PassIdent").IsEmpty()) ParamBox("PassIdent", 0);
            }
            return;
        }
        CString list;
        auto line = [&](const char* name) { list += " - " + ParamCaption(m_ed, name) + " (" + name + ")\n"; };
        for (const auto& i : kItems)
            if (missing(i.name)) line(i.name);
        // An empty PassN is already on the list from the loop above, so only a filled one is
        // tested for its layout.
        if (m_bank == 17 && !V("PassN").IsEmpty() && numberBroken()) line("PassN");
        if (m_bank == 17 && strictType && V("PassIdent").IsEmpty()) line("PassIdent");
        if (!list.IsEmpty()) {
            const CString text =
                "Не заданы следующие параметры для ИП:\n" + list +
                "\nЗаполнить адрес плательщика и реквизиты документа, удостоверяющего личность "
                "ИП, данными из паспорта организации?";
            if (::MessageBox(Owner(), text, "Проверка параметров", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
                Fail(0);
            // After Yes the address and all five document details are overwritten, including those
            // that were filled, so the set comes from one source.
            CString address = GetPassport()->Adress;
            if (const int n = DeclaredLength(m_ed, "NameAdr"); n > 0) address = address.Left(n);
            MakeUpperText(address);
            Write("NameAdr", address);
            // The numbers are the bank settings that hold each detail. PassDep is cut to its
            // declared length and put in capitals like the address; the others go in as stored.
            for (const auto& [name, code] : {std::pair<const char*, long>{"PassT", 16},
                                             {"PassN", 17},
                                             {"PassDate", 18},
                                             {"PassDep", 11},
                                             {"PassIdent", 19}}) {
                CString v = BankSettingText(code);
                if (std::strcmp(name, "PassDep") == 0) {
                    if (const int n = DeclaredLength(m_ed, "PassDep"); n > 0) v = v.Left(n);
                    MakeUpperText(v);
                }
                Write(name, v);
            }
            // A setting can itself be empty, and then the record is refused after all. PassIdent
            // is not in this list.
            for (const char* name : {"PassT", "PassN", "PassDate", "PassDep"})
                if (V(name).IsEmpty()) {
                    ::MessageBox(
                        Owner(),
                        "В паспорте организации отсутствуют реквизиты документа, удостоверяющего личность "
                        "ИП.\nНеобходимо заполнить данные поля!",
                        "Проверка параметров", MB_OK | MB_ICONEXCLAMATION);
                    Fail(0);
                }
            if (m_bank == 17) {
                CString error;
                if (CheckIPPassport(m_ed, m_parent, &error, Ref("PassT"), Ref("PassN"), Ref("PassDate"),
                                    Ref("PassDep"), Ref("PassIdent"), 0) != 1)
                    Fail(0);
                TakeAgain({"PassT", "PassN", "PassDate", "PassDep", "PassIdent"});
            }
        }
        // Reached by stored records alone, since the form's branch has returned. It covers both a
        // type that was in the record and one just filled in.
        std::vector<sAnalytic> types;
        LoadAnalyticNames(types, 480, MainConnection, 1);
        if (!FindRecordByCode(types, std::atol(V("PassT"))))
            ParamBox("PassT", 1134,
                     "Параметр \"%s\" (%s) заполнен неверно.\r\nУказанное значение не найдено в справочнике "
                     "480.\r\nДокумент № %s.");
    }

    // An error box when the condition holds.
    void Rule(bool condition, const char* text, int focus) {
        // Does not return when the condition holds, so the lines after a rule may rely on its
        // opposite.
        if (condition) Error(text, focus);
    }
    // The box of a SWIFT code with a character outside the code's set.
    void SwiftCodeRule(const char* name, int focus) {
        const CString code = V(name);
        if (code.IsEmpty() || IsLatinUpperDigits(code)) return;
        CString text;
        text.Format(
            "Значение параметра \"%s\" (%s) содержит недопустимый символ для кода SWIFT.\r\nДокумент N %s.",
            ParamCaption(m_ed, name).GetString(), name, V("Number").GetString());
        Error(text, focus);
    }
    // Option D for a euro payment: the user may go on or stop.
    void EuroRule(const CString& option) {
        const long curr = std::atol(V("026")), conv = std::atol(V("CurrConv"));
        // 978 is the euro, looked for as the payment and as the conversion currency. Bank 3 is not
        // asked. Without a user the box's default answer is taken.
        if (option != "D" || (curr != 978 && conv != 978) || m_bank == 3) return;
        const char* text =
            "Опция \"D\" в поле 56 либо 57 при платеже в Евро (EUR) не используется для платежей в "
            "Еврозону.\r\nПродолжить?";
        const int answer = !orn::ui::CurrentDriver().HasUser()
                               ? orn::ui::DefaultButton(MB_YESNO | MB_ICONWARNING)
                               : StdCheckMessageBox(m_parent, text, "Предупреждение",
                                                    MB_YESNO | MB_ICONWARNING, nullptr, nullptr, -1);
        if (answer != IDYES) Fail(0);
    }

    // Fields 56, 57 and 59 (Cindravel).
    void Fields56To59() {
        const CString o56 = V("Option56"), o57 = V("Option57"), o59 = V("Option59");
        // Field 56 is optional, so its rules speak up only when some part is filled. Field 57 must
        // have an option.
        Rule(!V("CorrAcc56").IsEmpty() && o56 != "A" && o56 != "D",
             "Поле 56: если Вы указали счет, то обязательно укажите одну из опций (A или D)!", 5601);
        Rule(o56 == "A" && V("CorrBIC56").IsEmpty() && !V("Name56").IsEmpty(),
             "Поле 56: если выбрана опция A и введено наименование, то необходимо ввести BIC-код!", 5603);
        SwiftCodeRule("CorrBIC56", 5603);
        Rule(o56 == "D" && V("Name56").IsEmpty(),
             "Поле 56: если выбрана опция D, то необходимо ввести наименование!", 5604);
        EuroRule(o56);
        Rule(o57 != "A" && o57 != "B" && o57 != "C" && o57 != "D",
             "Поле 57: необходимо указать одну из опций (A или D)!", 5701);
        // A single blank stands for no debit or credit mark.
        const CString dbcr = V("DbCr57") == " " ? CString() : V("DbCr57");
        Rule(!dbcr.IsEmpty() && dbcr != "D" && dbcr != "C",
             "Поле 57: неверное значение признака \"Дебет/Кредит\" (должно быть \"D\" или \"C\")!", 5707);
        Rule(o57 == "A" && V("BIC57").IsEmpty(),
             "Поле 57: если выбрана опция A, то необходимо ввести BIC-код!", 5704);
        Rule(o57 == "B" && V("Country57").IsEmpty(),
             "Поле 57: если выбрана опция B, то необходимо ввести параметр \"Страна и город\"!", 5705);
        // Bank 1 allows option D when field 56 names a bank by text or BIC, or when a bank of the
        // domestic list is chosen in BankBY57.
        Rule(m_bank == 1 && o57 == "D" && std::atol(V("BankBY57")) <= 0 && V("Name56").IsEmpty() &&
                 V("CorrBIC56").IsEmpty(),
             "Поле 57: опция D может быть выбрана только в случае, когда заполнено поле 56, либо в поле 57 "
             "выбран "
             "код банка для получателя в РБ!",
             5706);
        Rule(o57 == "D" && V("Name57").IsEmpty(),
             "Поле 57: если выбрана опция D, то необходимо ввести наименование!", 5706);
        EuroRule(o57);
        SwiftCodeRule("BIC57", 5704);
        // Bank 10 sends only to banks of the SWIFT directory.
        const CString bic = V("BIC57");
        if (!bic.IsEmpty() && o57 == "A" && m_bank == 10) {
            CClassLoader loader;
            // When the directory's library cannot be loaded the payment is refused with the
            // loader's text: the BIC cannot be looked up, so it is not let through.
            if (!loader.LoadClass("CStdSWIFTForms", "Iverwold.dll")) Error(loader.GetErrorText(), 0);
            auto* dir = static_cast<CStdSWIFTForms*>(loader.GetObject());
            sSwiftBankRecord record{};
            SetSwiftBankRecordBIC(record, bic);
            int out = 0;
            CWaitCursor wait;
            if (dir->FindBank(&record, &out, m_parent, MainConnection) != 1) {
                CString text;
                text.Format("Значение параметра \"BIC-код банка бенеф.\" (%s) не найдено в справочнике кодов "
                            "SWIFT.\r\nДокумент N %s.",
                            "BIC57", V("Number").GetString());
                Error(text, 5704);
            }
        }
        // Bank 9 accepts only "Z". Its two rules stand before the general one so that its users
        // get the narrower message.
        Rule(m_bank == 9 && o59 != "A" && o59 != "Z",
             "Поле 59 обязательно: может принимать значение только \"Наименование, адрес\" (обозначается "
             "\"Z\")!",
             5901);
        Rule(m_bank == 9 && o59 == "A",
             "Поле 59: может принимать значение только \"Наименование, адрес\" (обозначается \"Z\")!", 5901);
        Rule(o59 != "A" && o59 != "Z",
             "Поле 59 обязательно: введите его и укажите одну из опций (A, или \"Наименование, адрес\" "
             "(обозначается "
             "\"Z\") )!",
             5901);
        Rule(o59 == "A" && V("BICRec").IsEmpty(),
             "Поле 59: если выбрана опция A, то необходимо ввести BIC-код!", 5903);
        Rule(o59 == "Z" && CString(V("Receiver")).Trim().IsEmpty(),
             "Поле 59: если выбрана опция \"Наименование, адрес\" (обозначается \"Z\"), то необходимо ввести "
             "наименование!",
             5904);
        // Bank 13 transliterates and cuts field 59 itself; what does not fit is lost.
        if (m_bank == 13 && !CheckSwiftSplit(m_ed, ":59", V("Receiver"), nullptr, nullptr) &&
            ::MessageBox(
                Owner(),
                "Поле 59: после выполнения транслитерации и деления на подстроки на банке, часть значения не "
                "будет передана в SWIFT!\r\nПродолжить сохранение?",
                "Предупреждение", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
            Fail(5904);
    }

    // The beneficiary's country of registration, the payee's and the payer's UNP (Cindravel).
    void CountryAndUnp() {
        const long country = std::atol(V("KredCountryReg"));
        if (m_bank == 10 && V("Option59") == "Z" && country <= 0) {
            CString text;
            text.Format(kParamTemplate, ParamCaption(m_ed, "KredCountryReg").GetString(), "KredCountryReg",
                        V("Number").GetString());
            Error(text, 1031);
        }
        Rule(m_bank == 18 && std::atol(V("PCC")) <= 0, kCountryMissing, 1012);
        // Bank 7 asks for the country only from the form and only when no bank is chosen in
        // BankBY57.
        Rule(m_bank == 7 && std::atol(V("BankBY57")) < 1 && m_withoutForm == 0 && country <= 0,
             "Параметр \"Страна регистрации получателя\" (KredCountryReg) не задан либо выбрано некорректное "
             "значение.",
             1031);
        const CString unnRec = V("UNNRec");
        // Bank 13 needs this number with every transfer, but its value is not verified. Banks
        // other than 7, 13 and 17 need it when BankBY57 is set. Outside bank 13 a number that is
        // given must pass CheckUNN.
        Rule(m_bank == 13 && unnRec.IsEmpty(), "Не задано значение реквизита \"УНП получателя\" (UNNRec)",
             1009);
        Rule(m_bank != 7 && m_bank != 13 && m_bank != 17 && std::atol(V("BankBY57")) > 0 && unnRec.IsEmpty(),
             "При выборе банка для получателя в РБ необходимо ввести \"УНП получателя\" (UNNRec)", 1009);
        Rule(m_bank != 13 && !unnRec.IsEmpty() && CheckUNN(unnRec, MainConnection) == 0,
             "Неверный \"УНП получателя\" (UNNRec).", 1009);
        PayerUnp();
    }

    // The payer's UNP of bank 7; setting 12 equal to 2 lets it be empty.
    void PayerUnp() {
        if (m_bank != 7) return;
        const CString unn = V("UNNSend");
        // A number made of zeros counts as absent, and where absence is allowed it is stored as an
        // empty text.
        const bool none = CString(unn).Trim().IsEmpty() || std::atol(unn) == 0;
        if (std::atol(BankSettingText(12)) == 2 && none) {
            Write("UNNSend", "");
            return;
        }
        Rule(none, "Параметр \"УНП плательщика\" (UNNSend) не задан.", 20200);
        Rule(CheckUNN(unn, MainConnection) != 1, "Параметр \"УНП плательщика\" (UNNSend) задан неверно!.",
             20200);
    }

    // The purpose must hold something besides blanks once cleaned.
    // The working purpose is cleaned to the payment characters and loses its
    // leading blanks; the parameter keeps its text.
    bool PurposeIsBlank() {
        CString purpose = V("OrderOfPayment");
        ValidateSymbols(purpose, nullptr);
        // TrimLeft changes purpose itself, so the test on the next line sees it without leading
        // blanks. The map is written directly and not through Write, which would change the stored
        // text too.
        m_v["OrderOfPayment"] = purpose.TrimLeft();
        return purpose.IsEmpty();
    }

    // The purpose, its English text, the entrepreneur's number and the budget code (Cindravel).
    void PurposeCindravel() {
        int russian = 0;
        // False for an empty BIC and for a Russian bank, so both are spared the demand for an
        // English purpose.
        const bool foreign57 = IsForeignBankCode(V("BIC57"), &russian) == 1 && !russian;
        if (PurposeIsBlank()) {
            // Bank 13 gets the message about the English purpose when the language is not "0";
            // other cases fall through to the general one.
            Rule(m_bank == 13 && foreign57 && V("LangOrderOfPayment") != "0",
                 "Назначение платежа на английском должно быть и не должно состоять из одних пробелов!",
                 7000);
            Error(kPurposeMissing, 7000);
        }
        Rule(m_bank == 1 && m_withoutForm == 0 && foreign57 && V("NaznTextLat").IsEmpty(),
             "При платеже на банк-нерезидент должно быть заполнено поле \"Назначение платежа (на "
             "английском)\"",
             1034);
        if (m_bank == 1) {
            CString message;
            // A failed check without a message passes. A refusal returns -1 and not the usual
            // kRefused.
            if (!CheckPurposeJoinLength(m_ed, V("OrderOfPayment"), V("NaznTextLat"), V("SenderInfo72"),
                                        &message) &&
                !message.IsEmpty())
                Error(message, 0, -1);
        }
        // Runs after the blank test, because the number put in front would make an empty purpose
        // look filled.
        if (m_bank == 13) IdentificationNumber();
        const long code = CheckTransferPayCode(V("NCode"));
        if (code == 0) ParamBox("NCode", 1010);
        Rule(code == -10,
             "Неверный КОД ПЛАТЕЖА В БЮДЖЕТ!\n\nДля справки выберите пункт меню \"Задачи\\Справочники\\Коды "
             "платежей в "
             "бюджет\"",
             1010);
    }

    // Bank 13: an entrepreneur's payment begins with the personal number.
    void IdentificationNumber() {
        sInputParam* p = Ref("OrderOfPayment");
        // The number is required only while setting 9 is 1 and setting 16 is 3. The stored entry
        // is used and not the working copy, which has been cleaned.
        if (!p || std::atol(BankSettingText(9)) != 1 || std::atol(BankSettingText(16)) != 3) return;
        CString number = BankSettingText(19);
        MakeUpperText(number);
        number.TrimLeft(" ");
        // A transfer checked before may already lead with the non-resident's prefix.
        CString lead = p->Value;
        // NonResidentPrefix puts its text before the number, so on a second check the number
        // stands behind that prefix. Stepping over it keeps the number from being added twice.
        if (const CString prefix = NonResidentPrefixText();
            !prefix.IsEmpty() && lead.Left(prefix.GetLength()) == prefix)
            lead = lead.Mid(prefix.GetLength());
        if (number.IsEmpty() || lead.Left(number.GetLength()) == number) return;
        CString text = p->Value;
        const int limit = DeclaredLength(m_ed, "OrderOfPayment");
        // The 1 is the blank after the number. With a limit of 210 and a number of 14 characters
        // the purpose is cut to 195, and 14 + 1 + 195 fills the field exactly. The user must agree
        // to the loss first.
        if (limit > 0 && number.GetLength() + text.GetLength() + 1 > limit) {
            if (::MessageBox(
                    Owner(),
                    "Для платежей индивидуальных предпринимателей в начале текста назначения платежа должен "
                    "быть добавлен идентификационный (личный) номер.\r\nПри добавлении данной информации "
                    "часть "
                    "назначения платежа будет удалена.\r\nПродолжить?",
                    "Предупреждение", MB_YESNO | MB_ICONINFORMATION) != IDYES)
                Fail(7000);
            text = text.Left(std::max(0, limit - number.GetLength() - 1));
        }
        Write("OrderOfPayment", number + " " + text);
    }

    // Field 57, 50 and 59 of a transfer to Russia, the required details of
    // bank 7, the VO code and bank 18's country (Dunstaval).
    void RussianParties() {
        const CString acc57 = V("Acc57"), bic = V("BicRus57"), accRec = V("AccRec");
        Rule(!acc57.IsEmpty() && V("Name57").IsEmpty(),
             "Поле 57: если Вы указали счет, то обязательно укажите наименование и адрес банка бенефициара!",
             5706);
        // Accounts are optional here, but one that is given must have 20 characters; the field 59
        // account must be all digits as well.
        Rule(!acc57.IsEmpty() && acc57.GetLength() != 20,
             "Поле 57: длина счета банка получателя должна быть равна 20!", 5700);
        Rule(std::atol(bic) > 0 && V("Name57").IsEmpty(),
             "Поле 57: если Вы указали БИК-код банка бенефициара, то обязательно укажите наименование и "
             "адрес!",
             5706);
        // IsAllDigits accepts an empty text, so these rules do not make the details obligatory.
        Rule(!IsAllDigits(V("KPP")), "Поле 50 : параметр \"КПП\" должен быть числом!", 5005);
        Rule(!IsAllDigits(bic), "Поле 57 : параметр \"БИК\" должен быть числом!", 5701);
        Rule(!IsAllDigits(V("KPPRec")), "Поле 59 : параметр КПП получателя должен быть числом!", 5905);
        Rule(!IsAllDigits(accRec), "Поле 59: счет получателя должен быть числом!", 5900);
        Rule(!accRec.IsEmpty() && accRec.GetLength() != 20,
             "Поле 59: длина счета получателя должна быть равна 20!", 5900);
        Rule(CString(V("Receiver")).Trim().IsEmpty(), "Поле 59 обязательно: необходимо ввести наименование!",
             5904);
        // Bank 7 requires the payee's INN and a non-zero VO. Its BIC may be empty, but a filled
        // one needs nine digits.
        if (m_bank == 7) {
            if (V("INNRec").IsEmpty()) ParamBox("INNRec", 5903);
            if (!bic.IsEmpty() && bic.GetLength() != 9) ParamBox("BicRus57", 5701);
            if (std::atol(V("VO")) == 0) ParamBox("VO", 7001);
        }
        Rule(!IsAllDigits(V("VO")), "Поле 70: код VO должен быть числом!", 7001);
        // Bank 20 requires VO for a payment in 643, but just where the record has a PCC entry and
        // its value is not "112".
        Rule(m_bank == 20 && std::atol(V("VO")) == 0 && V("026") == "643" && Ref("PCC") && V("PCC") != "112",
             "Поле 70 обязательно для заполнения!", 7001);
        if (m_bank == 18 && Ref("PCC")) {
            // When the beneficiary's bank is not marked as a non-resident the country is set to
            // 643, so the rule below can refuse only marked ones.
            if (std::atol(V("IsBankBenNR")) == 0) Write("PCC", "643");
            Rule(std::atol(V("PCC")) <= 0, kCountryMissing, 1012);
        }
    }

    // The purpose, the non-resident's prefix, fields 26T and 77B (Dunstaval).
    void PurposeDunstaval() {
        if (PurposeIsBlank()) Error(kPurposeMissing, 7000);
        if (Ref("OrderOfPayment")) {
            // The number goes in before the prefix, giving prefix, number, purpose.
            // IdentificationNumber expects that order when it meets a record checked before.
            if (m_bank == 13) IdentificationNumber();
            NonResidentPrefix();
        }
        const Field77BRefusal r = CheckField77B(V("CodeTypeOper26T"), V("Field77B"));
        // A missing 77B comes back as kRefused and is shown as an error; the refusals about its
        // content carry -1, which is passed on to the caller.
        if (r.result == kRefused) Error(r.message, r.focus);
        if (r.result != 1) {
            ::MessageBox(Owner(), r.message, "Сообщение", MB_OK | MB_ICONERROR);
            Fail(r.focus, r.result);
        }
    }

    // A beneficiary bank that is no resident of Russia: the purpose begins
    // with the beneficiary and its account, field 72 takes what field 70
    // cannot hold. A purpose that already begins so is left as it is, so that
    // a transfer checked again does not get the prefix twice.
    CString NonResidentPrefixText() {
        const CString receiver = V("ReceiverNR"), account = V("AccRecNR");
        CString prefix;
        // Empty unless the mark is exactly "1". With receiver "A" and account "B" the result is "
        // ДЛЯ A  СЧЕТ B ", and either part may be left out.
        if (Cin() || V("IsBankBenNR") != "1") return prefix;
        if (!receiver.IsEmpty()) prefix.Format(" ДЛЯ %s ", receiver.GetString());
        if (!account.IsEmpty()) prefix += " СЧЕТ " + account + " ";
        return prefix;
    }
    void NonResidentPrefix() {
        const CString prefix = NonResidentPrefixText();
        if (prefix.IsEmpty()) return;
        // Fields 70 and 72 are treated as one text, so a purpose that already runs over is split
        // anew behind the prefix.
        CString text = V("OrderOfPayment") + V("SenderInfo72");
        // The working purpose has lost the prefix's leading blank.
        const CString lead = CString(prefix).TrimLeft();
        if (text.Left(lead.GetLength()) == lead) return;
        const int former = text.GetLength();
        text = prefix + text;
        const int n70 = DeclaredLength(m_ed, "OrderOfPayment"), n72 = DeclaredLength(m_ed, "SenderInfo72");
        // A length of 0 is a text without a limit.
        const CString first = n70 > 0 ? text.Left(n70) : text;
        CString second = text.Mid(first.GetLength());
        if (n72 > 0) second = second.Left(n72);
        Write("OrderOfPayment", first);
        if (Ref("SenderInfo72"))
            Write("SenderInfo72", second);
        else
            second.Empty();
        // Both fields without the prefix must add up to the former length. A shortfall is only
        // announced, and the check goes on.
        if (first.GetLength() + second.GetLength() - prefix.GetLength() != former) {
            CString warning;
            warning.Format(
                "Внимание! Платеж на нерезидента РФ.\r\nЧасть назначения платежа была удалена из-за "
                "превышения допустимого предела.\r\nДокумент N %s.",
                V("Number").GetString());
            ::MessageBox(Owner(), warning, "Предупреждение", MB_OK | MB_ICONWARNING);
        }
    }

    // The date of execution: not before the document, at most ten days after it.
    void ExecutionDate() {
        // Bank 19 gets no execution date: the entry and the parsed date are both emptied, so the
        // later steps see none either.
        if (m_bank == 19 && Ref("SrokPlt")) {
            Write("SrokPlt", "");
            m_srok = Date(0L);
        }
        const int focus = Cin() ? 1013 : 1022;
        if (m_srok.ToLong() > 0 && m_srok.ToLong() < m_date.ToLong()) {
            CString text;
            text.Format(
                "Дата в параметре \"%s\" (%s) не должна быть меньше, чем в параметре \"%s\" (%s).\r\nНомер "
                "документа № %s.",
                ParamCaption(m_ed, "SrokPlt").GetString(), "SrokPlt", ParamCaption(m_ed, "Date").GetString(),
                "Date", V("Number").GetString());
            Error(text, focus);
        }
        // ToLong counts in days, so a document of 1 March may be executed up to and including 11
        // March. Without an execution date neither rule applies.
        if (m_srok.ToLong() > 0 && m_srok.ToLong() > m_date.ToLong() + 10) {
            CString text;
            text.Format(
                "Дата в параметре \"%s\" (%s) не должна превосходить 10 дней от даты документа.\r\nНомер "
                "документа № %s.",
                ParamCaption(m_ed, "SrokPlt").GetString(), "SrokPlt", V("Number").GetString());
            Error(text, focus);
        }
    }

    // The commodity code holds digits and commas; bank 7 values on the day of execution.
    void CommodityAndValueDate() {
        const CString code = V("KodTNVED");
        // The length of the leading run of allowed characters is the index of the first foreign
        // one: "1234;56" gives 4, and the box names position 5. An empty code gives -1 and passes.
        if (const int at = code.IsEmpty() ? -1 : code.SpanIncluding("0123456789,").GetLength();
            at >= 0 && at < code.GetLength()) {
            CString text;
            text.Format(kPositionTemplate, ParamCaption(m_ed, "KodTNVED").GetString(), "KodTNVED", code[at],
                        at + 1, V("Number").GetString());
            Error(text, -1);
        }
        // Bank 7's value date is replaced by the execution date or, without one, by the document's
        // date. The rule that compared it with the document's date has already run in Header.
        if (m_bank == 7 && Ref("DateVal"))
            Write("DateVal", m_srok.ToLong() > 0 ? V("SrokPlt") : DateToParamText(m_date));
    }

    // The country after the beneficiary's name, the bank code the mail
    // carries, and bank 17's payee UNP of a Belarusian bank.
    void BankCode() {
        if (!Cin()) {
            // A transfer to Russia carries the Russian bank code as it is; the rest of the method
            // concerns Cindravel.
            if (Ref("BankCode")) Write("BankCode", V("BicRus57"));
            return;
        }
        if (Ref("Receiver") && Ref("KredCountryRegT")) {
            // AppendCountryName works on copies, and both entries are written only when it reports
            // success, so they change together.
            CString appended = Ref("KredCountryRegT")->Value, receiver = Ref("Receiver")->Value;
            if (AppendCountryName(std::atol(V("KredCountryReg")), &appended, &receiver,
                                  DeclaredLength(m_ed, "Receiver"))) {
                Write("KredCountryRegT", appended);
                Write("Receiver", receiver);
            }
        }
        if (Ref("BankCode")) {
            CString code = V("BIC57");
            // Without a BIC the chosen domestic bank's number is turned into one; a number the
            // dictionary does not know leaves the code empty.
            if (code.IsEmpty() && std::atol(V("BankBY57")) > 0)
                if (const char* b = CBankDict::GetBICbyCode(std::atol(V("BankBY57")))) code = b;
            Write("BankCode", code);
        }
        int russian = 0;
        if (GetBankNoByCode(GetGlobalData()->MFO % 1000) == 17 && Ref("BankCode") &&
            !V("BankCode").IsEmpty() && IsForeignBankCode(V("BankCode"), &russian) == 0 &&
            V("UNNRec").IsEmpty()) {
            // Natural persons' accounts need no UNP.
            static const long kPersons[] = {3014, 3024, 3104, 3124, 3134, 3154, 3164, 3174, 3404, 3414, 3424};
            // The first four characters of the account are its balance number.
            const long balance = std::atol(V("AccRec").Left(4));
            if (std::find(std::begin(kPersons), std::end(kPersons), balance) == std::end(kPersons))
                Error(
                    "В случае осуществления платежей по Республике Беларусь необходимо заполнить поле \"УНП "
                    "получателя\" (UNNRec)\r\n(за исключением случаев, когда бенефициаром (получателем) "
                    "является "
                    "физическое лицо).",
                    1009);
        }
    }

    // The texts of the deal passport and the payment details the bank receives.
    void DealPassport() {
        if (Ref("PSPField2")) {
            // Rebuilt from _Table at each check and emptied when there is no table. It has to come
            // before PSPField, which takes it in.
            Write("PSPField2", "");
            if (!V("_Table").IsEmpty()) {
                CString text, message;
                if (!BuildDealPassportList(V("_Table"), text, message)) Error(message, 0);
                Write("PSPField2", text);
            }
        }
        // Built only while empty, so a text already in the record is kept; the same holds for
        // PltDetail below.
        if (Ref("PSPField") && V("PSPField").IsEmpty()) {
            bool badDate = false;
            const CString text = BuildDealPassportText(V("PN1"), V("PN2"), V("PSPNum3"), V("PSPDate"),
                                                       V("PSPField2"), V("PSPNoReg"), &badDate);
            // A date that cannot be read is logged, and the text is still stored; it is no reason
            // to refuse.
            if (badDate)
                CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CheckQuery",
                                    "Ошибка при преобразовании параметра в тип Date");
            Write("PSPField", text);
        }
        if (Ref("PltDetail") && V("PltDetail").IsEmpty()) {
            CString details;
            // The execution date is mentioned only when it differs from the document's date.
            if (m_srok.ToLong() > 0 && m_srok.ToLong() != m_date.ToLong())
                details.Format("Дата исполнения %s ", DateToParamText(m_srok).GetString());
            details +=
                BuildPaymentDetails(V("CO"), V("PCurr"), V("PDC"), V("PTC"), V("PCC"), V("PltDetail2"));
            Write("PltDetail", details);
        }
    }

    // Bank 7 sends roubles to Russia only as a transfer of type 49.
    void RoubleWarning() {
        if (m_bank != 7) return;
        const long curr = std::atol(V("026")), currConv = std::atol(V("CurrConv"));
        const bool account20 = V("AccRec").GetLength() == 20;
        // Without conversion 643 alone is not enough: a 20-character payee account or some detail
        // of fields 56 and 57 must point to a Russian bank. With conversion the account alone
        // decides.
        const bool rouble = std::atol(V("Conv")) != 1
                                ? curr == 643 && (account20 || !V("Acc57").IsEmpty() ||
                                                  !V("CorrBIC56").IsEmpty() || !V("Name56").IsEmpty())
                                : currConv == 643 && account20;
        if (!rouble) return;
        ::MessageBox(
            Owner(),
            "Внимание! Вы совершаете перевод в российских рублях (643).\r\nПожалуйста, воспользуйтесь типом "
            "N "
            "49 - \"Сообщение Cindravel В Россию\" для перевода средств в российских рублях.\r\nДокумент "
            "сохранен не будет.",
            "Сообщение для клиентов банка \"МАРВОБАНК\"", MB_OK | MB_ICONWARNING);
        Fail(0);
    }

    // Bank 13 marks field 72 of an urgent dollar transfer at the sender's charges.
    void OurOurCode() {
        sInputParam* p = Ref("SenderInfo72");
        if (m_bank != 13 || !p) return;
        CString text = p->Value;
        // The routine works on a copy, so when it declines the record keeps its field 72.
        if (!ApplyOurOurCode(std::atol(V("026")), std::atol(V("CurrConv")), std::atol(V("Conv")),
                             std::atol(V("IsQuick")), V("OUR") == "[X]", text))
            Fail(0);
        Write("SenderInfo72", text);
    }

    // Banks 1 and 9: an entrepreneur's transfer carries the identity
    // document and the address; the document marker follows the data.
    void EntrepreneurSecondStep() {
        // Concerns records that did not come through the form; the answer 0 of IsAccCheckOn
        // refuses them.
        if (m_bank == 1 && m_withoutForm == 1 && IsAccCheckOn() == 0) {
            ::MessageBox(Owner(), kEntrepreneurMarkMissing, "Предупреждение", MB_OK | MB_ICONWARNING);
            Fail(0);
        }
        bool needed = false;
        // Bank 9 tells an entrepreneur by the balance number of the debited account, bank 1 by
        // setting 9.
        if (m_bank == 9) {
            const long balance = IBAN(V("Acc")).GetBalance();
            needed = balance == 3013 || balance == 3413 || balance == 3014;
        } else if (m_bank == 1) {
            needed = BankSettingText(9) == "1";
        }
        if (needed) {
            static const char* const kDocument[] = {"PassT", "PassN", "PassDate", "PassDep", "PassIdent"};
            // All entries are added before any pointer is taken, because Add can move the others.
            // The Ref calls in the argument list below are therefore made afresh.
            for (const char* name : kDocument)
                if (!Ref(name)) Add(name);
            if (!Ref("DOC")) Add("DOC");
            if (Ref("IsFiz"))
                Write("IsFiz", "1");
            else
                Add("IsFiz");
            CString error;
            if (CheckIPPassport(m_ed, m_parent, &error, Ref("PassT"), Ref("PassN"), Ref("PassDate"),
                                Ref("PassDep"), Ref("PassIdent"), 1) != 1)
                Fail(1178);
            TakeAgain({"PassT", "PassN", "PassDate", "PassDep", "PassIdent"});
            Write("DOC", "DOC");
            if (!Ref("NameAdr")) Add("NameAdr");
            // Bank 9 has its address checked and perhaps changed through the entry, hence the
            // second reading. Bank 1 takes the passport's address when the entry is blank.
            if (m_bank == 9) {
                if (CheckPayerAddress(m_parent, Ref("NameAdr"), m_withoutForm) != 1) Fail(1132);
                TakeAgain({"NameAdr"});
            } else if (CString(V("NameAdr")).Trim().IsEmpty()) {
                CString address = GetPassport()->Adress;
                MakeUpperText(address);
                if (const int n = DeclaredLength(m_ed, "NameAdr"); n > 0) address = address.Left(n);
                Write("NameAdr", address);
            }
        }
        // Runs for every bank: the marker is set when at least one document detail is filled and
        // emptied otherwise, so it cannot outlive the data.
        if (std::atol(V("IsFiz")) == 1 && Ref("DOC")) {
            bool empty = true;
            for (const char* name : {"PassT", "PassN", "PassIdent", "PassDate", "PassDep"})
                if (!V(name).IsEmpty()) empty = false;
            Write("DOC", empty ? "" : "DOC");
        }
    }

    // The charge marks, the commission account's currency and, for bank 7,
    // the goods and the currency-control details.
    void ChargeTextsAndCurrencyControl() {
        // Both texts are written together or left alone. The blank at the end of one and at the
        // start of the other belongs to the value.
        if (Ref("OPOROSz") && Ref("OUROURSz")) {
            Write("OUROURSz", Ref("OUROUR") && std::atol(V("OUROUR")) == 1 ? "OUROUR " : "");
            Write("OPOROSz", Ref("OPORO") && std::atol(V("OPORO")) == 1 ? " ОПОРО" : "");
        }
        const IBAN commission(V("AccComm"));
        // Only bank 17 keeps the commission currency. From the form an account needs a currency
        // and no account clears it. Code 978 is shown as "(978)".
        if (m_bank == 17 && Ref("AccCommCurr") && Ref("AccCommCurrSz")) {
            Write("AccCommCurrSz", "");
            if (m_withoutForm == 0) {
                if (commission.IsEmpty()) {
                    Write("AccCommCurr", "");
                } else if (std::atol(V("AccCommCurr")) <= 0) {
                    ::MessageBox(Owner(), "Пожалуйста введите код валюты счета для списания комиссии!",
                                 "Ошибка", MB_OK | MB_ICONWARNING);
                    Fail(1012);
                }
            }
            if (std::atol(V("AccCommCurr")) > 0) Write("AccCommCurrSz", "(" + V("AccCommCurr") + ")");
        } else if (m_bank == 17) {
            if (Ref("AccCommCurrSz")) Write("AccCommCurrSz", "");
        } else {
            if (Ref("AccCommCurr")) Write("AccCommCurr", "");
            if (Ref("AccCommCurrSz")) Write("AccCommCurrSz", "");
        }
        if (m_bank != 7) return;
        if (Ref("Vid_tovara") && Ref("Desc_tovar")) {
            CString kind = V("Vid_tovara"), description = V("Desc_tovar");
            MakeUpperText(kind);
            MakeUpperText(description);
            const CString purpose = V("OrderOfPayment") + V("SenderInfo72");
            // The goods stay only while both texts, put in capitals, can be found in the purpose
            // with field 72; after an edit of the purpose that drops one of them, both entries are
            // emptied.
            if (purpose.Find(kind) < 0 || purpose.Find(description) < 0) {
                Write("Vid_tovara", "");
                Write("Desc_tovar", "");
            }
        }
        // Asked only from the form, and in Cindravel only when no bank is chosen in BankBY57.
        if (m_withoutForm == 0 && (!Cin() || std::atol(V("BankBY57")) < 1)) CurrencyControl(commission);
        if (Ref("Perc") && std::atol(V("PercCh")) == 0) Write("Perc", "");
        if (Ref("OperTimeCode")) {
            CString code;
            // Worked out anew at each check from the two loan dates, so a value already in the
            // entry is overwritten.
            code.Format("%ld", GetOperTimeCode(m_zaimBeg, m_zaimEnd));
            Write("OperTimeCode", code);
        }
    }

    // Bank 7's currency-control details, each refusal pointing at "Дополнительно".
    void CurrencyControl(const IBAN& commission) {
        auto rule = [&](bool failed, const char* text) {
            if (!failed) return;
            ::MessageBox(Owner(), text, "Предупреждение", MB_OK | MB_ICONWARNING);
            Fail(1012);
        };
        // Cindravel also wants the commission account to pass IsValid; the transfer to Russia is
        // content with one that is filled.
        rule(commission.IsEmpty() || (Cin() && commission.IsValid(1) != 1),
             "Дополнительные параметры: не задан счет списания комиссии");
        rule(V("CO").IsEmpty(), "Дополнительные параметры: не выбран код операции");
        const long n = std::atol(V("CO"));
        // An empty type becomes -1, which matches none of the types below.
        const long type = V("TypeOper").IsEmpty() ? -1 : std::atol(V("TypeOper"));
        bool contract = false, loan = false, registration = false;
        // The operation code decides what is asked: 112 sets contract and registration, 5000
        // contract and loan, 481 contract alone. The type is looked at only when no code range
        // matches.
        if ((n >= 110 && n <= 114) || n == 120 || (n >= 122 && n <= 124) || n == 130)
            contract = registration = true;
        else if (n >= 4112 && n <= 7424)
            contract = loan = true;
        else if (n == 481 || type == 1 || type == 2 || type == 5 || type == 8)
            contract = true;
        if (contract) {
            rule(std::atol(V("PCurr")) < 1, "Дополнительные параметры: не выбран код валюты оценки договора");
            rule(std::atol(V("PDC")) < 1,
                 "Дополнительные параметры: не выбран код страны регистрации плательщика");
            rule(std::atol(V("PTC")) < 1,
                 "Дополнительные параметры: не выбран код страны регистрации поставщика");
            if (Cin()) {
                rule(std::atol(V("KredCountryReg")) < 1,
                     "Дополнительные параметры: не выбран код страны регистрации бенефициара");
                if (Ref("PCC")) {
                    CString pcc;
                    // The country was entered once as KredCountryReg and is copied, so the two
                    // entries agree.
                    pcc.Format("%ld", std::atol(V("KredCountryReg")));
                    Write("PCC", pcc);
                }
            } else if (Ref("PCC")) {
                Write("PCC", "643");
            }
        }
        if (loan) {
            // The ranges overlap: code 6813 is spared the status but lies between 5425 and 7110,
            // so both loan dates are still demanded.
            const bool noStatus = (n >= 6812 && n <= 6814) || (n >= 6821 && n <= 6824);
            rule(!noStatus && std::atol(V("StatusOper")) < 1,
                 "Дополнительные параметры: не выбран статус проведения валютной операции");
            if (n >= 5425 && n <= 7110) {
                rule(m_zaimBeg.ToLong() == 0,
                     "Дополнительные параметры: не задана дата получения суммы займа, кредита");
                rule(m_zaimEnd.ToLong() == 0,
                     "Дополнительные параметры: не задана дата окончания договора займа, кредита");
            }
        }
        // A registration number is needed unless the mark that none is required is exactly "1".
        rule(registration && V("PSPNoReg") != "1" && V("PSPNum3").IsEmpty(),
             "Дополнительные параметры: не задан регистрационный номер сделки либо\r\nне выбран пункт "
             "\"Регистрация "
             "сделки не требуется\"");
    }

    Edition m_ed;
    sQuery& m_q;
    CWnd* m_parent;
    int* m_focus;
    int m_withoutForm;
    int m_bank = 0;
    // -1 stands for not known, which lets Header fall back on the bank setting.
    int m_fiz = -1;
    int m_autoReplace = 0;
    // Starts as a refusal; Fail replaces it, and Run returns it after catching Refusal.
    long m_result = kRefused;
    long m_workCurrency = 0;
    IBAN m_workIban;
    Date m_date{0L}, m_dateVal{0L}, m_srok{0L}, m_zaimBeg{0L}, m_zaimEnd{0L};
    // Set by ReadDate for a text that is there but is no date; a name never read gives false.
    std::map<std::string, bool> m_badDate;
    std::map<std::string, CString> m_v;
    // Points into the query's own vector, so it holds until an entry is added. With repeated names
    // it points at the last one, whose value V holds as well.
    std::map<std::string, sInputParam*> m_ref;
};

} // namespace

long CheckQueryInternal(Edition edition, sQuery* query, CWnd* parent, int* focus, int withoutForm) {
    int ignored = 0;
    if (!focus) focus = &ignored;
    // A null query is refused without a box. Each call builds a new TransferCheck, so consent to
    // automatic replacement does not carry over to the next record.
    if (!query) return kRefused;
    try {
        return TransferCheck(edition, *query, parent, focus, withoutForm).Run();
    } catch (...) {
        // Nothing leaves the check: whatever went wrong refuses the record.
        ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, "Неизвестное исключение в CheckQueryInternal",
                     "Ошибка", MB_OK | MB_ICONERROR);
    }
    return kRefused;
}

} // namespace swift
