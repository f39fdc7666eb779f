// Tokenizers that split a writable text in place: the divider after the
// current token is replaced by a terminator and put back on the next call, so
// the text is whole again when the iteration ends.
#pragma once

// CStrTokEx: the dividers are a set of characters; runs of them count as one.
class CStrTokEx {
public:
    CStrTokEx();
    explicit CStrTokEx(const char* dividers);
    CStrTokEx(const CStrTokEx&) = default;
    CStrTokEx& operator=(const CStrTokEx&) = default;
    virtual ~CStrTokEx();

    // At most 255 characters are used.
    void SetDividers(const char* dividers);
    // The first token of text, or null for a null or empty text.
    char* GetFirstString(char* text);
    // The next token, or null at the end (the text is then restored).
    char* GetNextString();

protected:
    // End of the token that starts at or after pos.
    char* find_div(char* pos);
    bool IsDiv(char c) const;

    char m_cSaved = 0;
    char* m_pPos = nullptr;
    char m_szDividers[256] = {};
};

// CStrTokEx2: the divider is one sequence; adjacent dividers give empty tokens,
// a divider at the very end gives no trailing empty token.
class CStrTokEx2 {
public:
    CStrTokEx2();
    explicit CStrTokEx2(const char* dividers);
    CStrTokEx2(const CStrTokEx2&) = default;
    CStrTokEx2& operator=(const CStrTokEx2&) = default;
    virtual ~CStrTokEx2();

    // At most 255 characters are used. An empty divider makes the rest of
    // the text one token.
    void SetDividers(const char* dividers);
    char* GetFirstString(char* text);
    char* GetNextString();

protected:
    // End of the token at pos, or null when pos is at the end of the text.
    char* find_div(char* pos);
    int _IsDivider(const char* pos) const;
    int _IsOrdinary(const char* pos) const { return !_IsDivider(pos); }

    char m_cSaved = 0;
    char* m_pPos = nullptr;
    char m_szDividers[256] = {};
};
