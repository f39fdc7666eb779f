// The parts of a bank's answer to a statement request as the mail engine
// hands them to an exchange class: the answer text and the file attachments,
// laid out by the demo bank's own answer code (demobank/answers.h).
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "demobank/answers.h"
#include "pluginlib/squery.h"

namespace test {

using demobank::ArchiveAttachment;
using demobank::AttachHead;
using demobank::NameField;
using demobank::TextAttachment;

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
