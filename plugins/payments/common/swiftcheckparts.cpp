// What the transfer form and the check of a transfer share: the joined
// purpose, the country of the beneficiary, the loan term, the deal passport
// texts, the payment details and the entrepreneur's document and address.
#include "swiftcheckparts.h"

#include <cstdlib>
#include <vector>

#include "analyticchoice.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "loanterm.h"
#include "passport.h"
#include "paycommon.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/wnd.h"
#include "squery.h"

namespace swift {

// The buffer starts zeroed, so a look-up that writes nothing gives an empty text.
CString BankSettingText(long code) {
    char text[256] = {};
    GetBankSetting(code, text, MainConnection);
    return text;
}

// Answers 1 when the joined purpose fits, else 0 with the message. The parts are joined without
// separators, so declared lengths of 10 and 5 accept 15 characters and refuse 16. The third part
// has no allowance of its own: it uses up what the other two leave.
int CheckPurposeJoinLength(Edition edition, const CString& first, const CString& second, const CString& third,
                           CString* message) {
    // Emptied before any return, so a text from an earlier call cannot outlive a successful check.
    if (message) message->Empty();
    const int n70 = DeclaredLength(edition, "OrderOfPayment"), n72 = DeclaredLength(edition, "SenderInfo72");
    // A part without a declared length has no limit, and neither has the whole.
    if (n70 <= 0 || n72 <= 0) return 1;
    const int limit = n70 + n72;
    const CString joined = first + third + second;
    if (joined.GetLength() <= limit) return 1;
    if (message) {
        const CString c70 = ParamCaption(edition, "OrderOfPayment");
        message->Format(
            "Параметр \"%s\" формируется путем соединения следующих параметров:\r\n  - %s;\r\n  - "
            "%s;\r\n  - %s.\r\nДлина сформированного значения не должна превышать %d символов. Текущая "
            "длина %d символов.",
            c70.GetString(), c70.GetString(), ParamCaption(edition, "SenderInfo72").GetString(),
            ParamCaption(edition, "NaznTextLat").GetString(), limit, joined.GetLength());
    }
    return 0;
}

// Puts the marker in front of field 72 or takes it out again, depending on the payment. It applies
// to an urgent payment with our set, either in 840 without conversion or from another currency
// into 840; 840 with conv set does not qualify. Answers 0 only when the user declines the cut, and
// text72 is then unchanged because the work is done on a copy.
int ApplyOurOurCode(long currency, long convCurrency, int conv, int urgent, bool our, CString& text72) {
    static const char kMarker[] = "/OUROUR/";
    const bool applies =
        urgent && our && ((currency == 840 && !conv) || (currency != 840 && convCurrency == 840));
    if (applies) {
        const int limit = DeclaredLength(Edition::Cindravel, "SenderInfo72");
        CString marked = text72;
        // Only a marker at the very start counts as present, which keeps a second call from adding
        // another. The marker and its blank take 9 characters of the field.
        if (marked.Left(8) != kMarker) marked = CString(kMarker) + " " + text72;
        // A field without a declared length has no limit.
        if (limit > 0 && marked.GetLength() > limit) {
            if (::MessageBox(nullptr,
                             "Длина поля 72 превышает допустимую. Значение поля 72 будет усечено до "
                             "разрешенного.\nПродолжить?",
                             "Вопрос", MB_YESNO | MB_ICONQUESTION) != IDYES)
                return 0;
            // The cut takes the end of the user's text, since the marker stands in front.
            marked = marked.Left(limit);
        }
        text72 = marked;
        return 1;
    }
    if (const int at = text72.Find(kMarker); at >= 0) {
        if (text72.GetLength() == 8) {
            text72.Empty();
        } else {
            // The blank that was added with the marker goes too: "/OUROUR/ ABC" becomes "ABC".
            // Text before the marker is kept, and only the first marker is removed.
            CString after = text72.Mid(at + 8);
            if (after.Left(1) == " ") after = after.Mid(1);
            text72 = text72.Left(at) + after;
        }
    }
    return 1;
}

// Replaces the country name at the end of a text when the country changes. lastAppended carries
// the suffix from one call to the next, so the caller must keep one for each receiver: with ", A"
// remembered, "Bank, A" becomes "Bank, B". On 0 both texts are untouched.
int AppendCountryName(long country, CString* lastAppended, CString* receiver, int limit) {
    if (!lastAppended || !receiver) return 0;
    sChoiceAnalytic code;
    code.AnalyticType = 18;
    code.AnalyticCode = country;
    bool found = false;
    // A code of zero or less is refused before the database is asked. Every refusal comes before
    // the old suffix is removed.
    if (country <= 0 || code.Select(0, MainConnection, &found) != 1 || !found) return 0;
    char name[sChoiceAnalytic::kContentsPartSize] = {};
    code.GetContentsPart(2, name);
    if (!lastAppended->IsEmpty())
        if (const int at = receiver->Find(*lastAppended); at >= 0)
            receiver->Delete(at, lastAppended->GetLength());
    *lastAppended = CString(", ") + name;
    // A limit of 0 is a text without one.
    if (limit <= 0 || receiver->GetLength() + lastAppended->GetLength() <= limit) *receiver += *lastAppended;
    return 1;
}

// Answers -1 when either date is empty or the end lies before the start; equal dates go on to the
// look-up. GetLoanTermCode takes the end date first.
long GetOperTimeCode(const Date& start, const Date& end) {
    if (start.ToLong() == 0 || end.ToLong() == 0 || end < start) return -1;
    return GetLoanTermCode(end, start);
}

// Turns the "key=value~" items of the table into one line: "DatePP=01.02.2024~NumPP1=5~NumPP2=7~"
// gives "01.02.2024 N 5/7", the closing "; " being cut off. On 0 the message is set and text may
// hold the part built so far, so use it only after 1.
int BuildDealPassportList(const CString& table, CString& text, CString& message) {
    text.Empty();
    message.Empty();
    CString rest = table;
    // Line breaks are dropped first, so an item split over lines is still read and its key still
    // matches.
    rest.Remove('\r');
    rest.Remove('\n');
    // Items end with "~"; a last one that is not closed is not taken.
    for (int end = rest.Find('~'); end >= 0; end = rest.Find('~')) {
        const CString item = rest.Left(end);
        rest = rest.Mid(end + 1);
        const int eq = item.Find('=');
        // An empty item or one without "=" ends the reading without an error; what was collected
        // before it is kept and later items are ignored.
        if (item.IsEmpty() || eq < 0) break;
        const CString key = item.Left(eq), value = item.Mid(eq + 1);
        if (key == "DatePP") {
            try {
                // Called only for its exception; the date goes into the text as it was typed.
                ParamTextToDate(Edition::Cindravel, value);
            } catch (...) {
                message = "Неверный формат даты в списке дат и номеров паспорта сделки (_Table)\n";
                return 0;
            }
            text += value;
        } else if (key == "NumPP1") {
            if (!value.IsEmpty()) text += " N " + value + "/";
        } else if (key == "NumPP2" || key == "NumPP3") {
            if (!value.IsEmpty()) text += value + "; ";
        } else if (key == "SumPP") {
            // The sum is only checked and adds nothing to the text. Zero passes; an amount that
            // cannot be read or is negative stops the list.
            bool good = true;
            try {
                good = CompareAmounts(Money(value.GetString()).ToDouble(), 0) >= 0;
            } catch (...) {
                good = false;
            }
            if (!good) {
                message = "Неверный формат суммы в списке дат и номеров паспорта сделки (_Table): " + value;
                return 0;
            }
        }
    }
    text = text.Left(text.GetLength() > 2 ? text.GetLength() - 2 : 0);
    return 1;
}

// The pair pn1 and pn2 takes precedence over regNumber, but only when both are filled. Without a
// number neither the date nor the list is shown.
CString BuildDealPassportText(const CString& pn1, const CString& pn2, const CString& regNumber,
                              const CString& pspDate, const CString& list, const CString& noReg,
                              bool* badDate) {
    if (badDate) *badDate = false;
    CString number, text;
    if (!pn1.IsEmpty() && !pn2.IsEmpty())
        number.Format("N %s/%s", pn1.GetString(), pn2.GetString());
    else
        number = regNumber;
    if (!number.IsEmpty()) {
        // Set before the date is tried, so a bad date still leaves the number in the text while
        // badDate reports it.
        text = number;
        // Six digits are read as day, month and year of this century: "150324" is 15 March 2024. A
        // text of another length is passed over without setting badDate.
        if (pspDate.GetLength() == 6) {
            const long day = std::atol(pspDate.Left(2)), month = std::atol(pspDate.Mid(2, 2)),
                       year = std::atol(pspDate.Mid(4, 2)) + 2000;
            try {
                // The range test comes before the narrowing to unsigned char and shares the catch
                // below with a DateError from Date itself.
                if (day < 1 || day > 31 || month < 1 || month > 12) throw DateError();
                const Date date(static_cast<unsigned char>(day), static_cast<unsigned char>(month), year);
                char shown[Date::StrSize] = {};
                date.ToStr(shown, Date::GetFormat());
                text.Format("%s %s", shown, number.GetString());
            } catch (const DateError&) {
                if (badDate) *badDate = true;
            }
        }
        if (!list.IsEmpty()) text += "; " + list;
    }
    // Comes last because it replaces whatever was built above; badDate keeps its value.
    if (noReg == "1") text = "Регистрация сделки не требуется";
    return text;
}

// Five parts joined by "-", with "x" for an empty one and the numeric codes padded to three
// digits: "OUR", "933", "", "5", "" gives "OUR-933-x-005-x". A code of "0" is not empty and shows
// as "000".
CString BuildPaymentDetails(const CString& co, const CString& pcurr, const CString& pdc, const CString& ptc,
                            const CString& pcc, const CString& further) {
    CString details = co.IsEmpty() ? CString("x-") : co + "-";
    for (const CString* code : {&pcurr, &pdc, &ptc}) {
        CString part = "x-";
        if (!code->IsEmpty()) part.Format("%03ld-", std::atol(*code));
        details += part;
    }
    CString last = "x";
    if (!pcc.IsEmpty()) last.Format("%03ld", std::atol(pcc));
    details += last;
    if (!further.IsEmpty()) details += "; " + further;
    // With nothing filled in, the answer is empty rather than a row of x; a further text alone
    // keeps the row.
    return details == "x-x-x-x-x" ? CString() : details;
}

// ------------------------------------------------------------------ entrepreneur

namespace {

HWND OwnerOf(CWnd* parent) {
    return parent ? parent->GetSafeHwnd() : nullptr;
}

CString UpperSetting(long code) {
    CString text = BankSettingText(code);
    MakeUpperText(text);
    return text;
}

// The date of issue as the program writes dates; one that is no calendar date
// is as good as none.
bool HasIssueDate(const CString& text) {
    try {
        return Date(text.GetString(), Date::GetFormat()).ToLong() != 0;
    } catch (...) {
        return false;
    }
}

} // namespace

// Collects everything missing before it speaks, so the user sees one list. A null parameter is
// left out of the check. Answers 1 when complete, -1 when the user declines the filling, -2 when
// data is still missing with ask 0; error is written only on the last two.
int CheckIPPassport(Edition edition, CWnd* parent, CString* error, sInputParam* passT, sInputParam* passN,
                    sInputParam* passDate, sInputParam* passDep, sInputParam* passIdent, int ask) {
    CString missing;
    if (passT) {
        std::vector<sAnalytic> types;
        LoadAnalyticNames(types, 480, MainConnection, 1);
        if (!FindRecordByCode(types, std::atol(passT->Value)))
            missing += "- Тип документа, удостоверяющего личность (PassT)\r\n";
    }
    if (passN && passN->Value.TrimLeft().IsEmpty()) missing += "- Серия и номер документа (PassN)\r\n";
    if (passDate && !HasIssueDate(passDate->Value)) missing += "- Дата выдачи документа (PassDate)\r\n";
    if (passDep && passDep->Value.TrimLeft().IsEmpty()) missing += "- Орган, выдавший документ (PassDep)\r\n";
    // The editions differ for bank 1 with document type 6: Cindravel demands the number, Dunstaval
    // does not. Without a document type the number is not asked for, as the type itself is already
    // listed as missing.
    if (passIdent && passT && !passT->Value.IsEmpty()) {
        const int bank = BankNoOfForm(edition);
        const long type = std::atol(passT->Value);
        const bool needed = edition == Edition::Cindravel
                                ? (bank == 17 || bank == 1) && (type == 3 || type == 6)
                                : (bank == 17 && (type == 3 || type == 6)) || (bank == 1 && type == 3);
        if (needed && CString(passIdent->Value).TrimLeft().IsEmpty())
            missing += "- Идентификационный (личный) номер (PassIdent)\r\n";
    }
    if (missing.IsEmpty()) return 1;
    CString text;
    if (ask) {
        text.Format(
            "В случае платежа, осуществляемого индивидуальным предпринимателем\r\nв платеже должна "
            "присутствовать информация о паспортных данных плательщика.\r\nНе заданы следующие параметры "
            "для ИП:\r\n%s\r\nЗаполнить реквизиты документа, удостоверяющиего личность ИП, данными из "
            "паспорта организации?",
            missing.GetString());
        if (::MessageBox(OwnerOf(parent), text, "Проверка параметров", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            if (error) *error = missing;
            return -1;
        }
        // Every parameter passed in is overwritten, including those that were filled correctly, so
        // the document's details all come from one source.
        if (passT) passT->Value = BankSettingText(16);
        if (passN) passN->Value = UpperSetting(17);
        if (passDate) passDate->Value = BankSettingText(18);
        if (passDep) passDep->Value = UpperSetting(11).Left(28);
        if (passIdent) passIdent->Value = UpperSetting(19);
        // The second pass checks what the settings supplied. With ask 0 it cannot ask again, so
        // the recursion ends after one level with 1 or -2.
        return CheckIPPassport(edition, parent, error, passT, passN, passDate, passDep, passIdent, 0);
    }
    text.Format(
        "В паспорте организации отсутствуют реквизиты документа, удостоверяющего личность ИП:\r\n%s\r\n"
        "Необходимо заполнить данные поля!",
        missing.GetString());
    ::MessageBox(OwnerOf(parent), text, "Проверка параметров", MB_OK | MB_ICONEXCLAMATION);
    if (error) *error = missing;
    return -2;
}

// Accepts an address of 1 to 35 characters after leading blanks are trimmed; a null parameter
// passes. Answers -1 both when the user declines and when the address is still unfit with ask 0.
int CheckPayerAddress(CWnd* parent, sInputParam* nameAdr, int ask) {
    if (!nameAdr) return 1;
    const CString& address = nameAdr->Value.TrimLeft();
    CString problem;
    if (address.IsEmpty())
        problem = "Параметр \"Адрес плательщика\" (NameAdr) не заполнен.";
    else if (address.GetLength() > 35)
        problem = "Длина параметра \"Адрес плательщика\" (NameAdr) превышает 35 символов.";
    if (problem.IsEmpty()) return 1;
    CString text;
    if (!ask) {
        text.Format("%s\r\n\r\nПожалуйста исправьте это поле в паспорте организации\r\n"
                    "(Задачи\\Администратор\\Организация\\Паспорт).",
                    problem.GetString());
        ::MessageBox(OwnerOf(parent), text, "Проверка параметров", MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    text.Format("%s\r\n\r\nЗаполнить адрес плательщика из паспорта организации?", problem.GetString());
    if (::MessageBox(OwnerOf(parent), text, "Проверка параметров", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return -1;
    // Copied without shortening, so an organisation address of 36 characters is refused by the
    // second pass and stays in the parameter.
    nameAdr->Value = GetPassport()->Adress;
    return CheckPayerAddress(parent, nameAdr, 0);
}

} // namespace swift
