// The world of the viewer's tests: an installation with its database, the
// scripted UI, a recording printing client, and a payment order's print forms.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "docview/docshowarray.h"
#include "docview/feldrin.h"
#include "platform/marvosql/marvosql.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "platform/win/clock.h"
#include "platform/win/path.h"

inline std::string S(const CString& s) {
    // The length is passed on, so a zero byte inside the text does not cut it short.
    return std::string(s.GetString(), s.GetLength());
}

// SetUp points the globals, the clock, TMP and the printing settings at this test's own
// installation, and TearDown puts the shared state back, so the tests can run in any order. A
// derived fixture that overrides SetUp has to call this one first.
class FeldrinTest : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    // Copied when the fixture is constructed, before SetUp changes the globals, so TearDown can
    // restore them whatever the test has set, FineReport included.
    GlobalData saved = *GetGlobalData();

    void SetUp() override {
        MainConnection = &test::database(inst);
        GetGlobalData()->DefaultWindow = 1;
        GetGlobalData()->FineReport = 0;
        GetGlobalData()->ViewerOption = 0;
        std::strcpy(GetGlobalData()->BankNoText, "0");
        std::strcpy(GetGlobalData()->NatCurrencyISO, "BYN");
        // This second falls on 14 November 2023, so files named after the time begin with
        // 20231114.
        orn::clock::UseTestClock(1700000000);
        // The answer about the edit right is kept between calls; a denial set up in one test would
        // otherwise hold in the next.
        ResetEditAllowed();
        std::filesystem::create_directories(orn::path::NativeString(inst.path("out")));
        std::filesystem::create_directories(orn::path::NativeString(inst.path("tmp")));
        setenv("TMP", orn::path::NativeString(inst.path("tmp")).c_str(), 1);
        inst.writeIni("OrnClient.ini", "Print", "Program", FELDRIN_RECORD_LP);
        inst.writeIni("OrnClient.ini", "Print", "Printer", "TestQueue");
        // The printing service of the tests knows these printers.
        inst.writeIni("OrnClient.ini", "Print", "Lister", FELDRIN_RECORD_LP);
        setenv("RECORDLP_PRINTERS", "TestQueue,Second", 1);
        setenv("RECORDLP_LOG", orn::path::NativeString(inst.path("lp.log")).c_str(), 1);
    }
    void TearDown() override {
        SetGlobalData(saved);
        MainConnection = nullptr;
        orn::clock::UseRealClock();
        ResetEditAllowed();
        unsetenv("RECORDLP_PRINTERS");
    }

    // The payment order form of the tests: a two-part text form and an RTF variant.
    void writeForms() {
        inst.writeIni("forms\\forms.ini", "forms", "PLAT", "plat.txt");
        inst.writeIni("forms\\forms.ini", "formsfine", "PLAT", "plat.rtf");
        // A field's width includes its brackets: "<001  >" takes seven characters. The "*" line
        // divides the order from its stub, and "222 " marks a field the user may edit in the
        // viewer.
        inst.writeFile("forms/plat.txt", "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N <001  >\r\n"
                                         "Назначение: <222 NaznText      >\r\n"
                                         "Плательщик: <NAME1            >\r\n"
                                         "*\r\n"
                                         "КОРЕШОК <001  >\r\n");
        inst.writeFile("forms/rtf/plat.rtf", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0 "
                                             "Поручение N <001>\\par Назначение: <NaznText>\\par "
                                             "Плательщик: <NAME1>\\par Страниц: <CountPageSpell>}");
    }

    CDocShowArray* paymentOrder() {
        auto* l = new CDocShowArray;
        l->Add("-01", "PLAT");
        l->Add("001", "17");
        l->Add("NaznText", "ОПЛАТА ПО ДОГОВОРУ 5");
        // Braces are control characters in RTF, so this name shows whether values are escaped when
        // the RTF form is filled.
        l->Add("NAME1", "ООО {Ромашка}");
        l->Add("ID", "17");
        return l;
    }

    // The files that the prints told the user they wrote into the folder, by their names there.
    std::vector<std::string> toldPrinted(const CString& folder) {
        // Ends with the slash, so what is left of a matching message is the bare file name,
        // comparable with filesIn.
        const std::string prefix = S("Документ напечатан в файл " + orn::path::Normalize(folder) + "/");
        std::vector<std::string> names;
        for (const test::MessageRecord& m : ui.messages())
            if (m.caption == "Печать в файл" && S(m.text).rfind(prefix, 0) == 0)
                names.push_back(S(m.text).substr(prefix.size()));
        return names;
    }

    std::vector<std::string> filesIn(const char* folder) {
        std::vector<std::string> names;
        // The order of a directory listing is not defined, so sort the names before comparing more
        // than one. A missing folder throws.
        for (auto& e : std::filesystem::directory_iterator(orn::path::NativeString(inst.path(folder))))
            names.push_back(e.path().filename().string());
        return names;
    }
};
