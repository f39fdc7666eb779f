// The list of shown rows of a directory, rebuilt from its list of all rows:
// the rows the test accepts, in order.
#pragma once
#include <vector>

template <class Row, class Test>
void FilterRows(const std::vector<Row>& all, std::vector<const Row*>& shown, Test test) {
    shown.clear();
    shown.reserve(all.size());
    for (const Row& row : all)
        if (test(row)) shown.push_back(&row);
}
