#include "tabletexts.h"

#include <cstring>
#include <deque>
#include <mutex>

#include "pluginlib/tabletext.h"

namespace quest {

namespace {

constexpr char kEmptyValue[] =
    "Параметр \"%s\" (%s)\r\nсодержит незаполненное значение параметра \"%s\" (%s).";
constexpr char kTooLong[] =
    "Параметр \"%s\" (%s)\r\nсодержит слишком длинное значение параметра \"%s\" (%s): "
    "допускается не более %d символов.";
constexpr char kFormatHead[] =
    "Параметр \"%s\" (%s) - содержит неверную форматную строку.\r\n\r\nФормат значения должен быть:\r\n";

} // namespace

const char* StoredKey(const std::string& key) {
    static std::mutex guard;
    static std::deque<std::string> keys;
    const std::lock_guard<std::mutex> lock(guard);
    keys.push_back(key);
    return keys.back().c_str();
}

const char* EmptyValueMessage() {
    return kEmptyValue;
}

const char* TooLongMessage() {
    return kTooLong;
}

const char* SeparatorMessage() {
    return "Символ '~' в значениях таблиц не допускается.";
}

CString FormatMessageText(const char* keyList) {
    CString text = kFormatHead;
    text += keyList;
    text += "\r\n";
    return text;
}

// The parameter's title and name are put in as arguments: nothing read from a
// table text or the definitions becomes a format.
CString FormatError(const TableParam& param, const char* keyList) {
    CString error;
    error.Format(kFormatHead, static_cast<const char*>(param.Title), static_cast<const char*>(param.Name));
    error += keyList;
    error += "\r\n";
    return error;
}

CString EmptyValueError(const TableParam& param, const char* caption, const char* key) {
    CString error;
    error.Format(kEmptyValue, static_cast<const char*>(param.Title), static_cast<const char*>(param.Name),
                 caption, key);
    return error;
}

CString TooLongError(const TableParam& param, const char* caption, const char* key, size_t width) {
    CString error;
    error.Format(kTooLong, static_cast<const char*>(param.Title), static_cast<const char*>(param.Name),
                 caption, key, static_cast<int>(width));
    return error;
}

int WalkCells(const char* text, const std::function<bool(const std::string&, const std::string&)>& item) {
    switch (orn::tabletext::Walk(text, item, true)) {
    case orn::tabletext::WalkResult::Done: {
        // Text left over without its closing "~" is no cell: the text cannot
        // be read, and what it held is not passed over in silence.
        const size_t length = text ? std::strlen(text) : 0;
        return length == 0 || text[length - 1] == orn::tabletext::kCellEnd ? 1 : 0;
    }
    case orn::tabletext::WalkResult::BadFormat:
        return 0;
    case orn::tabletext::WalkResult::Stopped:
        return -1;
    }
    return 0;
}

} // namespace quest
