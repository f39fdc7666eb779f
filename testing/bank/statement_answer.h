// The parts of a bank's answer to a statement request as the mail engine
// hands them to an exchange class: the answer text and the file attachments
// with their 12-byte head ("ARCH" or "TEXT", data offset, file count, data
// length, little-endian), a text attachment ending with its 14-character
// name and a zero.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pluginlib/squery.h"

namespace test {

inline std::string AttachHead(const char* kind, uint32_t length) {
    std::string h(kind, 4);
    h += char(12), h += char(0);
    h += char(1), h += char(0);
    for (int i = 0; i < 4; ++i)
        h += char((length >> (8 * i)) & 0xFF);
    return h;
}

// An archive attachment of the bytes.
inline std::string ArchiveAttachment(const std::string& zip) {
    return AttachHead("ARCH", static_cast<uint32_t>(zip.size())) + zip;
}

// The name field of a text attachment: 14 characters (the name, zeros after
// it), then a zero.
inline std::string NameField(const std::string& name) {
    std::string n = name.substr(0, 14);
    n.resize(14, '\0');
    return n + std::string(1, '\0');
}

// A "TEXT" attachment: the data length covers the content and the 14-character
// name; the name field closes the attachment.
inline std::string TextAttachment(const std::string& content, const std::string& name) {
    return AttachHead("TEXT", static_cast<uint32_t>(content.size() + 14)) + content + NameField(name);
}

// The record the engine builds for an answer: "_AttachFile1" the answer text,
// then the files, numbered on; "_BodyMsg" after them when given.
inline CLIENT_SQUERY::sQuery AnswerRecord(long id, long type, const std::string& text,
                                          const std::vector<std::string>& files = {},
                                          const std::string& body = {}) {
    CLIENT_SQUERY::sQuery q;
    q.ID = id;
    q.QueryType = type;
    std::vector<std::string> all{text + std::string(1, '\0')};
    all.insert(all.end(), files.begin(), files.end());
    for (size_t i = 0; i < all.size(); ++i) {
        std::string name = "_AttachFile" + std::to_string(i + 1);
        sInputParam p(id, 0, name.c_str(), CString(std::to_string(all[i].size()).c_str()));
        p.Data = std::make_shared<const std::vector<unsigned char>>(all[i].begin(), all[i].end());
        q.InputParams.push_back(p);
    }
    if (!body.empty()) q.InputParams.emplace_back(id, 0, "_BodyMsg", CString(body.c_str()));
    return q;
}

} // namespace test
