#include "fieldlists.h"

#include <algorithm>
#include <cstdio>

namespace {

std::vector<std::string> Items(const std::string& list) {
    std::vector<std::string> items;
    size_t pos = 0;
    while (pos < list.size()) {
        size_t slash = list.find('/', pos);
        if (slash == std::string::npos) slash = list.size();
        if (slash > pos) items.push_back(list.substr(pos, slash - pos));
        pos = slash + 1;
    }
    return items;
}

} // namespace

std::string JoinPieces(const char* const* pieces, int count) {
    std::string joined;
    for (int i = 0; i < count; ++i) {
        std::string piece = pieces[i] ? pieces[i] : "";
        if (!joined.empty() && joined.back() == '/' && piece.size() > 1) joined.pop_back();
        joined += piece;
    }
    return joined;
}

std::vector<std::string> ListParts(const std::string& list) {
    std::vector<std::string> parts;
    size_t slash = list.find('/');
    while (slash != std::string::npos) {
        const size_t next = list.find('/', slash + 1);
        if (next == std::string::npos) break;
        parts.push_back(list.substr(slash + 1, next - slash - 1));
        slash = next;
    }
    return parts;
}

bool PackContents(const std::vector<CString>& values, CString (&contents)[3]) {
    for (auto& c : contents)
        c.Empty();
    int next = 0;
    std::string piece = "/";
    for (const CString& v : values) {
        std::string value = v.str();
        std::replace(value.begin(), value.end(), '/', '\\');
        if (piece.size() + value.size() >= 250) {
            if (next == 3) return false;
            contents[next++] = piece.c_str();
            piece = "/";
        }
        piece += value + "/";
    }
    // A piece holds at most 251 characters: a value that does not fit alone is refused too.
    if (next == 3 || piece.size() > 251) return false;
    contents[next] = piece.c_str();
    return true;
}

std::vector<std::string> JoinList(const char (&pieces)[3][256]) {
    const char* p[] = {pieces[0], pieces[1], pieces[2]};
    return Items(JoinPieces(p, 3));
}

bool SplitList(const std::vector<std::string>& items, char (&pieces)[3][256]) {
    std::string out[3];
    int at = 0;
    for (const std::string& item : items) {
        while (at < 3 && !(item.size() + std::max<size_t>(out[at].size(), 1) + 3 < 250))
            ++at;
        if (at == 3) return false;
        if (out[at].empty()) out[at] = "/";
        out[at] += item + "/";
    }
    for (int i = 0; i < 3; ++i)
        std::snprintf(pieces[i], sizeof pieces[i], "%s", out[i].c_str());
    return true;
}

bool SetApplication(size_t position, sAnalyticType& type, const std::string& name,
                    const std::string& format) {
    sAnalyticType changed = type;
    auto put = [&](char(&pieces)[3][256], const std::string& value) {
        std::vector<std::string> items = JoinList(pieces);
        if (position < items.size())
            items[position] = value;
        else
            items.push_back(value);
        return SplitList(items, pieces);
    };
    if (!put(changed.Applications, name) || !put(changed.ApplicStructure, format)) return false;
    type = changed;
    return true;
}

void DeleteApplication(size_t position, sAnalyticType& type) {
    for (auto* pieces : {&type.Applications, &type.ApplicStructure}) {
        std::vector<std::string> items = JoinList(*pieces);
        if (position >= items.size()) continue;
        items.erase(items.begin() + static_cast<long>(position));
        SplitList(items, *pieces);
    }
}
