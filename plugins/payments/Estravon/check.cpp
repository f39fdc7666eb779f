// The payment request's check without its form: a pass over the parameters
// that completes some of them, then the register, the bank rules, the
// currency, the form of payment, the banks and accounts, the purpose, the
// payment sequence and the budget code. One message, then -11.
#include "check.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/stdlog.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ini.h"
#include "platform/win/mfc/wnd.h"
#include "plugins/payments/common/paycommon.h"
#include "plugins/payments/common/payrequest.h"
#include "querytype.h"
#include "squery.h"

using CLIENT_SQUERY::sQuery;

namespace estravon {

// The record is a function-local static, so it is built on the first call and every caller gets
// the same object. The helper receives it each time and gives back the record with its
// definitions.
sQueryType& RequestType() {
    static sQueryType type;
    return payreq::LoadedRequestType(type, kRequestType);
}

int FormVersion() {
    return payreq::FormVersionOf("Estravon");
}

namespace {

using payreq::IsNamed;
using payreq::Trimmed;

// One object serves one check. Prepare and Scan run first; Scan leaves its findings in the
// members, and the later steps read those instead of walking the record again. Each step returns
// false once it has shown its own message, so Run adds none.
class Check {
public:
    Check(sQuery& q, CWnd* parent) : m_q(q), m_parent(parent) {}

    // The order matters. Scan needs the values Prepare filled in, Accounts needs the bank codes
    // that Banks stores, and the steps after Scan rely on the number, date and accounts it
    // collected. m_bank is set before Scan because the later steps branch on it.
    long Run() {
        Prepare();
        RequestType();
        m_bank = GetPassportBankNo();
        if (!Scan()) return kRefused;
        if (!Register()) return kRefused;
        if (!BankRules()) return kRefused;
        if (!Currency()) return kRefused;
        if (!FormOfPayment()) return kRefused;
        if (!Banks()) return kRefused;
        if (!Accounts()) return kRefused;
        if (!Purpose()) return kRefused;
        if (!PayerUnpForBank8()) return kRefused;
        if (!Sequence()) return kRefused;
        if (!Budget()) return kRefused;
        // Only bank 7 has its memo text normalised, and only after every step has passed, so a
        // refused request keeps the memo as it was given.
        if (m_bank == 7)
            for (sInputParam& p : m_q.InputParams)
                if (IsNamed(p, "AddMemo")) {
                    CString normal;
                    payreq::NormalizeInstructionText(p.Value.GetString(), normal);
                    p.Value = normal;
                }
        return 1;
    }

private:
    // Shows one refusal; a text ending in "%s" gets the number suffix there
    // (by replacement: the texts carry values the user typed).
    bool Refuse(const CString& text, int focus = 0) {
        // The suffix is empty until Scan has met N_plt. A refusal caused by a parameter that
        // stands earlier in the record therefore shows no request number, only the text with its
        // "%s" cut off.
        CString shown = text;
        const int n = shown.GetLength();
        if (n >= 2 && shown.Right(2) == "%s") shown = shown.Left(n - 2) + m_suffix;
        HWND owner = m_parent ? m_parent->GetSafeHwnd() : nullptr;
        ::MessageBox(owner, shown, "Ошибка", MB_OK | MB_ICONERROR);
        // The focus moves only when there is a parent that has such a control. A check started
        // without a window still shows its message.
        if (focus && m_parent)
            if (CWnd* c = m_parent->GetDlgItem(focus)) c->SetFocus();
        return false;
    }

    // Writes into the record itself and must run before Scan, which copies values. An empty ISO
    // becomes the national currency code, while Version is overwritten whatever it held. Neither
    // parameter is added when the record lacks it.
    void Prepare() {
        const int version = FormVersion();
        for (sInputParam& p : m_q.InputParams) {
            if (IsNamed(p, "ISO") && p.Value.IsEmpty()) p.Value.Format("%d", static_cast<int>(GetGlobalData()->NatCurrency));
            if (IsNamed(p, "Version")) p.Value.Format("%d", version);
        }
    }

    // One pass in the order of the record, stopping at the first refusal. Values that later steps
    // look up by name are copied to m_seen; the others go to members of their own or are judged on
    // the spot. A parameter that is absent is not noticed here; that is left to the later steps.
    bool Scan() {
        for (sInputParam& p : m_q.InputParams) {
            if (IsNamed(p, "IDReestr")) {
                // Text that is empty or does not start with a number gives 0, which Register takes
                // as "no register".
                m_reestrId = std::strtol(p.Value.GetString(), nullptr, 10);
            } else if (IsNamed(p, "NReestr") || IsNamed(p, "Bank2") || IsNamed(p, "MFO1") || IsNamed(p, "MFO2") || IsNamed(p, "ISO") ||
                       IsNamed(p, "Plat1") || IsNamed(p, "CodeR") || IsNamed(p, "BankKorNR") || IsNamed(p, "DateReestr") ||
                       IsNamed(p, "AddStr") || IsNamed(p, "FORM_R") || IsNamed(p, "X") || IsNamed(p, "Y") || IsNamed(p, "Z")) {
                m_seen.push_back(p);
            } else if (IsNamed(p, "DatePlt")) {
                // A date that cannot be read is refused here, never thrown to the caller.
                const CString text = Trimmed(p.Value);
                try {
                    m_date = text.GetString();
                } catch (const DateError&) {
                    m_date = 0L;
                    m_badDate = true;
                }
                if (m_badDate) return Refuse("Параметр 'DatePlt' (Дата документа) Неверный формат или значение данных.%s", 1311);
            } else if (IsNamed(p, "Acc")) {
                // Only parsed here. Whether the account is filled in, valid and of the right bank
                // is decided in Accounts, once both bank codes are known.
                m_credit = IBAN(Trimmed(p.Value).GetString());
            } else if (std::strstr(p.Name, "NaznText")) {
                m_purpose += p.Value;
            } else if (IsNamed(p, "004")) {
                if (!Amount(p)) return false;
            } else if (IsNamed(p, "KorName")) {
                ValidateSymbols(p.Value, nullptr);
                if (Trimmed(p.Value).IsEmpty())
                    return Refuse("Наименование корреспондента должно быть и недолжно состоять из одних пробелов!%s");
            } else if (IsNamed(p, "KorAcc")) {
                m_debit = IBAN(Trimmed(p.Value).GetString());
            } else if (IsNamed(p, "KorUNN")) {
                m_payerUnp = p.Value;
                // An empty UNP passes here. PayerUnpForBank8 may still demand one, depending on
                // the bank and the debit account.
                if (!p.Value.IsEmpty() && !CheckUNN(p.Value.GetString(), MainConnection))
                    return Refuse("Неверный УНП плательщика!%s");
            } else if (IsNamed(p, "AccBankNR")) {
                m_seen.push_back(p);
                if (p.Value.Find('.') >= 0)
                    return Refuse("Параметр 'AccBankNR' (Номер счета банка-получателя в банке корреспонденте) "
                                  "содержит нецифровой символ!%s");
            } else if (IsNamed(p, "AddMemo")) {
                // A request without the memo parameter is fine; one that carries it with nothing
                // but blanks is refused.
                if (payreq::IsBlank(p.Value.GetString()))
                    return Refuse("Найден идентификатор блока дополнений без значения!%s");
            } else if (IsNamed(p, "N_plt")) {
                if (!payreq::HasNonZeroChar(p.Value.GetString())) {
                    m_suffix.Empty();
                    return Refuse("Номер платежной инструкции не может состоять целиком из символов 0!");
                }
                m_number = p.Value;
                // From here on, refusals whose text ends in the marker also name this request.
                if (!m_number.IsEmpty()) m_suffix.Format("\r\n\r\nПлатежное требование № %s", m_number.GetString());
            } else if (IsNamed(p, "OchPlat")) {
                // One-digit codes are widened in the record before the copy is taken, so "4"
                // reaches Sequence as "42" and "3" as "32". With the copy taken first, Sequence
                // would refuse them for their length.
                if (p.Value == "4") p.Value = "42";
                if (p.Value == "3") p.Value = "32";
                m_seen.push_back(p);
            } else if (IsNamed(p, "CBU") || IsNamed(p, "CBU2")) {
                // These two are blanked in the record whatever they held, and nothing is kept of
                // them for the later steps.
                p.Value.Empty();
            }
        }
        return true;
    }

    // Refuses an amount that is zero, negative or, where fractions are not in use, not whole. The
    // parameter itself is left unchanged.
    bool Amount(sInputParam& p) {
        double amount = 0;
        try {
            amount = Money(Trimmed(p.Value).GetString()).ToDouble();
        } catch (...) {
            // The failure is only logged. The amount stays 0, so text that cannot be read as money
            // is refused by the zero test just below.
            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "Estravon.CheckQuery",
                                "Ошибка при преобразовании параметра в тип Money");
        }
        if (CompareAmounts(amount, 0.0) == 0)
            return Refuse("Значение параметра \"Сумма\" (004) не может быть нулевым.%s", 1309);
        // A claim of a negative amount is no claim at all.
        if (amount < 0) return Refuse("Значение параметра \"Сумма\" (004) не может быть отрицательным.%s", 1309);
        // The ceiling exceeds the amount only when there is a fraction: 12.50 gives 13 and is
        // refused unless IsDenomination holds, while 12.00 gives 12 and passes.
        if (std::ceil(amount) > amount && !IsDenomination(MainConnection))
            return Refuse("Значение параметра \"Сумма\" (004) не должно содержать отличную от нуля дробную часть.%s",
                          1309);
        return true;
    }

    // The last remembered parameter of the name, or null.
    const sInputParam* Seen(const char* name) const {
        // With duplicates the last one wins. The pointer leads into m_seen, which does not grow
        // after Scan, so the later steps may hold on to it.
        const sInputParam* found = nullptr;
        for (const sInputParam& p : m_seen)
            if (IsNamed(p, name)) found = &p;
        return found;
    }
    // An absent parameter and an empty one both give an empty string. Steps that must tell them
    // apart call Seen instead.
    CString SeenValue(const char* name) {
        const sInputParam* p = Seen(name);
        return p ? p->Value : CString();
    }
    // Changes each parameter of the name in the record and adds none when it is absent. The copies
    // in m_seen keep the old value, so a later SeenValue does not show what was set here.
    void SetAll(const char* name, const char* value) {
        for (sInputParam& p : m_q.InputParams)
            if (IsNamed(p, name)) p.Value = value;
    }

    // Brings the register's fields in the request into line with the register itself. What the
    // request says about the register's date and number is replaced, not compared.
    bool Register() {
        // For these two banks the fields are blanked and the register is not looked up, even if an
        // identifier was given.
        if (m_bank == 17 || m_bank == 15) {
            SetAll("IDReestr", "");
            SetAll("NReestr", "");
            SetAll("DateReestr", "");
            return true;
        }
        // No register: the date is emptied, but the number becomes "0", not blank.
        if (m_reestrId == 0) {
            SetAll("DateReestr", "");
            SetAll("NReestr", "0");
            return true;
        }
        sQuery reg;
        payreq::LoadReestr(m_reestrId, kReestrType, reg);
        CString text;
        // Three cases in turn: nothing was loaded, the identifier belongs to a query of another
        // type, or the register is not in status 16, which the message calls "Подготовлен".
        if (reg.QueryType == 0) {
            text.Format("Параметр \"Идентификатор запроса реестра\" (IDReestr) содержит неверное значение.\r\nДанный "
                        "реестр не существует.\r\nПлатежное требование № %s.",
                        m_number.GetString());
        } else if (reg.QueryType != kReestrType) {
            text.Format("Параметр \"Идентификатор запроса реестра\" (IDReestr) содержит неверное значение.\r\n"
                        "Платежное требование ссылается не на реестр.\r\nПлатежное требование № %s.",
                        m_number.GetString());
        } else if (reg.Err.Status != 16) {
            text.Format("Параметр \"Идентификатор запроса реестра\" (IDReestr) содержит неверное значение.\r\nРеестр "
                        "платежных требований с ID = %d должен находиться в состоянии \"Подготовлен\"\r\nПлатежное "
                        "требование № ",
                        static_cast<int>(m_reestrId));
            text += m_number;
        }
        // The box is shown directly and not through Refuse, because these texts already carry the
        // request number and would not need the suffix.
        if (!text.IsEmpty()) {
            ::MessageBox(m_parent ? m_parent->GetSafeHwnd() : nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
            return false;
        }
        // The register's own date and number are taken. The parameters are added if absent, so the
        // record may grow here; a pointer or iterator into it must not be kept across these calls.
        payreq::SetOrAddParam(m_q, "DateReestr", payreq::ParamValue(reg, "DatePlt", true));
        payreq::SetOrAddParam(m_q, "NReestr", payreq::ParamValue(reg, "N_plt", true));
        return true;
    }

    bool BankRules() {
        if (m_bank == 13) {
            const int dot = m_number.Find('.');
            if (dot >= 0) {
                CString text;
                // The position is counted from 1 for the reader: in "12.5" Find returns 2 and the
                // message says 3.
                text.Format("Параметр \"%s\" (%s) содержит недопустимый символ '%c' (позиция %d) .\r\nНомер "
                            "документа N %s.",
                            "Номер платежной инструкции", "N_plt", '.', dot + 1, m_number.GetString());
                m_suffix.Empty();
                return Refuse(text, 1308);
            }
        }
        if (m_bank == 8) {
            Date today;
            // A difference of 10 days still passes; 11 days is refused.
            if (today - m_date > 10)
                return Refuse("Значение параметра \"Дата документа\" (DatePlt) не может быть позднее 10 дней.%s", 1311);
        }
        return true;
    }

    bool Currency() {
        // Prepare has filled an empty ISO, so an empty value here means the request has no such
        // parameter, and that is accepted.
        const CString iso = SeenValue("ISO");
        CString national;
        national.Format("%d", static_cast<int>(GetGlobalData()->NatCurrency));
        if (iso.IsEmpty() || iso == national) return true;
        CString text;
        text.Format("Значение параметра '%s' (%s) должно быть %d.", "ISO",
                    payreq::GetParamCaption("ISO", RequestType()).GetString(),
                    static_cast<int>(GetGlobalData()->NatCurrency));
        return Refuse(text + "%s");
    }

    // Two ways to state the form of payment. AddStr, a code of dictionary 568, takes precedence
    // and sets the marks X, Y, Z and FORM_R; without it FORM_R must be filled and may set AddStr
    // in turn.
    bool FormOfPayment() {
        const char* range = m_bank == 7 ? "(1)" : "(1 и 3)";
        const CString addStr = SeenValue("AddStr");
        const sInputParam* formR = Seen("FORM_R");
        if (!addStr.IsEmpty()) {
            // The dictionary is consulted only when the request has all three mark parameters.
            // Otherwise AddStr is accepted as it stands.
            if (!Seen("X") || !Seen("Y") || !Seen("Z")) return true;
            sChoiceAnalytic a;
            a.AnalyticType = 568;
            a.AnalyticCode = std::atol(addStr.GetString());
            // The entry must be found and also be open; a closed one is refused with the same
            // message.
            if (a.Select(0, MainConnection) != 1 || !a.IsOpen) {
                CString text;
                text.Format("Для значения параметра \"Форма расчетов\" (AddStr) - не найдена соответствующая запись "
                            "справочника 568.\r\nПроверьте ввод значения в данное поле либо наличие открытой записи "
                            "в данном справочнике с данным кодом.\r\nЗначением для данного поля должен быть один из "
                            "кодов справочника 568 %s.",
                            range);
                return Refuse(text + "%s");
            }
            SetAll("X", "");
            SetAll("Y", "");
            SetAll("Z", "");
            // The three marks were cleared first, so at most one remains. Code 2 puts "X" into Y
            // and leaves X and Z empty; a code outside 1 to 3 leaves all three empty.
            if (a.AnalyticCode >= 1 && a.AnalyticCode <= 3) SetAll(a.AnalyticCode == 1 ? "X" : a.AnalyticCode == 2 ? "Y" : "Z", "X");
            char part[sChoiceAnalytic::kContentsPartSize] = {};
            a.GetContentsPart(1, part);
            // The first part of the entry's contents replaces FORM_R. An empty part leaves the old
            // value, and the parameter is not created when the request lacks it.
            if (*part && formR) SetAll("FORM_R", part);
            return true;
        }
        const CString form = formR ? formR->Value : CString();
        if (form.IsEmpty()) {
            CString text;
            text.Format("Не заполнено значение параметра \"Форма расчетов\" (AddStr).\r\nЗначением для данного поля "
                        "должен быть один из кодов справочника 568 %s.",
                        range);
            return Refuse(text + "%s");
        }
        // The reverse mapping: OTHR stands for code 1 and AUTH for code 3. Any other filled form
        // is accepted and leaves AddStr empty.
        if (form == "OTHR") SetAll("AddStr", "1");
        if (form == "AUTH") SetAll("AddStr", "3");
        return true;
    }

    // Both codes are stored trimmed before either is looked up, because Accounts matches the
    // accounts against them.
    bool Banks() {
        m_payeeBic = Trimmed(SeenValue("MFO1"));
        m_payerBic = Trimmed(SeenValue("MFO2"));
        if (!CBankDict::GetAnalytic(m_payeeBic.GetString()))
            return Refuse("Указанный Вами банк получателя (MFO1) не найден в справочнике банков.%s");
        const sBankAnalytic* payer = CBankDict::GetAnalytic(m_payerBic.GetString());
        if (!payer) return Refuse("Указанный Вами банк отправителя (MFO2) не найден в справочнике банков.%s");
        // For bank 8 the name from the dictionary replaces the one in the request, so the two
        // cannot disagree.
        if (m_bank == 8 && Seen("Bank2")) SetAll("Bank2", payer->AnalyticName);
        return true;
    }

    // Each account is tested from the general to the particular: filled in, valid by itself, then
    // valid for its bank. That way the message names the first real reason. Credit comes before
    // debit.
    bool Accounts() {
        if (m_credit.IsEmpty()) return Refuse("Не заполнен счет по кредиту (получателя)!%s");
        if (!m_credit.IsValid(1))
            return Refuse("Счет по кредиту (получателя) задан неверно либо неверный контрольный разряд!%s");
        if (!m_credit.IsValid(1, m_payeeBic.GetString()))
            return Refuse("Счет по кредиту (получателя) не соответствует выбранному банку!%s");
        if (m_debit.IsEmpty()) return Refuse("Не заполнен счет по дебету (отправителя)!%s");
        if (!m_debit.IsValid(1))
            return Refuse("Счет по дебету (отправителя) задан неверно либо неверный контрольный разряд!%s");
        if (!m_debit.IsValid(1, m_payerBic.GetString()))
            return Refuse("Счет по дебету (отправителя) не соответствует выбранному банку!%s");
        return true;
    }

    // The check works on a copy, so what ValidateSymbols does to the text does not reach the
    // record or m_purpose.
    bool Purpose() {
        CString purpose = m_purpose;
        ValidateSymbols(purpose, nullptr);
        if (Trimmed(purpose).IsEmpty())
            return Refuse("Назначение платежа должно быть и недолжно состоять из одних пробелов!%s");
        return true;
    }

    // Bank 8 lets the payer's UNP be missing only for debit accounts whose balance number is in
    // the list: 3014 passes without one, 3012 does not. Accounts has already made sure that the
    // debit account is valid.
    bool PayerUnpForBank8() {
        if (m_bank != 8 || !m_payerUnp.IsEmpty()) return true;
        static const long kFree[] = {3014, 3104, 3114, 3124, 3134, 3154, 3164, 3174, 3404, 3414, 3424};
        const long balance = m_debit.GetBalance();
        for (long b : kFree)
            if (b == balance) return true;
        return Refuse("При данном балансовом счете по дебету необходимо обязательно ввести УНП плательщика.%s");
    }

    bool Sequence() {
        Date today(0L), border(1, 1, 2010);
        payreq::GetSystemDate(today);
        // One of the two dates on or after the border is enough for dictionary 900 and the range
        // up to 50. Dictionary 567 with 42 needs both the system date and the document date to be
        // earlier.
        const bool recent = today >= border || m_date >= border;
        const long dict = recent ? 900 : 567;
        const char* last = recent ? "50" : "42";
        const CString value = SeenValue("OchPlat");
        CString text;
        if (value.IsEmpty())
            text.Format("Не заполнен параметр \"Очередность платежа\" (OchPlat).\r\nЗначение должно быть в диапазоне "
                        "%s-%s.",
                        "01", last);
        else if (value.GetLength() != 2)
            text.Format("Длина значения параметра \"Очередность платежа\" (OchPlat) не соответствует ограничению в 2 "
                        "символа.\r\nЗначение должно быть в диапазоне %s-%s.",
                        "01", last);
        if (!text.IsEmpty()) return Refuse(text + "%s");
        std::vector<sChoiceAnalytic> codes;
        LoadChoiceAnalytics(codes, dict, MainConnection, 1);
        // The comparison is by number, so "05" matches entry 5.
        const long code = std::atol(value.GetString());
        bool found = false;
        for (const sChoiceAnalytic& a : codes)
            found = found || a.AnalyticCode == code;
        if (!found) {
            text.Format("Параметр \"Очередность платежа\" (OchPlat) заполнен не верно.\r\nУказанное значение не "
                        "найдено в справочнике с кодом %d.",
                        static_cast<int>(dict));
            return Refuse(text + "%s");
        }
        // Still needed after the look-up: "5x" is two characters long and reads as 5, so it would
        // pass if the dictionary holds 5. The length test above guarantees that both positions
        // exist.
        if (!std::isdigit(static_cast<unsigned char>(value[0])) || !std::isdigit(static_cast<unsigned char>(value[1]))) {
            text.Format("Параметр \"Очередность платежа\" (OchPlat) не содержит 2 цифровых символа.\r\nЗначение "
                        "должно быть в диапазоне %s-%s.",
                        "01", last);
            return Refuse(text + "%s");
        }
        return true;
    }

    bool Budget() {
        // A filled correspondent bank or correspondent account takes the request out of this
        // check.
        if (!SeenValue("BankKorNR").IsEmpty() || !SeenValue("AccBankNR").IsEmpty()) return true;
        const long balance = m_credit.GetBalance();
        // Only credit accounts with balance number 3600 or 3602 need a budget code.
        if (balance != 3600 && balance != 3602) return true;
        // A missing, empty or non-numeric code also gives 0 and is refused as not stated.
        const long code = std::atol(SeenValue("Plat1").GetString());
        if (code == 0) return Refuse("В налоговом платеже не указан код платежа в бюджет!%s");
        const long rc = payreq::CheckBudgetPayCode(code);
        if (rc == -10) {
            CString text;
            text.Format("Неверный КОД ПЛАТЕЖА %s!\n\nДля справки выберите пункт меню \"Задачи\\Справочники\\Коды "
                        "платежей в бюджет\"",
                        "В БЮДЖЕТ");
            return Refuse(text + "%s");
        }
        // Any other failure of the database was shown by the look-up; the
        // code is not known to be valid, so the request is not accepted.
        return rc == 1;
    }

    sQuery& m_q;
    CWnd* m_parent;
    int m_bank = 0;
    // 0 stands for "no register".
    long m_reestrId = 0;
    Date m_date{0L};
    bool m_badDate = false;
    IBAN m_credit, m_debit;
    CString m_purpose, m_payerUnp, m_number, m_suffix, m_payeeBic, m_payerBic;
    std::vector<sInputParam> m_seen; // copies: the record may grow
};

} // namespace

// The checker is built anew for each call, so nothing found in one request carries over to the
// next.
long CheckRequest(sQuery& q, CWnd* parent) {
    Check check(q, parent);
    return check.Run();
}

} // namespace estravon
