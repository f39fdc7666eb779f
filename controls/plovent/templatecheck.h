// String templates in the role of the outside template library: a template
// describes the shape of a text, and a text is checked against it either as
// finished (mode 0) or as the beginning of a text still being typed (mode 1).
//
// Grammar: "9" a digit, "A" a letter (Latin or Cyrillic), "X" a letter or a
// digit, "?" any character, "[...]" one character of a set (ranges like "a-z"
// allowed), "\c" the character c itself, any other character itself. Each of
// these may be followed by a count: "{n}", "{m,n}", "{m,}", "+" (one or more)
// or "*" (any number). Example: "[A-Z]{2}9{7}" is two capitals and seven digits.
//
// Named templates live in "Templates.ini" of the program folder: the section
// is the group, the key the template's name.
#pragma once
#include <climits>
#include <string>
#include <vector>

#include "platform/win/cstring.h"

class CTemplate {
public:
    CTemplate() = default;
    virtual ~CTemplate() = default;

    // 1 when the text is a template; 0 with the reason in error.
    int ParseFromString(const char* text, CString& error);
    // Loads a named template of a group; a missing one is taken from the default
    // text when that is not empty. 1 on success; 0 with the reason in error.
    int LoadFromFile(const char* group, const char* name, CString& error, const char* defaultText);
    // Nonzero when the text fits (mode 0: as a finished text; mode 1: as the
    // beginning of one); 0 with the text to show the user in error.
    int CheckTemplate(const char* text, CString& error, int mode) const;

    const CString& TemplateText() const { return m_text; }

private:
    struct Element {
        std::string set; // the characters of a set, or empty
        char kind = 0;   // '9', 'A', 'X', '?', '[' (set) or 'L' (literal in set[0])
        int min = 1;
        int max = 1; // INT_MAX: no limit
        bool Accepts(unsigned char c) const;
    };
    bool Parse(const std::string& text, std::string& error);

    std::vector<Element> m_elements;
    CString m_text;
};
