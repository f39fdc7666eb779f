// docs/database-rights.md lists the right every registered procedure
// declares, as the catalogue holds them: the suite's procedure_rights_doc
// names the file (ORN_RIGHTS_DOC) and this compares its list with the
// catalogue's; scripts/procedure-rights writes the list anew
// (ORN_RIGHTS_DOC_WRITE=1). Elsewhere it has no file to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "database/procedure.h"

namespace {

const char* const kBegin = "<!-- procedure-rights: begin (scripts/procedure-rights writes this list) -->";
const char* const kEnd = "<!-- procedure-rights: end -->";

// The list as the catalogue gives it: a table of each procedure (as its
// registration spells it) and its right, by name.
std::string RightsList() {
    const orn::db::Catalogue& catalogue = orn::db::Catalogue::Instance();
    std::string list = "| Procedure | Right |\n| --- | --- |\n";
    for (const std::string& name : catalogue.Names()) {
        if (name.rfind("dbtest_", 0) == 0) continue; // the tests' own
        list += "| `" + catalogue.Spelling(name) + "` | " + catalogue.DeclaredRight(name)->Text() + " |\n";
    }
    return list;
}

TEST(ProcedureRightsDoc, TheDocsListIsTheCatalogues) {
    const char* path = std::getenv("ORN_RIGHTS_DOC");
    if (!path) GTEST_SKIP() << "no document named (ORN_RIGHTS_DOC)";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const size_t begin = doc.find(kBegin), end = doc.find(kEnd);
    ASSERT_NE(std::string::npos, begin) << path << " has no list: " << kBegin;
    ASSERT_NE(std::string::npos, end) << path << " has no end of the list: " << kEnd;
    const size_t from = begin + std::string(kBegin).size() + 1;
    const std::string list = RightsList();
    if (const char* write = std::getenv("ORN_RIGHTS_DOC_WRITE"); write && std::string(write) == "1") {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << doc.substr(0, from) << list << doc.substr(end);
        ASSERT_TRUE(out.good()) << path;
        return;
    }
    EXPECT_EQ(list, doc.substr(from, end - from))
        << path << " does not list the catalogue's rights: run scripts/procedure-rights";
}

} // namespace
