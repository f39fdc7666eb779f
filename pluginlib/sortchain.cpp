/*
 * Collects clicked columns into a pending sort list, saves it on other clicks, and compares texts
 * bytewise.
 */
#include "sortchain.h"

bool CSortChain::TitleClick(int column) {
    if (std::find(m_pending.begin(), m_pending.end(), column) != m_pending.end()) return false;
    m_pending.push_back(column);
    m_flag = false;
    return true;
}

void CSortChain::OtherClick() {
    if (m_pending.empty()) return;
    m_saved = m_pending;
    m_pending.clear();
}

int CompareBytes(const char* a, const char* b) {
    // Null counts as empty text; unsigned reading sorts byte 0xC0 after 'z'.
    const auto* x = reinterpret_cast<const unsigned char*>(a ? a : "");
    const auto* y = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (; *x && *x == *y; ++x, ++y) {
    }
    return *x < *y ? -1 : *x > *y ? 1 : 0;
}
