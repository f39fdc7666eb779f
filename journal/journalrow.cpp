/*
 * Turns a query record into a compact row and back. Pack copies the numbers and dates into fields
 * and lays the texts in one heap block; ToQuery and the accessors read that block through stored
 * offsets and terminating zeros. PackedSize, Pack and the readers must agree on the layout byte
 * for byte, because neither writing nor reading checks a bound.
 */
#include "journalrow.h"

#include <cstdio>
#include <cstring>

using CLIENT_SQUERY::sQuery;

namespace {

// Numbers lie right after texts of varying length and may be unaligned, so they are copied out
// rather than read through a cast pointer.
template <class T> T Read(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Writes the packed block at a cursor.
struct Writer {
    char* at;
    template <class T> void Put(T value) {
        std::memcpy(at, &value, sizeof value);
        at += sizeof value;
    }
    // Takes length + 1 bytes, the last being the zero that Text and ParamName rely on.
    void Put(const char* text, size_t length) {
        std::memcpy(at, text, length);
        at += length;
        *at++ = '\0';
    }
};

// 8 + 8 + 4 = 20 bytes stand before a parameter's name.
constexpr size_t kRecordHead = sizeof(int64_t) * 2 + sizeof(uint32_t);

// The stored text of the record's IBAN.
struct IbanText {
    char text[64] = {};
    explicit IbanText(const sQuery& q) { q.IBAN.Get(text, sizeof text, IBAN_STORED); }
};

} // namespace

// A parameter "Date1" with the value "01012020" takes 4 bytes in the offset table and 20 + 6 + 9 =
// 35 bytes for its record. A change of layout in Pack must be made here too.
size_t sJournalRow::PackedSize(const sQuery& q) {
    size_t size = sizeof(uint32_t) * (1 + q.InputParams.size());
    size += std::strlen(q.AnswerText) + 1 + std::strlen(q.Err.ErrorText.GetString()) + 1 + std::strlen(IbanText(q).text) + 1;
    for (const auto& p : q.InputParams)
        size += kRecordHead + std::strlen(p.Name) + 1 + static_cast<size_t>(p.Value.GetLength()) + 1;
    return size;
}

void sJournalRow::Pack(const sQuery& q, const char* typeName) {
    ID = q.ID, QueryType = q.QueryType;
    Account = q.Account;
    ErrorType = q.Err.ErrorType, Error = q.Err.Error, Status = q.Err.Status;
    DateCreate = q.DateCreate, DateSend = q.DateSend, DateAnswer = q.DateAnswer;
    Officer = q.Officer, SignState = q.SignState, Curr = q.Curr;
    TypeName = typeName ? typeName : "";

    const auto count = static_cast<uint32_t>(q.InputParams.size());
    const size_t size = PackedSize(q);
    // The memory starts uninitialised, which is fine because the writes below fill the full size.
    auto block = std::make_unique_for_overwrite<char[]>(size);
    Writer out{block.get()};
    out.Put(count);
    // Two cursors run from here: offsets stays at the table while out jumps past it to the texts.
    Writer offsets{out.at};
    out.at += count * sizeof(uint32_t);
    const IbanText iban(q);
    for (const char* text : {static_cast<const char*>(q.AnswerText), q.Err.ErrorText.GetString(),
                             static_cast<const char*>(iban.text)})
        out.Put(text, std::strlen(text));
    for (const auto& p : q.InputParams) {
        // Offsets count from the block's start. With one parameter and three empty texts the first
        // record lies at 4 + 4 + 3 = 11.
        offsets.Put(static_cast<uint32_t>(out.at - block.get()));
        out.Put(static_cast<int64_t>(p.QueryID));
        out.Put(static_cast<int64_t>(p.NumParam));
        out.Put(static_cast<uint32_t>(p.Value.GetLength()));
        out.Put(p.Name, std::strlen(p.Name));
        out.Put(p.Value.GetString(), static_cast<size_t>(p.Value.GetLength()));
    }
    // The old block is replaced after the new one is complete, so a failed allocation leaves the
    // old texts in place.
    m_Packed = std::move(block);
}

void sJournalRow::ToQuery(sQuery& q) const {
    q.Clear();
    q.ID = ID, q.QueryType = QueryType;
    // The record's texts are fixed arrays, so a longer text is cut to fit with its terminating
    // zero.
    std::snprintf(q.TypeName, sizeof q.TypeName, "%s", TypeName);
    q.Account = Account;
    q.Err.ErrorType = ErrorType, q.Err.Error = Error, q.Err.Status = Status;
    q.Err.ErrorText = Text(1);
    q.DateCreate = DateCreate, q.DateSend = DateSend, q.DateAnswer = DateAnswer;
    q.Officer = Officer;
    std::snprintf(q.AnswerText, sizeof q.AnswerText, "%s", AnswerText());
    q.SignState = SignState;
    q.IBAN.Set(IBANText());
    q.Curr = Curr;
    const size_t count = ParamCount();
    q.InputParams.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const char* record = Param(i);
        const std::string_view value = ParamValue(i);
        q.InputParams.emplace_back(static_cast<long>(Read<int64_t>(record)),
                                   static_cast<long>(Read<int64_t>(record + sizeof(int64_t))), ParamName(i),
                                   CString(value));
    }
}

size_t sJournalRow::ParamCount() const {
    // A row that was not packed has no block and counts 0 parameters, which keeps ToQuery from
    // calling Param on null.
    return m_Packed ? Read<uint32_t>(m_Packed.get()) : 0;
}

// 0 is the answer, 1 the error text, 2 the IBAN; the walk steps over one terminating zero per
// text.
const char* sJournalRow::Text(int which) const {
    if (!m_Packed) return "";
    const char* at = m_Packed.get() + sizeof(uint32_t) * (1 + ParamCount());
    for (; which > 0; --which)
        at += std::strlen(at) + 1;
    return at;
}

const char* sJournalRow::Param(size_t index) const {
    // The index must be below ParamCount; it is not checked.
    return m_Packed.get() + Read<uint32_t>(m_Packed.get() + sizeof(uint32_t) * (1 + index));
}

const char* sJournalRow::ParamName(size_t index) const {
    return Param(index) + kRecordHead;
}

// The stored length bounds the value, so a zero byte inside it does not cut it short. The view
// points into the block and dies with the next Pack.
std::string_view sJournalRow::ParamValue(size_t index) const {
    const char* record = Param(index);
    const char* name = record + kRecordHead;
    return {name + std::strlen(name) + 1, Read<uint32_t>(record + 2 * sizeof(int64_t))};
}
