#include "vpskrows.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_set>

namespace {

CString Limit(const CString& text, int width) {
    return text.GetLength() > width ? text.Left(width) : text;
}

// The text into a field of the width, cut to it.
void PutLimited(CString& field, std::string_view text, int width) {
    field = CString(text.substr(0, static_cast<size_t>(width)));
}

// The name and code of a "DocType" word (editions 9 and 15).
void ApplyDocType(sVpskRow& row, std::string_view word, bool currency) {
    static const Date kMemorialEnd("31.12.2013", DATE_DDMMYYYY);
    const char* name = nullptr;
    long code = 0;
    if (word == (currency ? "PaymentOrderCUR" : "PaymentOrder")) {
        name = "Платежное поручение";
        code = 1;
    } else if (!currency && word == "PaymentRequest") {
        name = "Платежное требование";
        code = 8;
    } else if (word == "MemorialOrder") {
        name = row.OperDate > kMemorialEnd ? "Платежный ордер" : "Мемориальный ордер";
        code = 4;
    } else if (word == "PaymentRequestOrder") {
        name = "Платежное требование-поручение";
        code = 2;
    } else if (word == "DocCashIn") {
        name = "Объявление на взнос наличных средств";
        code = 64;
    }
    if (name) row.KindName = Limit(row.KindName + name, 255);
    row.SubType = code;
}

void CloseCurrencySums(sVpskRow& row) {
    row.Amount = Money(row.Debit.ToDouble() + row.Credit.ToDouble());
    row.Amount2 = Money(row.Deb.ToDouble() + row.Cre.ToDouble());
}

// The name of a subtype code.
const char* SubTypeName(std::string_view code) {
    if (code == "1") return "ОРТ";
    if (code == "2") return "Мемориальный/Платежный ордер";
    if (code == "4") return "Входящие платежи BISS";
    if (code == "8") return "Входящие платежи SWIFT";
    if (code == "16") return "Внутреннее платежное поручение";
    if (code == "32") return "Платежное требование";
    if (code == "64") return "Объявление на взнос наличных средств";
    return "Отсутствует";
}

// A number as atof reads it; a text of plain decimal digits (the common case)
// is read without the C library's parsing, to the same value.
double Number(std::string_view v) {
    if (!v.empty() && v[0] >= '0' && v[0] <= '9') {
        double d = 0;
        const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), d);
        if (error == std::errc() && end == v.data() + v.size()) return d;
    }
    return std::atof(v.data());
}

// Whether a line's key is the word: its length first, then its letters.
template <size_t N> bool Is(std::string_view key, const char (&word)[N]) {
    return key.size() == N - 1 && std::memcmp(key.data(), word, N - 1) == 0;
}

// One line into the current row or the statement; throws when the value cannot be read.
// A rouble row's amount (debit and credit) is made when the document closes. The
// value's text is terminated where the view ends.
void ApplyItem(std::string_view k, std::string_view v, bool currency, int edition, sVpskRow& row,
               sVpskStatement& statement, CVpskAccounts& accounts) {
    const char* text = v.data();
    const bool typed = edition == 9 || edition == 15;
    if (Is(k, "OpDate")) {
        row.DocDate = Date(text, DATE_DDMMYYYY); // built apart: a bad text changes nothing
    } else if (Is(k, "Acc")) {
        const IBAN& account = accounts.Read(v);
        if (account.ErrorCode() != 0 && account.IsEmpty() && !v.empty()) throw std::runtime_error("account");
        row.Account = account;
    } else if (Is(k, "DocSubType")) {
        row.KindName = SubTypeName(v);
        row.SubType = std::atol(text);
    } else if (Is(k, "DocID")) {
        row.DocID = Number(v);
    } else if (Is(k, "Num")) {
        PutLimited(row.DocNum, v, 255);
    } else if (Is(k, "IsRTF")) {
        row.IsRTF = v == "1" ? 2 : v == "0" ? 1 : 0;
    } else if (Is(k, "KeySign")) {
        statement.KeySign = CString(v);
    } else if (Is(k, "BANK_SIG")) {
        statement.BankSig = CString(v);
    } else if (Is(k, "BANK_DATE")) {
        statement.BankDate = CString(v);
    } else if (Is(k, "DocType")) {
        if (typed) ApplyDocType(row, v, currency);
    } else if (currency) {
        if (Is(k, "DebQ"))
            row.Debit = MoneyFromOutside(text);
        else if (Is(k, "CreQ"))
            row.Credit = MoneyFromOutside(text);
        else if (Is(k, "Deb"))
            row.Deb = MoneyFromOutside(text);
        else if (Is(k, "Cre"))
            row.Cre = MoneyFromOutside(text);
        else if (Is(k, "I2"))
            PutLimited(row.Currency, v, 3);
    } else if (Is(k, "Db") || Is(k, "Credit")) {
        static const CString kRoubles("BYR");
        const Money amount = MoneyFromOutside(text);
        row.Currency = kRoubles;
        (Is(k, "Db") ? row.Debit : row.Credit) = amount;
    } else if (Is(k, "KorName")) {
        PutLimited(row.KorName, v, 255);
    } else if (Is(k, "KorNameOnly")) {
        PutLimited(row.KorNameOnly, v, 255);
    } else if (Is(k, "BankName")) {
        PutLimited(row.BankName, v, 255);
    } else if (Is(k, "UNNRec")) {
        PutLimited(row.UNN, v, 63);
    } else if (Is(k, "Nazn")) {
        PutLimited(row.Purpose, v, 511);
    } else if (Is(k, "Nazn2")) {
        row.Purpose = Limit(row.Purpose + CString(v), 511);
    }
}

int Sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

int CompareDates(const Date& a, const Date& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

int CompareTexts(const CString& a, const CString& b) {
    return Sign(std::strcmp(a.GetString(), b.GetString()));
}

// Amounts compared through their "%030.2f" texts, reversed when both are negative.
int CompareAmounts(const Money& a, const Money& b) {
    return a.CompareFromStr(b.ToDouble());
}

bool PureDebit(const sVpskRow& r) {
    return r.Debit > 0.0 && r.Credit == 0.0;
}

// Debits first, by debit; then the rest by credit. 0 goes on to the next key.
int CompareDebitCredit(const sVpskRow& a, const sVpskRow& b) {
    if (PureDebit(a)) {
        if (!PureDebit(b)) return -1;
        return CompareAmounts(a.Debit, b.Debit);
    }
    if (PureDebit(b)) return 1;
    return CompareAmounts(a.Credit, b.Credit);
}

enum Field {
    kNone,
    kOper,
    kAccount,
    kName,
    kNameOnly,
    kBank,
    kUnn,
    kDebCre,
    kAmount,
    kDocDate,
    kNumber,
    kKind,
    kPurpose,
    kCurrency
};

int Compare(const sVpskRow& a, const sVpskRow& b, const std::vector<int>& keys, const Field* layout,
            int size) {
    for (int key : keys) {
        const Field f = key >= 1 && key <= size ? layout[key - 1] : kNone;
        int r = 0;
        switch (f) {
        case kOper:
            r = CompareDates(a.OperDate, b.OperDate);
            break;
        case kAccount:
            return a.Account.CompareAlpha(b.Account) < 0 ? -1 : 1;
        case kName:
            r = CompareTexts(a.KorName, b.KorName);
            break;
        case kNameOnly:
            r = CompareTexts(a.KorNameOnly, b.KorNameOnly);
            break;
        case kBank:
            r = CompareTexts(a.BankName, b.BankName);
            break;
        case kUnn:
            r = CompareTexts(a.UNN, b.UNN);
            break;
        case kDebCre:
            r = CompareDebitCredit(a, b);
            break;
        case kAmount:
            r = CompareAmounts(a.Amount, b.Amount);
            break;
        case kDocDate:
            r = CompareDates(a.DocDate, b.DocDate);
            break;
        case kNumber:
            r = CompareTexts(a.DocNum, b.DocNum);
            break;
        case kKind:
            r = CompareTexts(a.KindName, b.KindName);
            break;
        case kPurpose:
            r = CompareTexts(a.Purpose, b.Purpose);
            break;
        case kCurrency:
            r = CompareTexts(a.Currency, b.Currency);
            break;
        case kNone:
            break;
        }
        if (r != 0) return r;
    }
    return 0;
}

const Field kBYR[] = {kOper, kAccount, kName, kDebCre, kAmount, kNumber, kKind, kPurpose};
const Field kBYRExt[] = {kOper,   kAccount, kUnn,    kNameOnly, kBank,   kDebCre,
                         kAmount, kDocDate, kNumber, kKind,     kPurpose};
const Field kCUR[] = {kOper, kAccount, kCurrency, kDebCre, kAmount, kNumber, kKind};
const Field kCURExt[] = {kOper, kAccount, kCurrency, kDebCre, kAmount, kDocDate, kNumber, kKind};

} // namespace

const char* GetSubTypeName(const CString& code) {
    return SubTypeName(code.str());
}

const IBAN& CVpskAccounts::Read(std::string_view text) {
    if (auto at = m_read.find(text); at != m_read.end()) return at->second;
    // Made in place from the text: a copy of an account does not carry its error.
    if (m_read.size() < kMost) return m_read.try_emplace(std::string(text), text.data()).first->second;
    m_last = IBAN(text.data());
    return m_last;
}

namespace {

// Row order by the keys in the kind of statement and the edition (9 takes the extended layout).
struct VpskRowsLess {
    VpskRowsLess(bool currency, int edition, const std::vector<int>& k)
        : cmp(currency ? (edition == 9 ? CompareCURRowsExt : CompareCURRows)
                       : (edition == 9 ? CompareBYRRowsExt : CompareBYRRows)),
          keys(&k) {}
    bool operator()(const sVpskRow* a, const sVpskRow* b) const { return cmp(*a, *b, *keys) < 0; }
    int (*cmp)(const sVpskRow&, const sVpskRow&, const std::vector<int>&);
    const std::vector<int>* keys;
};

} // namespace

CVpskRowsOrder::CVpskRowsOrder(bool currency, int edition, std::vector<int> keys)
    : m_currency(currency), m_edition(edition), m_keys(std::move(keys)) {}

void sVpskRowsSummary::Add(const sVpskRow& row) {
    if (m_accountTexts.insert(P_IBAN::GetBuffer(const_cast<IBAN*>(&row.Account))).second)
        accountRows.push_back(&row);
    operFrom = std::min(operFrom, row.OperDate);
    operTo = std::max(operTo, row.OperDate);
    docFrom = std::min(docFrom, row.DocDate);
    docTo = std::max(docTo, row.DocDate);
}

void CVpskRowsOrder::Place(VpskRows& rows, size_t count) {
    const size_t from = m_sorted.size();
    if (count <= from) return;
    for (size_t i = from; i < count; ++i) {
        m_sorted.push_back(&rows[i]);
        m_summary.Add(rows[i]);
    }
    const auto middle = m_sorted.begin() + static_cast<std::ptrdiff_t>(from);
    SortVpskRows(middle, m_sorted.end(), m_currency, m_edition, m_keys);
    // Both runs are in order and a merge keeps the earlier run's rows first
    // among equals: the rows come out as one stable sort of them all.
    const VpskRowsLess less(m_currency, m_edition, m_keys);
    if (from > 0 && less(*middle, *(middle - 1)))
        std::inplace_merge(m_sorted.begin(), middle, m_sorted.end(), less);
}

CVpskRowsBuilder::CVpskRowsBuilder(bool currency, int edition, VpskRows& rows, sVpskStatement& statement,
                                   CVpskRowsOrder* order)
    : m_order(order), m_currency(currency), m_edition(edition), m_rows(rows), m_statement(statement) {}

void CVpskRowsBuilder::Settle() {
    if (m_order) m_order->Place(m_rows, m_rows.size() - (m_open ? 1 : 0));
}

sVpskRow& CVpskRowsBuilder::Current() {
    return m_open ? m_rows.back() : m_before;
}

void CVpskRowsBuilder::Close() {
    sVpskRow& row = m_rows.back();
    if (m_currency)
        CloseCurrencySums(row);
    else
        row.Amount = Money(row.Debit.ToDouble() + row.Credit.ToDouble());
}

void CVpskRowsBuilder::Add(std::string_view key, std::string_view value) {
    if (Is(key, "DocDate")) {
        if (m_open) {
            Close();
            m_rows.emplace_back();
        } else {
            m_rows.emplace_back(std::move(m_before));
        }
        m_open = true;
        sVpskRow& row = m_rows.back();
        try {
            Date date(0L);
            date = value.data();
            row.OperDate = date;
            if (m_edition == 9 || m_edition == 15) row.Num = static_cast<long>(m_rows.size());
        } catch (...) {
            // A date that cannot be read leaves the new document without one.
        }
        return;
    }
    try {
        ApplyItem(key, value, m_currency, m_edition, Current(), m_statement, m_accounts);
    } catch (...) {
        // A value that cannot be converted is passed over.
    }
}

void CVpskRowsBuilder::Finish() {
    if (m_open) Close();
    m_open = false;
    Settle();
}

// A batch: each line as its key and value, each ended by a zero byte (the
// builder reads a value as the text where its view ends).
struct VpskLineBatch {
    std::string text;
    std::vector<std::pair<size_t, size_t>> lines; // key's and value's lengths, in order
};

struct CVpskRowsPipe::Shared {
    static constexpr size_t kBatchLines = 2048;
    CVpskRowsBuilder& builder;
    std::mutex lock;
    std::condition_variable ready;
    std::deque<std::unique_ptr<VpskLineBatch>> queue;
    bool done = false;
    std::exception_ptr failure;
    bool making = false; // the maker is at a batch
    std::unique_ptr<VpskLineBatch> filling = NewBatch();
    std::thread maker;

    explicit Shared(CVpskRowsBuilder& b) : builder(b) {}

    // Room for a batch of lines of a usual length at once.
    static std::unique_ptr<VpskLineBatch> NewBatch() {
        auto batch = std::make_unique<VpskLineBatch>();
        batch->lines.reserve(kBatchLines);
        batch->text.reserve(kBatchLines * 48);
        return batch;
    }

    void Push() {
        {
            std::lock_guard<std::mutex> hold(lock);
            queue.push_back(std::move(filling));
        }
        ready.notify_one();
        filling = NewBatch();
    }

    // The lines pushed are all made into rows when it returns.
    void Stop() {
        {
            std::lock_guard<std::mutex> hold(lock);
            done = true;
        }
        ready.notify_one();
        maker.join();
    }

    void Make() {
        try {
            for (;;) {
                std::unique_ptr<VpskLineBatch> batch;
                {
                    std::unique_lock<std::mutex> hold(lock);
                    making = false;
                    ready.wait(hold, [&] { return done || !queue.empty(); });
                    if (queue.empty()) return;
                    batch = std::move(queue.front());
                    queue.pop_front();
                    making = true;
                }
                MakeRows(*batch);
            }
        } catch (...) {
            std::lock_guard<std::mutex> hold(lock);
            failure = std::current_exception();
            queue.clear();
            making = false;
        }
    }
    void MakeRows(const VpskLineBatch& batch) {
        const char* at = batch.text.data();
        for (const auto& [keyLength, valueLength] : batch.lines) {
            builder.Add(std::string_view(at, keyLength), std::string_view(at + keyLength + 1, valueLength));
            at += keyLength + valueLength + 2;
        }
        // The rows of the batch take their places while the next lines are read.
        builder.Settle();
    }
    // Whether the maker has made every batch handed to it and waits: it is
    // then told to end, and the caller makes the last lines itself.
    bool TakeOver() {
        std::lock_guard<std::mutex> hold(lock);
        if (making || !queue.empty() || failure) return false;
        done = true;
        return true;
    }
};

CVpskRowsPipe::CVpskRowsPipe(CVpskRowsBuilder& builder) : m_shared(std::make_unique<Shared>(builder)) {
    try {
        m_shared->maker = std::thread([s = m_shared.get()] { s->Make(); });
    } catch (const std::system_error&) {
        // No thread to be had: each line goes into its row as it is read.
    }
}

CVpskRowsPipe::~CVpskRowsPipe() {
    if (m_shared->maker.joinable()) m_shared->Stop();
}

void CVpskRowsPipe::Add(std::string_view key, std::string_view value) {
    if (!m_shared->maker.joinable()) {
        m_shared->builder.Add(key, value);
        return;
    }
    // Each line read passes here on the reading thread: its two texts go in
    // at once, the zero bytes after them the widening's own.
    VpskLineBatch& b = *m_shared->filling;
    const size_t at = b.text.size();
    b.text.resize(at + key.size() + value.size() + 2);
    char* to = b.text.data() + at;
    if (!key.empty()) std::memcpy(to, key.data(), key.size());
    if (!value.empty()) std::memcpy(to + key.size() + 1, value.data(), value.size());
    b.lines.emplace_back(key.size(), value.size());
    if (b.lines.size() >= Shared::kBatchLines) m_shared->Push();
}

void CVpskRowsPipe::Finish() {
    if (!m_shared->maker.joinable()) {
        m_shared->builder.Finish();
        return;
    }
    // The last lines are made here when the maker is idle: the end of a load
    // does not wait for a thread to wake. The maker's thread is collected
    // when the pipe goes.
    if (m_shared->TakeOver()) {
        m_shared->ready.notify_one();
        m_shared->MakeRows(*m_shared->filling);
        m_shared->filling->lines.clear();
    } else {
        if (!m_shared->filling->lines.empty()) m_shared->Push();
        m_shared->Stop();
        if (m_shared->failure) std::rethrow_exception(m_shared->failure);
    }
    m_shared->builder.Finish();
}

void ParseVpskAnswers(const std::vector<sAnswerItem>& items, bool currency, int edition,
                      std::vector<sVpskRow>& rows, sVpskStatement& statement) {
    VpskRows made;
    CVpskRowsBuilder builder(currency, edition, made, statement);
    for (const sAnswerItem& item : items)
        builder.Add(item.Key.str(), item.Value.str());
    builder.Finish();
    rows.insert(rows.end(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
}

bool VpskRowPasses(const sVpskRow& row, const sVpskFilter& filter, int edition) {
    if (!filter.Account.IsEmpty() && !(row.Account == filter.Account)) return false;
    if (row.OperDate < filter.OperFrom || filter.OperTo < row.OperDate) return false;
    const bool noDocRange = edition == 5 || edition == 6 || edition == 15;
    if (!noDocRange && (row.DocDate < filter.DocFrom || filter.DocTo < row.DocDate)) return false;
    static const long kCodes[8] = {1, 2, 4, 8, 0, 16, 32, 64};
    for (int i = 0; i < 8; ++i)
        if (row.SubType == kCodes[i]) {
            if (kCodes[i] == 64 && noDocRange) return false;
            return filter.Flags[i] == '1';
        }
    return false;
}

std::vector<IBAN> DistinctAccounts(const std::vector<sVpskRow*>& rows) {
    // Kept sorted as they come: an account whose text was met before is
    // passed over at once; any other is looked up by halves, and the first
    // row of an account gives its entry.
    std::vector<IBAN> accounts;
    std::unordered_set<std::string_view> texts;
    for (const sVpskRow* r : rows) {
        if (!texts.insert(P_IBAN::GetBuffer(const_cast<IBAN*>(&r->Account))).second) continue;
        auto at = std::lower_bound(accounts.begin(), accounts.end(), r->Account);
        if (at == accounts.end() || r->Account < *at) accounts.insert(at, r->Account);
    }
    return accounts;
}

std::vector<IBAN> DistinctAccounts(const sVpskRowsSummary& summary, const std::vector<sVpskRow*>& rows) {
    std::vector<IBAN> accounts;
    accounts.reserve(summary.accountRows.size());
    for (const sVpskRow* r : summary.accountRows)
        accounts.push_back(r->Account);
    std::sort(accounts.begin(), accounts.end());
    // Texts that differ in case only are one account, whose entry is its
    // first row's in the rows' order: those rows decide it.
    const auto same = [](const IBAN& a, const IBAN& b) { return !(a < b); };
    if (std::adjacent_find(accounts.begin(), accounts.end(), same) != accounts.end())
        return DistinctAccounts(rows);
    return accounts;
}

int CompareBYRRows(const sVpskRow& a, const sVpskRow& b, const std::vector<int>& keys) {
    return Compare(a, b, keys, kBYR, 8);
}
int CompareBYRRowsExt(const sVpskRow& a, const sVpskRow& b, const std::vector<int>& keys) {
    return Compare(a, b, keys, kBYRExt, 11);
}
int CompareCURRows(const sVpskRow& a, const sVpskRow& b, const std::vector<int>& keys) {
    return Compare(a, b, keys, kCUR, 7);
}
int CompareCURRowsExt(const sVpskRow& a, const sVpskRow& b, const std::vector<int>& keys) {
    return Compare(a, b, keys, kCURExt, 8);
}

void SortVpskRows(std::vector<sVpskRow*>::iterator first, std::vector<sVpskRow*>::iterator last,
                  bool currency, int edition, std::vector<int> keys) {
    const VpskRowsLess less(currency, edition, keys);
    // Rows already in the order (a statement in its dates, the shown rows
    // filtered from rows sorted by the same keys) stay as they are: a stable
    // sort would leave each in its place.
    if (std::is_sorted(first, last, less)) return;
    std::stable_sort(first, last, less);
}
