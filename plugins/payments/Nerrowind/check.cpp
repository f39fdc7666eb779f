// The check of a standing order (the form's OK and CheckQuery), the client's
// account rule, and the small tests the form shares with it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "core/carbonel/date.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ui/driver.h"
#include "plugins/payments/common/paycommon.h"
#include "plugrows.h"
#include "querytype.h"
#include "squery.h"
#include "standing.h"
#include "textfuncs.h"

using CLIENT_SQUERY::sQuery;

namespace standing {

namespace {

// The edition in force for the whole file: its rouble flag picks the branch in most rules and its
// queryType picks the descriptions. It is read at the moment of use, so a change made between
// calls holds from the next call on.
Edition g_edition = kCurrencyEdition;

// One record for the process, built on the first call and then shared, so the descriptions are
// read once and not for every caption.
sQueryType& TypeRecord() {
    static sQueryType type;
    return type;
}

// The type's descriptions, loaded the first time they are missing.
sQueryType& LoadedType() {
    sQueryType& type = TypeRecord();
    // A change of edition changes queryType, and the old type's captions must not survive it. If
    // LoadParams leaves the list empty, the next call tries again.
    if (type.QueryType != g_edition.queryType) type.Params.clear();
    type.QueryType = g_edition.queryType;
    if (type.Params.empty()) {
        type.Load(MainConnection);
        // Set again after Load, so that LoadParams works with the edition's type whatever Load has
        // put in the record.
        type.QueryType = g_edition.queryType;
        type.LoadParams(0, MainConnection, 1);
    }
    return type;
}

// The first call may read the database, because LoadedType fills the record on demand.
CString Caption(const char* name) {
    return GetQueryParamCaption(name, LoadedType());
}

// Without a window the box has no owner. It offers OK alone, so no caller has an answer to
// examine.
void Box(CWnd* window, const CString& text, const char* caption, UINT icon) {
    ::MessageBox(window ? window->GetSafeHwnd() : nullptr, text, caption, MB_OK | icon);
}

void LogWarning(const char* text) {
    CStdLog::WriteToLog(1, nullptr, "CPlatDialog::CheckQueryInternal", text);
}

// The check and BuildAmountText share this test, so they agree on which amounts count as none.
bool IsZeroAmount(const Money& amount) {
    return CompareAmounts(amount.ToDouble(), 0) == 0;
}

} // namespace

// The edition is copied, so the caller's object may go away afterwards. It has to be set before
// the check for the right rules to run.
void SetEdition(const Edition& edition) {
    g_edition = edition;
}

// Gives a reference to the shared record, not a snapshot: a reference kept by the caller shows a
// later SetEdition too.
const Edition& CurrentEdition() {
    return g_edition;
}

// Null entries in the list are skipped and an empty list finds nothing. isRub has to match in
// every case; currency is compared only when compareCurrency is set.
bool FindClientAccount(const IBAN& account, long isRub, long currency, const std::vector<sAccountItem*>& list,
                       bool compareCurrency) {
    for (const sAccountItem* item : list)
        if (item && item->Iban == account && item->IsRub == isRub &&
            (!compareCurrency || item->Curr == currency))
            return true;
    return false;
}

// An empty result means the account was found; any other text is the refusal, ready for the caller
// to show. A list that could not be read is refused as well, with a text of its own.
CString CheckClientAccount(const IBAN& account, long currency, const CString& number,
                           const CString& caption) {
    std::vector<sAccountItem*> list;
    const long rc = LoadAccountsList(list, 0, false);
    CString text;
    if (rc != 1) {
        text = LoadModuleString(IDS_ACCOUNTS_UNREAD);
    } else {
        // The rouble edition looks among the IsRub = 1 accounts and passes 0 for the currency,
        // which is then not compared. The currency edition looks among the IsRub = 0 ones and
        // demands the order's currency only in IBAN mode.
        const bool found =
            g_edition.rouble ? FindClientAccount(account, 1, 0, list, false)
                             : FindClientAccount(account, 0, currency, list, GetGlobalData()->IbanMode != 0);
        if (!found) {
            char printed[64] = {};
            account.Get(printed, sizeof printed, 1);
            text.Format(LoadModuleString(g_edition.rouble ? IDS_NO_SUCH_ACCOUNT_ROUBLE : IDS_NO_SUCH_ACCOUNT),
                        "Acc", caption.GetString(), printed, number.GetString());
        }
    }
    // The items belong to this function once LoadAccountsList has put them in the list. They are
    // deleted after a failed load too, since the list may be partly filled; a return placed above
    // this loop would leak them.
    for (sAccountItem* item : list)
        delete item;
    return text;
}

// Mind the sense of the result: 0 stands for a national code and also for a null or empty one, 1
// for the rest. russian may be null; it becomes true only together with 1, for nine characters
// beginning with 04.
int IsNationalBankCode(const char* code, bool* russian) {
    if (russian) *russian = false;
    const std::string text = code ? code : "";
    if (text.empty()) return 0;
    bool national = false;
    const bool digits = text.find_first_not_of("0123456789") == std::string::npos;
    // Only three or nine digits are looked up. "DEUTDEFFXXX" has letters, so it goes past the
    // directory and gives 1.
    if (digits && (text.size() == 9 || text.size() == 3)) {
        sChoiceAnalytic bank;
        bank.AnalyticType = 3;
        // The last three digits are the directory key: "153001795" looks up 795. A three-digit
        // code needs just an open entry, while a nine-digit one must also equal RelationAnCode2 in
        // full, so a foreign code with the same ending does not pass.
        bank.AnalyticCode = std::atol(text.substr(text.size() - 3).c_str());
        bool found = false;
        if (bank.Select(0, MainConnection, &found) == 1 && found && bank.IsOpen)
            national = text.size() == 3 || std::atol(text.c_str()) == bank.RelationAnCode2;
    }
    if (national) return 0;
    if (russian && text.size() == 9 && text.compare(0, 2, "04") == 0) *russian = true;
    return 1;
}

// Returns the procedure's own code, where 1 means the pair is in the directory. Without a
// connection it returns 0, which the check treats like an unknown code.
long CheckBudgetCode(const char* code) {
    const std::string text = code ? code : "";
    std::string chapter, article;
    // A code of more than four characters has its first one skipped: "12345" gives chapter 23 and
    // article 45. A shorter one is read from the start: "1234" gives 12 and 34, and "7" gives 7
    // and 0.
    if (text.size() > 4) {
        chapter = text.substr(1, 2);
        article = text.substr(3, 2);
    } else {
        chapter = text.substr(0, std::min<size_t>(2, text.size()));
        article = text.size() > 2 ? text.substr(2, 2) : std::string();
    }
    LONG ch = std::atol(chapter.c_str()), ar = std::atol(article.c_str());
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    sql->SetProcCmd("CheckBudgetPayCodes");
    sql->SetParam("@Chapter", &ch);
    sql->SetParam("@Article", &ar);
    const long rc = sql->ExecProc();
    // The answer -10 goes back without a box of its own; the check still lists Plat1 as wrong.
    // Other failures are shown here first.
    if (rc != 1 && rc != -10) ShowError(rc);
    return rc;
}

CString BuildAmountText(const Money& amount, long currency) {
    // No amount gives no words, so a caller never gets the text of a zero sum.
    if (IsZeroAmount(amount)) return CString();
    char words[kSumInWordsSize] = {};
    SumInWords(amount, words, currency, nullptr, 0, MainConnection, 1, 1, "");
    return words;
}

// Returns 1 to let the state change go on, or 0 with the reason left in query.Err.ErrorText. The
// rule concerns only the currency edition, bank number 1 and the move to state 17; everything else
// passes at once.
int PrefState(sQuery& query, long newState) {
    if (g_edition.rouble) return 1;
    if (GetBankNoByCode(GetPassport()->MFO % 1000) != 1 || newState != 17) return 1;
    CString bank, latin;
    for (const sInputParam& p : query.InputParams) {
        if (std::strcmp(p.Name, "MFO2") == 0) bank = p.Value;
        if (std::strcmp(p.Name, "NaznTextLat") == 0) latin = p.Value;
    }
    bool russian = false;
    // National and empty codes pass, and so do nine-character codes beginning with 04. With MFO2 =
    // "DEUTDEFFXXX" and an empty NaznTextLat the change is refused.
    if (IsNationalBankCode(bank, &russian) != 0 && !(bank.GetLength() == 9 && bank.Left(2) == "04") &&
        latin.IsEmpty()) {
        query.Err.ErrorText =
            "При платеже на банк-нерезидент должен быть заполнен параметр \"Назначение платежа "
            "(на английском)\"(NaznPlatLat).\r\nОткройте документ на редактирование и "
            "заполните данное поле.";
        return 0;
    }
    return 1;
}

namespace {

// One pass of the check; exceptions go to the caller.
long Check(sQuery& query, CWnd* window, int* controlId) {
    // The first pass gathers values and empties the derived fields, then the rules run in order
    // and the first refusal ends the check. Parameters are rewritten along the way and a refusal
    // does not put them back, so a refused order may return with some fields blank or already
    // recalculated.
    const bool rouble = g_edition.rouble;
    LoadedType();
    const Passport* passport = GetPassport();
    // The rouble edition recognises the bank by its name in the passport, the currency edition by
    // the last three digits of MFO: 153001795 gives 795.
    const int bankNo = rouble ? GetBankNoByName(passport->BankName) : GetBankNoByCode(passport->MFO % 1000);
    const bool denominated = rouble && IsDenomination(MainConnection) == 1;
    const long national = GetGlobalData()->NatCurrency;
    const bool ibanMode = GetGlobalData()->IbanMode != 0;

    CString number, docLine, mfo1, mfo2, abw, charges, quick, korAcc, unnRec;
    Money amount(0.0);
    long currency = 0;
    Date date(0L), term(0L);
    bool unreadable = false, amountUnreadable = false;
    // These point into query.InputParams, so nothing may be added to or removed from that list
    // until the check ends. A pointer stays null when the order lacks the parameter or the edition
    // does not use it, hence the test before each write.
    sInputParam *pMfo1 = nullptr, *pBank1 = nullptr, *pMfo2 = nullptr, *pBank2 = nullptr, *pM04 = nullptr,
                *pMode = nullptr, *pIso = nullptr, *pIson = nullptr, *pAbw = nullptr, *pX = nullptr,
                *pY = nullptr, *pZ = nullptr, *pC1 = nullptr, *pC2 = nullptr, *pOplt = nullptr,
                *pComm = nullptr;
    // A date that cannot be read counts as none: the field's line refuses it.
    auto readDate = [](const CString& text, Date& value, bool& unreadable) {
        value = Date(0L);
        // Trim works on a copy, as the parameter itself must stay as entered. A blank date is
        // simply none and is not logged.
        if (CString(text).Trim().IsEmpty()) return;
        try {
            value = text.GetString();
        } catch (...) {
            value = Date(0L);
            unreadable = true;
            LogWarning("Ошибка при преобразовании параметра в тип Date");
        }
    };
    for (sInputParam& p : query.InputParams) {
        const char* n = p.Name;
        const auto is = [n](const char* name) { return std::strcmp(n, name) == 0; };
        if (is("N_plt")) {
            number = p.Value;
            docLine.Empty();
            if (!number.IsEmpty()) docLine.Format("\r\nПлатежное поручение № %s.", number.GetString());
        } else if (is("DatePlt")) {
            readDate(p.Value, date, unreadable);
        } else if (is("MFO1")) {
            // Both are needed: mfo1 keeps the code as entered for the lookup, while pMfo1 is where
            // the directory's form of it is written later.
            mfo1 = p.Value, pMfo1 = &p;
        } else if (is("Bank1")) {
            // The bank's name is never taken from the order. It is emptied here and filled from
            // the directory once the code is found.
            p.Value.Empty(), pBank1 = &p;
        } else if (is("MFO2")) {
            mfo2 = p.Value;
            if (rouble) pMfo2 = &p;
        } else if (is("Bank2")) {
            // The comma keeps both actions under the condition: in the currency edition the
            // beneficiary bank's name stays as entered.
            if (rouble) p.Value.Empty(), pBank2 = &p;
        } else if (is("KorAcc")) {
            korAcc = p.Value;
        } else if (is("UNNRec")) {
            unnRec = p.Value;
        } else if (is("004")) {
            // Reset for each occurrence, so that with a repeated parameter the last one decides. A
            // blank amount is zero without being unreadable.
            amountUnreadable = false;
            try {
                amount = CString(p.Value).Trim().IsEmpty() ? Money(0.0) : Money(p.Value.GetString());
            } catch (...) {
                amount = Money(0.0);
                amountUnreadable = true;
                LogWarning("Ошибка при преобразовании параметра в тип Money");
            }
        } else if (is("M04")) {
            p.Value.Empty(), pM04 = &p;
        } else if (is("AmountMode")) {
            pMode = &p;
        } else if (is("026")) {
            // Text that does not start with a number gives 0, which both editions refuse below as
            // less than 1.
            currency = std::atol(p.Value);
        } else if (is("ISO")) {
            p.Value.Empty(), pIso = &p;
        } else if (is("ISON")) {
            p.Value.Empty(), pIson = &p;
        } else if (is("ABW")) {
            abw = p.Value, pAbw = &p;
        } else if (is("E")) {
            charges = p.Value;
        } else if (is("X")) {
            pX = &p;
        } else if (is("Y")) {
            pY = &p;
        } else if (is("Z")) {
            pZ = &p;
        } else if (is("IsQuick")) {
            quick = p.Value;
        } else if (is("C1")) {
            pC1 = &p;
        } else if (is("C2")) {
            pC2 = &p;
        } else if (is("TermPlat")) {
            readDate(p.Value, term, unreadable);
        } else if (is("OPlt")) {
            if (!rouble) pOplt = &p;
        } else if (is("AccComm")) {
            pComm = &p;
        }
    }

    // R1, R2: the number.
    if (number.IsEmpty() || number == "0") {
        // Only the two refusals of the number fill controlId; after any other result the caller
        // finds it as it was.
        if (controlId) *controlId = 1008;
        CString text;
        text.Format("Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nДокумент № %s.",
                    Caption("N_plt").GetString(), "N_plt", number.GetString());
        Box(window, text, "Проверка параметров", MB_ICONWARNING);
        return kRefused;
    }
    // The position in the message counts from 1: in "12/3" Find gives 2 and the text says 3.
    if (bankNo == 7 && number.Find('/') >= 0) {
        if (controlId) *controlId = 1008;
        CString text;
        text.Format(LoadModuleString(IDS_BAD_SYMBOL), Caption("N_plt").GetString(), "N_plt", '/',
                    number.Find('/') + 1, number.GetString());
        Box(window, text, "Проверка параметров", MB_ICONWARNING);
        return kRefused;
    }

    // R3: the required fields.
    CString fields;
    // Faults are collected rather than returned one by one, so the user sees all the wrong fields
    // in a single box. That outcome has its own code, kRefusedFields.
    auto line = [&](const char* name, const CString& tail) { fields += " - " + Caption(name) + tail; };
    CString text;
    auto param = [&](const char* name) {
        CString v;
        query.GetParam(name, v);
        return v;
    };
    if (date.ToLong() == 0) line("DatePlt", " (параметр DatePlt)\n");
    if (quick != "0" && quick != "1") line("IsQuick", " (параметр IsQuick)\n");
    // The two dates are compared only when both are present, so a missing date is not reported
    // twice. A term equal to the order's date passes.
    if (term.ToLong() == 0)
        line("TermPlat", " (параметр TermPlat)\n");
    else if (date.ToLong() != 0 && term < date)
        line("TermPlat", " (параметр TermPlat) должен быть больше,чем значение " + Caption("DatePlt") +
                             " (параметр DatePlt)\n");
    if (mfo1.IsEmpty()) line("MFO1", " (параметр MFO1)\n");
    // A negative amount is no payment: refused as a missing one.
    const bool amountGiven = !IsZeroAmount(amount);
    // A zero amount is allowed when ABW holds a condition instead. A negative or unreadable one is
    // refused even then: "-5" gets the text about being above zero, an unreadable one the text
    // about a missing amount.
    if (amountUnreadable || amount.ToDouble() < 0 || (!amountGiven && abw.IsEmpty())) {
        if (amount.ToDouble() < 0)
            line("004", " (параметр 004) должна быть больше нуля\n");
        else
            fields += " - Не задана сумма (параметр 004) либо произвольное условие (параметр ABW)\n";
    }
    if (!rouble && (currency < 1 || currency == national)) {
        text.Format(" (параметр 026) (значение должно быть отлично от %ld)\n", national);
        line("026", text);
    }
    if (rouble && (currency < 1 || currency != national)) {
        text.Format(" (параметр 026) (значение должно быть %ld)\n", national);
        line("026", text);
    }
    // C1: the amount texts.
    if (amountGiven && amount.ToDouble() > 0) {
        // A given amount outranks a condition: its words replace whatever ABW held, and AmountMode
        // becomes "0". With a condition alone the mode is "1". This happens before the collected
        // fields are judged, so it is done even if another field is refused.
        const CString words = BuildAmountText(amount, currency);
        if (pAbw) pAbw->Value = words;
        CString m04;
        // An amount of 100 is written "100.00" in the currency edition and after the denomination,
        // and "100" in roubles before it, when there are no kopecks.
        m04.Format(!rouble || denominated ? "%.2lf" : "%.0lf", amount.ToDouble());
        if (pM04) pM04->Value = m04;
        if (pMode) pMode->Value = "0";
    } else if (!amountGiven && !abw.IsEmpty()) {
        if (pMode) pMode->Value = "1";
    }
    if (param("Name").IsEmpty()) line("Name", " (параметр Name)\n");
    const CString acc = param("Acc");
    IBAN payerAccount;
    bool accPassed = false;
    // An account made of zeros counts as not filled in. The rouble edition goes on to check the
    // format here; the currency edition leaves any other text to the search among the client's
    // accounts.
    if (acc.IsEmpty() || acc == "0000000000000" || (rouble && acc == CString('0', 33))) {
        line("Acc", " (параметр Acc)\n");
    } else if (rouble && (!IBAN(acc.GetString()).IsValid(1) || IBAN(acc.GetString()).IsNative())) {
        line("Acc", " (параметр Acc) неверный формат счета\n");
    } else {
        payerAccount = IBAN(acc.GetString());
        accPassed = true;
    }
    if (param("UNN").IsEmpty()) line("UNN", " (параметр UNN)\n");
    if (mfo2.IsEmpty()) line("MFO2", " (параметр MFO2)\n");
    if (param("KorName").IsEmpty()) line("KorName", " (параметр KorName)\n");
    if (param("KorAcc").IsEmpty()) line("KorAcc", " (параметр KorAcc)\n");
    const CString plat1 = param("Plat1");
    // The budget code is optional, so the database is asked only when one is given.
    if (!plat1.IsEmpty() && CheckBudgetCode(plat1) != 1)
        line("Plat1", " (параметр Plat1) значение отсутствует в справочнике\n");
    if (param("NaznText").IsEmpty()) line("NaznText", " (параметр NaznText)\n");
    if (!fields.IsEmpty()) {
        Box(window, "Не заполнены или неверно заполнены следующие поля: \r\n\r\n" + fields + docLine,
            "Внимание!", MB_ICONWARNING);
        return kRefusedFields;
    }

    // R4: the client's account.
    if (accPassed) {
        const CString refusal = CheckClientAccount(payerAccount, currency, number, Caption("Acc"));
        if (!refusal.IsEmpty()) {
            Box(window, refusal, "Сообщение", MB_ICONWARNING);
            return kRefused;
        }
    }
    // R5: whole roubles before the denomination.
    if (rouble && !denominated && amountGiven && amount.ToDouble() != std::ceil(amount.ToDouble())) {
        text.Format(
            "Значение параметра \"004\" не должно содержать отличную от нуля дробную часть.\r\nПлатежное "
            "поручение № %s",
            number.GetString());
        Box(window, text, "Ошибка", MB_ICONERROR);
        return kRefused;
    }
    // Shows the box and returns kRefused, so that a rule can report and leave in one return
    // statement.
    auto unknownBank = [&](const char* name) {
        text.Format("Для параметра \"%s\" (%s) задан код, которого нет в аналитике %d.\r\nДокумент № %s.",
                    Caption(name).GetString(), name, 3, number.GetString());
        Box(window, text, "Ошибка", MB_ICONERROR);
        return kRefused;
    };
    // The form in which a bank's code goes back into the order: the BIC in IBAN mode, empty if the
    // directory has none, and RelationAnCode2 as a number otherwise.
    auto bankCodeText = [&](const sBankAnalytic& bank) {
        CString code;
        if (ibanMode) {
            const char* bic = CBankDict::GetBICbyCode(bank.AnalyticCode);
            code = bic ? bic : "";
        } else {
            code.Format("%d", static_cast<int>(bank.RelationAnCode2));
        }
        return code;
    };
    // R6, C2: the sending bank.
    if (!mfo1.IsEmpty()) {
        const sBankAnalytic* bank = CBankDict::GetAnalytic(mfo1.GetString());
        // The second try takes the last three digits, so "153001795" is also found as 795. The
        // beneficiary's bank below gets no such second try.
        if (!bank) bank = CBankDict::GetAnalytic(std::atol(mfo1) % 1000);
        if (!bank || !bank->IsOpen) return unknownBank("MFO1");
        if (pMfo1) pMfo1->Value = bankCodeText(*bank);
        if (pBank1) pBank1->Value = bank->AnalyticName;
    }
    if (rouble) {
        // R7, C3: the beneficiary's bank.
        if (!mfo2.IsEmpty()) {
            const sBankAnalytic* bank = CBankDict::GetAnalytic(mfo2.GetString());
            if (!bank || !bank->IsOpen) return unknownBank("MFO2");
            if (pMfo2) pMfo2->Value = bankCodeText(*bank);
            if (pBank2) pBank2->Value = bank->AnalyticName;
        }
        // R8: the beneficiary's account.
        IBAN payee(korAcc.GetString());
        // mfo2 is still the code as entered, although the parameter may have been rewritten just
        // above.
        payee.SetNativeBank(CBankDict::GetCodebyBIC(mfo2));
        // In IBAN mode an account in the native form is refused even if valid. That mode then also
        // requires the account to agree with the chosen bank.
        if (!payee.IsValid(1) || (ibanMode && payee.IsNative())) {
            text.Format("Номер счета бенефициара задан неверно (параметр KorAcc).\r\nДокумент № %s",
                        number.GetString());
            Box(window, text, "Ошибка", MB_ICONERROR);
            return kRefused;
        }
        if (ibanMode && !payee.IsValid(1, mfo2)) {
            text.Format("Номер счета бенефициара не соответствует выбранному банку.\r\nДокумент № %s",
                        number.GetString());
            Box(window, text, "Ошибка", MB_ICONERROR);
            return kRefused;
        }
        // R9: the beneficiary's UNP.
        if (!unnRec.IsEmpty() && unnRec != "0" && CheckUNN(unnRec, MainConnection) == 0) {
            text.Format("Неверное значение либо контрольный разряд '%s' в %s (%s).\r\nДокумент № %s",
                        unnRec.GetString(), Caption("UNNRec").GetString(), "UNNRec", number.GetString());
            Box(window, text, "Ошибка", MB_ICONERROR);
            return kRefused;
        }
    }
    // C4: the currency's codes.
    if (pIso && pIson)
        if (const sChoiceAnalytic* c = CCurrencyDictionary::GetCurrencyAnalytic(currency)) {
            const char* iso = CCurrencyDictionary::GetISO(currency);
            pIso->Value = iso ? iso : "";
            pIson->Value = c->AnalyticName;
        }
    // C5: no order of payment in a foreign currency.
    if (pOplt && currency != national) pOplt->Value.Empty();
    // C6: the charges marks.
    if (pX && pY && pZ && !charges.IsEmpty()) {
        if (charges == "OUR" || charges == "BEN" || charges == "SHA") {
            // Exactly one of the three marks is set and the other two are cleared: "SHA" leaves X
            // and Y empty and puts the mark in Z.
            pX->Value = charges == "OUR" ? "X" : "";
            pY->Value = charges == "BEN" ? "X" : "";
            pZ->Value = charges == "SHA" ? "X" : "";
        } else {
            text.Format(
                "Значение параметра \"Расходы по переводу\" (E) должно быть:\r\n - OUR - Полностью за счет "
                "плательщика\r\n - BEN - Полностью за счет бенефициара\r\n - SHA - Расходы банка "
                "отправителя за счет плательщика, расходы других банков за счет бенефициара\r\nВам "
                "необходимо изменить формирование значения данного параметра.%s",
                docLine.GetString());
            Box(window, text, "Ошибка", MB_ICONERROR);
        }
    }
    // R10: the commission account.
    if (ibanMode && pComm && !pComm->Value.IsEmpty()) {
        const IBAN comm(pComm->Value.GetString());
        if (comm.IsNative() || !comm.IsValid(1)) {
            text.Format("Номер счета списания комиссии задан неверно (параметр AccComm).\r\nДокумент № %s",
                        number.GetString());
            Box(window, text, "Ошибка", MB_ICONERROR);
            return kRefused;
        }
    }
    // C7: the urgency marks.
    if (pC1 && pC2) {
        // The required fields have already limited quick to "0" or "1", so exactly one of the two
        // marks ends up set.
        if (quick == "1") pC1->Value.Empty(), pC2->Value = "X";
        if (quick == "0") pC1->Value = "X", pC2->Value.Empty();
    }
    return kAccepted;
}

} // namespace

long CheckStandingOrder(sQuery& query, CWnd* window, int* controlId) {
    // Declared outside the try block so that it lives through the handlers and their boxes as well
    // as through the check.
    CModuleResourceManage resources(Instance());
    try {
        // An exception from the check is logged, shown and turned into kRefused, so the caller
        // handles it as an ordinary refusal. Parameters rewritten before the throw keep their new
        // values.
        return Check(query, window, controlId);
    } catch (const std::exception& e) {
        CStdLog::WriteToLog(0, nullptr, "CStdFormDlg::CheckQueryInternal", e.what());
        Box(window, e.what(), "Ошибка", MB_ICONERROR);
    } catch (...) {
        CStdLog::WriteToLog(0, nullptr, "CStdFormDlg::CheckQueryInternal",
                            "Неизвестное исключение в CStdFormDlg::CheckQueryInternal");
        Box(nullptr, "Неизвестное исключение в CStdFormDlg::CheckQueryInternal", "Ошибка", MB_ICONERROR);
    }
    return kRefused;
}

} // namespace standing
