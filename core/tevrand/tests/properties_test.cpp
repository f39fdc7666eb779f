// Generated inputs for the parsers of outside texts: tagged texts from the
// bank, XML and ZIP archives. Written values read back; hostile input ends in a
// clear answer, never a fault, a loop or a file outside the target folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "litezip.h"
#include "markup.h"
#include "testing/propcheck.h"
#include "textexchange.h"

namespace fs = std::filesystem;

namespace {

using orn::prop::Check;
using orn::prop::FinishesWithin;

// Only the tests that read tagged texts or hostile input run under this limit; the read-back tests
// for XML and stored ZIP items call Check directly.
constexpr auto kLimit = std::chrono::seconds(60);

// The result may be empty. The zero byte is left out because the text parsers receive the string
// through c_str(), where it would end the input early and a read-back comparison would fail.
std::string NoZero() {
    return *rc::gen::container<std::string>(
        rc::gen::suchThat(rc::gen::arbitrary<char>(), [](char c) { return c != '\0'; }));
}

// ---------------------------------------------------------------- tagged texts

std::string FieldName() {
    // Names must be non-empty and free of line breaks. Values come from NoZero without that limit,
    // so a value may hold line breaks or look like a field itself.
    return *rc::gen::nonEmpty(rc::gen::container<std::string>(rc::gen::suchThat(
        rc::gen::arbitrary<char>(), [](char c) { return c != '\0' && c != '\r' && c != '\n'; })));
}

TEST(TextExchangeProperties, FieldsOfAnyBytesReadBack) {
    FinishesWithin(
        kLimit,
        [] {
            Check([] {
                // A map keeps one value per name: if the names drawn are a, b, a, the second a
                // overwrites the first and two fields are written, so each lookup has one expected
                // answer.
                std::map<std::string, std::string> fields;
                const int count = *rc::gen::inRange(1, 8);
                for (int i = 0; i < count; ++i)
                    fields[FieldName()] = NoZero();
                CTextExchange text;
                for (const auto& [name, value] : fields)
                    text.AddField(name.c_str(), value.c_str());
                CTextExchange copy(text.GetDataBuffer());
                for (const auto& [name, value] : fields) {
                    CString read;
                    RC_ASSERT(copy.GetNeedField(name.c_str(), read) == 0L);
                    // The length is passed explicitly so that the comparison covers every byte
                    // CString reports, not just those up to a terminator.
                    RC_ASSERT(std::string(read.GetString(), read.GetLength()) == value);
                }
            });
        },
        "tagged texts");
}

// A valid text with a few bytes changed, cut or repeated, or any bytes at all.
std::string HostileTaggedText() {
    if (*rc::gen::inRange(0, 4) == 0) return NoZero();
    CTextExchange text;
    const int count = *rc::gen::inRange(1, 6);
    // Names may repeat here, unlike in the read-back test, so lookups and the block search also
    // meet duplicate fields.
    for (int i = 0; i < count; ++i) {
        const std::string name =
            *rc::gen::elementOf(std::vector<std::string>{"Name", "Sum", "[Opt]", "Block", "N"});
        text.AddField(name.c_str(), NoZero().c_str());
    }
    std::string t = text.GetDataBuffer().str();
    const int edits = *rc::gen::inRange(1, 5);
    // An earlier cut may have emptied the text, and then there is no position left to draw.
    for (int e = 0; e < edits && !t.empty(); ++e) {
        const size_t at = *rc::gen::inRange<size_t>(0, t.size());
        switch (*rc::gen::inRange(0, 4)) {
        case 0:
            t[at] = *rc::gen::elementOf(std::string("0123456789\r\n-x[]"));
            break;
        case 1:
            // A count running past the end is clipped by erase: position 10 of a 12-byte text with
            // count 7 removes 2 bytes.
            t.erase(at, *rc::gen::inRange<size_t>(1, 8));
            break;
        case 2:
            // Whole lines go in here: an empty one, a number too large for 32 bits, a negative
            // number, or an extra name.
            t.insert(at, *rc::gen::elementOf(
                             std::vector<std::string>{"\r\n", "99999999999\r\n", "-5\r\n", "Name\r\n"}));
            break;
        default:
            t.resize(at);
        }
    }
    return t;
}

TEST(TextExchangeProperties, HostileTextsGiveAnAnswerNeverAFault) {
    FinishesWithin(
        kLimit,
        [] {
            Check([] {
                const std::string hostile = HostileTaggedText();
                CTextExchange text(hostile.c_str());
                CString value;
                long number = 0;
                for (const char* name : {"Name", "Sum", "Opt", "N", "Block", ""}) {
                    const long r = text.GetNeedField(name, value);
                    RC_ASSERT(r == 0 || r == -1 || r == -2);
                    text.GetOptField(name, value);
                    text.GetNeedField(name, number);
                }
                CTextExchange block;
                int blocks = 0;
                // The cap keeps a search that never advances from hanging the case; reaching 1000
                // turns into a failed assertion below.
                for (int more = text.FindFirstBlock("Block", block); more && blocks < 1000;
                     more = text.FindNextBlock(block))
                    ++blocks;
                RC_ASSERT(blocks < 1000);
                text.ReplaceField("Sum", "1");
                text.GetNeedField("Sum", value);
            });
        },
        "hostile tagged texts");
}

// ---------------------------------------------------------------- XML

std::string XmlName() {
    // XML names may not begin with a digit, a hyphen or a dot, so those appear only in the
    // characters after the first. The ZIP tests use these names too, as they contain no
    // separators.
    const std::string first(1, *rc::gen::elementOf(std::string("abcXYZ_")));
    return first + *rc::gen::container<std::string>(rc::gen::elementOf(std::string("abcXYZ_019-.")));
}

// Data and attribute values: any text of the code page but the zero byte, the
// control characters XML 1.0 cannot carry and the byte the code page leaves
// undefined (0x98).
std::string XmlText() {
    return *rc::gen::container<std::string>(rc::gen::suchThat(rc::gen::arbitrary<char>(), [](char c) {
        // Where char is signed, a byte such as 0xC0 is negative and would fail the comparison with
        // 0x20, losing the upper half of the code page.
        const unsigned char u = static_cast<unsigned char>(c);
        // Carriage return is left out as well: XML's line-end rule turns it into a line feed on
        // reading, so it would not come back unchanged.
        return (u >= 0x20 && u != 0x98) || c == '\t' || c == '\n';
    }));
}

TEST(MarkupProperties, BuiltDocumentsReadBack) {
    Check([] {
        const std::string root = XmlName(), child = XmlName(), attrib = XmlName();
        const std::string data = XmlText(), value = XmlText();
        CMarkup doc;
        RC_ASSERT(doc.AddElem(root.c_str()));
        RC_ASSERT(doc.SetAttrib(attrib.c_str(), value.c_str()));
        // The attribute is set before this step because it belongs to the current element. Moving
        // inside makes the next AddElem create a child, not a second root.
        RC_ASSERT(doc.IntoElem());
        RC_ASSERT(doc.AddElem(child.c_str(), data.c_str()));
        CMarkup back;
        RC_ASSERT(back.SetDoc(doc.GetDoc()));
        RC_ASSERT(back.FindElem(root.c_str()));
        RC_ASSERT(back.GetAttrib(attrib.c_str()) == CString(value.c_str()));
        RC_ASSERT(back.IntoElem());
        RC_ASSERT(back.FindElem(child.c_str()));
        RC_ASSERT(back.GetData() == CString(data.c_str()));
    });
}

TEST(MarkupProperties, HostileDocumentsAreRefusedOrRead) {
    FinishesWithin(
        kLimit,
        [] {
            Check([] {
                std::string text;
                if (*rc::gen::arbitrary<bool>()) {
                    text = NoZero();
                } else {
                    // The sample has a declaration, an attribute, an empty element, a comment and
                    // a CDATA section. Edits overwrite single bytes, so its length stays fixed and
                    // the position range is never empty.
                    text = "<?xml version=\"1.0\"?><a x=\"1\"><b>t</b><c/><!-- c --><![CDATA[d]]></a>";
                    for (int e = *rc::gen::inRange(1, 4); e > 0; --e) {
                        const size_t at = *rc::gen::inRange<size_t>(0, text.size());
                        text[at] = *rc::gen::elementOf(std::string("<>/=\"'&;!?[]- ab"));
                    }
                }
                CMarkup doc;
                const bool ok = doc.SetDoc(text.c_str());
                // The check goes one way: a refusal must agree with IsWellFormed, while an
                // accepted text passes without further question.
                RC_ASSERT(ok || !doc.IsWellFormed()); // an empty text is taken as the empty document
                // Both loops share this counter, so it bounds the whole walk and not each level.
                // Reaching 100 just ends the walk; it is not a failure.
                int steps = 0;
                while (doc.FindElem() && steps < 100) {
                    doc.GetData();
                    doc.GetAttrib("x");
                    if (doc.IntoElem()) {
                        while (doc.FindElem() && ++steps < 100)
                            doc.GetData();
                        doc.OutOfElem();
                    }
                    ++steps;
                }
            });
        },
        "hostile XML");
}

// ---------------------------------------------------------------- ZIP

uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    // Taking the bytes as unsigned keeps a value above 0x7F from being sign-extended and
    // disturbing the upper 24 bits in the XOR.
    for (unsigned char c : data) {
        crc ^= c;
        // For each bit, 0u - (crc & 1u) is either zero or all ones, so the polynomial is applied
        // only when the bit shifted out is 1.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the lowest byte first, as ZIP requires, whatever the machine's byte order: 0x04034b50 in
// 4 bytes becomes 50 4B 03 04.
void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct Item {
    std::string name, data;
};

// A stored (uncompressed) archive written byte by byte, so that any name, and
// sizes that lie, can be put into it.
std::string StoredZip(const std::vector<Item>& items, int sizeLie = 0) {
    // Local entries and the central directory grow in one pass because both repeat the checksum
    // and sizes. For one item "a" holding "hi", the local part takes 30 + 1 + 2 = 33 bytes, the
    // directory 46 + 1 = 47 and the end record 22, 102 in all.
    std::string out, central;
    for (const Item& it : items) {
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t crc = Crc32(it.data);
        // Only the declared size lies; data and checksum stay true. The sum wraps, so empty data
        // with a lie of -1 claims 0xFFFFFFFF bytes.
        const uint32_t size = static_cast<uint32_t>(it.data.size()) + static_cast<uint32_t>(sizeLie);
        Put(out, 0x04034b50, 4);
        Put(out, 20, 2), Put(out, 0, 2), Put(out, 0, 2), Put(out, 0, 2), Put(out, 0x21, 2);
        Put(out, crc, 4), Put(out, size, 4), Put(out, size, 4);
        Put(out, static_cast<uint32_t>(it.name.size()), 2), Put(out, 0, 2);
        out += it.name + it.data;
        Put(central, 0x02014b50, 4);
        Put(central, 20, 2), Put(central, 20, 2), Put(central, 0, 2), Put(central, 0, 2), Put(central, 0, 2);
        Put(central, 0x21, 2), Put(central, crc, 4), Put(central, size, 4), Put(central, size, 4);
        Put(central, static_cast<uint32_t>(it.name.size()), 2), Put(central, 0, 2), Put(central, 0, 2);
        Put(central, 0, 2), Put(central, 0, 2), Put(central, 0, 4), Put(central, offset, 4);
        central += it.name;
    }
    // Must be taken before the directory is appended, since the end record gives this offset as
    // the directory's start.
    const uint32_t centralAt = static_cast<uint32_t>(out.size());
    out += central;
    Put(out, 0x06054b50, 4), Put(out, 0, 2), Put(out, 0, 2);
    Put(out, static_cast<uint32_t>(items.size()), 2), Put(out, static_cast<uint32_t>(items.size()), 2);
    Put(out, static_cast<uint32_t>(central.size()), 4), Put(out, centralAt, 4), Put(out, 0, 2);
    return out;
}

std::string HostileItemName() {
    switch (*rc::gen::inRange(0, 6)) {
    case 0:
        // One step up from the target folder lands in base, which the test's Tree comparison
        // covers.
        return "../" + XmlName();
    case 1:
        return "a/../../" + XmlName();
    case 2:
        return "/tmp/" + XmlName();
    case 3:
        return "C:\\" + XmlName();
    case 4:
        return std::string(*rc::gen::inRange<size_t>(200, 400), 'n');
    default:
        // The dot is listed three times so that ".." turns up more often. The name may also be
        // empty.
        return *rc::gen::container<std::string>(rc::gen::elementOf(std::string("ab./\\:..\xC0")));
    }
}

// Every file below the folder, with its size.
std::set<std::string> Tree(const fs::path& root) {
    // Folders are entered as well as files, each by its path alone.
    std::set<std::string> out;
    // With an error code the iterator does not throw: a missing folder gives an empty set, and an
    // error midway ends the walk.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        out.insert(it->path().string());
    return out;
}

class ZipProperties : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        base = fs::temp_directory_path() / ("tevrand_zipprop_" + std::to_string(getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "out");
    }
    void TearDown() override { fs::remove_all(base); }
    fs::path base;
};

TEST_F(ZipProperties, HostileArchivesNeverWriteOutsideTheirFolder) {
    const fs::path out = base / "out";
    FinishesWithin(
        kLimit,
        [&] {
            Check(
                [&] {
                    std::vector<Item> items;
                    for (int i = *rc::gen::inRange(1, 4); i > 0; --i)
                        items.push_back(
                            {*rc::gen::arbitrary<bool>() ? HostileItemName() : XmlName(), NoZero()});
                    std::string zip =
                        StoredZip(items, *rc::gen::elementOf(std::vector<int>{0, 0, 1, -1, 1000, 1 << 30}));
                    for (int e = *rc::gen::inRange(0, 3); e > 0 && !zip.empty(); --e)
                        zip[*rc::gen::inRange<size_t>(0, zip.size())] = *rc::gen::arbitrary<char>();
                    // The upper bound is exclusive, hence the + 1; the cut may leave anything from
                    // nothing to the whole archive.
                    if (*rc::gen::inRange(0, 5) == 0)
                        zip.resize(*rc::gen::inRange<size_t>(0, zip.size() + 1));

                    // The snapshot includes the target folder itself, whose path lacks the
                    // trailing slash and would otherwise fail the prefix check below.
                    const auto before = Tree(base);
                    // These names lie outside what Tree(base) is sure to see, so they are checked
                    // one by one; a file already present is not blamed on the archive.
                    std::map<std::string, bool> absolute; // absolute names: whether they were there before
                    for (const Item& it : items)
                        if (it.name.rfind("/tmp/", 0) == 0) absolute[it.name] = fs::exists(it.name);
                    HUNZIP h = nullptr;
                    // Refusing the archive is a valid answer, and nothing has been extracted yet,
                    // so the case ends here.
                    if (UnzipOpenBuffer(&h, zip.data(), static_cast<DWORD>(zip.size()), nullptr) != ZR_OK)
                        return;
                    UnzipSetBaseDirA(h, out.string().c_str());
                    ZIPENTRY all;
                    // Index -1 asks for the archive as a whole, and the number of items comes back
                    // in the same field. If it stays -1, the loop below does not run.
                    all.Index = -1;
                    UnzipGetItemA(h, &all);
                    // At most three items are written, but changed bytes can make the directory
                    // claim many more, hence the cap.
                    for (int i = 0; i < all.Index && i < 16; ++i) {
                        ZIPENTRY e;
                        e.Index = i;
                        if (UnzipGetItemA(h, &e) != ZR_OK) continue;
                        RC_ASSERT(std::strlen(e.Name) < sizeof e.Name);
                        char buf[64];
                        // The small buffer meets declared sizes of up to a gigabyte and more; the
                        // result is ignored because only staying within bounds matters.
                        UnzipItemToBuffer(h, buf, sizeof buf, &e);
                        UnzipItemToFileA(h, nullptr, &e);
                    }
                    UnzipClose(h);
                    for (const std::string& p : Tree(base))
                        if (!before.count(p))
                            RC_ASSERT(p.rfind(out.string() + "/", 0) == 0); // only inside the target folder
                    for (const auto& [name, existed] : absolute)
                        RC_ASSERT(existed || !fs::exists(name));
                    // Emptied after each extraction, so that files from one case do not enter the
                    // next one's snapshot.
                    fs::remove_all(out);
                    fs::create_directories(out);
                },
                {.cases = 600});
        },
        "hostile ZIP archives");
}

TEST_F(ZipProperties, StoredItemsReadBack) {
    Check(
        [&] {
            const std::string name = XmlName(), data = NoZero();
            const std::string zip = StoredZip({{name, data}});
            HUNZIP h = nullptr;
            RC_ASSERT(UnzipOpenBuffer(&h, zip.data(), static_cast<DWORD>(zip.size()), nullptr) == ZR_OK);
            ZIPENTRY e;
            std::snprintf(e.Name, sizeof e.Name, "%s", name.c_str());
            RC_ASSERT(UnzipFindItemA(h, &e, FALSE) == ZR_OK);
            RC_ASSERT(e.UncompressedSize == data.size());
            // The spare byte keeps the buffer length above zero even for empty data; it is dropped
            // again before the comparison.
            std::string back(data.size() + 1, '\0');
            RC_ASSERT(UnzipItemToBuffer(h, back.data(), static_cast<DWORD>(back.size()), &e) == ZR_OK);
            back.resize(data.size());
            RC_ASSERT(back == data);
            UnzipClose(h);
        },
        {.cases = 1000});
}

} // namespace
