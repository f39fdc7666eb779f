// The payment instruction text, as the library loaded by name builds it for
// the bank, against texts written out by hand from the layout rules.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "installation.h"
#include "testing/installation.h"
#include "jorrinth_fixture.h"
#include "squery.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace {

using jtest::Make;
using jtest::OrderParams;

class Instruction : public ::testing::Test {
protected:
    void SetUp() override {
        module = LoadLibrary("Jorrinth.dll");
        ASSERT_NE(nullptr, module);
        createBuffer = reinterpret_cast<PFN_CREATEBUFFER>(GetProcAddress(module, "CreateBuffer"));
        ASSERT_NE(nullptr, createBuffer);
    }
    void TearDown() override { FreeLibrary(module); }
    std::string Build(long type, std::vector<sInputParam>& params, long size = 65536, long skipEmpty = 1) {
        std::vector<char> buffer(static_cast<size_t>(size) + 16, 'x');
        createBuffer(type, &params, skipEmpty, buffer.data(), size);
        EXPECT_EQ('x', buffer[static_cast<size_t>(size)]); // nothing past the size
        return std::string(buffer.data());
    }
    std::string Build(long type, std::vector<sInputParam>&& params, long size = 65536, long skipEmpty = 1) {
        return Build(type, params, size, skipEmpty);
    }
    std::string Build(long type, const jtest::Params& list, long size = 65536, long skipEmpty = 1) {
        auto params = Make(list);
        return Build(type, params, size, skipEmpty);
    }
    test::Installation inst;
    HMODULE module = nullptr;
    PFN_CREATEBUFFER createBuffer = nullptr;
};

TEST_F(Instruction, PaymentOrderOfEveryVersion) {
    for (int version = 1; version <= 4; ++version) {
        SCOPED_TRACE(version);
        EXPECT_EQ(jtest::OrderText(version), Build(9, OrderParams(version)))
            << Cp1251ToUtf8(Build(9, OrderParams(version)));
    }
}

// The text of an order is built when it is signed and again when it is sent:
// the second text, and what it leaves in the parameters (amounts written with
// a comma, the written ones marked), are those of the first.
TEST_F(Instruction, TheSameOrderBuiltAgainGivesTheSameTextAndParameters) {
    for (int version = 2; version <= 4; ++version) {
        SCOPED_TRACE(version);
        auto first = OrderParams(version);
        const std::string text = Build(9, first);
        ASSERT_EQ(jtest::OrderText(version), text) << Cp1251ToUtf8(text);
        for (int again = 0; again < 2; ++again) {
            auto params = OrderParams(version);
            EXPECT_EQ(text, Build(9, params));
            ASSERT_EQ(first.size(), params.size());
            for (size_t i = 0; i < params.size(); ++i) {
                EXPECT_STREQ(first[i].Name, params[i].Name);
                EXPECT_EQ(first[i].Value, params[i].Value) << first[i].Name;
                EXPECT_EQ(first[i].NumParam, params[i].NumParam) << first[i].Name;
            }
        }
        // The marks and the comma are the builder's own, not the caller's.
        const auto amount = std::find_if(
            first.begin(), first.end(), [](const sInputParam& p) { return std::strcmp(p.Name, "004") == 0; });
        ASSERT_NE(first.end(), amount);
        EXPECT_EQ(-1, amount->NumParam);
        EXPECT_EQ(CString(version <= 3 ? "1234,50" : "1234.50"), amount->Value);
    }
}

TEST_F(Instruction, LayoutRules) {
    // No parameters, a type without versions: the caret alone.
    EXPECT_EQ("^", Build(4, jtest::Params{}));
    // A negative version of a versioned type gives no text.
    EXPECT_EQ("", Build(9, jtest::Params{{"Version", "-1"}, {"N_plt", "1"}}));
    // Without Version: the flat layout, dates and amounts of a payment order formatted, other values as they
    // are.
    EXPECT_EQ("^N_plt=12^DatePlt=170315^004=123450^X=abc^",
              Build(9, jtest::Params{
                           {"N_plt", "12"}, {"DatePlt", "15.03.2017"}, {"004", "1234.50"}, {"X", "abc"}}));
    // An unreadable date is written as it is; a skipped empty value is not written unless skipping is off.
    EXPECT_EQ("^DatePlt=abc^", Build(9, jtest::Params{{"DatePlt", "abc"}, {"E", ""}}));
    EXPECT_EQ("^DatePlt=abc^E=^", Build(9, jtest::Params{{"DatePlt", "abc"}, {"E", ""}}, 65536, 0));
    // Type 18 of version 2 has no template here: everything goes to the tail unchanged.
    EXPECT_EQ("PLT103\r\n^004=1.5^Version=2^", Build(18, jtest::Params{{"004", "1.5"}, {"Version", "2"}}));
}

// What the library keeps of "Kestlewin.ini" goes with the file: a changed
// file counts from the next text on, even one rewritten in place at the same
// size with its time stamp set back.
TEST_F(Instruction, AChangedTemplatesFileCountsFromTheNextText) {
    std::string ini = inst.dir().read("Kestlewin.ini");
    inst.writeFile("Kestlewin.ini", ini); // the installation's own file, no link
    ASSERT_EQ(jtest::OrderText(2), Build(9, OrderParams(2)));
    const size_t at = ini.find("IdBlock09=PLT103");
    ASSERT_NE(std::string::npos, at);
    ini.replace(at, 16, "IdBlock09=PLT777");
    const std::string file = inst.dir().native("Kestlewin.ini");
    struct stat before {};
    ASSERT_EQ(0, ::stat(file.c_str(), &before));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << ini;
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, file.c_str(), times, 0));
    const std::string text = Build(9, OrderParams(2));
    EXPECT_EQ("PLT777" + jtest::OrderText(2).substr(6), text) << Cp1251ToUtf8(text);
}

TEST_F(Instruction, NonResidentBankOfVersionFour) {
    auto params = Make({{"Version", "4"},
                        {"MFO2", "INEARUMM"},
                        {"KorAcc", "ACC-OF-BANK"},
                        {"AccNR", "ACC-OF-PAYEE"},
                        {"BankNR", "BANK-OF-PAYEE"}});
    Build(9, params);
    EXPECT_EQ(CString("ACC-OF-PAYEE"), params[2].Value); // KorAcc and AccNR exchanged
    EXPECT_EQ(CString("ACC-OF-BANK"), params[3].Value);
    EXPECT_EQ(CString("BANK-OF-PAYEE"), params[1].Value);
    EXPECT_EQ(CString("INEARUMM"), params[4].Value);

    auto alone = Make({{"Version", "4"}, {"MFO2", "INEARUMM"}, {"KowrAcc", "X"}});
    Build(9, alone);
    EXPECT_STREQ("AccNR", alone[2].Name);
}

TEST_F(Instruction, TextsThatCannotBeSentWholeAreNotWritten) {
    // A "^" inside a value would add a field of its own to the signed text.
    auto params = OrderParams(1);
    params.emplace_back(0, 99, "NaznText2", "ОПЛАТА^004=1.00");
    EXPECT_EQ("", Build(9, params));
    // A buffer too small for the text gets no text rather than a cut one.
    const std::string whole = jtest::OrderText(1);
    EXPECT_EQ("", Build(9, OrderParams(1), static_cast<long>(whole.size())));
    EXPECT_EQ(whole, Build(9, OrderParams(1), static_cast<long>(whole.size()) + 1));
}

} // namespace
