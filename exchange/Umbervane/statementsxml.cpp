// The Statements XML layout: one file per received statement, a "Statement"
// element per currency with its balances, turnovers and documents.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/carbonel/money.h"
#include "core/ostrevan/currencydict.h"
#include "core/tevrand/markup.h"
#include "exports.h"
#include "outside/selwardin/selwardin.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/ui/driver.h"
#include "statement.h"

namespace {

// An unreadable balance counts as 0, so it cannot select the debit side.
Money ReadBalance(const CString& text) {
    try {
        return Money(text.GetString());
    } catch (const MoneyError&) {
        return Money(0);
    }
}

// Adds the element after the current one on the same level and makes it current, so an IntoElem
// that follows enters the new element.
void Add(CMarkup& xml, const char* name, const CString& text) {
    xml.x_AddElem(name, text.GetString(), false, false);
}

// Balance fields of a statement type: the currency field and the national one.
struct BalanceFields {
    // Null for a day statement, which has national balances only.
    const char* currency;
    const char* national;
};

// Writes one document element and returns to the level it started from. Elements without a source
// in the answer are still written, empty, so both kinds of statement give the same set of
// elements.
void WriteDocument(CMarkup& xml, CStatement& statement, const CStatementLine& line, bool debit) {
    const bool day = statement.GetQueryType() == 3;
    const bool currency = statement.GetQueryType() == 5;
    Add(xml, "Document", "");
    xml.IntoElem();
    Add(xml, "DocumentNumber", line.Get("Num"));
    Add(xml, "DocumentType", "");
    Add(xml, "Time", TimeWithDots(line.Get("DocTime")));
    Add(xml, "OperType", line.Get("Opr"));
    CString amount, amountCurr;
    // A day document has a single amount, so "AmountCurr" stays empty.
    if (day) amount = line.Get(debit ? "Db" : "Credit");
    if (currency) {
        // "Amount" takes the national sum and "AmountCurr" the sum in the currency: "Deb=640.00"
        // with "DebQ=200.00" gives 640.00 and 200.00.
        amount = line.Get(debit ? "Deb" : "Cre");
        amountCurr = line.Get(debit ? "DebQ" : "CreQ");
    }
    Add(xml, "Amount", amount);
    Add(xml, "AmountCurr", amountCurr);
    // The other party receives the money of a debit and pays that of a credit; the element's name
    // is the only difference between the two.
    Add(xml, debit ? "Beneficiar" : "Payer", "");
    xml.IntoElem();
    Add(xml, "Account", line.Get("Acc"));
    Add(xml, "BIC", "");
    Add(xml, "UNN", "");
    Add(xml, "NameBIC", "");
    Add(xml, "Name", line.Get("KorName"));
    // The purpose may come in two parts, joined without a separator. An absent part adds nothing.
    Add(xml, "Ground", line.Get("Nazn") + line.Get("Nazn2"));
    xml.OutOfElem();
    xml.OutOfElem();
}

} // namespace

CString ToOemText(const CString& text) {
    if (text.IsEmpty()) return CString();
    try {
        const std::string oem = Cp1251ToCp866(std::string_view(text.GetString(), text.GetLength()));
        return CString(oem.c_str());
    } catch (const std::exception& e) {
        CString message;
        message.Format("Исключение: %s.", e.what());
        return message;
    } catch (...) {
        return "Не обработанное исключение.";
    }
}

// Turns "15:42:07" into "15.42.07".
CString TimeWithDots(const CString& text) {
    CQNString result(text);
    result.Replace(":", ".");
    return result;
}

CString GetCurrencyIso(long code) {
    // The dictionary's null for an unknown code becomes an empty text.
    const char* iso = CCurrencyDictionary::GetISO(code);
    return iso ? iso : "";
}

int WriteDebitDocument(CMarkup& xml, CStatement& statement, const CStatementLine& line) {
    WriteDocument(xml, statement, line, true);
    return 1;
}

int WriteCreditDocument(CMarkup& xml, CStatement& statement, const CStatementLine& line) {
    WriteDocument(xml, statement, line, false);
    return 1;
}

// Writes one currency section, taking the account, time and names from the whole statement and the
// balances, turnovers and documents from the section. Each IntoElem here has its OutOfElem, so the
// next section is added beside this one.
int WriteStatementElement(CMarkup& xml, CStatement& statement, const CCurrencyStatement& section) {
    const long type = statement.GetQueryType();
    Add(xml, "Statement", "");
    xml.IntoElem();
    const CString time = statement.GetParam("Time");
    Add(xml, "Account", statement.GetAccountText());
    // "Time" holds date and time together: from "10.03.2026 15:42:07" the first ten characters are
    // the date, and the time starts at index 11, after the space. A text with no time part gives
    // an empty "Time" element.
    Add(xml, "Date", time.Left(10));
    Add(xml, "Time", TimeWithDots(time.GetLength() > 11 ? time.Mid(11) : CString()));
    Add(xml, "Name", statement.GetParam("Name"));
    Add(xml, "BIC", statement.GetParam("BICStmp"));
    // A day statement without currency codes still has "I1" here, because CStatement::AddLine put
    // the national code into its opening line.
    const CString currency = section.GetField("I1");
    Add(xml, "CurrCode", currency);
    Add(xml, "CurrCodeISO", GetCurrencyIso(std::atol(currency.GetString())));

    // The balance is the debit pair when the national debit is above zero,
    // else the credit pair.
    auto balance = [&](BalanceFields debit, BalanceFields credit, CString& inCurrency, CString& national) {
        if (type != 3 && type != 5) return;
        // The side is chosen by the national sum, which both statement types have, and both
        // figures then come from that side. With "InDeb=0", "InCreQ=1000.00" and "InCre=3200.00"
        // the credit pair is taken: 1000.00 in the currency and 3200.00 national.
        const bool isDebit = ReadBalance(section.GetField(debit.national)).CompareFromStr(0) > 0;
        const BalanceFields& chosen = isDebit ? debit : credit;
        inCurrency = chosen.currency ? section.GetField(chosen.currency) : CString();
        national = section.GetField(chosen.national);
    };
    CString opening, openingNat, closing, closingNat;
    if (type == 3) {
        balance({nullptr, "DebIn"}, {nullptr, "CrIn"}, opening, openingNat);
        balance({nullptr, "DebOut"}, {nullptr, "CrOut"}, closing, closingNat);
    } else {
        balance({"InDebQ", "InDeb"}, {"InCreQ", "InCre"}, opening, openingNat);
        balance({"OutDebQ", "OutDeb"}, {"OutCreQ", "OutCre"}, closing, closingNat);
    }
    Add(xml, "OpeningBalance", opening);
    Add(xml, "OpeningBalanceNat", openingNat);
    Add(xml, "DatePrevious", section.GetField("DateIn"));
    Add(xml, "ClosingBalance", closing);
    Add(xml, "ClosingBalanceNat", closingNat);
    Add(xml, "DateClosing", section.GetField("DateOut"));

    // Taken once into locals, as the getters return copies.
    const std::vector<CStatementLine> debits = section.GetDebitLines();
    const std::vector<CStatementLine> credits = section.GetCreditLines();
    CString count;
    Add(xml, "DebetDocuments", "");
    xml.IntoElem();
    count.Format("%d", static_cast<int>(debits.size()));
    Add(xml, "DocumentsNet", count);
    Add(xml, "Turnover", type == 5 ? section.GetField("DebVQ") : CString());
    // For a day statement the turnover is "DB" from the totals line, not "Db", which is the amount
    // of a single document.
    Add(xml, "DebetTurnoverNat", section.GetField(type == 5 ? "DebV" : "DB"));
    for (const CStatementLine& line : debits)
        WriteDebitDocument(xml, statement, line);
    xml.OutOfElem();
    Add(xml, "CreditDocuments", "");
    xml.IntoElem();
    count.Format("%d", static_cast<int>(credits.size()));
    Add(xml, "DocumentsNet", count);
    Add(xml, "Turnover", type == 5 ? section.GetField("CreVQ") : CString());
    Add(xml, "CreditTurnoverNat", section.GetField(type == 5 ? "CreV" : "CR"));
    for (const CStatementLine& line : credits)
        WriteCreditDocument(xml, statement, line);
    xml.OutOfElem();
    xml.OutOfElem();
    return 1;
}

// Returns 1 when the file is written and 0 when it is not; a null path or document throws instead.
int SaveXmlDocument(const CMarkup* xml, const CString* path, const char* encoding) {
    if (!path) throw std::runtime_error("Пустой указатель на путь сохранения XML (&strPath = NULL).");
    if (!xml) throw std::runtime_error("Пустой указатель на объект XML (&xml = NULL).");
    CString upper = encoding ? encoding : "";
    upper.MakeUpper();
    // The name is compared without regard to case. With another encoding the text is written as it
    // stands, so the argument has to agree with the encoding declared at the head of the document.
    const CString text = upper == "CP866" ? ToOemText(xml->GetDoc()) : xml->GetDoc();
    // Made anew beside its name and put under it whole (the folder may be
    // shared with others): a failed write leaves no part of it.
    return orn::privacy::WriteFileAnew(orn::path::Native(*path).GetString(), text.GetString(),
                                       static_cast<size_t>(text.GetLength()), orn::privacy::NewFile::kAsUmask)
               ? 1
               : 0;
}

// Carries on after a failed statement and returns 0 if any file could not be written or an
// unexpected exception occurred, else 1. A null ID list counts as nothing to do and returns 1.
int ExportStatementsXml(const char* folder, CDWordArray* ids, CString* failedFiles) {
    int result = 1;
    for (INT_PTR i = 0; ids && i < ids->GetSize(); ++i) {
        long id = static_cast<long>(ids->GetAt(i));
        try {
            // A new object for each ID, so nothing of the previous statement carries over.
            CStatement statement;
            statement.Load(id);
            statement.BuildStatements();
            const std::vector<long> keys = statement.GetKeys();
            // An answer that gave no sections produces no file and does not count as a failure.
            if (keys.empty()) continue;
            CMarkup xml;
            xml.SetDoc(
                "<?xml version = \"1.0\" encoding = \"CP866\"?>\r\n<?xml:stylesheet type=\"text/xsl\"?>\r\n");
            Add(xml, "Statements", "");
            xml.IntoElem();
            CString type;
            type.Format("%d - %s", static_cast<int>(statement.GetQueryType()),
                        statement.GetTypeName().GetString());
            Add(xml, "Type", type);
            Add(xml, "UNN", statement.GetParam("UNN"));
            for (long key : keys)
                WriteStatementElement(xml, statement, statement.GetCurrencyStatement(key));
            xml.OutOfElem();
            (void)xml.IsWellFormed();
            CString path;
            // The separator is added here, so the folder comes without one. The ID in the name
            // keeps two statements of the same account and day in separate files.
            path.Format("%s\\%s_%d.xml", folder ? folder : "", statement.GetAccountText().GetString(),
                        static_cast<int>(id));
            // A file that cannot be written is named to the caller, and the
            // other statements are still exported.
            if (SaveXmlDocument(&xml, &path, "CP866") != 1) {
                // Paths are gathered into one text separated by ", ". The pointer may be null; the
                // result still reports the failure.
                if (failedFiles) {
                    if (!failedFiles->IsEmpty()) *failedFiles += ", ";
                    *failedFiles += path;
                }
                result = 0;
            }
        } catch (const CStatement::failure&) {
            // Not a statement, or a statement the database cannot give: skipped.
        } catch (...) {
            ::MessageBox(nullptr, "Обнаружено не перехваченное исключение.", "Выгрузка XML документа",
                         MB_ICONERROR);
            // The loop goes on with the next ID after the message is closed.
            result = 0;
        }
    }
    return result;
}
