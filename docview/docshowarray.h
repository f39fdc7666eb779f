// The coded field list from which every document is shown, printed or
// exported. Its layout and behaviour are shared by every module that fills
// one, so the record keeps its members in this order.
#pragma once
#include <string_view>

#include "platform/win/collections.h"
#include "platform/win/cstring.h"

struct sItemDocShow {
    LONG nLine = 0;   // renderer state: the form line the value was last placed on
    LONG nOffset = 0; // renderer state: characters of the value already placed
    LONG nCode = 0;
    CString strCode;
    CString strValue;

    sItemDocShow() = default;
    sItemDocShow(long code, const CString& codeText, const CString& value);
    sItemDocShow(const sItemDocShow& other);
    sItemDocShow& operator=(const sItemDocShow& other);
    // A list that grows moves its records, with no copy of their texts.
    sItemDocShow(sItemDocShow&& other) noexcept;
    sItemDocShow& operator=(sItemDocShow&& other) noexcept;
    // An empty code text becomes the number as "%03d".
    void ApplyCodeRule();
};

class CDocShowArray : public CArray<sItemDocShow, sItemDocShow> {
public:
    // An empty list holds the placeholder field "-02".
    CDocShowArray();
    ~CDocShowArray() override;

    INT_PTR Add(sItemDocShow item);
    INT_PTR Add(long code, const CString& value);
    INT_PTR Add(long code, const char* value);
    // The number is the VALUE read as a decimal integer; the code text is not read.
    INT_PTR Add(const CString& codeText, const CString& value);
    INT_PTR Add(const char* codeText, const char* value);
    // Replaces the first field of the record's code text, or appends the record.
    void Update(sItemDocShow& item);
    // Renderer state back to the start of every value.
    void Reset();
    // The n-th field of the code outside blocks (n = 0 the first); n = -3 the
    // first begun and not run out, other negative n the first not begun.
    sItemDocShow* GetItemByCodeStr(const CString& code, int n);
    // The same for a code not held in a text of its own.
    sItemDocShow* FindCode(std::string_view code, int n);
};

// The "%03d" code text of a number.
CString DocShowCodeText(long code);
