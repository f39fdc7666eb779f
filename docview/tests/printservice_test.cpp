// A quick print where only the printing service names a default printer (the
// office's administrator set it with lpadmin -d), and a job the service
// refuses: the client program is asked without a destination, and its own
// reason reaches the user.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "docview/docshowdlg.h"
#include "feldrin_fixture.h"
#include "outside/selwardin/selwardin.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"

namespace {

class PrintServiceDefault : public FeldrinTest {
protected:
    // Nothing of the user's own: no "Printer", no lpoptions of his, no $PRINTER.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    std::string printer = std::getenv("PRINTER") ? std::getenv("PRINTER") : "";
    void SetUp() override {
        FeldrinTest::SetUp();
        writeForms();
        inst.writeIni("OrnClient.ini", "Print", "Printer", "");
        unsetenv("PRINTER");
        setenv("HOME", orn::path::NativeString(inst.path("")).c_str(), 1);
        orn::profile::WriteInt("DialogParameters\\CDocShow", "QuickPrint", 1);
        setenv("RECORDLP_PRINTERS", "OfficeQueue,Second", 1);
    }
    void TearDown() override {
        unsetenv("RECORDLP_DEFAULT");
        unsetenv("RECORDLP_REFUSE");
        setenv("HOME", home.c_str(), 1);
        if (!printer.empty()) setenv("PRINTER", printer.c_str(), 1);
        FeldrinTest::TearDown();
    }
};

TEST_F(PrintServiceDefault, APrintGoesToTheServicesDefaultWithoutNamingIt) {
    setenv("RECORDLP_DEFAULT", "OfficeQueue", 1);
    EXPECT_EQ(CString("OfficeQueue"), orn::print::DefaultPrinter());
    EXPECT_EQ(0, DocShowDialog(paymentOrder(), nullptr, -1));
    EXPECT_TRUE(ui.messages().empty())
        << Cp1251ToUtf8(ui.messages().empty() ? "" : ui.messages()[0].text.GetString());
    const std::string log = inst.dir().read("lp.log");
    ASSERT_EQ(0u, log.find("JOB [-t]")) << log;
    EXPECT_EQ(std::string::npos, log.find("[-d]")) << log;
    EXPECT_NE(std::string::npos, log.find(Cp1251ToCp866("ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N 17"))) << log;

    // A printer of the user's own is named to the client.
    inst.writeIni("OrnClient.ini", "Print", "Printer", "Second");
    EXPECT_EQ(0, DocShowDialog(paymentOrder(), nullptr, -1));
    EXPECT_NE(std::string::npos, inst.dir().read("lp.log").find("JOB [-d] [Second]"));
}

TEST_F(PrintServiceDefault, ARefusedJobShowsTheClientsOwnReason) {
    setenv("RECORDLP_DEFAULT", "OfficeQueue", 1);
    setenv("RECORDLP_REFUSE", "lp: Error - The printer or class is not accepting jobs.", 1);
    ui.answer(IDOK);
    EXPECT_EQ(0, DocShowDialog(paymentOrder(), nullptr, -1));
    ASSERT_EQ(1u, ui.messages().size());
    const CString text = ui.messages()[0].text;
    EXPECT_NE(-1, text.Find("Документ не напечатан")) << Cp1251ToUtf8(text.GetString());
    EXPECT_NE(-1, text.Find("lp: Error - The printer or class is not accepting jobs."))
        << Cp1251ToUtf8(text.GetString());
}

TEST_F(PrintServiceDefault, WithNoDefaultAnywhereTheUserIsToldHowToSetOne) {
    ui.answer(IDOK);
    EXPECT_EQ(0, DocShowDialog(paymentOrder(), nullptr, -1));
    ASSERT_EQ(1u, ui.messages().size());
    const CString text = ui.messages()[0].text;
    EXPECT_NE(-1, text.Find("Не выбран принтер по умолчанию")) << Cp1251ToUtf8(text.GetString());
    EXPECT_NE(-1, text.Find("lpadmin -d <принтер>")) << Cp1251ToUtf8(text.GetString());
    EXPECT_FALSE(std::filesystem::exists(orn::path::NativeString(inst.path("lp.log"))));
}

} // namespace
