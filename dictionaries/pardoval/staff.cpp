/*
 * Holds one staff record with its own copies of the texts, compares records by column, and sorts
 * an array of them. Columns 0 to 2 are texts and column 3 is the amount. Sort relies on Compare,
 * which reads the other record through GetData, so the column numbers must agree in all of them.
 */
#include "staff.h"

#include <cstdio>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CStaff, CICompareClass)

namespace {

// Null stays null, so copying a record keeps an unset text unset; the setters, in contrast, turn
// null into an empty text.
std::unique_ptr<char[]> Copy(const char* text) {
    if (!text) return nullptr;
    const size_t n = std::strlen(text) + 1;
    auto copy = std::make_unique<char[]>(n);
    std::memcpy(copy.get(), text, n);
    return copy;
}

int SignOf(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

CStaff::CStaff() = default;

CStaff::CStaff(const CStaff& other)
    : CICompareClass(), m_name(Copy(other.m_name.get())), m_account(Copy(other.m_account.get())),
      m_amount(other.m_amount), m_accountType(Copy(other.m_accountType.get())) {}

CStaff& CStaff::operator=(const CStaff& other) {
    if (this == &other) return *this;
    m_name = Copy(other.m_name.get());
    m_account = Copy(other.m_account.get());
    m_amount = other.m_amount;
    m_accountType = Copy(other.m_accountType.get());
    return *this;
}

CStaff::~CStaff() = default;

void CStaff::SetName(const char* name) {
    m_name = Copy(name ? name : "");
}
void CStaff::SetAccount(const char* account) {
    m_account = Copy(account ? account : "");
}
void CStaff::SetAccountType(const char* type) {
    m_accountType = Copy(type ? type : "");
}

const char* CStaff::Text(int column) const {
    switch (column) {
    case 0:
        return Name();
    case 1:
        return AccountType();
    case 2:
        return Account();
    default:
        return "";
    }
}

int CStaff::GetData(int column, char* buffer, int size) {
    if (!buffer || size <= 0) return 1;
    if (column < 0 || column > 2) {
        buffer[0] = 0;
        return 1;
    }
    std::strncpy(buffer, Text(column), static_cast<size_t>(size));
    return 1;
}

int CStaff::GetData(int column, Money* value) {
    // Columns other than 3 give a default Money, not an error; the return value is 1 either way.
    if (value) *value = column == 3 ? m_amount : Money();
    return 1;
}

int CStaff::Compare(int column, CICompareClass* other) {
    if (!other) return 0;
    if (column >= 0 && column <= 2) {
        // Zeroed and one byte longer than the size passed on, so the text ends in a zero even if
        // it fills all 65535 bytes.
        std::vector<char> buffer(65536, 0);
        other->GetData(column, buffer.data(), 65535);
        return SignOf(std::strcmp(Text(column), buffer.data()));
    }
    if (column == 3) {
        Money theirs;
        other->GetData(3, &theirs);
        char mine[64] = {}, their[64] = {};
        // Zero padding to 30 characters makes text order match number order: 5.00 sorts before
        // 12.50 because both have the same length.
        std::snprintf(mine, sizeof(mine), "%030.2f", m_amount.ToDouble());
        std::snprintf(their, sizeof(their), "%030.2f", theirs.ToDouble());
        int rc = SignOf(std::strcmp(mine, their));
        // Between two negatives the larger digits mean the smaller number: -5 against -12 first
        // gives -1 and is turned to 1.
        if (mine[0] == '-' && their[0] == '-') rc = -rc;
        return rc;
    }
    return 0;
}

void CCompareArray::Sort(int column, int direction, int first, int last) {
    if (first >= last || first < 0 || last >= GetSize()) return;
    // A copy, since the swaps below may move the middle element.
    const CStaff pivot = GetAt((first + last) / 2);
    int i = first, j = last;
    // The sign is that of the pivot against the item: positive means the item is smaller.
    auto order = [&](int index) {
        CStaff item = GetAt(index);
        return const_cast<CStaff&>(pivot).Compare(column, &item);
    };
    while (i <= j) {
        // Direction 0 sorts ascending, any other value descending. Both scans stop at items equal
        // to the pivot, which keeps them inside the range; equal items get swapped too, so ties
        // don't keep their order.
        if (direction == 0) {
            while (order(i) > 0)
                ++i;
            while (order(j) < 0)
                --j;
        } else {
            while (order(i) < 0)
                ++i;
            while (order(j) > 0)
                --j;
        }
        if (j < i) break;
        CStaff swap = GetAt(i);
        SetAt(i, GetAt(j));
        SetAt(j, swap);
        --j;
        ++i;
    }
    // After the loop j lies below i, so the two parts don't overlap and each is smaller than the
    // whole.
    if (first < j) Sort(column, direction, first, j);
    if (i < last) Sort(column, direction, i, last);
}
