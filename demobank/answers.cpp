#include "answers.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "database/demonames.h"
#include "platform/win/codepage.h"

namespace demobank {

namespace {

std::string Now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &tm);
    return buf;
}

// A value fit for an item: no caret, no line break, at most what a stored answer line holds.
std::string Value(std::string text, size_t max = 200) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '^' || c == '\r' || c == '\n'; }, ' ');
    return text.substr(0, max);
}

// The bank's rates, in roubles for one unit of the currency.
constexpr struct {
    long code;
    const char *iso, *name, *course;
    long rate; // the course in kRateUnit parts
} kRates[] = {{933, "BYN", "Белорусский рубль", "1", 10000},
              {840, "USD", "Доллар США", "3.2", 32000},
              {978, "EUR", "Евро", "3.5", 35000}};
constexpr long kRateUnit = 10000;

long RateOf(long currency) {
    for (const auto& r : kRates)
        if (r.code == currency) return r.rate;
    return 0;
}

const char* Iso(long currency) {
    switch (currency) {
    case 840:
        return "USD";
    case 978:
        return "EUR";
    case 643:
        return "RUB";
    default:
        return "BYN";
    }
}

// The document's number in the statement: the client's query it books, or
// one the bank gives (900001 on) to what it made up, in the statement's order.
long DocumentId(const Entry& e, long& given) {
    return e.queryId ? e.queryId : ++given + 900000;
}

} // namespace

std::string MinorText(long long minor) {
    char buf[40];
    const long long a = minor < 0 ? -minor : minor;
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", minor < 0 ? "-" : "", a / 100, a % 100);
    return buf;
}

std::string ResultText(bool accepted, const std::string& reason) {
    return "^Time=" + Now() + "^Result=" + (accepted ? "Принято" : "Отказано") + "^" +
           (accepted ? "" : "Reason=" + Value(reason) + "^");
}

std::string BindingItems(long queryId, const std::string& client, long state, long errorType,
                         long errorCode) {
    std::string items = "AnswerQueryID=" + std::to_string(queryId) + "^AnswerClient=" + Value(client, 16) +
                        "^AnswerState=" + std::to_string(state) + "^";
    if (errorType || errorCode)
        items += "AnswerError=" + std::to_string(errorType) + " " + std::to_string(errorCode) + "^";
    return items;
}

std::string PledgeListItems(const std::string& reportDate) {
    std::string out;
    auto item = [&out](const std::string& name, const std::string& value) {
        out += name + "=" + value + "^";
    };
    for (const auto& r : kRates) {
        item("Code", std::to_string(r.code)), item("ISO", r.iso), item("NameVal", r.name), item("Q", "1");
        item("Course", r.course), item("Setup", reportDate);
    }
    const struct {
        const char *id, *number, *date, *cost, *currency;
    } contracts[] = {{"501", "З-101/2023", "15.03.2023", "10000.00", "BYN"},
                     {"502", "З-102/2023", "20.06.2023", "1000.00", "USD"}};
    for (const auto& c : contracts) {
        item("IDDogovor", c.id), item("NumDogovor", c.number), item("DateDogovor", c.date);
        item("CostDogovor", c.cost), item("CurrDogovor", c.currency);
    }
    return out;
}

std::string StatementItems(const std::vector<StatementPart>& parts, bool currencyAccount, long first,
                           long last) {
    std::string out;
    auto item = [&out](const std::string& name, const std::string& value) {
        out += name + "=" + value + "^";
    };
    // A balance is on the credit side while the account holds money.
    auto sides = [](long long balance, std::string& debit, std::string& credit) {
        debit = MinorText(balance < 0 ? -balance : 0);
        credit = MinorText(balance > 0 ? balance : 0);
    };
    // The national equivalent of a currency amount at the bank's rate ("" where it has none).
    auto national = [](long long minor, long currency) {
        const long rate = RateOf(currency);
        return rate > 0 ? MinorText((minor * rate + kRateUnit / 2) / kRateUnit) : std::string();
    };
    auto inRoubles = [&](const char* debitName, const char* creditName, long long debit, long long credit,
                    long currency) {
        if (const std::string d = national(debit, currency); !d.empty()) {
            item(debitName, d);
            item(creditName, national(credit, currency));
        }
    };
    std::string inDebit, inCredit, outDebit, outCredit;
    long docId = 0;
    auto documents = [&](const StatementPart& p) {
        for (const Entry& e : p.entries) {
            const bool debit = e.amountMinor < 0;
            const long long magnitude = debit ? -e.amountMinor : e.amountMinor;
            const std::string amount = MinorText(magnitude);
            item("DocDate", DayText(e.day));
            item("OpDate", DayText(e.day));
            item("Num", Value(e.number, 20));
            item("Acc", Value(e.korAcc, 34));
            // Each document names both sides, the other one 0.00: the readers
            // take the n-th amount of a side as the n-th document's, and tell
            // a credit document by its credit amount.
            const std::string none = MinorText(0);
            if (currencyAccount) {
                item("DebQ", debit ? amount : none);
                item("CreQ", debit ? none : amount);
                item("I2", std::to_string(e.currency));
                inRoubles("Deb", "Cre", debit ? magnitude : 0, debit ? 0 : magnitude, e.currency);
            } else {
                item("Db", debit ? amount : none);
                item("Credit", debit ? none : amount);
            }
            item("KorName", Value(e.korName));
            item("Nazn", Value(e.purpose));
            item("DocSubType", debit ? "16" : "4");
            item("DocID", std::to_string(DocumentId(e, docId)));
            item("IsRTF", "0");
        }
    };
    const std::string from = DayText(first), to = DayText(last);
    if (currencyAccount) {
        // The layout of a currency statement: each currency's opening balance
        // (its code in "I1"), the documents (theirs in "I2"), each currency's
        // turnovers ("I3") and closing balance ("I4"); amounts in the currency
        // and, after them, in roubles at the bank's rate.
        for (const StatementPart& p : parts) {
            sides(p.openingMinor, inDebit, inCredit);
            item("OpLastDate", from);
            item("DateIn", from);
            item("I1", std::to_string(p.currency));
            item("InDebQ", inDebit);
            item("InCreQ", inCredit);
            inRoubles("InDeb", "InCre", p.openingMinor < 0 ? -p.openingMinor : 0,
                 p.openingMinor > 0 ? p.openingMinor : 0, p.currency);
        }
        for (const StatementPart& p : parts)
            documents(p);
        for (const StatementPart& p : parts) {
            item("I3", std::to_string(p.currency));
            item("DebVQ", MinorText(p.debitsMinor));
            item("CreVQ", MinorText(p.creditsMinor));
            inRoubles("DebV", "CreV", p.debitsMinor, p.creditsMinor, p.currency);
        }
        for (const StatementPart& p : parts) {
            sides(p.closingMinor, outDebit, outCredit);
            item("I4", std::to_string(p.currency));
            item("DateOut", to);
            item("OutDebQ", outDebit);
            item("OutCreQ", outCredit);
            inRoubles("OutDeb", "OutCre", p.closingMinor < 0 ? -p.closingMinor : 0,
                 p.closingMinor > 0 ? p.closingMinor : 0, p.currency);
        }
    } else {
        // The common layout of a rouble statement: the opening balance, the
        // documents, then the turnovers and the closing balance (as the DBF
        // export and the statement windows read it), each block opened by its
        // key ("DateIn", "DocDate", "DB", "DateOut").
        for (const StatementPart& p : parts) {
            sides(p.openingMinor, inDebit, inCredit);
            sides(p.closingMinor, outDebit, outCredit);
            item("DateIn", from);
            item("DebIn", inDebit);
            item("CrIn", inCredit);
            documents(p);
            item("DB", MinorText(p.debitsMinor));
            item("CR", MinorText(p.creditsMinor));
            item("DateOut", to);
            item("DebOut", outDebit);
            item("CrOut", outCredit);
        }
    }
    // The bank's code closes the statement, and with it its last block.
    if (!parts.empty()) item("MyBankMFO", std::to_string(orn::db::demo::kBankCode));
    return out;
}

std::string AttachHead(const char* kind, uint32_t length) {
    std::string h(kind, 4);
    h += char(12), h += char(0);
    h += char(1), h += char(0);
    for (int i = 0; i < 4; ++i)
        h += char((length >> (8 * i)) & 0xFF);
    return h;
}

std::string ArchiveAttachment(const std::string& zip) {
    return AttachHead("ARCH", static_cast<uint32_t>(zip.size())) + zip;
}

std::string NameField(const std::string& name) {
    std::string n = name.substr(0, 14);
    n.resize(14, '\0');
    return n + std::string(1, '\0');
}

std::string TextAttachment(const std::string& content, const std::string& name) {
    return AttachHead("TEXT", static_cast<uint32_t>(content.size() + 14)) + content + NameField(name);
}

std::string DealArchiveValue(const std::string& zip) {
    std::string v;
    const uint32_t n = static_cast<uint32_t>(zip.size());
    for (int i = 0; i < 4; ++i)
        v += static_cast<char>((n >> (8 * i)) & 0xFF);
    return v + zip;
}

std::vector<std::pair<std::string, std::string>> DealAnswerAttachments(const std::string& lines,
                                                                       const std::string& zip) {
    return {{"answer.txt", lines}, {"docs.arc", DealArchiveValue(zip)}};
}

} // namespace demobank

namespace demobank {

std::vector<std::pair<std::string, std::string>> DocumentCopies(const std::vector<StatementPart>& parts) {
    std::vector<std::pair<std::string, std::string>> out;
    long docId = 0;
    for (const StatementPart& p : parts)
        for (const Entry& e : p.entries) {
            const long id = DocumentId(e, docId);
            char name[32];
            std::snprintf(name, sizeof name, "%09ldP.txt", id);
            const bool debit = e.amountMinor < 0;
            std::string text = std::string(debit ? "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ" : "ПОСТУПЛЕНИЕ НА СЧЕТ") + " N " +
                               Value(e.number, 20) + " от " + DayText(e.day) + "\r\n" +
                               "Сумма: " + MinorText(debit ? -e.amountMinor : e.amountMinor) + " " +
                               Iso(e.currency) + "\r\n" + (debit ? "Получатель: " : "Плательщик: ") +
                               Value(e.korName) + "\r\n" + "Счет: " + Value(e.korAcc, 34) + "\r\n" +
                               "Назначение: " + Value(e.purpose) + "\r\n" + "Проведен банком " +
                               DayText(e.day) + "\r\n";
            out.emplace_back(name, Cp1251ToCp866(text));
        }
    return out;
}

std::string RegisterText(const std::string& what) {
    return "^Time=" + Now() + "^Result=" + Value(what) + "^";
}

std::string RegisterXml(long id, long category, long validTo, const std::vector<RegisterDoc>& docs) {
    // The notes are the bank's own texts: nothing in them needs escaping but these.
    auto text = [](const std::string& t) {
        std::string out;
        for (char c : t)
            out += c == '<'   ? std::string("&lt;")
                   : c == '>' ? std::string("&gt;")
                   : c == '&' ? std::string("&amp;")
                              : std::string(1, c);
        return out;
    };
    std::string xml = "<REESTR ID=\"" + std::to_string(id) + "\" Category=\"" + std::to_string(category) +
                      "\" ValidTo=\"" + DayText(validTo) + "\">";
    for (const RegisterDoc& d : docs) {
        xml += "<DOC NUM=\"" + std::to_string(d.num) + "\" TYPE=\"" + std::to_string(d.type) +
               "\" SUBTYPE=\"" + std::to_string(d.subType) + "\">";
        if (!d.note.empty()) xml += "<Примечание>" + text(d.note) + "</Примечание>";
        if (!d.parameters.empty()) xml += "<Parameters>" + text(d.parameters) + "</Parameters>";
        xml += "</DOC>";
    }
    return xml + "</REESTR>";
}

} // namespace demobank
