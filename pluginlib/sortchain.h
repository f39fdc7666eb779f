// The sort chain of the list windows: successive clicks on column titles build
// a list of sort columns (the first clicked decides, the next ones break ties);
// a click into the data ends the chain and keeps it, so that the same order is
// applied again after every reload of the rows.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

class CSortChain {
public:
    // A click on the title of a column: true when the column joined the
    // pending list, so the rows are to be sorted by Pending() now.
    bool TitleClick(int column);
    // A click anywhere else: a pending list becomes the saved one.
    void OtherClick();

    const std::vector<int>& Pending() const { return m_pending; }
    const std::vector<int>& Saved() const { return m_saved; }
    // The keys in force: the saved list while a reload sorts, else the pending one.
    const std::vector<int>& Keys() const { return m_flag ? m_saved : m_pending; }
    void SetFlag(bool flag) { m_flag = flag; }
    bool Flag() const { return m_flag; }

private:
    std::vector<int> m_pending;
    std::vector<int> m_saved;
    bool m_flag = false;
};

// A click on a grid's cell as the list windows take it: on a column's title
// (row 0), unless the rows are busy loading, the column joins the chain and
// resort(keys) sorts the rows by the pending keys; anywhere else the chain is
// kept. True when the rows are to be sorted anew.
template <class Resort>
bool ClickSorts(CSortChain& chain, unsigned long row, unsigned long col, bool busy, Resort resort) {
    if (row != 0 || col < 1) {
        chain.OtherClick();
        return false;
    }
    if (busy || !chain.TitleClick(static_cast<int>(col))) return false;
    resort(chain.Pending());
    return true;
}

// Two texts byte by byte as unsigned characters (code page 1251 order,
// case-sensitive, a prefix first): -1, 0 or 1.
int CompareBytes(const char* a, const char* b);

// Sorts rows ascending by the keys: compare(a, b, key) answers negative, zero
// or positive for one key; the first key that is not zero decides. Rows equal
// on every key keep no particular order.
template <class Row, class KeyCompare>
void SortByKeys(std::vector<Row>& rows, const std::vector<int>& keys, KeyCompare compare) {
    if (keys.empty()) return;
    std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        for (int key : keys)
            if (int rc = compare(a, b, key); rc != 0) return rc < 0;
        return false;
    });
}

// One column's comparison of two rows: negative, zero or positive.
template <class Row>
using ColumnCompare = int (*)(const Row&, const Row&);

// How a list's comparison takes a column that finds two rows equal.
enum class ColumnTie {
    NextKey,     // the next key breaks the tie; equal rows on every key answer 0
    FirstDecides // the first column found decides alone, equal rows answering 1
};

// Two rows compared by the sort keys, a key being a column numbered from 1 in
// the table; a key outside the table is passed over. With NextKey the
// column's own answer is given; with FirstDecides -1 or 1. 0 when no key
// decides.
template <class Row, class Key, std::size_t N>
int CompareByColumns(const Row& a, const Row& b, const std::vector<Key>& keys,
                     const ColumnCompare<Row> (&columns)[N], ColumnTie tie) {
    for (Key key : keys) {
        if (key < 1 || static_cast<std::size_t>(key) > N) continue;
        const int c = columns[static_cast<std::size_t>(key) - 1](a, b);
        if (tie == ColumnTie::FirstDecides) return c < 0 ? -1 : 1;
        if (c != 0) return c;
    }
    return 0;
}
