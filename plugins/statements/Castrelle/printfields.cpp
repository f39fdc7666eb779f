/*
 * Turns the saved text of a statement row's attachment into coded fields for printing and picks
 * the name of the print form. LoadAttachmentDocument reads the text and hands it to
 * FillAttachmentFields, which passes currency documents on to FillCurrencyAttachmentFields. Both
 * split the text with ParsePairs first, then look items up by code and append derived ones, so the
 * order of steps matters. Document fields go to one list; what follows an accepted REESTR or LIST
 * marker goes to a second. The form's name is stored as an item numbered -1 with an empty code.
 */
#include "printfields.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/textfuncs.h"
#include "platform/win/path.h"
#include "vpskdoc.h"

namespace {

// ParsePairs keeps the values of these keys in an array with the same indexes, so the size 7 there
// and the order here belong together.
const char* const kHeaderKeys[7] = {"KOD_SOATO", "FILIAL_NAME", "SEAL_NUMBER", "PODR_NAME",
                                    "DATE_PROV", "USER",        "USER_KOD"};

// A null list simply finds nothing. The pointer leads into the list's own storage, which a later
// Add may move: use it before the next Add, or search again.
sItemDocShow* Find(CDocShowArray* list, const char* code) {
    return list ? list->GetItemByCodeStr(code, 0) : nullptr;
}

// A missing and an unreadable date both become Date(0L), so a bad date in the bank's text does not
// stop the form from being filled.
Date ReadDate(const CString& text) {
    try {
        return text.IsEmpty() ? Date(0L) : Date(text.GetString(), Date::GetFormat());
    } catch (...) {
        return Date(0L);
    }
}

CString Spell(const Money& amount, long currency, bool minorAlways, MarvoSql* sql) {
    char words[kSumInWordsSize] = {};
    SumInWords(amount, words, currency, nullptr, 0, sql, minorAlways ? 1 : 0, 1, ",");
    return words;
}

// An amount of the bank's text; one that does not read is shown as the bank wrote it and
// counts as none, as the statement's rows pass over a value they cannot convert.
Money AmountOf(const CString& text) {
    try {
        return MoneyFromOutside(text.GetString());
    } catch (const MoneyError&) {
        return Money(0.0);
    }
}

// The amount in words (an empty amount is none); nothing for an amount that does not read.
CString SpellText(const CString& text, long currency, bool minorAlways, MarvoSql* sql) {
    try {
        // Reads the text itself instead of calling AmountOf, which would turn an unreadable amount
        // into zero and so into words for zero.
        return Spell(MoneyFromOutside(text.GetString()), currency, minorAlways, sql);
    } catch (const MoneyError&) {
        return CString();
    }
}

void Copy(CDocShowArray* list, const char* from, const char* to) {
    sItemDocShow* source = Find(list, from);
    if (!source) return;
    // The item is copied to a local first, because the source lies in the very list that Add may
    // reallocate. The copy is appended under the new code and an existing item with that code is
    // not replaced; a missing source adds nothing.
    sItemDocShow copy(*source);
    copy.strCode = to;
    list->Add(copy);
}

} // namespace

// Answers 0 when the attachment's file cannot be opened, and 1 once its text has been handled,
// even if the text names no document type. The row is changed as well: an IsRTF of 0 is settled
// here as 2 with FineReport and 1 without, while a value already set stays.
int LoadAttachmentDocument(CVpskDoc& doc, sVpskRow& row, CDocShowArray* list, int* hasLists,
                           CDocShowArray* lists, sAttachFieldsJob& job) {
    if (row.IsRTF == 0) row.IsRTF = GetGlobalData()->FineReport ? 2 : 1;
    CString path;
    // Row number 12 reads doc_12.txt. No separator is put in, so WorkFolder has to end with one.
    path.Format("%sdoc_%d.txt", doc.WorkFolder().GetString(), static_cast<int>(row.Num));
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    if (!in) {
        if (job.Warn)
            job.Warn("Для данного документа приложение было получено, но оно было удалено или перемещено");
        return 0;
    }
    std::ostringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // The text ends at its first zero byte; whatever follows in the file is not parsed.
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    if (hasLists) *hasLists = 0;
    FillAttachmentFields(doc, row, text, list, lists, job);
    if (hasLists && lists && lists->GetSize() > 1) *hasLists = 1;
    return 1;
}

namespace {

// The pairs of the text into the lists, the lists question on a marker; answers whether lists started.
bool ParsePairs(const std::string& text, CDocShowArray* list, CDocShowArray* lists, sAttachFieldsJob& job) {
    sListsQuestion ownQuestion;
    // With job.Lists the answer outlives this call and can serve the next documents; without it
    // the question's state is lost on return.
    sListsQuestion& q = job.Lists ? *job.Lists : ownQuestion;
    CString header[7];
    bool started = false, listSeen = false;
    size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop. After a trailing '^' start
    // equals the size, which substr still accepts, and the empty piece is skipped.
    while (start <= text.size()) {
        size_t end = text.find('^', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        // The split is at the first '=', so a value may contain further ones. A piece without '='
        // is stored whole as a value under an empty key.
        const size_t eq = piece.find('=');
        const CString key = eq == std::string::npos ? CString() : CString(piece.substr(0, eq).c_str());
        const CString value =
            eq == std::string::npos ? CString(piece.c_str()) : CString(piece.substr(eq + 1).c_str());
        // Header values are noted on both sides of a marker and still go to the current list
        // below. If a key is repeated, its last value is kept.
        for (int i = 0; i < 7; ++i)
            if (key == kHeaderKeys[i]) header[i] = value;
        if (key == "REESTR" || key == "LIST") {
            // 42 in ForAll means the question is settled and is not asked again. Since applyAll
            // starts at 1, a job without an AskLists callback settles on "no" for the rest of the
            // question's life.
            if (q.ForAll != 42) {
                int applyAll = 1;
                const int answer = job.AskLists ? job.AskLists(applyAll) : IDNO;
                if (applyAll) q.ForAll = 42;
                q.Answer = answer == IDYES ? 42 : 0;
            }
            // Once started, the lists stay started: a "no" at a later marker does not send the
            // following pairs back to the document's list.
            if (q.Answer == 42) {
                if (key == "LIST") listSeen = true;
                started = true;
            }
            continue;
        }
        // After the start, pairs are dropped when the caller gave no second list.
        CDocShowArray* target = started ? lists : list;
        if (target) target->Add(key, value);
    }
    // The header usually stands before the marker and so went to list; it is repeated here for the
    // LIST form. Keys that did not occur are added with an empty value.
    if (listSeen && lists)
        for (int i = 0; i < 7; ++i)
            lists->Add(CString(kHeaderKeys[i]), header[i]);
    return started;
}

// The "i" prefix of the forms of the period after the bank's switch date.
CString PrefixedForm(const CString& form, const Date& date, MarvoSql* connection) {
    try {
        // The switch date is kept as text in the setting's name and counts while the setting is
        // open. With a switch date of 01.03.2020, a document of 15.04.2020 turns "doc_CashIn" into
        // "idoc_CashIn", and one of 29.02.2020 keeps the plain name. An empty name counts as
        // Date(0L).
        const sChoiceAnalytic setting = GetChoiceAnalytic(810, 29, 0, connection);
        if (setting.IsOpen == 1) {
            const CString name = setting.AnalyticName;
            const Date from = name.IsEmpty() ? Date(0L) : Date(name.GetString(), Date::GetFormat());
            if (date >= from) return "i" + form;
        }
    } catch (...) {
        // An unreadable switch date leaves the name as it is.
    }
    return form;
}

// The signature and its date belong to the whole statement, so the attachments of one statement
// carry the same values. Both items are added even when empty.
void AddSignature(CVpskDoc& doc, CDocShowArray* target) {
    target->Add(CString("BANK_SIG"), doc.m_statement.BankSig);
    target->Add(CString("BANK_DATE"), doc.m_statement.BankDate);
    if (!doc.m_statement.BankSig.IsEmpty())
        target->Add(CString("BANK_SIG_CORRECT"), CString("ЭЦП проверена и верна."));
}

void AddQuickMarks(CDocShowArray* list) {
    if (sItemDocShow* quick = Find(list, "IsQuick")) {
        // The comparison is made before the first Add, which may invalidate the pointer. "0" puts
        // the cross in C1 and any other value puts it in C2; without an IsQuick item neither is
        // added.
        const bool zero = quick->strValue == "0";
        list->Add(CString("C1"), CString(zero ? " X" : "  "));
        list->Add(CString("C2"), CString(zero ? "  " : " X"));
    }
}

} // namespace

void FillAttachmentFields(CVpskDoc& doc, const sVpskRow& row, const std::string& text, CDocShowArray* list,
                          CDocShowArray* lists, sAttachFieldsJob& job) {
    if (doc.IsCurrency()) {
        FillCurrencyAttachmentFields(doc, row, text, list, lists, job);
        return;
    }
    const bool started = ParsePairs(text, list, lists, job);
    sItemDocShow* type = Find(list, "DocType");
    // Without a DocType the parsed pairs stay in the lists, but no form name, DocDate or signature
    // is added.
    if (!type) return;
    // Taken as a copy, since the items added below may move the one type points to.
    const CString kind = type->strValue;
    sItemDocShow* dateItem = Find(list, "Date");
    const Date date = dateItem ? ReadDate(dateItem->strValue) : Date(0L);
    // From newForms on, memorial orders use the payment order forms. From byn on, the national
    // currency has code 933 instead of 974: a document of 30.06.2016 is spelled in BYR, one of
    // 01.07.2016 in BYN.
    const Date newForms("01.01.2014", DATE_DDMMYYYY);
    const Date byn("01.07.2016", DATE_DDMMYYYY);
    auto present = [&](const char* code) {
        sItemDocShow* item = Find(list, code);
        return item && !item->strValue.IsEmpty();
    };
    CString form;
    bool bank = false;
    if (kind == "PaymentOrder") {
        sItemDocShow* op = Find(list, "OperationType");
        sItemDocShow* detail = Find(list, "PltDetail");
        // The short form needs both conditions: an OperationType other than 120, 170 and 560, and
        // a PltDetail that is present but empty. "OperationType=100^PltDetail=" gives
        // doc_PaymentOrder; leaving PltDetail out altogether gives the full form.
        const bool full = !op || op->strValue == "120" || op->strValue == "170" || op->strValue == "560" ||
                          !detail || !detail->strValue.IsEmpty();
        form = full ? "doc_PaymentOrder_full" : "doc_PaymentOrder";
        bank = true;
    } else if (kind == "PaymentRequest") {
        form = "doc_PaymentRequest";
        bank = true;
    } else if (kind == "MemorialOrder") {
        bank = true;
        if (date < newForms) {
            form = "doc_MemorialOrder";
        } else {
            // One filled field of the four is enough for the full form; an item that is present
            // but empty does not count.
            const bool nr =
                present("NameBankNR") || present("BankNR") || present("AccNR") || present("ValDate");
            form = nr ? "doc_PayOrder" : "doc_PayOrder_reduced";
            // Amount is blanked, not removed, and the words below come from AmountE, the sum in
            // the national currency.
            if (sItemDocShow* amount = Find(list, "Amount")) amount->strValue.Empty();
            list->Add(CString("CURR"), CString(date >= byn ? "933 (BYN)" : "974 (BYR)"));
            sItemDocShow* amountE = Find(list, "AmountE");
            const long currency = date >= byn ? 933 : 974;
            list->Add(CString("AmountSpell"),
                      amountE ? SpellText(amountE->strValue, currency, currency == 933, job.Connection)
                              : CString());
        }
    } else if (kind == "PaymentRequestOrder") {
        form = "doc_PaymentReqOrder";
        bank = true;
    } else if (kind == "DocCashIn") {
        form = "doc_CashIn";
        if (dateItem) {
            try {
                // The date is read again rather than taken from ReadDate: a bad one throws and a
                // zero one is skipped, so DateSpell is absent in both cases.
                const Date spelled(dateItem->strValue.GetString(), Date::GetFormat());
                if (spelled.ToLong() != 0) {
                    char words[Date::StrSize * 2] = {};
                    spelled.ToStr(words, sizeof words, static_cast<sDateFormat>(25));
                    list->Add(CString("DateSpell"), CString(words));
                }
            } catch (...) {
                // An unreadable date adds nothing.
            }
        }
        // Looked up after DateSpell was added. The pointer is still written through further down,
        // which works because nothing is added to the list before AmountSpell.
        sItemDocShow* amount = Find(list, "Amount");
        CString spelled;
        if (amount) {
            const Money sum = AmountOf(amount->strValue);
            // A zero or unreadable Amount falls back to AmountE, spelled in the national currency
            // of the document's date.
            if (sum.ToDouble() != 0) {
                sItemDocShow* curr = Find(list, "Curr");
                const long currency = curr ? std::atol(curr->strValue.GetString()) : 0;
                spelled = Spell(sum, currency, currency != 974, job.Connection);
                // Code 974 is shown without its minor part: "150000.00" becomes "150000". The
                // words were made beforehand and do not depend on the cut.
                if (currency == 974) {
                    const int cut = amount->strValue.Find(".00");
                    if (cut >= 0) amount->strValue = amount->strValue.Left(cut);
                }
            } else if (sItemDocShow* amountE = Find(list, "AmountE")) {
                const long currency = date >= byn ? 933 : 974;
                spelled = SpellText(amountE->strValue, currency, currency == 933, job.Connection);
            }
        }
        list->Add(CString("AmountSpell"), spelled);
    }
    // The number -1 with an empty code marks this item as the form's name rather than a field.
    list->Add(sItemDocShow(-1, "", PrefixedForm(form, date, job.Connection)));
    if (bank) AddBankFields(list, job.Connection);
    AddQuickMarks(list);
    // Both copies come after AddBankFields, which may rewrite MFO2 and Acc2 but leaves MFO and
    // AmountE alone.
    Copy(list, "MFO", "MFO1");
    Copy(list, "AmountE", "004");
    // The second list gets a form name of its own, made from R_DOCTYPE without the "i" prefix, and
    // its total R_AM in words in the national currency.
    if (started && lists) {
        if (sItemDocShow* docType = Find(lists, "R_DOCTYPE")) {
            CString name;
            name.Format("doc_%s", docType->strValue.GetString());
            lists->Add(sItemDocShow(-1, "", name));
        }
        if (sItemDocShow* total = Find(lists, "R_AM"))
            lists->Add(
                sItemDocShow(0, "R_AM_BYW",
                             SpellText(total->strValue, GetGlobalData()->NatCurrency, true, job.Connection)));
    }
    // DocDate is the operation date of the statement's row, not the Date item of the attachment.
    char operDate[Date::StrSize] = {};
    row.OperDate.ToStr(operDate, DATE_DDMMYYYY);
    list->Add(CString("DocDate"), CString(operDate));
    AddSignature(doc, list);
    // The second list has its own form, so the signature fields are added to it as well.
    if (started && lists) AddSignature(doc, lists);
}

// Builds Info32 from items that must already be there: 005, 026ms and 026cd for the sum, and
// AmConv, CurrConvms and CurrConvcd for the converted one. The currency branch copies 005, 026ms,
// I32 and M05 into the list before it calls this.
void AddConversionText(CDocShowArray* list, MarvoSql* connection) {
    auto amount = [&](const char* code) {
        sItemDocShow* item = Find(list, code);
        return item ? AmountOf(item->strValue) : Money(0.0);
    };
    auto textOf = [&](const char* code) {
        sItemDocShow* item = Find(list, code);
        return item ? item->strValue : CString();
    };
    // Without an item holding the currency code there are no words at all, rather than words
    // without a currency.
    auto words = [&](const Money& sum, const char* codeItem) {
        sItemDocShow* code = Find(list, codeItem);
        if (!code) return CString();
        return Spell(sum, std::atol(code->strValue.GetString()), true, connection);
    };
    auto twoDecimals = [](const Money& m) {
        CString t;
        t.Format("%.2lf", m.ToDouble());
        return t;
    };
    CString text;
    sItemDocShow* conv = Find(list, "Conv");
    // Conversion is asked for by "Да" or "1". A sum that is missing, zero or unreadable is
    // replaced by the text of 026, and the converted sum likewise by CurrConv.
    if (conv && (conv->strValue == "Да" || conv->strValue == "1")) {
        const Money sum = amount("005");
        if (sum.ToDouble() != 0)
            text = twoDecimals(sum) + " " + textOf("026ms") + " (" + words(sum, "026cd") + ") ";
        else
            text = textOf("026");
        text += " с конверсией в ";
        const Money converted = amount("AmConv");
        if (converted.ToDouble() != 0)
            text += twoDecimals(converted) + " " + textOf("CurrConvms") + " (" +
                    words(converted, "CurrConvcd") + ") ";
        else
            text += textOf("CurrConv");
        text += ". ";
        const double rate = std::atof(textOf("Course").GetString());
        if (rate != 0) {
            CString written;
            // "%f" writes six decimals and the trailing zeros are cut: 1.25 is written as 1.250000
            // and ends as 1.25. A missing or zero rate gives the sentence about the market rate
            // instead.
            written.Format("%f", rate);
            written.TrimRight('0');
            text += "Курс конверсии " + written;
        } else {
            text += "Согласны на проведение конверсии по курсу, складывающемуся на валютном рынке";
        }
        // Currency and sum are already part of the conversion text, so their separate fields are
        // emptied to keep them from being printed twice.
        if (sItemDocShow* i32 = Find(list, "I32")) i32->strValue.Empty();
        if (sItemDocShow* m05 = Find(list, "M05")) m05->strValue.Empty();
        // The conversion text is cut to 511 characters; the plain words of the other branch are
        // not.
        list->Add(sItemDocShow(0, "Info32", text.Left(511)));
        return;
    }
    // Without conversion Info32 is just the sum in words. I32 and M05 are filled here when absent,
    // so values the caller copied in, written as the bank wrote them, take precedence.
    text = words(amount("005"), "026cd");
    if (Find(list, "026ms") && !Find(list, "I32")) list->Add(sItemDocShow(0, "I32", textOf("026ms")));
    if (!Find(list, "M05")) list->Add(sItemDocShow(0, "M05", twoDecimals(amount("005"))));
    list->Add(sItemDocShow(0, "Info32", text));
}

// The counterpart of FillAttachmentFields for currency documents. It follows the same steps but
// does not call AddBankFields and adds no total in words to the second list.
void FillCurrencyAttachmentFields(CVpskDoc& doc, const sVpskRow& row, const std::string& text,
                                  CDocShowArray* list, CDocShowArray* lists, sAttachFieldsJob& job) {
    const bool started = ParsePairs(text, list, lists, job);
    // These copies stand before the DocType test, so a text without a type gets them too. They
    // also come before the Date item is looked up, since adding may move the storage.
    Copy(list, "MFO", "MFO1");
    Copy(list, "Amount", "005");
    sItemDocShow* type = Find(list, "DocType");
    if (!type) return;
    const CString kind = type->strValue;
    sItemDocShow* dateItem = Find(list, "Date");
    const Date date = dateItem ? ReadDate(dateItem->strValue) : Date(0L);
    const Date newForms("01.01.2014", DATE_DDMMYYYY);
    auto present = [&](const char* code) {
        sItemDocShow* item = Find(list, code);
        return item && !item->strValue.IsEmpty();
    };
    // AmountE is consulted when Amount is present but zero or unreadable; a missing Amount gives
    // no words. A non-zero sum is spelled in the currency of 026cd, with 0 as the code when that
    // item is missing.
    auto spell = [&] {
        sItemDocShow* amount = Find(list, "Amount");
        if (!amount) return CString();
        const Money sum = AmountOf(amount->strValue);
        if (sum.ToDouble() == 0) {
            sItemDocShow* amountE = Find(list, "AmountE");
            return amountE ? SpellText(amountE->strValue, GetGlobalData()->NatCurrency, false, job.Connection)
                           : CString();
        }
        sItemDocShow* code = Find(list, "026cd");
        return Spell(sum, code ? std::atol(code->strValue.GetString()) : 0, false, job.Connection);
    };
    // Gives, for instance, "840 (USD)"; a missing item leaves its place empty.
    auto curr = [&] {
        sItemDocShow* cd = Find(list, "026cd");
        sItemDocShow* cur = Find(list, "CUR");
        CString t;
        t.Format("%s (%s)", cd ? cd->strValue.GetString() : "", cur ? cur->strValue.GetString() : "");
        return t;
    };
    CString form;
    if (kind == "PaymentOrderCUR" || kind == "PaymentRequestOrder") {
        form = kind == "PaymentOrderCUR" ? "doc_PaymentOrderCUR" : "doc_PaymentReqOrder";
        // Must precede AddConversionText, which reads 026ms and either keeps I32 and M05 or
        // empties them.
        Copy(list, "CUR", "I32");
        Copy(list, "CUR", "026ms");
        Copy(list, "005", "M05");
        AddConversionText(list, job.Connection);
        // Has to follow AddConversionText: Info32 does not exist before it, and I32 and M05 may
        // have been emptied by it. With conversion, 094 therefore carries an empty value and the
        // sum stands in 099.
        if (kind == "PaymentRequestOrder") {
            Copy(list, "Info32", "099");
            Copy(list, "I32", "CUR");
            Copy(list, "M05", "094");
            Copy(list, "Name57", "018");
        }
    } else if (kind == "MemorialOrder") {
        Copy(list, "AmountE", "004");
        list->Add(CString("CURR"), curr());
        if (date < newForms) {
            form = "doc_MemorialOrder";
        } else {
            // Currency documents are tested on other fields than the national ones, with ValDate
            // common to both; one filled field selects the full form.
            const bool full =
                present("Name56") || present("CorrBIC56") || present("Acc57") || present("ValDate");
            form = full ? "doc_PayOrder" : "doc_PayOrder_reduced";
            list->Add(CString("AmountSpell"), spell());
        }
    } else if (kind == "DocCashIn") {
        form = "doc_CashIn";
        if (dateItem) {
            try {
                const Date spelled(dateItem->strValue.GetString(), Date::GetFormat());
                if (spelled.ToLong() != 0) {
                    char words[Date::StrSize * 2] = {};
                    spelled.ToStr(words, sizeof words, static_cast<sDateFormat>(25));
                    list->Add(CString("DateSpell"), CString(words));
                }
            } catch (...) {
                // An unreadable date adds nothing.
            }
        }
        list->Add(CString("AmountSpell"), spell());
    }
    list->Add(sItemDocShow(-1, "", PrefixedForm(form, date, job.Connection)));
    AddQuickMarks(list);
    if (started && lists)
        if (sItemDocShow* docType = Find(lists, "R_DOCTYPE")) {
            CString name;
            name.Format("doc_%s", docType->strValue.GetString());
            lists->Add(sItemDocShow(-1, "", name));
        }
    char operDate[Date::StrSize] = {};
    row.OperDate.ToStr(operDate, DATE_DDMMYYYY);
    list->Add(CString("DocDate"), CString(operDate));
    AddSignature(doc, list);
    if (started && lists) AddSignature(doc, lists);
}

// Fills the bank names, with a special case that keeps the original receiving bank and account
// under codes ending in NR and then puts others in their place. The case is made by an MFO2 ending
// in 111, such as 153001111, or by an Acc2 whose balance account is 1702 or 1722.
void AddBankFields(CDocShowArray* list, MarvoSql* connection) {
    sItemDocShow* mfo2 = Find(list, "MFO2");
    const long code = mfo2 ? std::atol(mfo2->strValue.GetString()) : 0;
    bool nr = code % 1000 == 111;
    sItemDocShow* acc2 = Find(list, "Acc2");
    if (acc2) {
        try {
            IBAN account;
            account.Set(acc2->strValue.GetString());
            const long balance = account.GetBalance();
            if (balance == 1702 || balance == 1722) nr = true;
        } catch (...) {
            // An unreadable account does not make the case.
        }
    }
    // The banks' names copied: a field added may move the list's storage.
    const auto textOf = [&](const char* name) -> std::optional<CString> {
        if (const sItemDocShow* item = Find(list, name)) return item->strValue;
        return std::nullopt;
    };
    const std::optional<CString> bank1 = textOf("Bank1"), bank2 = textOf("Bank2");
    // In the ordinary case the two bank names are copied to their codes; a name that is missing
    // adds no item.
    if (!nr) {
        if (bank2) list->Add(CString("018"), *bank2);
        if (bank1) list->Add(CString("013"), *bank1);
        return;
    }
    if (bank1) list->Add(CString("013"), *bank1);
    // The code is saved before MFO2 is overwritten below. It is written as a number, so a missing
    // MFO2 gives "0".
    CString text;
    text.Format("%d", static_cast<int>(code));
    list->Add(CString("MFO2NR"), text);
    char buffer[1024] = {};
    // The name in the text is preferred, even an empty one; the lookup by code serves when Bank2
    // is absent. Without a code the name stays empty.
    if (bank2)
        text = *bank2;
    else {
        if (code != 0) GetBankName(code, buffer, connection);
        text = buffer;
    }
    list->Add(CString("018NR"), text);
    char city[1024] = {};
    if (code % 1000 != 0) GetCityName(code % 1000, city, connection);
    list->Add(CString("032NR"), CString(city));
    // The lookups above may have moved the list's storage: find the items again.
    acc2 = Find(list, "Acc2");
    // Acc2 is saved here before it is replaced by AccNR below; swapping the two steps would lose
    // the original account.
    list->Add(CString("KorAccNR"), acc2 ? acc2->strValue : CString());
    list->Add(CString("032"), CString());
    mfo2 = Find(list, "MFO2");
    // MFO2 and Acc2 are replaced in place, each when its counterpart is present. Each item is
    // searched for again right before the write, because the Add calls in between may have moved
    // it.
    if (sItemDocShow* bankNr = Find(list, "BankNR"); bankNr && mfo2) mfo2->strValue = bankNr->strValue;
    acc2 = Find(list, "Acc2");
    if (sItemDocShow* accNr = Find(list, "AccNR"); accNr && acc2) acc2->strValue = accNr->strValue;
    // In the special case 018 takes NameBankNR and not Bank2, whose name went to 018NR; without
    // NameBankNR no 018 is added here.
    if (sItemDocShow* nameNr = Find(list, "NameBankNR")) list->Add(CString("018"), nameNr->strValue);
}
