// Text filters typed by users for lists and selections: wildcards, alternatives, account ranges
// and number lists, and the string class they work on.
#pragma once
#include <vector>

#include "platform/win/cstring.h"

class CStringEx : public CString {
public:
    CStringEx() = default;
    CStringEx(const char* text) : CString(text) {}
    CStringEx(char ch, int repeat) : CString(ch, repeat) {}
    CStringEx(const CString& text) : CString(text) {}
    CStringEx(const CStringEx& other) = default;
    CStringEx& operator=(const CString& text) {
        CString::operator=(text);
        return *this;
    }
    CStringEx& operator=(const CStringEx& other) = default;
    CStringEx& operator=(const char* text) {
        CString::operator=(text);
        return *this;
    }
    CStringEx& operator=(char ch) {
        CString::operator=(ch);
        return *this;
    }

    // Removes count characters from position (a negative one counts as 0); answers the length
    // before the removal.
    int Delete(int position, int count);
    // Index of the first occurrence at or after start, or -1.
    int Find(char ch, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    // Insert at the position (cut to 0..length); answer the new length.
    int Insert(int position, char ch);
    int Insert(int position, const char* text);
};

// A wildcard filter: '_' and '?' stand for one character, '%' and '*' for any run.
class CFilterString {
public:
    CFilterString() = default;
    explicit CFilterString(int caseSensitive, int limit = -1);
    CFilterString(const CString& text, int caseSensitive = 1, int limit = -1);
    CFilterString(const char* text, int caseSensitive = 1, int limit = -1);
    CFilterString(char ch, int repeat, int caseSensitive = 1, int limit = -1);
    CFilterString(const CFilterString& other) = default;
    virtual ~CFilterString() = default;

    CFilterString& operator=(const CFilterString& other); // text and case sensitivity
    CFilterString& operator=(const CString& text);
    CFilterString& operator=(const char* text);
    CFilterString& operator=(char ch);
    operator CString() const { return m_strFilter; }

    void SetCaseSensitive(int caseSensitive) { m_bCase = caseSensitive; }
    int IsCaseSensitive() const { return m_bCase; }

    // Whether the text passes the filter.
    bool operator==(const CString& text) const { return Test(text); }
    bool operator==(const char* text) const { return Test(CString(text)); }
    bool operator!=(const CString& text) const { return !Test(text); }
    bool operator!=(const char* text) const { return !Test(CString(text)); }

protected:
    virtual int IsEqual(CStringEx pattern, CStringEx text) const;

    CString m_strFilter;
    int m_nLimit = -1;
    int m_bCase = 1;

private:
    bool Test(const CString& text) const;
};

// Alternatives separated by any of the separator characters.
class CFilterEnumString : public CFilterString {
public:
    CFilterEnumString() = default;
    explicit CFilterEnumString(int caseSensitive, int limit = -1) : CFilterString(caseSensitive, limit) {}
    CFilterEnumString(const CString& text, const CStringEx& separators = ",;", int caseSensitive = 1,
                      int limit = -1)
        : CFilterString(text, caseSensitive, limit), m_strSeparators(separators) {}
    CFilterEnumString(const char* text, const CStringEx& separators = ",;", int caseSensitive = 1,
                      int limit = -1)
        : CFilterString(text, caseSensitive, limit), m_strSeparators(separators) {}
    CFilterEnumString(char ch, int repeat, const CStringEx& separators = ",;", int caseSensitive = 1,
                      int limit = -1)
        : CFilterString(ch, repeat, caseSensitive, limit), m_strSeparators(separators) {}
    CFilterEnumString(const CFilterEnumString& other) = default;
    using CFilterString::operator=;

protected:
    int IsEqual(CStringEx pattern, CStringEx text) const override;
    int MatchAlternatives(const CString& separators, const CStringEx& pattern, const CStringEx& text) const;
    virtual int MatchOne(const CStringEx& alternative, const CStringEx& text) const;

    CString m_strSeparators = ",;";
};

// Alternatives among which "lower-upper" stands for a range of accounts.
class CFilterEnumRangeAccount : public CFilterEnumString {
public:
    CFilterEnumRangeAccount() = default;
    explicit CFilterEnumRangeAccount(int caseSensitive, int limit = -1)
        : CFilterEnumString(caseSensitive, limit) {}
    CFilterEnumRangeAccount(const CString& text, const CStringEx& separators = ",;", int caseSensitive = 1,
                            int limit = -1)
        : CFilterEnumString(text, separators, caseSensitive, limit), m_strRangeSeparators(separators) {}
    CFilterEnumRangeAccount(const char* text, const CStringEx& separators = ",;", int caseSensitive = 1,
                            int limit = -1)
        : CFilterEnumString(text, separators, caseSensitive, limit), m_strRangeSeparators(separators) {}
    CFilterEnumRangeAccount(char ch, int repeat, const CStringEx& separators = ",;", int caseSensitive = 1,
                            int limit = -1)
        : CFilterEnumString(ch, repeat, separators, caseSensitive, limit), m_strRangeSeparators(separators) {}
    CFilterEnumRangeAccount(const CFilterEnumRangeAccount& other) = default;
    using CFilterString::operator=;

    // Nonzero: the ranges hold off-balance numbers (NBAccount).
    void SetNoneBal(int noneBal) { m_bNoneBal = noneBal; }

protected:
    int IsEqual(CStringEx pattern, CStringEx text) const override;
    int MatchOne(const CStringEx& alternative, const CStringEx& text) const override;
    int IsRange(const CStringEx& alternative, const CStringEx& text) const;

    CString m_strRangeSeparators = ",;";
    int m_bNoneBal = 0;
};

// Ranges of accounts: "lower-upper", several separated by ',' or ';'. A bound may be cut short
// ("3012-3012" holds every account of balance account 3012).
class CRangeAccountString {
public:
    CRangeAccountString() = default;
    CRangeAccountString(const CString& text) : m_strRange(text) {}
    CRangeAccountString(const char* text) : m_strRange(text) {}
    CRangeAccountString(char ch, int repeat) : m_strRange(ch, repeat) {}

    CRangeAccountString& operator=(const CRangeAccountString& other); // text and off-balance flag
    CRangeAccountString& operator=(const CString& text);
    CRangeAccountString& operator=(const char* text);
    CRangeAccountString& operator=(char ch);
    operator CString() const { return m_strRange; }

    void SetNoneBal(int noneBal);
    int IsAccountInside(CStringEx account);

protected:
    void BuildRange();
    int IsInRange(const CStringEx& account) const;

private:
    struct Range {
        CString lower;
        CString upper;
        int noneBal;
    };
    void SetText(const CString& text);

    CStringEx m_strRange;
    int m_bRebuild = 1;
    int m_bNoneBal = 0;
    std::vector<Range> m_ranges;
};

// A list of numbers and ranges: "1,5,7-9".
class CRangeString {
public:
    CRangeString() = default;
    CRangeString(const CString& text) : m_strRange(text) {}
    CRangeString(const char* text) : m_strRange(text) {}
    CRangeString(char ch, int repeat) : m_strRange(ch, repeat) {}

    CRangeString& operator=(const CRangeString& other);
    CRangeString& operator=(const CString& text);
    CRangeString& operator=(const char* text);
    CRangeString& operator=(char ch);
    operator CString() const { return m_strRange; }

    int IsNumberInside(long number);

protected:
    void BuildRange();
    int IsInRange(long number) const;

private:
    void SetText(const CString& text);

    CStringEx m_strRange;
    int m_bRebuild = 1;
    std::vector<std::pair<long, long>> m_ranges;
};
