#include "strtokex.h"

#include <cstring>

namespace {
void CopyDividers(char (&dst)[256], const char* src) {
    std::memset(dst, 0, sizeof dst);
    if (src) std::strncpy(dst, src, sizeof dst - 1);
}
} // namespace

// ---- CStrTokEx

CStrTokEx::CStrTokEx() = default;
CStrTokEx::CStrTokEx(const char* dividers) {
    SetDividers(dividers);
}
CStrTokEx::~CStrTokEx() = default;

void CStrTokEx::SetDividers(const char* dividers) {
    CopyDividers(m_szDividers, dividers);
}

bool CStrTokEx::IsDiv(char c) const {
    return c != '\0' && std::strchr(m_szDividers, c) != nullptr;
}

char* CStrTokEx::find_div(char* pos) {
    while (IsDiv(*pos))
        ++pos;
    while (*pos != '\0' && !IsDiv(*pos))
        ++pos;
    return pos;
}

char* CStrTokEx::GetFirstString(char* text) {
    m_pPos = nullptr;
    if (!text || *text == '\0') return nullptr;
    char* end = find_div(text);
    m_cSaved = *end;
    *end = '\0';
    m_pPos = end;
    return text;
}

char* CStrTokEx::GetNextString() {
    if (!m_pPos) return nullptr;
    *m_pPos = m_cSaved;
    char* start = m_pPos;
    while (IsDiv(*start))
        ++start;
    if (*start == '\0') {
        m_pPos = nullptr;
        return nullptr;
    }
    char* end = find_div(start);
    m_cSaved = *end;
    *end = '\0';
    m_pPos = end;
    return start;
}

// ---- CStrTokEx2

CStrTokEx2::CStrTokEx2() = default;
CStrTokEx2::CStrTokEx2(const char* dividers) {
    SetDividers(dividers);
}
CStrTokEx2::~CStrTokEx2() = default;

void CStrTokEx2::SetDividers(const char* dividers) {
    CopyDividers(m_szDividers, dividers);
}

int CStrTokEx2::_IsDivider(const char* pos) const {
    const size_t n = std::strlen(m_szDividers);
    return n > 0 && std::strncmp(pos, m_szDividers, n) == 0 ? 1 : 0;
}

char* CStrTokEx2::find_div(char* pos) {
    const size_t n = std::strlen(m_szDividers);
    if (*pos == '\0') return nullptr;
    if (n == 0) return pos + std::strlen(pos);
    if (_IsDivider(pos)) {
        pos += n;
        if (_IsDivider(pos)) return pos;  // adjacent dividers: an empty token
        if (*pos == '\0') return nullptr; // a divider at the very end
    }
    char* next = std::strstr(pos, m_szDividers);
    return next ? next : pos + std::strlen(pos);
}

char* CStrTokEx2::GetFirstString(char* text) {
    m_pPos = nullptr;
    if (!text || *text == '\0') return nullptr;
    char* end = find_div(text);
    if (!end) return nullptr;
    m_cSaved = *end;
    *end = '\0';
    m_pPos = end;
    return text;
}

char* CStrTokEx2::GetNextString() {
    if (!m_pPos) return nullptr;
    *m_pPos = m_cSaved;
    char* start = m_pPos;
    char* end = find_div(start);
    if (!end) {
        m_pPos = nullptr;
        return nullptr;
    }
    if (_IsDivider(start)) start += std::strlen(m_szDividers);
    m_cSaved = *end;
    *end = '\0';
    m_pPos = end;
    return start;
}
