// CMarkup: the XML reader and writer of the exports and of the registers the
// bank sends. A document is walked with three positions: the parent element,
// the current ("main") element and the current child of the main element;
// adding, finding and reading work at those positions.
//
// Texts in and out are CP1251, as everywhere in memory. SetDoc reads a text in
// the encoding its declaration names (a UTF-8 byte order mark counts); a text
// without a declared encoding is CP1251. GetDoc answers CP1251 and keeps the
// declaration as it was given: a caller that writes another encoding converts.
//
// Output layout: no indentation, every element on its own line (CR LF).
#pragma once
#include <memory>

#include "platform/win/cstring.h"

class CMarkup {
public:
    CMarkup();
    explicit CMarkup(const char* doc);
    CMarkup(const CMarkup& other);
    CMarkup& operator=(const CMarkup& other);
    ~CMarkup();

    // Replaces the document; false when the text is not XML (the document is
    // then empty). Positions go to the start.
    bool SetDoc(const char* doc);
    // The declaration and the other lines that came before the root, then the elements.
    const CString& GetDoc() const;
    // One root element and nothing broken: names, nesting, the texts read back.
    bool IsWellFormed() const;

    // Adds an element after the main position (or at the end) at the current
    // level; it becomes the main position.
    bool AddElem(const char* name, const char* data = nullptr);
    bool AddElem(const char* name, int data);
    // bInsert: before the main position (or first) instead of after it.
    // bAddChild: under the main element, at the child position, which it becomes.
    bool x_AddElem(const char* name, const char* data, bool bInsert, bool bAddChild);

    // Attributes of the main element (x_SetAttrib: of the element at a position).
    bool SetAttrib(const char* attrib, const char* value);
    bool SetAttrib(const char* attrib, int value);
    bool AddAttrib(const char* attrib, const char* value) { return SetAttrib(attrib, value); }
    bool AddAttrib(const char* attrib, int value) { return SetAttrib(attrib, value); }
    bool x_SetAttrib(int iPos, const char* attrib, const char* value);
    bool x_SetAttrib(int iPos, const char* attrib, int value);
    CString GetAttrib(const char* attrib) const;

    // The next element after the main position at the current level, by name
    // (null or empty: any); false leaves the positions as they were.
    bool FindElem(const char* name = nullptr);
    // The main position goes back before the first element of the level.
    void ResetMainPos();
    bool IntoElem();
    bool OutOfElem();
    // The text of the main element.
    CString GetData() const;
    CString GetTagName() const;

    // Positions, for x_SetAttrib: 0 is none.
    int GetParentPos() const { return m_iPosParent; }
    int GetMainPos() const { return m_iPos; }
    int GetChildPos() const { return m_iPosChild; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_iPosParent = 0;
    int m_iPos = 0;
    int m_iPosChild = 0;
    mutable CString m_strDoc;
};
