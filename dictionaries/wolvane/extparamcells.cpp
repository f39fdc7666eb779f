/*
 * Before the base class loads a cell's style, these mask controls write an edit mask (user
 * attribute 51023) and a prompt (51024) into it. The mask is a fixed text, is built from the
 * default country's IBAN format, or follows the cell's maximum length. A null style skips the
 * writing but still reaches CGXMaskControl::LoadStyle.
 */
#include "extparamcells.h"

#include <cstring>
#include <string>

#include "core/carbonel/iban.h"
#include "platform/grid/style.h"

BOOL CGXAccountEdit::LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) {
    if (style) style->SetUserAttribute(51023, "#### ######## #").SetUserAttribute(51024, "             ");
    return CGXMaskControl::LoadStyle(row, col, style);
}

// The print mask gives the grouping, the input mask the kind of each character: input "ZZ00 AAAA"
// with print "XXXX XXXX" gives "AA## AAAA".
void CGXIBANEdit::MaskFor(const char* inputMask, const char* printMask, CString& mask, CString& prompt) {
    std::string input = inputMask ? inputMask : "AAAA AAAA AAAA AAAA AAAA AAAA AAAA";
    std::string print = printMask ? printMask : "";
    prompt = inputMask ? CString(std::string(input.size() + 1, ' ').c_str()) : CString();
    std::string turned;
    for (char c : input)
        turned += c == ' ' ? ' ' : c == '0' ? '#' : 'A';
    std::string out;
    size_t next = 0;
    for (char c : print) {
        if (c == ' ') {
            out += ' ';
            continue;
        }
        while (next < turned.size() && turned[next] == ' ')
            ++next;
        if (next < turned.size()) out += turned[next++];
    }
    mask = out.c_str();
}

BOOL CGXIBANEdit::LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) {
    const char* country = SETUP_IBANS::GetDefaultCountry();
    CString mask, prompt;
    bool found = false;
    for (const auto& f : SETUP_IBANS::GetFormats())
        if (country && std::strcmp(f.szCountry, country) == 0) {
            MaskFor(f.szMask, f.szPrint, mask, prompt);
            found = true;
            break;
        }
    // With no default country, or no format for it, both attributes are emptied, so no mask from
    // an earlier load stays behind.
    if (style)
        style->SetUserAttribute(51023, found ? mask : CString())
            .SetUserAttribute(51024, found ? prompt : CString());
    return CGXMaskControl::LoadStyle(row, col, style);
}

BOOL CGXParamNumEdit::LoadStyle(ROWCOL row, ROWCOL col, CGXStyle* style) {
    if (style) {
        // Without a positive maximum length the mask is a single "#".
        const int length = style->GetMaxLength();
        style->SetUserAttribute(51023, CString(std::string(length > 0 ? length : 1, '#').c_str()))
            .SetUserAttribute(51024, " ");
    }
    return CGXMaskControl::LoadStyle(row, col, style);
}
