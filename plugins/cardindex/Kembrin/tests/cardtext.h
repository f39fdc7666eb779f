// A card-index text file as the bank attaches it: the data length covers the
// content and the 16-character name; the name and a zero close the attachment.
#pragma once
#include <string>

#include "testing/bank/statement_answer.h"

namespace kembrin_test {

inline std::string CardText(const std::string& content, const std::string& name) {
    std::string field = name.substr(0, 16);
    field.resize(16, '\0');
    return test::AttachHead("TEXT", static_cast<uint32_t>(content.size() + 16)) + content + field +
           std::string(1, '\0');
}

} // namespace kembrin_test
