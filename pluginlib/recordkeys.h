// Ordering of records by a list of key codes, as the lists sorted by clicks
// on their column titles use it: each record shows two numbers and two texts.
#pragma once
#include <vector>

struct sRecordKeys {
    long Number1 = 0;
    long Number2 = 0;
    const char* Text1 = "";
    const char* Text2 = "";
};

// Compares key by key in the order of the list: 1 the first number, 2 the
// second number, 3 the first text, 4 the second text (texts by their
// character codes, unsigned); any other code is skipped. Answers -1, 0 or 1
// for ascending order.
int CompareRecordsByKeys(const sRecordKeys& first, const sRecordKeys& second, const std::vector<int>& keys);
