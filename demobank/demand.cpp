/*
 * Builds the text of a query the bank creates itself and keeps the record of which days had a
 * payment demand. TakeDay reads the record, books a missing day and hands back its number;
 * DemandText turns such a number into the message through BankQueryText. The record lives in a
 * file under the folder, or in m_memory without one, and m_lock covers both reading and booking.
 */
#include "demand.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "answers.h"
#include "families.h"
#include "ledger.h"

namespace demobank {

namespace {

constexpr const char* kDemandFile = "demands.txt";
// The client takes a parameter block of 250 characters at most, its last caret included.
constexpr size_t kLongestParameters = 250;

} // namespace

std::string BankQueryText(long type, const std::string& account,
                          const std::vector<std::pair<std::string, std::string>>& params,
                          const std::string& answerLines) {
    std::string block;
    for (const auto& [name, value] : params)
        block += name + "=" + value + "^";
    // Only the parameters count towards the limit, each with its own caret: N_plt and 501 add the
    // ten characters of "N_plt=501^".
    if (block.size() > kLongestParameters) return std::string();
    return "^PER_SEND=1^QueryType=" + std::to_string(type) + "^Acc=" + account + "^INPARAM=" + block +
           "PER_SEND=0" + answerLines;
}

DemandBook::DemandBook(std::string folder) : m_folder(std::move(folder)) {}

std::map<long, std::string> DemandBook::Sent() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return Read();
}

std::map<long, std::string> DemandBook::Read() const {
    if (m_folder.empty()) return m_memory;
    std::map<long, std::string> out;
    std::ifstream in(m_folder + "/" + kDemandFile);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        long day = 0;
        // A line without a tab or with an unreadable day is passed over. A missing file gives an
        // empty map, so the first demand gets 501.
        if (tab != std::string::npos && ParseDay(line.substr(0, tab), day)) out[day] = line.substr(tab + 1);
    }
    return out;
}

std::string DemandBook::TakeDay(long day) {
    // Two clients' sessions at once take the day once.
    std::lock_guard<std::mutex> lock(m_lock);
    // Read is called here and not Sent, because one thread cannot lock a std::mutex twice.
    const std::map<long, std::string> sent = Read();
    if (sent.count(day)) return std::string();
    // The bank's numbers of its demands run on from 501.
    const std::string number = std::to_string(501 + sent.size());
    if (m_folder.empty()) {
        m_memory[day] = number;
        return number;
    }
    const std::string line = DayText(day) + "\t" + number + "\n";
    const int fd =
        ::open((m_folder + "/" + kDemandFile).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return std::string();
    const bool ok =
        ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    // The close runs first, so the descriptor is released even after a failed write. The number
    // goes out only once its line is synced.
    return ::close(fd) == 0 && ok ? number : std::string();
}

std::string DemandText(const std::string& account, const std::string& number, long day) {
    return BankQueryText(29, account,
                         {{"MFO2", kOtherBankBic},
                          {"KorAcc", kDemandPayerAccount},
                          {"KorName", kDemandPayer},
                          {"N_plt", number},
                          {"DatePlt", DayText(day)},
                          {"004", kDemandAmount},
                          {"NaznText", "ОПЛАТА ЗА ТОВАР ПО ДОГОВОРУ 5"}},
                         ResultText(true, ""));
}

} // namespace demobank
