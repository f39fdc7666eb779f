// What the demo bank sends its client unasked: a payment demand (query type
// 29) that the bank put into the card index of the client's rouble account,
// once a day, the first time the client collects its mail that day. The
// client stores it as a query the bank created, in the state the subject
// gives (4, taken by the bank), and a recall of the demand (type 94) picks it.
//
// The message, as the client's mail engine reads a query created by the bank:
//
//   subject  "<the answer code of type 29> 0 4 0 0" (ID 0: the bank's own)
//   content  "^PER_SEND=1^QueryType=29^Acc=<13 digits>^INPARAM=<name=value^...>PER_SEND=0"
//            then the answer lines ("^Time=...^Result=Принято^")
//
// The payer of the demand keeps his account at the directory's other bank
// (kOtherBank...), which the set-up seeds. What was sent is kept in
// "demands.txt" in the bank's folder, a line a demand: its day "dd.mm.yyyy"
// and its number, tab-separated, so that a restarted bank sends none twice.
//
// Texts are CP1251.
#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace demobank {

// The second bank of the demo's bank directory.
inline constexpr long kOtherBankCode = 820;
inline constexpr const char* kOtherBankBic = "SEVRBY2X";
inline constexpr const char* kOtherBankName = "ОАО \"Северный банк\"";
// The payer of the bank's demands and his account at the other bank.
inline constexpr const char* kDemandPayer = "ООО \"Покупатель\"";
inline constexpr const char* kDemandPayerAccount = "BY14SEVR30120000000000000777";
inline constexpr const char* kDemandAmount = "420.00";

// The text of a query created by the bank: its type, the account it is on,
// its parameters in order and the answer lines after them. Empty when the
// parameters do not fit the 250 characters the client takes.
std::string BankQueryText(long type, const std::string& account,
                          const std::vector<std::pair<std::string, std::string>>& params,
                          const std::string& answerLines);

class DemandBook {
public:
    // folder: the bank's folder ("" keeps the record in memory only).
    explicit DemandBook(std::string folder);
    // The number of the demand of the day, when none was sent that day yet:
    // it is booked as sent. Empty when the day had its demand, or when the
    // record cannot be written.
    std::string TakeDay(long day);
    // The demands sent, by day, as the record holds them.
    std::map<long, std::string> Sent() const;

private:
    std::map<long, std::string> Read() const; // with the lock held
    std::string m_folder;
    mutable std::mutex m_lock;
    std::map<long, std::string> m_memory;
};

// The content of the day's demand on the client's account (its 13 digits).
std::string DemandText(const std::string& account, const std::string& number, long day);

} // namespace demobank
