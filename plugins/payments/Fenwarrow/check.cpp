// The currency payment request's check: a pass that completes the fixed
// parameters, a scan of the parameters, then the number, date, form of
// payment, payer, amounts and currencies, recipient and bank, purpose and
// budget code; one message, then -11. The amount text is completed last.
#include "check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/plovent/xcontrols_text.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "checkmsg.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ini.h"
#include "platform/win/mfc/wnd.h"
#include "plugins/payments/common/paycommon.h"
#include "plugins/payments/common/payrequest.h"
#include "querytype.h"
#include "squery.h"
#include "textfuncs.h"
#include "waitcursor.h"

using CLIENT_SQUERY::sQuery;

namespace fenwarrow {

// Completes a payment request record in place and decides whether it may be accepted. CheckRequest
// builds a Check object, which gathers the parameter values into its fields in one scan and then
// tests those fields in a fixed order, so the first failing test ends the run. Refusals with their
// own text go through Refuse, which shows the box, names the control and yields the false that
// travels up to Run. The amount text comes from MakeAmountTexts, which the form uses too, so both
// word an amount alike. CheckInstruction is a separate step that the frame runs only after
// CheckRequest has accepted.
sQueryType& RequestType() {
    static sQueryType type;
    return payreq::LoadedRequestType(type, kRequestType);
}

int FormVersion() {
    return payreq::FormVersionOf("Fenwarrow");
}

namespace {

using payreq::IsNamed;
using payreq::Trimmed;

// Goes through CompareAmounts, as the form does when it leaves a zero amount empty, so both sides
// agree on which amounts count as zero.
bool IsZero(double amount) {
    return CompareAmounts(amount, 0.0) == 0;
}

// A currency's name and unit from its analytic record (type 4); none for a
// code that is not positive or not found.
void CurrencyOf(long code, CString& name, CString& unit) {
    // Both outputs are cleared first, so every early return below leaves empty texts and not those
    // of an earlier call.
    name.Empty();
    unit.Empty();
    if (code <= 0) return;
    sChoiceAnalytic a;
    a.AnalyticType = 4;
    a.AnalyticCode = code;
    bool found = false;
    if (a.Select(0, MainConnection, &found) != 1 || !found) return;
    // One byte longer than the source field, so a name that fills the field still gets its
    // terminator before it is upper-cased in place.
    char text[sizeof a.AnalyticName + 1] = {};
    std::snprintf(text, sizeof text, "%s", a.AnalyticName);
    MakeUpperCyr(text);
    name = CString(text).Left(49);
    unit = a.Measure;
}

// The words come back through a fixed buffer that starts zeroed; the return turns it into a
// CString before the buffer goes out of scope.
CString InWords(double amount, long currency) {
    char buffer[kSumInWordsSize] = {};
    SumInWords(Money(amount), buffer, currency, "", 0, MainConnection, 1, 1, "");
    return buffer;
}

} // namespace

// Builds the text in mixed case and upper-cases it once at the end. Kind 0 gives the amount in
// words alone; kind 1 is a conversion, and any other nonzero kind is worded as a purchase. Kind 1
// with amount 0 and converted 100 gives the paying currency's name, "С КОНВЕРСИЕЙ В", then
// "100.00", the unit and the words in brackets, and a closing point.
sAmountTexts MakeAmountTexts(double amount, double converted, long kind, long currency, long convCurrency) {
    sAmountTexts out;
    CString unit, text, number;
    CurrencyOf(currency, out.currencyName, unit);
    if (kind == 0) {
        text = InWords(amount, currency);
    } else {
        if (!IsZero(amount)) {
            // A purchase paid in currency 974 is written without decimals, so 1500 reads "1500";
            // all other cases keep two, "1500.00".
            number.Format(kind == 2 && currency == 974 ? "%.0lf" : "%.2lf", amount);
            text = number + " " + unit + " (" + InWords(amount, currency) + ") ";
        } else {
            // With no amount known the currency's name stands in for it, which is the usual case
            // for a conversion, since the form then saves A04 empty.
            text = out.currencyName + " ";
        }
        text += kind == 1 ? "с конверсией в " : "с покупкой ";
        out.convWord = kind == 1 ? "КОНВЕРСИЯ" : "ПОКУПКА";
        // Without a conversion currency the text stops after the kind's words, and the converted
        // name and spelling stay empty.
        if (convCurrency > 0) {
            CString convUnit;
            CurrencyOf(convCurrency, out.convCurrencyName, convUnit);
            if (!IsZero(converted)) {
                number.Format("%.2lf", converted);
                text += number + " " + convUnit + " (" + InWords(converted, convCurrency) + ") ";
                char spelled[Money::SpellSize] = {};
                Money(converted).Spell(spelled, sizeof spelled, "");
                MakeUpperCyr(spelled);
                out.convSpelled = CString(spelled).Left(219);
            } else {
                // A zero converted amount leaves only the currency's name here, and convSpelled
                // stays empty.
                text += out.convCurrencyName + " ";
            }
        }
        text += ". ";
    }
    // MakeUpperCyr changes characters in place, so it works on a private, writable copy of the
    // text.
    std::string upper(text.GetString());
    MakeUpperCyr(upper.data());
    out.text = upper.c_str();
    return out;
}

CString MakeAmountText(double amount, double converted, long kind, long currency, long convCurrency) {
    return MakeAmountTexts(amount, converted, kind, currency, convCurrency).text;
}

namespace {

// One check of one record. The fields are filled by Scan and read by the later steps, so an object
// serves a single Run: a second one would append the purpose again and go on counting X, Y and Z.
class Check {
public:
    Check(sQuery& q, CWnd* parent, int* control) : m_q(q), m_parent(parent), m_control(control) {}

    // The order matters: the fixed parameters go in first, m_bank must be known before
    // FormOfPayment words its messages, and Scan must fill the fields that Whole tests. A refused
    // record keeps what was already written to it, such as the fixed parameters and the replaced
    // priority, but its ABW is left alone.
    long Run() {
        Prepare();
        m_bank = GetPassportBankNo();
        if (!Scan()) return kRefused;
        if (!Whole()) return kRefused;
        // Only for bank 7, and only once the record has passed, is the memo text normalized; other
        // banks keep it as typed.
        if (m_bank == 7)
            for (sInputParam& p : m_q.InputParams)
                if (IsNamed(p, "AddMemo")) {
                    CString normal;
                    payreq::NormalizeInstructionText(p.Value.GetString(), normal);
                    p.Value = normal;
                }
        // With a conversion the payer's amount is not known (the form leaves
        // A04 empty): the text names the currency, not the converted amount
        // as if it were paid in it, and so reads as the form wrote it.
        const bool conv = m_conv != 0;
        const CString words = MakeAmountText(m_amount, m_amConv, m_conv, conv ? m_transfer : m_iso, m_currConv);
        for (sInputParam& p : m_q.InputParams)
            if (IsNamed(p, "ABW")) p.Value = words;
        return 1;
    }

private:
    // A refusal in a box of its kind: A (the parent's handle, "Сообщение",
    // exclamation) or B ("Ошибка", error icon). A text ending in "%s" gets
    // the number suffix there, by replacement: texts carry typed values.
    bool Refuse(CString text, int control, bool kindB = false) {
        // The marker is cut off and the suffix appended, so "Text!%s" for request 15 becomes
        // "Text!" with "Платежное требование № 15" on a new line. Callers that use Format add the
        // marker after formatting, because Format would otherwise take it for an argument. While
        // no number has been scanned the suffix is empty and the marker just disappears.
        const int n = text.GetLength();
        if (n >= 2 && text.Right(2) == "%s") text = text.Left(n - 2) + m_suffix;
        HWND owner = m_parent ? m_parent->GetSafeHwnd() : nullptr;
        if (kindB)
            ::MessageBox(owner, text, "Ошибка", MB_OK | MB_ICONERROR);
        else
            ::MessageBox(owner, text, "Сообщение", MB_OK | MB_ICONEXCLAMATION);
        // 0 means that no field is to blame; the frame moves the focus only for a value above 0.
        if (m_control) *m_control = control;
        // The constant false lets a caller refuse and leave in a single return statement.
        return false;
    }
    // Text R of a parameter in a kind A box.
    bool NotSet(const char* name, int control) {
        return Refuse(orn::checkmsg::ParamNotSet(Caption(name).GetString(), name, m_number.GetString()), control);
    }
    static CString Caption(const char* name) { return payreq::GetParamCaption(name, RequestType()); }

    // These values overwrite whatever the record carried, whether it came from the form or from a
    // direct call of the entry point. A parameter the record lacks is not added.
    void Prepare() {
        const int version = FormVersion();
        for (sInputParam& p : m_q.InputParams) {
            if (IsNamed(p, "NPI")) p.Value = "ПЛАТЕЖНОЕ ТРЕБОВАНИЕ";
            if (IsNamed(p, "CPI")) p.Value = "0401890033";
            if (IsNamed(p, "Version")) p.Value.Format("%d", version);
        }
        // Called for its effect only: the type's record is loaded before the first caption is
        // looked up through it.
        RequestType();
    }

    // An amount that does not read is logged and counts as zero.
    static double Amount(const CString& text) {
        // The zero returned after a failure is caught later: Amounts refuses a zero in whichever
        // amount the request depends on, so unreadable text cannot pass as a sum.
        try {
            return Money(Trimmed(text).GetString()).ToDouble();
        } catch (...) {
            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "Fenwarrow.CheckQuery",
                                "Ошибка при преобразовании параметра в тип Money");
        }
        return 0;
    }

    // Takes the parameters in the record's order, so of two with the same name the later value
    // wins; the purpose parts are the exception and add up. Codes are read with atol, so text
    // without leading digits becomes 0, which the later tests treat as not set. A refusal raised
    // here carries the request number only if N_plt came before it.
    bool Scan() {
        for (sInputParam& p : m_q.InputParams) {
            if (IsNamed(p, "N_plt")) {
                m_number = p.Value;
                if (!m_number.IsEmpty()) m_suffix.Format("\r\nПлатежное требование № %s", m_number.GetString());
            } else if (IsNamed(p, "DatePlt")) {
                try {
                    m_date = Trimmed(p.Value).GetString();
                } catch (const DateError&) {
                    CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CStdFormDlg::CheckQueryInternal",
                                        "Ошибка при преобразовании параметра в тип Date");
                    // Date zero is what Whole treats as a missing date, so an unreadable date ends
                    // in the refusal for DatePlt.
                    m_date = 0L;
                }
            } else if (IsNamed(p, "KorName")) {
                m_payerName = p.Value;
            } else if (IsNamed(p, "KorAcc")) {
                m_debit = IBAN(Trimmed(p.Value).GetString());
            } else if (IsNamed(p, "MFO2")) {
                m_payerBic = Trimmed(p.Value);
            } else if (IsNamed(p, "Name")) {
                m_payeeName = p.Value;
            } else if (IsNamed(p, "Acc")) {
                // Both forms are kept: the IBAN for the validity tests, the text for the empty
                // test in Whole and for the look-up of the account's currency.
                m_creditText = Trimmed(p.Value);
                m_credit = IBAN(m_creditText.GetString());
            } else if (IsNamed(p, "MFO1")) {
                m_payeeBic = Trimmed(p.Value);
            } else if (IsNamed(p, "Bank1")) {
                // Matches by substring, so NaznText and NaznText2 both land here and are joined in
                // record order with nothing between them.
                m_payeeBank = p.Value;
            } else if (std::strstr(p.Name, "NaznText")) {
                m_purpose += p.Value;
            } else if (IsNamed(p, "Conv")) {
                m_conv = std::atol(p.Value.GetString());
            } else if (IsNamed(p, "ISO")) {
                m_iso = std::atol(p.Value.GetString());
            } else if (IsNamed(p, "026")) {
                m_transfer = std::atol(p.Value.GetString());
            } else if (IsNamed(p, "CurrConv")) {
                m_currConv = std::atol(p.Value.GetString());
            } else if (IsNamed(p, "A04")) {
                m_amount = Amount(p.Value);
            } else if (IsNamed(p, "AmConv")) {
                m_amConv = Amount(p.Value);
            } else if (IsNamed(p, "KorUNN")) {
                // An empty number passes, since the payer's UNP is optional here; only a filled
                // one is verified.
                if (!p.Value.IsEmpty() && !CheckUNN(p.Value.GetString(), MainConnection))
                    return Refuse("Неверный УНП плательщика!%s", 0, true);
            } else if (IsNamed(p, "Plat1")) {
                m_payCode = p.Value;
            } else if (IsNamed(p, "BankKorNR")) {
                m_corrBank = p.Value;
            } else if (IsNamed(p, "AccBankNR")) {
                m_corrAcc = p.Value;
                if (p.Value.Find('.') >= 0)
                    return Refuse("Параметр 'AccBankNR' (Номер счета банка-получателя в банке корреспонденте) "
                                  "содержит нецифровой символ!%s",
                                  0, true);
            } else if (IsNamed(p, "AddStr")) {
                m_addStr = p.Value;
            } else if (IsNamed(p, "FORM_R")) {
                m_formR = p.Value;
                m_hasFormR = true;
            } else if (IsNamed(p, "X") || IsNamed(p, "Y") || IsNamed(p, "Z")) {
                // Counts the parameters that are present, whatever their values. FormOfPayment
                // needs all three before it rewrites them.
                m_xyz += 1;
            } else if (IsNamed(p, "OchPlat")) {
                // Changes the record itself, as p is a reference. The two replacements cannot
                // chain, because "42" does not equal "3".
                if (p.Value == "4") p.Value = "42";
                if (p.Value == "3") p.Value = "32";
            }
        }
        return true;
    }

    // Writes every parameter of that name and does nothing when there is none, so callers need not
    // test for optional ones.
    void SetAll(const char* name, const char* value) {
        for (sInputParam& p : m_q.InputParams)
            if (IsNamed(p, name)) p.Value = value;
    }

    // Settles the settlement form from AddStr or, when that is empty, from FORM_R, and brings the
    // dependent parameters into line with it. It writes to the record, so a request refused by a
    // later test may already carry these changes.
    bool FormOfPayment() {
        const char* range = m_bank == 7 ? "(1)" : "(1 или 3)";
        CString text;
        if (!m_addStr.IsEmpty()) {
            // Without the full set of X, Y and Z there are no marks to place, so the code is
            // accepted without a look-up.
            if (m_xyz < 3) return true;
            sChoiceAnalytic a;
            a.AnalyticType = 568;
            a.AnalyticCode = std::atol(m_addStr.GetString());
            bool found = false;
            if (a.Select(0, MainConnection, &found) != 1 || !found || !a.IsOpen) {
                text.Format("Для значения параметра \"%s\" (%s) - не найдена соответствующая запись справочника "
                            "568.\r\nПроверьте ввод значения в данное поле либо наличие открытой записи в данном "
                            "справочнике с данным кодом.\r\nЗначением для данного поля должен быть один из кодов "
                            "справочника 568 %s.",
                            Caption("AddStr").GetString(), "AddStr", range);
                return Refuse(text + "%s", 1002);
            }
            // All three marks are cleared before one is set, so no mark from an earlier choice
            // survives. Code 3 leaves X and Y empty and puts "X" into Z.
            SetAll("X", "");
            SetAll("Y", "");
            SetAll("Z", "");
            if (a.AnalyticCode >= 1 && a.AnalyticCode <= 3)
                SetAll(a.AnalyticCode == 1 ? "X" : a.AnalyticCode == 2 ? "Y" : "Z", "X");
            char part[sChoiceAnalytic::kContentsPartSize] = {};
            a.GetContentsPart(1, part);
            // The dictionary's text replaces FORM_R only when it has one and the record has the
            // parameter; otherwise the old value stays.
            if (*part && m_hasFormR) SetAll("FORM_R", part);
            return true;
        }
        if (m_formR.IsEmpty()) {
            text.Format("Не заполнено значение параметра \"%s\" (%s).\r\nЗначением для данного поля должен быть "
                        "один из кодов справочника 568 %s.",
                        Caption("AddStr").GetString(), "AddStr", range);
            return Refuse(text + "%s", 1002);
        }
        // Here the derivation runs the other way: "OTHR" gives code 1 and "AUTH" code 3.
        if (m_formR == "OTHR") SetAll("AddStr", "1");
        if (m_formR == "AUTH") SetAll("AddStr", "3");
        return true;
    }

    // Two separate rule sets, chosen by Conv. With a conversion AmConv, 026 and CurrConv must be
    // filled, and A04 and ISO are not looked at; without one it is A04 and ISO that count. Zero is
    // tested before negative, so a missing amount gets its own message.
    bool Amounts() {
        const long national = GetGlobalData()->NatCurrency;
        CString text;
        if (m_conv != 0) {
            if (IsZero(m_amConv)) {
                text.Format("Не заполнена сумма перевода, получаемая в результате конверсии. Параметр %s.",
                            "AmConv");
                return Refuse(text + "%s", 1309);
            }
            // A negative amount claims nothing: refused like a missing one.
            if (m_amConv < 0) {
                text.Format("Значение параметра \"%s\" (%s) не может быть отрицательным.",
                            Caption("AmConv").GetString(), "AmConv");
                return Refuse(text + "%s", 1309);
            }
            if (m_transfer <= 0) return NotSet("026", 21002);
            if (m_currConv <= 0) return NotSet("CurrConv", 21020);
            // A purchase is paid in the national currency, so 026 must equal it; a conversion of
            // kind 1 may name any positive code.
            if (m_conv == 2 && m_transfer != national) {
                text.Format("Валюта перевода в параметре \"%s\" (%s) должна быть %d.", Caption("026").GetString(),
                            "026", static_cast<int>(national));
                return Refuse(text + "%s", 21002);
            }
            return true;
        }
        if (IsZero(m_amount)) {
            text.Format("Значение параметра \"%s\" (%s) не может быть нулевым.", Caption("A04").GetString(), "A04");
            return Refuse(text + "%s", 1309);
        }
        if (m_amount < 0) {
            text.Format("Значение параметра \"%s\" (%s) не может быть отрицательным.", Caption("A04").GetString(),
                        "A04");
            return Refuse(text + "%s", 1309);
        }
        if (m_iso <= 0) return NotSet("ISO", 21002);
        // The opposite rule to a purchase: a plain request must be in a currency other than the
        // national one.
        if (m_iso == national) {
            text.Format("Валюта перевода в параметре \"%s\" (%s) должна отличаться от %d.", Caption("ISO").GetString(),
                        "ISO", static_cast<int>(national));
            return Refuse(text + "%s", 21002);
        }
        return true;
    }

    // Two routes. A filled correspondent bank or account means that only the payee bank's code and
    // name are required, with no dictionary or account test. Otherwise the bank must be in the
    // dictionary and the account must be valid, belong to that bank and match the request's
    // currency.
    bool PayeeBank() {
        const bool viaCorr = !m_corrBank.IsEmpty() || !m_corrAcc.IsEmpty();
        if (m_payeeBic.IsEmpty()) return NotSet("MFO1", viaCorr ? 1011 : 1315);
        if (viaCorr) return Trimmed(m_payeeBank).IsEmpty() ? NotSet("Bank1", 1012) : true;
        if (!CBankDict::GetAnalytic(m_payeeBic.GetString()))
            return Refuse("Указанный Вами банк получателя (MFO1) не найден в справочнике банков.%s", 1315);
        if (m_credit.IsEmpty()) return Refuse("Не заполнен счет по кредиту (получателя)!%s", 1315, true);
        // Validity alone is tested before validity for the bank, so a mistyped account is reported
        // as such and not as one of another bank.
        if (!m_credit.IsValid(1))
            return Refuse("Счет по кредиту (получателя) задан неверно либо неверный контрольный разряд!%s", 1315, true);
        if (!m_credit.IsValid(1, m_payeeBic.GetString()))
            return Refuse("Счет по кредиту (получателя) не соответствует выбранному банку!%s", 1315, true);
        long currency = 0, client = 0, key = 0;
        IBAN::SelectIBAN(m_creditText.GetString(), currency, client, key, MainConnection);
        // The currencies are compared only when the look-up returned a client. With a conversion
        // the account must be in the currency converted to, not in the one paid.
        if (client != 0 && currency != (m_conv != 0 ? m_currConv : m_iso))
            return Refuse("Валюта требования не совпадает с валютой счета по кредиту (получателя).%s", 1315, true);
        return true;
    }

    // The order of these tests decides which message the user sees when several values are wrong.
    // FormOfPayment also changes parameters, so it is more than a test.
    bool Whole() {
        if (Trimmed(m_number).IsEmpty()) return NotSet("N_plt", 1308);
        if (m_date == Date(0L)) return NotSet("DatePlt", 1311);
        if (!FormOfPayment()) return false;
        if (m_payerName.IsEmpty()) return NotSet("KorName", 1313);
        if (m_payerBic.IsEmpty()) return NotSet("MFO2", 1312);
        if (!CBankDict::GetAnalytic(m_payerBic.GetString()))
            return Refuse("Указанный вами банк отправителя (MFO2) не найден в справочнике банков.%s", 1312);
        if (m_debit.IsEmpty()) return Refuse("Не заполнен счет по дебету (отправителя)!%s", 1306);
        if (!m_debit.IsValid(1))
            return Refuse("Счет по дебету (отправителя) задан неверно либо неверный контрольный разряд!%s", 1306);
        if (!m_debit.IsValid(1, m_payerBic.GetString()))
            return Refuse("Счет по дебету (отправителя) не соответствует выбранному банку!%s", 1306);
        if (!Amounts()) return false;
        if (m_payeeName.IsEmpty()) return NotSet("Name", 1302);
        if (m_creditText.IsEmpty()) return NotSet("Acc", 1316);
        if (!PayeeBank()) return false;
        // ValidateSymbols gets a copy, so the purpose stored in the record is not touched by this
        // test.
        CString purpose = m_purpose;
        ValidateSymbols(purpose, nullptr);
        if (Trimmed(purpose).IsEmpty())
            return Refuse("Назначение платежа должно быть и недолжно состоять из одних пробелов!%s", 0, true);
        if (!m_payCode.IsEmpty()) {
            const long code = std::atol(m_payCode.GetString());
            const long rc = payreq::CheckBudgetPayCode(code);
            // Only -10 gets its text here. A code that reads as 0, such as one of letters, drops
            // the words "В БЮДЖЕТ" from the message.
            if (rc == -10) {
                CString text;
                text.Format("Неверный КОД ПЛАТЕЖА %s!\n\nДля справки выберите пункт меню \"Задачи\\Справочники\\"
                            "Коды платежей в бюджет\"",
                            code != 0 ? "В БЮДЖЕТ" : "");
                return Refuse(text + "%s", 0, true);
            }
            // Any other failure was shown by the look-up; the code is not
            // known to be valid, so the request is not accepted.
            if (rc != 1) {
                if (m_control) *m_control = 0;
                return false;
            }
        }
        return true;
    }

    // Held by reference: every correction lands in the caller's record, which must outlive the
    // check.
    sQuery& m_q;
    CWnd* m_parent;
    int* m_control;
    int m_bank = 0;
    // Zero stands for no date, both before the scan and after a failed reading.
    Date m_date{0L};
    IBAN m_debit, m_credit;
    CString m_number, m_suffix, m_payerName, m_payerBic, m_payeeName, m_creditText, m_payeeBic, m_payeeBank;
    CString m_purpose, m_payCode, m_corrBank, m_corrAcc, m_addStr, m_formR;
    // Tells a FORM_R that is present but empty from one that is absent, which m_formR alone cannot
    // show.
    bool m_hasFormR = false;
    int m_xyz = 0;
    // m_iso applies without a conversion; m_transfer (parameter 026) and m_currConv apply with
    // one.
    long m_conv = 0, m_iso = 0, m_transfer = 0, m_currConv = 0;
    double m_amount = 0, m_amConv = 0;
};

} // namespace

long CheckRequest(sQuery& q, CWnd* parent, int* control) {
    CModuleResourceManage resources(Instance());
    orn::plug::WaitCursor wait;
    // Cleared before the check, so after an acceptance the caller reads 0 and not a stale control.
    if (control) *control = 0;
    Check check(q, parent, control);
    return check.Run();
}

long CheckInstruction(sQuery& q, CWnd* parent) {
    // The program-wide check of the record as the request's type: it refuses
    // when the library or its export is missing.
    const long type = q.QueryType;
    q.QueryType = kRequestType;
    const long rc = q.RunParamCheckModule(1, parent);
    // The caller's own type is put back once the call returns; the type 229 is lent to the record
    // for this check only.
    q.QueryType = type;
    return rc;
}

} // namespace fenwarrow
