// The payment order form's values as the fields of the payment instruction
// (the second stage of its acceptance), and the VAT texts the form puts into
// the additional information.
#include "form.h"

#include "addparamsdlg.h"
#include "entrepreneur.h"
#include "recipientlinks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analyticchoice.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "paramio.h"
#include "passport.h"
#include "plugins/payments/common/paycommon.h"
#include "textfuncs.h"

namespace abernyx {

namespace {

// Indexed by the Charges value 0 to 2, in the same order as the marks X, Y and Z in
// WriteInstructionFields, so both lists must keep one order.
const char* const kInstructionCharges[] = {"OUR", "BEN", "SHA"};

// A code as a number; none (-1 or 0) is empty.
CString InstructionCode(long code) {
    CString t;
    if (code != -1 && code != 0) t.Format("%ld", code);
    return t;
}

// An empty account gives empty text. The buffer starts zeroed, so an account that cannot be
// written also comes out empty, which InstructionAccountText relies on.
CString InstructionAccount(const IBAN& account) {
    if (account.IsEmpty()) return CString();
    char text[64] = {};
    account.Get(text, sizeof text, IBAN_STORED);
    return text;
}

// An account as typed, in its stored form when it can be read as one.
CString InstructionAccountText(const CString& typed) {
    const CString trimmed = CString(typed).Trim();
    if (trimmed.IsEmpty()) return trimmed;
    const IBAN account(trimmed.GetString());
    const CString stored = InstructionAccount(account);
    // Text that yields no stored form is passed on as typed (only trimmed), so a mistyped account
    // still reaches the instruction instead of vanishing.
    return stored.IsEmpty() ? trimmed : stored;
}

// A five-character code, zeros in front; empty for none ("" or "0").
CString FiveDigitCode(const CString& code) {
    CString t = CString(code).Trim();
    if (t.IsEmpty() || t == "0") return CString();
    // "123" becomes "00123"; a code of five or more characters is left as it is.
    while (t.GetLength() < 5)
        t = "0" + t;
    return t;
}

// A UNP field: "0" (none) is written empty.
CString UnpText(const CString& unp) {
    const CString t = CString(unp).Trim();
    return t == "0" ? CString() : t;
}

// A bank's name and its city, the way the instruction names a bank.
CString BankWithCity(long bankCode) {
    // Zero and negative codes mean no bank, which also covers a failed BIC lookup passed on by the
    // caller.
    if (bankCode <= 0) return CString();
    char name[1024] = {}, city[1024] = {};
    GetBankName(bankCode, name, MainConnection);
    GetCityName(bankCode, city, MainConnection);
    CString text = name;
    // The city is added only when it holds more than spaces, so a bank without one gets no
    // trailing blank.
    if (!CString(city).Trim().IsEmpty()) text += CString(" ") + city;
    text.Replace("\\", "/");
    MakeUpperText(text);
    return text;
}

} // namespace

CString CRubPlatDialog::AmountInWords(double amount) const {
    char words[kSumInWordsSize] = {};
    SumInWords(Money(amount), words, GetGlobalData()->NatCurrency, nullptr, 0, MainConnection, 1, 1, ",");
    return words;
}

// Gives the number attached to the chosen list item, not its position. -1 stands for nothing
// chosen; InsertVatPhrases takes -2 as "without VAT", and 0 is a real rate.
long CRubPlatDialog::VatRate() const {
    const LRESULT sel = SendDlgItemMessage(1091, CB_GETCURSEL);
    return sel >= 0 ? static_cast<long>(SendDlgItemMessage(1091, CB_GETITEMDATA, sel)) : -1;
}

// Reads the controls, the dialog's members and m_add, which must be set, and writes them by short
// name into params. It is not a pure read: it also updates m_monthZP and puts fields 1032 and 1033
// into capitals on the form. The VAT phrases it writes are those left by the last
// InsertVatPhrases.
void CRubPlatDialog::WriteInstructionFields(std::vector<CParam>& params, CString& errors) {
    auto put = [&](const char* name, const CString& value) {
        // A parameter the instruction does not have is skipped silently, so one list of fields
        // serves instructions with different sets of parameters.
        if (FindParamByShortName(params, name)) SetParamValue(params, name, value.GetString(), errors);
    };
    // Zero is written as "0" here, unlike InstructionCode, which writes it empty.
    auto number = [](long n) {
        CString t;
        t.Format("%ld", n);
        return t;
    };
    const sAddParams& a = *m_add;
    const double amount = TypedAmount();
    const IBAN payee(Text(1016).Trim().GetString());
    const long balance = payee.IsEmpty() ? 0 : payee.GetBalance();
    const long senderCode = CBankDict::GetCodebyBIC(Text(1005).Trim().GetString());
    const long payeeCode = PayeeBankCode();

    put("Version", number(ReadFormVersion()));
    put("Name", StripDocBlock(Text(1002), m_docBlock));
    put("N_plt", Text(1008).Trim());
    put("DatePlt", Text(1011).Trim());
    put("Acc", InstructionAccountText(Text(1006)));
    put("IsFiz", m_isFiz ? "1" : "0");
    CString type;
    // Type 3 is written "03"; zero or less leaves the field empty.
    if (m_passType > 0) type.Format("%02ld", m_passType);
    put("PassT", type);
    put("PassN", m_passNumber);
    put("PassDep", m_passDepartment);
    put("PassIdent", m_passIdent);
    char issued[Date::StrSize] = {};
    if (m_passIssued) Date(m_passIssued).ToStr(issued, sizeof issued, DATE_DDMMYYYY);
    put("PassDate", issued);
    put("NameAdr", m_isFiz ? Text(1132) : CString());
    put("AddAcc", "");
    put("CPI", "0401600031");
    put("NPI", "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ");
    put("ISO", number(GetGlobalData()->NatCurrency));
    put("ISON", "БЕЛОРУССКИЙ РУБЛЬ");
    put("MFO1", Text(1005).Trim());
    put("CBU", "");
    put("CBU2", "");
    const char* payeeBic = CBankDict::GetBICbyCode(payeeCode);
    put("MFO2", payeeBic ? payeeBic : "");
    // The bank is looked up by the last three digits of its code: 153001795 gives 795. A code of 0
    // or -1 stays 0 or -1 after the division, so the name is then empty.
    put("Bank1", BankWithCity(senderCode % 1000));
    put("Bank2", BankWithCity(payeeCode));
    put("KorName", Text(1013));
    put("KorAcc", InstructionAccountText(Text(1016)));
    CString sum;
    sum.Format("%.2lf", amount);
    put("004", sum);
    CString words = AmountInWords(amount);
    MakeUpperText(words);
    put("ABW", words.Trim());
    // A control that is not on the form leaves its parameter untouched, rather than clearing it.
    if (m_edition != 15) {
        if (GetDlgItem(IDC_FIO_FL)) put("FioFL", Text(IDC_FIO_FL));
        if (GetDlgItem(IDC_ACC_FL)) put("AccFL", Text(IDC_ACC_FL));
    }
    // The purpose is cut into its two parameters by their lengths.
    CString purpose = Text(1023);
    // Must come before the cut: each line break becomes one character, and the lengths below are
    // counted on the resulting text.
    purpose.Replace("\r\n", " ");
    const CParam* first = FindParamByShortName(params, "NaznText");
    long len1 = first ? GetParamMaxLength(first->Format) : purpose.GetLength();
    // Without a usable length the whole purpose goes into the first parameter. With a length of
    // 210 and a purpose of 250 characters, NaznText takes 210 and NaznText1 the other 40.
    // NaznText1 is written even when nothing is left over, so an earlier remainder does not
    // survive.
    if (len1 <= 0) len1 = purpose.GetLength();
    put("NaznText", purpose.Left(len1));
    put("NaznText1", purpose.GetLength() > len1 ? purpose.Mid(len1) : CString());
    put("NaznText2", Text(1068));
    put("NaznCode", m_naznCode > 0 ? number(m_naznCode) : CString());
    put("SrokPlt", Text(1015).Trim());
    put("UNN", UnpText(Text(1003)));
    // In edition 17 the payee's number comes from field 1092 when the account's balance part is
    // 1702, otherwise from field 1018.
    if (m_edition == 17 && balance == 1702)
        put("UNNRec", UnpText(Text(1092)));
    else
        put("UNNRec", UnpText(Text(1018)));
    put("UNN2", UnpText(Text(1021)));
    put("Plat1", FiveDigitCode(Text(1025)));
    put("DateBIS", "");
    put("OchPlat", Text(1030).Trim());
    const LRESULT month = SendDlgItemMessage(1098, CB_GETCURSEL);
    m_monthZP = month >= 0 ? static_cast<long>(SendDlgItemMessage(1098, CB_GETITEMDATA, month)) : -1;
    put("MonthZP", m_monthZP > 0 ? number(m_monthZP) : CString());
    put("IsQuick", IsDlgButtonChecked(1043) ? "1" : "0");
    put("BankNR", Text(1031));
    // The non-resident's bank name and account go in capitals, on the form too.
    for (int id : {1032, 1033}) {
        // Runs before BankNR's two companion fields are written below, since those are read from
        // the controls again. The control is set only when capitals change its text.
        CString t = Text(id);
        MakeUpperText(t);
        if (t != Text(id)) SetDlgItemText(id, t);
    }
    put("NameBankNR", Text(1032));
    put("AccNR", Text(1033));
    put("CodeR", FiveDigitCode(m_codeR));
    for (const char* name : {"X", "Y", "Z"})
        put(name, "");
    // All three marks were cleared just above, so at most one is set. Charges of 1 puts "X" into Y
    // and "BEN" into E; a value outside 0 to 2 leaves all four empty.
    const char* const chargeMarks[] = {"X", "Y", "Z"};
    if (a.Charges >= 0 && a.Charges <= 2) put(chargeMarks[a.Charges], "X");
    put("E", a.Charges >= 0 && a.Charges <= 2 ? kInstructionCharges[a.Charges] : "");
    put("FSZN", FiveDigitCode(m_fszn));
    put("AccComm", InstructionAccount(a.CommissionAccount));
    put("CO", a.OperationCode);
    put("PN1", a.Number1);
    put("PN2", a.Number2);
    put("PSPNum3", static_cast<const char*>(a.NewNumber));
    put("PSPNoReg", number(a.NoRegistration));
    // Day, month, year within the century: as it is read back, here and by the check.
    CString dealDate;
    // 5 March 2024 is written "050324"; a date of zero leaves the field empty.
    if (a.DealDate.ToLong() != 0)
        dealDate.Format("%02d%02d%02d", a.DealDate.GetDay(), a.DealDate.GetMonth(),
                        static_cast<int>(a.DealDate.GetYear() % 100));
    put("PSPDate", dealDate);
    CString dealSum;
    dealSum.Format("%.2lf", a.DealSum.ToDouble());
    put("PS_Sum", dealSum);
    // A currency or country not chosen is written empty: "-1" is no number of a code.
    put("PSPCurr", InstructionCode(a.DealCurrency));
    put("PCurr", InstructionCode(a.ContractCurrency));
    put("PDC", InstructionCode(a.PayerCountry));
    put("PTC", InstructionCode(a.SupplierCountry));
    put("PCC", InstructionCode(a.BeneficiaryCountry));
    CString field;
    // The readable line needs both numbers. With 12 and 7, a sum of 1500 and US dollars it reads
    // "N 12/7 - 1500.00 USD" after the date; a missing date, a zero sum or an unknown currency is
    // just left out.
    if (!a.Number1.IsEmpty() && !a.Number2.IsEmpty()) {
        char shown[Date::StrSize] = {};
        if (a.DealDate.ToLong() != 0) a.DealDate.ToStr(shown, sizeof shown, Date::Format);
        field.Format("%s N %s/%s", shown, a.Number1.GetString(), a.Number2.GetString());
        if (a.DealSum.ToDouble() != 0) field.AppendFormat(" - %.2lf", a.DealSum.ToDouble());
        if (a.DealCurrency != -1 && a.DealCurrency != 0) {
            sCurrISOCode iso;
            if (iso.Select(a.DealCurrency) == 1 && iso.ISO[0]) field.AppendFormat(" %s", iso.ISO);
        }
    }
    put("PSPField", field);
    CString detail;
    // In edition 15 a beneficiary's country alone produces no detail. If that country is 0 the
    // block is entered, but gives only "x" parts and is emptied at its end, so the result is the
    // same.
    if (!(m_edition == 15 && a.OperationCode.IsEmpty() && InstructionCode(a.ContractCurrency).IsEmpty() &&
          InstructionCode(a.PayerCountry).IsEmpty() && InstructionCode(a.SupplierCountry).IsEmpty() &&
          a.BeneficiaryCountry != 0)) {
        auto part = [](long code, const char* format) {
            if (code == -1 || code == 0) return CString("x");
            CString t;
            t.Format(format, code);
            return t;
        };
        // Five parts joined by dashes, "x" for each one missing, countries padded to three digits:
        // operation 10, currency 840, countries 112 and 56 and no beneficiary give
        // "10-840-112-056-x".
        detail = (a.OperationCode.IsEmpty() ? CString("x") : a.OperationCode) + "-" +
                 part(a.ContractCurrency, "%ld") + "-" + part(a.PayerCountry, "%03ld") + "-" +
                 part(a.SupplierCountry, "%03ld") + "-" + part(a.BeneficiaryCountry, "%03ld");
        if (detail == "x-x-x-x-x") detail.Empty();
    }
    put("PltDetail", detail);
    const long rate = VatRate();
    CString vat;
    // The rate comes first, then the phrases in slot order: for 100 at 20% with rate and amount
    // inserted, "20, СТАВКА НДС 20%, СУММА НДС 16.67" where the edition adds no unit. With no rate
    // chosen the text starts with "-1" and has no comma after it.
    vat.Format("%ld", rate);
    if (rate != -1) vat += ",";
    for (const CString& phrase : m_vatPhrases)
        vat += phrase;
    put("TypeAcc", vat);
    put("RefPayTaxID", m_refPayTaxID);
    put("KodTNVED", a.GoodsCodes);
    if (m_edition == 15) {
        put("Corr2Acc", a.CorrAccount);
        put("Corr2BankCode", a.CorrBankCode);
        put("Corr2BankName", a.CorrBankName);
    }
    put("OverDraft", number(m_overDraft));
    if (m_edition == 7 && m_links) put("PaymentType", number(m_links->PaymentType()));
    put("RefJolvaneID", m_refJolvaneID ? number(m_refJolvaneID) : CString());
    if (m_edition == 17 && !IsSetting12On() && !IsSetting9On()) {
        // Where the form lacks the control, the value kept in the member is used.
        put("PayerIDNumber", GetDlgItem(21060) ? Text(21060) : m_payerIdNumber);
        put("BenIDNumber", GetDlgItem(21062) ? Text(21062) : m_benIdNumber);
    }
    if (m_edition == 1) put("Processing247", IsDlgButtonChecked(1207) ? "1" : "0");
}

// ------------------------------------------------------------------ VAT

void CRubPlatDialog::CalcVatSum() {
    // The tax is taken out of an amount that already includes it: 120 at 20% holds 120 * 20 / 120
    // = 20.00. Rates of 0, -1 and -2 show 0.00.
    const long rate = VatRate();
    double vat = 0;
    if (rate > 0) {
        vat = TypedAmount() * rate / (rate + 100.0);
        if (IsDenomination(MainConnection)) {
            // Rounds half up to hundredths: 16.6667 becomes 1667.17 after scaling, is cut to 1667
            // and gives 16.67.
            vat = std::floor((vat + 0.005) * 100) * 0.01;
        } else {
            char text[64];
            // Going through text rounds to six decimals before the fraction is cut, so 16.99999999
            // counts as 17 and does not drop to 16.
            std::snprintf(text, sizeof text, "%f", vat + 0.5);
            vat = std::floor(std::atof(text));
        }
    }
    CString shown;
    shown.Format("%.2lf", vat);
    SetDlgItemText(1093, shown);
}

// Changes text in place and returns 1 when all requested phrases went in, 0 at the first that does
// not fit; those added before it stay and later ones are not tried. Slots of m_vatPhrases are 0
// rate, 1 tax, 2 total and 3 no VAT. They are remembered so that the next call can remove them.
int CRubPlatDialog::InsertVatPhrases(double amount, long rate, double& vat, bool withRate, bool withAmount,
                                     bool withTotal, CString& text, int maxLength) {
    const bool denominated = IsDenomination(MainConnection) != 0;
    const char* unit = m_edition == 9 ? " РУБ." : m_edition == 2 ? (denominated ? " BYN" : " BYR") : "";
    // What was put in last time goes first.
    for (CString& phrase : m_vatPhrases) {
        if (!phrase.IsEmpty()) {
            // Only an exact match is removed, so a phrase edited by hand stays in the text and is
            // forgotten. Removing first also frees its room for the length checks below.
            const int at = text.Find(phrase);
            if (at >= 0) text.Delete(at, phrase.GetLength());
        }
        phrase.Empty();
    }
    vat = 0;
    // With no rate chosen the call only removes the old phrases, and counts as a success.
    if (rate == -1) return 1;
    auto append = [&](int slot, const CString& phrase) {
        // The result must stay at least one character below maxLength: with 210, at most 209
        // characters.
        if (maxLength < phrase.GetLength() + text.GetLength() + 1) return false;
        m_vatPhrases[slot] = phrase;
        text += phrase;
        return true;
    };
    // Without VAT there is a single phrase, tied to the rate box; the amount and total boxes have
    // no effect and vat stays 0.
    if (rate == -2) return !withRate || append(3, " БЕЗ НДС") ? 1 : 0;
    const double exact = amount * rate / (rate + 100.0);
    // 100 at 20% gives 16.67 when denominated and 17 otherwise. A rate of 0 also comes this way,
    // with a tax of 0.
    vat = denominated ? std::floor(exact * 100 + 0.5) / 100 : std::floor(exact + 0.5);
    const char* number = denominated ? "%.2f" : "%.0f";
    if (withRate) {
        CString phrase;
        phrase.Format(" СТАВКА НДС %ld%%", rate);
        if (withAmount || withTotal) phrase += ",";
        if (!append(0, phrase)) return 0;
    }
    if (withAmount) {
        CString phrase = " СУММА НДС ";
        phrase.AppendFormat(number, vat);
        phrase += unit;
        if (withTotal) phrase += ",";
        if (!append(1, phrase)) return 0;
    }
    if (withTotal) {
        // The total is the amount itself, because the tax is already inside it.
        CString phrase = " ВСЕГО С НДС ";
        phrase.AppendFormat(number, amount);
        phrase += unit;
        if (!append(2, phrase)) return 0;
    }
    return 1;
}

void CRubPlatDialog::OnVatPhrases() {
    CString text = Text(1068);
    const CParam* limitParam = FindParamByShortName(*m_host->m_pParams, "NaznText2");
    int limit = limitParam ? static_cast<int>(GetParamMaxLength(limitParam->Format)) : 0;
    // When the parameter gives no length, the edit control's own limit is used.
    if (limit <= 0) limit = static_cast<int>(SendDlgItemMessage(1068, EM_GETLIMITTEXT));
    double vat = 0;
    const int fitted =
        InsertVatPhrases(TypedAmount(), VatRate(), vat, IsDlgButtonChecked(1094) != 0,
                         IsDlgButtonChecked(1095) != 0, IsDlgButtonChecked(1096) != 0, text, limit);
    // Written back even when not everything fitted, so the form matches what m_vatPhrases now
    // remembers; the user is warned afterwards.
    SetDlgItemText(1068, text);
    CalcVatSum();
    if (!fitted)
        ::MessageBox(
            GetSafeHwnd(),
            "Вставка всех фраз НДС в назначение платежа не возможна, т.к. превышен допустимый размер "
            "данного поля.",
            "Предупреждение", MB_OK | MB_ICONWARNING);
    NextDlgCtrl();
}

void CRubPlatDialog::InsertPaymentCode() {
    const CString code = Text(1025).Trim();
    if (code.IsEmpty()) return;
    CString purpose = Text(1023);
    CString text = "КОД ПЛАТЕЖА " + code;
    if (!purpose.IsEmpty()) text = " " + text;
    // The room is both purpose parameters together, since WriteInstructionFields spreads field
    // 1023 over the two. The code is added whole or not at all.
    long room = 0;
    for (const char* name : {"NaznText", "NaznText1"})
        if (const CParam* p = FindParamByShortName(*m_host->m_pParams, name))
            room += GetParamMaxLength(p->Format);
    if (purpose.GetLength() + text.GetLength() > room) {
        ::MessageBox(GetSafeHwnd(),
                     "Поле \"Назначение платежа\" превышает допустимый размер. Текст не будет вставлен.",
                     "Предупреждение", MB_OK | MB_ICONWARNING);
        return;
    }
    SetDlgItemText(1023, purpose + text);
}

} // namespace abernyx
