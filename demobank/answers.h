// How a bank's answer is laid out, as the client's mail engine and its
// plug-ins read it. One place for the demo bank and the tests' loopback bank.
//
// The answer text: items "name=value", each opened and closed by "^"; the
// bank's time "Time=dd.mm.yyyy hh:mm:ss" (the client skips an answer older
// than one it stored), "Result=Принято" or "Result=Отказано" and
// "Reason=<why>".
//
// A statement's answer text, in the layout of the bank's statements (the
// statement model and the print forms cut it by the keys that open its
// blocks): a rouble account's opening balance ("DateIn", "DebIn", "CrIn"),
// its documents, then its turnovers ("DB", "CR") and closing balance
// ("DateOut", "DebOut", "CrOut"); a currency account's opening balance for
// each currency ("OpLastDate", "DateIn", "I1" with the currency's code,
// "InDebQ", "InCreQ"), its documents, each currency's turnovers ("I3",
// "DebVQ", "CreVQ") and closing balance ("I4", "DateOut", "OutDebQ",
// "OutCreQ"), each amount followed by its rouble equivalent at the bank's rate
// ("InDeb", "InCre", "DebV", "CreV", "OutDeb", "OutCre"). Each document of the
// period is opened by its "DocDate" with "OpDate", "Num", "Acc", the amount
// ("Db" or "Credit" for roubles; "DebQ" or "CreQ", the currency's code "I2"
// and "Deb" or "Cre" in roubles for a currency account), "KorName", "Nazn",
// "DocSubType", "DocID" and "IsRTF". The bank's code ("MyBankMFO") closes it.
//
// File attachments of an answer (the exchange classes of statements and
// applications read them): a 12-byte head ("ARCH" or "TEXT", the data's
// offset, the count of files, the data's length, little-endian), the data;
// a text attachment ends with its 14-character name and a zero.
//
// Texts are CP1251.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ledger.h"

namespace demobank {

// "^Time=<now>^Result=Принято^" or "^Time=<now>^Result=Отказано^Reason=<reason>^".
std::string ResultText(bool accepted, const std::string& reason);
// The items by which the bank's signature binds an answer to what it answers
// (the client refuses a signed answer whose items name another query, client,
// state or error than its subject): "AnswerQueryID=<ID>^AnswerClient=<client>^
// AnswerState=<state>^", and "AnswerError=<error type> <error code>^" where the
// answer gives an error; the ID 0 for a query the bank makes. They close every
// answer text the bank signs.
std::string BindingItems(long queryId, const std::string& client, long state, long errorType = 0,
                         long errorCode = 0);
// The statement's items (without the opening "^" of the answer text; each ends with "^").
// first, last: the statement's days.
std::string StatementItems(const std::vector<StatementPart>& parts, bool currencyAccount, long first,
                           long last);
// The printable copies of the statement's documents, as its window opens them
// from the answer's archive: "<DocID, nine digits>P.txt" each, code page 866.
std::vector<std::pair<std::string, std::string>> DocumentCopies(const std::vector<StatementPart>& parts);
// Minor units as "1234.50" ("-12.00" for a negative amount).
std::string MinorText(long long minor);

std::string AttachHead(const char* kind, uint32_t length);
// An archive attachment of the bytes.
std::string ArchiveAttachment(const std::string& zip);
// The name field of a text attachment: 14 characters (the name, zeros after it), then a zero.
std::string NameField(const std::string& name);
// A "TEXT" attachment: the data length covers the content and the 14-character name.
std::string TextAttachment(const std::string& content, const std::string& name);

// The bank's list of the client's pledge contracts and of the currency rates
// for a report date (the answer to query 113): per rate "Code", "ISO",
// "NameVal", "Q", "Course" and "Setup"; per contract "IDDogovor",
// "NumDogovor", "DateDogovor", "CostDogovor" and "CurrDogovor". Items as in
// StatementItems.
std::string PledgeListItems(const std::string& reportDate);

// The answer to a deal registration application: its lines, and the archive
// of the answer's documents behind a 4-byte length, little-endian.
std::string DealArchiveValue(const std::string& zip);
std::vector<std::pair<std::string, std::string>> DealAnswerAttachments(const std::string& lines,
                                                                       const std::string& zip);

// A register of documents the bank asks its client for (query type 500,
// sent unasked in state 30; the exchange class of its type stores it): the
// text "^Time=<now>^Result=<what the register is>^" and the register as XML,
// "REESTR" with its "ID", "Category" and "ValidTo" (dd.mm.yyyy), a "DOC" for
// each document asked with its "NUM", "TYPE" and "SUBTYPE" and its note
// ("Примечание").
struct RegisterDoc {
    long num = 0, type = 0, subType = 0;
    std::string note;
    std::string parameters; // "name=value^..." of the document's line, or empty
};
std::string RegisterText(const std::string& what);
std::string RegisterXml(long id, long category, long validTo, const std::vector<RegisterDoc>& docs);

} // namespace demobank
