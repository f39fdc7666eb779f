#include "docview/docshowarray.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

// As "%03ld" writes it, without the format's parsing: every derived field of a
// printed document names its code this way.
CString DocShowCodeText(long code) {
    if (code >= 0 && code < 100) {
        const char text[3] = {'0', static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
        return CString(text, 3);
    }
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, code).ptr;
    const int length = static_cast<int>(end - digits);
    if (length >= 3) return CString(digits, length);
    const bool negative = code < 0;
    std::string text(negative ? "-" : "");
    text.append(static_cast<size_t>(3 - length), '0');
    text.append(digits + (negative ? 1 : 0), static_cast<size_t>(end - digits) - (negative ? 1 : 0));
    return CString(std::move(text));
}

namespace {

// The number at the text's start as strtol reads it in base 10: read here
// when the text begins with a digit of a short number or with a character
// that begins none, else by strtol itself (blanks, signs, long numbers and
// the bytes a locale may take for blanks).
long LeadingNumber(const char* text) {
    const unsigned char first = static_cast<unsigned char>(*text);
    if (first >= '0' && first <= '9') {
        long number = 0;
        int digits = 0;
        const char* p = text;
        while (*p >= '0' && *p <= '9' && digits < 18) {
            number = number * 10 + (*p - '0');
            ++p, ++digits;
        }
        if (!(*p >= '0' && *p <= '9')) return number;
    } else if (first < 0x80 && first != '+' && first != '-' && first != ' ' &&
               (first < '\t' || first > '\r')) {
        return 0;
    }
    return std::strtol(text, nullptr, 10);
}

} // namespace

sItemDocShow::sItemDocShow(long code, const CString& codeText, const CString& value)
    : nCode(code), strCode(codeText), strValue(value) {
    ApplyCodeRule();
}

sItemDocShow::sItemDocShow(const sItemDocShow& other)
    : nLine(other.nLine), nOffset(other.nOffset), nCode(other.nCode), strCode(other.strCode),
      strValue(other.strValue) {
    ApplyCodeRule();
}

sItemDocShow& sItemDocShow::operator=(const sItemDocShow& other) {
    nLine = other.nLine;
    nOffset = other.nOffset;
    nCode = other.nCode;
    strCode = other.strCode;
    strValue = other.strValue;
    ApplyCodeRule();
    return *this;
}

sItemDocShow::sItemDocShow(sItemDocShow&& other) noexcept
    : nLine(other.nLine), nOffset(other.nOffset), nCode(other.nCode), strCode(std::move(other.strCode)),
      strValue(std::move(other.strValue)) {
    ApplyCodeRule();
}

sItemDocShow& sItemDocShow::operator=(sItemDocShow&& other) noexcept {
    nLine = other.nLine;
    nOffset = other.nOffset;
    nCode = other.nCode;
    strCode = std::move(other.strCode);
    strValue = std::move(other.strValue);
    ApplyCodeRule();
    return *this;
}

void sItemDocShow::ApplyCodeRule() {
    if (strCode.IsEmpty()) strCode = DocShowCodeText(nCode);
}

CDocShowArray::CDocShowArray() {
    // Room for a document's fields at once: grown one field at a time, the
    // list would move every field it holds at each step.
    SetSize(32);
    SetSize(0);
    Add(sItemDocShow(-2, "-02", ""));
}

CDocShowArray::~CDocShowArray() = default;

INT_PTR CDocShowArray::Add(sItemDocShow item) {
    item.ApplyCodeRule();
    // Moved in: the array's own Add copies the record once more.
    const INT_PTR at = GetSize();
    SetSize(at + 1);
    ElementAt(at) = std::move(item);
    return at;
}

INT_PTR CDocShowArray::Add(long code, const CString& value) {
    return Add(sItemDocShow(code, DocShowCodeText(code), value));
}

INT_PTR CDocShowArray::Add(long code, const char* value) {
    return Add(code, CString(value ? value : ""));
}

INT_PTR CDocShowArray::Add(const CString& codeText, const CString& value) {
    long number = LeadingNumber(value.GetString());
    return Add(sItemDocShow(number, codeText, value));
}

INT_PTR CDocShowArray::Add(const char* codeText, const char* value) {
    // As the texts' Add does it, the texts made before the list grows (either
    // may lie in one of its fields) and then moved into its new field.
    CString text(value ? value : "");
    CString code(codeText ? codeText : "");
    const INT_PTR at = GetSize();
    SetSize(at + 1);
    sItemDocShow& item = ElementAt(at);
    item.nCode = LeadingNumber(text.GetString());
    item.strValue = std::move(text);
    item.strCode = std::move(code);
    item.ApplyCodeRule();
    return at;
}

void CDocShowArray::Update(sItemDocShow& item) {
    item.ApplyCodeRule();
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (ElementAt(i).strCode == item.strCode) {
            ElementAt(i) = item;
            return;
        }
    }
    Add(item);
}

void CDocShowArray::Reset() {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        ElementAt(i).nLine = 0;
        ElementAt(i).nOffset = 0;
    }
}

sItemDocShow* CDocShowArray::GetItemByCodeStr(const CString& code, int n) {
    return FindCode(code.str(), n);
}

sItemDocShow* CDocShowArray::FindCode(std::string_view wanted, int n) {
    bool inBlock = false;
    const size_t size = wanted.size();
    const char* const w = wanted.data();
    // Codes are short and mostly share their first characters ("0..."): the
    // last one tells most apart.
    const char tail = size ? w[size - 1] : 0;
    for (sItemDocShow& item : *this) {
        const std::string& own = item.strCode.str();
        const size_t length = own.size();
        const char* const d = own.data();
        if (!inBlock && length == size &&
            (size == 0 || (d[size - 1] == tail && std::memcmp(d, w, size) == 0))) {
            if (n > 0) {
                --n;
            } else if (n == 0) {
                return &item;
            } else if (n == -3) {
                if (item.nOffset != 0 && item.nOffset <= item.strValue.GetLength()) return &item;
            } else if (item.nOffset == 0) {
                return &item;
            }
        }
        if (length != 0) {
            if (d[0] == '<')
                inBlock = true;
            else if (d[0] == '/')
                inBlock = false;
        }
    }
    return nullptr;
}
