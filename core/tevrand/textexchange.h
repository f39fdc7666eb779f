// CTextExchange: named values carried as one text (mail messages to and from
// the bank, parameters of export modules, settings texts).
//
// A text is a run of fields: name, CR LF, the value's byte length in decimal,
// CR LF, the value, CR LF. An optional field has its name in square brackets;
// a block is a field whose value is itself such a text.
//
// Fields are found by walking the text field by field, so a name is matched
// only where a field name stands: a value (which comes from the bank and may
// hold any bytes, another field's name included) is never taken for a field.
// A broken field (a wrong length line, bytes before the first field) does not
// hide the fields after it: the walk resumes where whole fields stand again,
// and logs what it skipped.
#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/object.h"

class Date;

class CTextExchange : public CObject {
public:
    CTextExchange();
    CTextExchange(const char* text);
    CTextExchange(const CTextExchange& other);
    CTextExchange& operator=(const CTextExchange& other);
    ~CTextExchange() override;

    CString& GetDataBuffer() { return m_strText; }
    const CString& GetDataBuffer() const { return m_strText; }
    operator const char*() const { return m_strText; }
    void SetDataBuffer(const char* text);
    // Empties the text; the block iteration is left as it is.
    void Clear();

    void AddField(const char* name, const char* value);
    // Written with "%d": an unsigned above INT_MAX comes out negative, and reads back whole.
    void AddField(const char* name, unsigned value);
    void AddField(const char* name, long& value);
    void AddField(const char* name, double& value);
    void AddField(const char* name, Date& value);
    void AddOptField(const char* name, const char* value);

    // 0: read; -2: no such field; -1: the field's length line holds no digits.
    long GetNeedField(const char* name, CString& value);
    long GetNeedField(const char* name, unsigned& value);
    long GetNeedField(const char* name, long& value);
    long GetNeedField(const char* name, int& value);
    long GetNeedField(const char* name, Date& value);
    long GetNeedField(const char* name, double& value);
    long GetOptField(const char* name, CString& value);

    // Replaces the value of the first field of the name, or appends the field.
    void ReplaceField(const char* name, const char* value);
    void ReplaceField(const char* name, unsigned value);
    void ReplaceField(const char* name, Date& value);

    // Walk the fields of one name: 1 while one was found (its value becomes
    // the content of block), 0 at the end.
    int FindFirstBlock(const char* name, CTextExchange& block);
    int FindNextBlock(CTextExchange& block);

    // The separator of every composition and search: CR LF.
    virtual CString GetSeparators();

private:
    // One field as found in the text: byte offsets into the content.
    struct Field {
        size_t start = 0;      // first byte of the name
        size_t valueStart = 0; // first byte of the value
        size_t valueLength = 0;
        size_t end = 0;     // first byte after the closing separator (or the content's end)
        size_t nameEnd = 0; // the separator after the name
        bool hasDigits = true;
    };

    // Reads the length line that starts at pos: the digits' value and count.
    // No digits: false.
    virtual long GetLenBlock(size_t pos, size_t& length, size_t& digits);

    // The field named exactly key (name without separator) at or after a field
    // boundary from; nullopt when none.
    // A field whose first name walks past a broken field resumes at the next
    // place where a whole field stands, and the skipped bytes are logged.
    std::optional<Field> FindField(const CString& key, size_t from);
    // The field that starts at pos; whole tells whether its separators and
    // value are all where its length says. nullopt without a name separator.
    std::optional<Field> ReadField(size_t pos, bool& whole);
    // The places where a walk may resume: right after each separator, with the first place at or
    // after each from which the rest reads as whole fields, and the first where a whole field
    // stands. Made once per search, in one pass over the text.
    struct ResumePoints {
        std::vector<size_t> pos;
        std::vector<size_t> nextWalking, nextWhole; // indexes into pos, npos for none
    };
    ResumePoints FindResumePoints();
    // The first place after from where the rest reads as whole fields; failing that, the first
    // whole field; npos for none.
    static size_t Resume(const ResumePoints& points, size_t from, size_t separator);
    // textKey: the text's hash, taken once for a search.
    void ReportSkipped(size_t from, size_t to, size_t textKey);
    long GetFieldValue(const CString& key, CString& value);
    CString Compose(const char* name, const char* value);
    void Replace(const char* name, const CString& fieldText);

    CString m_strText;
    long m_nReadPos = -1;
    CString m_strKey;
};
