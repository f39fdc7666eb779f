#include "contentsfield.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"

namespace {

std::string Trimmed(const char* text) {
    std::string s = text;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The raw parts ("~" kept) as GetContentsPart reads them; a closing "/" ends
// the last part.
std::vector<std::string> RawParts(const sChoiceAnalytic& code) {
    std::string joined = Trimmed(code.Contents1);
    for (const char* piece : {code.Contents2, code.Contents3}) {
        std::string p = Trimmed(piece);
        if (!joined.empty() && joined.back() == '/' && !p.empty()) joined.pop_back();
        joined += p;
    }
    std::vector<std::string> parts;
    if (joined.empty()) return parts;
    size_t pos = joined[0] == '/' ? 1 : 0;
    while (pos < joined.size()) {
        size_t end = joined.find('/', pos);
        if (end == std::string::npos) end = joined.size();
        parts.push_back(joined.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

// The value as a part: every "/" in it written as "~".
std::string AsPart(const char* value) {
    std::string text = value ? value : "";
    for (char& ch : text)
        if (ch == '/') ch = '~';
    return text;
}

// Lays the parts over the three fields, replacing the contents.
void LayParts(sChoiceAnalytic& code, const std::vector<std::string>& parts) {
    std::string full = "/";
    for (const auto& p : parts)
        full += p + "/";
    char* fields[] = {code.Contents1, code.Contents2, code.Contents3};
    constexpr size_t kField = sizeof(code.Contents1) - 1;
    size_t pos = 0;
    for (char* field : fields) {
        std::memset(field, 0, kField + 1);
        if (pos >= full.size()) continue;
        std::string chunk = full.substr(pos, kField);
        // The reader drops blanks closing a field: blanks at a split open the
        // next field instead.
        if (pos + chunk.size() < full.size()) {
            const size_t kept = chunk.find_last_not_of(' ');
            if (kept != std::string::npos) chunk.resize(kept + 1);
        }
        std::memcpy(field, chunk.data(), chunk.size());
        pos += chunk.size();
        // A chunk that ends on a "/" hands that "/" on: the reader joins the
        // fields without doubling it.
        if (pos < full.size() && chunk.back() == '/') --pos;
    }
}

} // namespace

void SetContentsField(sChoiceAnalytic& code, int n, const char* value) {
    if (n < 1) return;
    std::vector<std::string> parts = RawParts(code);
    if (parts.size() < static_cast<size_t>(n)) parts.resize(n);
    parts[n - 1] = AsPart(value);
    LayParts(code, parts);
}

void SetContentsFields(sChoiceAnalytic& code, std::initializer_list<const char*> values) {
    std::vector<std::string> parts;
    parts.reserve(values.size());
    for (const char* v : values)
        parts.push_back(AsPart(v));
    LayParts(code, parts);
    if (RawParts(code) == parts) return;
    // Too long for the fields: part by part, each cut as it comes.
    for (char* field : {code.Contents1, code.Contents2, code.Contents3})
        std::memset(field, 0, sizeof(code.Contents1));
    int n = 0;
    for (const char* v : values)
        SetContentsField(code, ++n, v);
}
