#include "fileroutines.h"

#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win/afx.h"
#include "platform/win/file.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/path.h"
#include "platform/win/ui/driver.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kLengthMessage[] = "Длина закодированного сообщения в BASE64 не кратна 4.";

} // namespace

int EncodeBase64(const void* data, int length, CString& text, int lineLength) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    std::string out;
    out.reserve(static_cast<size_t>(length) * 2 + 10);
    int line = 0;
    for (int i = 0; i < length; i += 3) {
        unsigned b0 = p[i], b1 = i + 1 < length ? p[i + 1] : 0, b2 = i + 2 < length ? p[i + 2] : 0;
        out += kAlphabet[b0 >> 2];
        out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out += i + 1 < length ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
        out += i + 2 < length ? kAlphabet[b2 & 63] : '=';
        line += 4;
        if (lineLength && line >= lineLength) {
            out += "\r\n";
            line = 0;
        }
    }
    text = out.c_str();
    return 1;
}

int DecodeBase64Sized(const char* text, void* out, size_t outCapacity, int* outLength, char* message) {
    if (message) message[0] = '\0';
    unsigned char table[256] = {};
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
    unsigned char* dst = static_cast<unsigned char*>(out);
    size_t at = outLength && *outLength > 0 ? static_cast<size_t>(*outLength) : 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    for (;;) {
        unsigned values[4];
        int symbols = 0, pads = 0;
        while (symbols < 4 && *p) {
            unsigned char c = *p++;
            if (c <= 0x20 || c >= 0x80) continue;
            if (c == '=')
                ++pads, values[symbols++] = 0;
            else
                values[symbols++] = table[c];
        }
        if (symbols == 0) break;
        if (symbols < 4) {
            if (message) std::strcpy(message, kLengthMessage);
            if (outLength) *outLength = static_cast<int>(at);
            return 0;
        }
        unsigned char bytes[3] = {static_cast<unsigned char>((values[0] << 2) | (values[1] >> 4)),
                                  static_cast<unsigned char>(((values[1] & 15) << 4) | (values[2] >> 2)),
                                  static_cast<unsigned char>(((values[2] & 3) << 6) | values[3])};
        int count = pads < 3 ? (pads < 2 ? (pads < 1 ? 3 : 2) : 1) : 0;
        if (at + static_cast<size_t>(count) + 1 > outCapacity) {
            if (message) std::strcpy(message, "Буфер мал для декодированного сообщения BASE64.");
            if (outLength) *outLength = static_cast<int>(at);
            return 0;
        }
        for (int i = 0; i < count; ++i)
            dst[at++] = bytes[i];
    }
    if (at + 1 > outCapacity) {
        if (message) std::strcpy(message, "Буфер мал для декодированного сообщения BASE64.");
        return 0;
    }
    dst[at] = 0;
    if (outLength) *outLength = static_cast<int>(at);
    return 1;
}

int DecodeBase64(const char* text, void* out, int* outLength, char* message) {
    size_t start = outLength && *outLength > 0 ? static_cast<size_t>(*outLength) : 0;
    size_t length = text ? std::strlen(text) : 0;
    return DecodeBase64Sized(text, out, start + length / 4 * 3 + 4, outLength, message);
}

int ChooseFolder(CWnd* owner, char* path, const char* caption, const char* title) {
    CString start = path;
    if (start.GetLength() > 3 && (start.Right(1) == "\\" || start.Right(1) == "/"))
        start = start.Left(start.GetLength() - 1);
    orn::ui::FileDialogRequest request;
    request.folder = true;
    request.initialFolder = start;
    request.title = caption ? caption : (title ? title : "");
    std::vector<CString> chosen;
    orn::ui::BeforeUserWait();
    if (!orn::ui::CurrentDriver().ChooseFile(request, chosen) || chosen.empty()) return 0;
    std::snprintf(path, 260, "%s", chosen.front().GetString());
    return 1;
}

char* ParentFolder(char* path) {
    if (!path) return path;
    char* cut = nullptr;
    for (char* p = path; *p; ++p)
        if (*p == '\\' || *p == ':' || *p == '/') cut = p;
    if (cut) *cut = '\0';
    return path;
}

int MakeFolderTree(const char* path) {
    try {
        std::string text = path ? path : "";
        if (text.size() > 259) text.resize(259);
        if (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
        size_t start = text.find_first_not_of(" \t");
        text = start == std::string::npos ? std::string() : text.substr(start);
        for (char& c : text)
            if (c == '/') c = '\\';
        std::string prefix;
        if (text.compare(0, 2, "\\\\") == 0) prefix = "\\\\", text = text.substr(2);
        std::vector<std::string> parts;
        size_t from = 0;
        while (from <= text.size()) {
            size_t to = text.find('\\', from);
            if (to == std::string::npos) to = text.size();
            parts.push_back(text.substr(from, to - from));
            from = to + 1;
        }
        if (parts.empty() || (parts.size() == 1 && parts[0].empty())) return 0;
        // The first part is a drive, a server or (here) the root: never made.
        std::string current = prefix + parts[0];
        for (size_t i = 1; i < parts.size(); ++i) {
            current += "\\" + parts[i];
            if (parts[i].empty()) continue;
            if (GetFileAttributes(current.c_str()) == INVALID_FILE_ATTRIBUTES)
                CreateDirectory(current.c_str(), nullptr);
        }
        return 1;
    } catch (...) {
        return 0;
    }
}

int CopyFileSafe(const char* source, const char* target, int failIfExists) {
    try {
        CString a = CString(source).Trim(), b = CString(target).Trim();
        if (orn::path::Normalize(a).CompareNoCase(orn::path::Normalize(b)) == 0) return 1;
        if (!failIfExists && GetFileAttributes(target) != INVALID_FILE_ATTRIBUTES)
            SetFileAttributes(target, FILE_ATTRIBUTE_NORMAL);
        if (CopyFile(source, target, failIfExists)) return 1;
        char folder[1024];
        std::snprintf(folder, sizeof folder, "%s", target);
        MakeFolderTree(ParentFolder(folder));
        return CopyFile(source, target, failIfExists) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
