// Composite RTF forms: several RTF files printed one after the other as one
// document, trimmed so that they join into one valid RTF text.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/win/cstring.h"

class CRTFCore;
class CShowDocument;

class CTextBuffer {
public:
    // A capacity of 0 means 100000. Throws "Cannot allocate memory" (a C string) when out of memory.
    explicit CTextBuffer(size_t capacity = 0);
    void Assign(const char* text);
    void Assign(const CString& text) { Assign(text.GetString()); }
    void Append(const char* text);
    void Append(const CString& text) { Append(text.GetString()); }
    void Append(const char* text, size_t length);
    void SetLength(size_t position);
    size_t GetLength() const { return m_text.size(); }
    const char* GetData() const { return m_text.c_str(); }
    size_t GetCapacity() const { return m_capacity; }

private:
    void Grow(size_t more);
    std::string m_text;
    size_t m_capacity;
};

class CRTFFormPart {
public:
    CRTFFormPart(const CString& name, int variant, int first, int keepWhole);
    virtual ~CRTFFormPart() = default;
    virtual int Load();
    virtual CTextBuffer& GetBuffer() { return m_text; }
    const CString& GetName() const { return m_name; }

private:
    CString m_name;
    int m_first, m_variant, m_keepWhole;
    CTextBuffer m_text{100000};
};

class CRTFFormList {
public:
    // Consumes the list text: it keeps what followed the last ";".
    CRTFFormList(CString& list, int variant, int keepWhole);
    CString GetText(int index) const;
    CString GetNames() const;
    int GetCount() const { return static_cast<int>(m_parts.size()); }

private:
    std::vector<std::unique_ptr<CRTFFormPart>> m_parts;
};

// The program folder's "forms\forms.ini" value of section "formsfine"; with
// report set, a missing key is shown.
CString FormsFineValue(const CString& key, bool report);

// Fills the parts of a composite form through the engine; answers the engine's result.
int BuildCompositeRtf(CRTFCore& engine, CShowDocument& doc);
