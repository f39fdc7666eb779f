/*
 * Finds, checks and writes the identity text at the head of a payment purpose, and reads the
 * organisation settings it depends on. Nothing is cached: each call asks the settings again
 * through the main connection. FindDocBlock gives the start and length that PutOrganisationBlock
 * takes to cut an old block before it puts a new one in front.
 */
#include "entrepreneur.h"

#include <cstdlib>
#include <cstring>

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "plugins/payments/common/paycommon.h"
#include "querytype.h"

namespace abernyx {

namespace {

CString EntrepreneurSetting(int code) {
    char text[256] = {};
    GetBankSetting(code, text, MainConnection);
    CString value = text;
    value.TrimLeft();
    return value;
}

// The number after "(" of a kind text such as "C(140)" or "N(15,2)".
long EntrepreneurLineLength(const char* kind) {
    const char* open = kind ? std::strchr(kind, '(') : nullptr;
    return open ? std::atol(open + 1) : 0;
}

} // namespace

int FindDocBlock(const char* text, int& start, int& length) {
    if (!text || std::strncmp(text, "DOC", 3) != 0) return -1;
    const char* second = std::strstr(text + 3, "DOC");
    // "DOCDOC" holds no block: the second mark must follow something.
    if (!second || second == text + 3) return -1;
    start = 0;
    // The 6 counts both three-letter marks: in "DOC12DOC rent" the second mark stands 2 characters
    // after the first one's end, so the length is 2 + 6 = 8.
    length = static_cast<int>(second - (text + 3)) + 6;
    return length > 70 ? -2 : 1;
}

int StartsWithPersonalNumber(const char* text) {
    const CString number = EntrepreneurSetting(19);
    if (number.IsEmpty() || !text) return -1;
    // Without a blank there is no first word to compare, so a text that is the number alone also
    // gives -1.
    const char* blank = std::strchr(text, ' ');
    if (!blank || blank == text) return -1;
    return CString(text, static_cast<int>(blank - text)) == number ? 1 : -1;
}

void ReadPurposeLineLengths(long& first, long& second) {
    first = second = 0;
    sQueryType type;
    type.QueryType = 9;
    type.Load(MainConnection);
    type.QueryType = 9;
    type.LoadParams(0, MainConnection, 1);
    for (const auto& p : type.Params) {
        // A parameter name may carry a prefix that ends in a dot; only the part after the first
        // dot is compared.
        const char* dot = std::strchr(p.IdParam, '.');
        const char* name = dot ? dot + 1 : p.IdParam;
        if (std::strcmp(name, "NaznText") == 0) first = EntrepreneurLineLength(p.Type);
        if (std::strcmp(name, "NaznText1") == 0) second = EntrepreneurLineLength(p.Type);
    }
}

int PutOrganisationBlock(CString& text, CString& block, int start, int length, int flag) {
    text.TrimLeft();
    block.Empty();
    // The old block goes before the new one is put in, so repeated calls do not pile up blocks.
    if (start == 0 && length > 0) text = text.Mid(length);
    if (GetBankNo() == 13) {
        if (flag != 1) return 1;
        const CString number = EntrepreneurSetting(19);
        if (number.IsEmpty()) return -1;
        text = number + " " + text;
        return 1;
    }
    const CString first = EntrepreneurSetting(10), second = EntrepreneurSetting(11);
    return PutDocBlock(text, block, first, second, MakeUpperText);
}

namespace {
int EntrepreneurSettingIsOne(long code) {
    try {
        char text[256] = {};
        // A setting counts as on only when the read itself returns 1; a failed read and an
        // exception both end as 0.
        if (GetBankSetting(code, text, MainConnection) != 1) return 0;
        return std::atol(CString(text).Trim().GetString()) == 1 ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
} // namespace

int IsSetting12On() {
    return EntrepreneurSettingIsOne(12);
}

int IsSetting9On() {
    return EntrepreneurSettingIsOne(9);
}

} // namespace abernyx
