// The positions of a masked edit's text and what typing, deleting and pasting
// do to them, apart from the window that shows them.
#pragma once
#include <string>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/object.h"

// One position of a mask: an input position of a character class, or a literal.
class CMaskData : public CObject {
    DECLARE_DYNCREATE(CMaskData)
public:
    enum Kind {
        Decimal = 0,  // "."
        Thousand = 1, // ","
        Time = 2,     // ":"
        Date = 3,     // "/"
        Digit = 4,    // "#"
        AlphaNum = 5, // "A"
        Alpha = 6,    // "?"
        Upper = 7,    // ">"
        Lower = 8,    // "<"
        Any = 9,      // "&"
        Escaped = 10, // "\" and a character
        Literal = 11, // any other character
    };
    CMaskData() = default;
    ~CMaskData() override = default;
    CMaskData(const CMaskData& other) : CObject() { *this = other; }
    CMaskData& operator=(const CMaskData& other) {
        m_eType = other.m_eType;
        m_chValue = other.m_chValue;
        return *this;
    }

    BOOL IsInputData() const { return m_eType >= Digit && m_eType <= Any; }
    BOOL IsValidInput(char ch) const;
    char PreProcessChar(char ch) const;

    int m_eType = Literal;
    char m_chValue = 0;
};

namespace orn::plovent {

class MaskModel {
public:
    MaskModel();

    void SetMask(const char* mask);
    CString GetMask() const;
    CString ShowMask() const;
    int Length() const { return static_cast<int>(m_data.size()); }
    bool Empty() const { return m_data.empty(); }
    const std::vector<CMaskData>& Data() const { return m_data; }

    char Prompt() const { return m_prompt; }
    // False (nothing changes) for the characters that cannot be prompts.
    bool SetPrompt(char prompt);
    // Decimal, thousands, time and date separators shown for ".", ",", ":", "/".
    void SetSeparators(char decimal, char thousand, char time, char date);

    bool IsInput(int pos) const { return pos >= 0 && pos < Length() && m_data[pos].IsInputData(); }
    CString InputChars() const;
    CString StripLiterals(const CString& text) const;
    bool SetInputData(const CString& text, int start, bool allowPrompt);
    int DeleteRange(int start, int end);
    int InsertAt(int pos, char ch);
    int SetAt(int pos, char ch);
    int NextInput(int pos) const;
    int PreviousInput(int pos) const;
    int NextEmpty(int pos) const;
    bool InputEmpty() const;
    void ClearInput();
    void Clear() { m_data.clear(); }
    int RPtoLP(int pos) const;
    int LPtoRP(int number) const;

private:
    std::vector<CMaskData> m_data;
    char m_prompt = ' ';
    char m_sep[4] = {'.', ',', ':', '/'};
};

} // namespace orn::plovent
