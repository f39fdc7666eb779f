// What the guarantee plug-ins share without their forms: the attached
// guarantee text copied into "TXT", the Latin-and-digits field, and the
// currency letter code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "plugins/guarantees/common/attachedtext.h"
#include "plugins/guarantees/common/banktext.h"
#include "plugins/guarantees/common/formlimits.h"
#include "plugins/guarantees/common/guaranteeedits.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/path.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using guarantees::CopyAttachedFileToTXT;

// Reads in binary mode, so the bytes are compared without line-end translation. A file that cannot
// be opened reads as an empty string.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Native and Program lead to the same installation folder: Native gives a path the standard
// streams can open, Program the backslash form that the plug-in's code receives and returns.
struct AttachedText : ::testing::Test {
    test::Installation inst;
    std::string Native(const char* relative) { return std::string(inst.path(relative)); }
    CString Program() { return orn::path::ProgramFolder(); }
};

// A row without "RealTXTPath" counts as not yet copied, so three fresh rows for one source take
// three names: a.txt, a_(1).txt and a_(2).txt. No earlier copy is reused for them.
TEST_F(AttachedText, ACopyTakesANumberedNameAndIsWrittenAgainInPlace) {
    std::filesystem::create_directories(Native("Docs"));
    std::ofstream(Native("Docs/a.txt")) << "первый";
    const CString chosen = Program() + "\\Docs\\a.txt";
    std::vector<CString> written;
    for (int round = 0; round < 3; ++round) {
        sFTableRow row;
        row.Path = chosen;
        row.SetField("FTUser", "ivanov", 1);
        CString text, error;
        ASSERT_EQ(1, CopyAttachedFileToTXT(row, "_FTable", "Файл", text, error));
        CString real;
        ASSERT_TRUE(row.GetField("RealTXTPath", real));
        written.push_back(real);
        if (round == 0) {
            // The attachment's text is a chain of name=value fields parted by "~". The comparison
            // fixes their order, with the row's own FTUser between the source path and the copy's
            // path, and "FTEndAttach" last.
            EXPECT_EQ("FTFileName=a.txt~FTFilePath=" + chosen + "~FTUser=ivanov~RealTXTPath=" + real +
                          "~IsCopy=1~FTEndAttach=1",
                      text);
        }
    }
    EXPECT_EQ(Program() + "\\TXT\\a.txt", written[0]);
    EXPECT_EQ(Program() + "\\TXT\\a_(1).txt", written[1]);
    EXPECT_EQ(Program() + "\\TXT\\a_(2).txt", written[2]);
    // Copied once: written again onto its own copy.
    std::ofstream(Native("Docs/a.txt")) << "второй";
    // "RealTXTPath" together with "IsCopy" set to 1 marks the row as already copied. The source
    // has changed since, so finding the second text in a_(1).txt shows that this copy was
    // overwritten in place.
    sFTableRow copied;
    copied.Path = chosen;
    copied.SetField("RealTXTPath", written[1], 1);
    copied.SetField("IsCopy", "1", 1);
    CString text, error;
    ASSERT_EQ(1, CopyAttachedFileToTXT(copied, "_FTable", "Файл", text, error));
    EXPECT_EQ("второй", Read(Native("TXT/a_(1).txt")));
}

// The stored path is refused when it lies outside TXT, climbs out of it through "..", is empty, or
// is the folder itself. The ".." case begins with the TXT path, so comparing the beginning of the
// path would not be enough.
TEST_F(AttachedText, AStoredCopyOutsideTxtIsNeverWritten) {
    std::filesystem::create_directories(Native("Docs"));
    std::ofstream(Native("Docs/a.txt")) << "текст";
    std::ofstream(Native("Setup.keep")) << "настройки";
    const struct {
        CString real;
    } cases[] = {
        {Program() + "\\Setup.keep"}, {Program() + "\\TXT\\..\\Setup.keep"}, {""}, {Program() + "\\TXT"}};
    for (const auto& c : cases) {
        sFTableRow row;
        row.Path = Program() + "\\Docs\\a.txt";
        row.SetField("RealTXTPath", c.real, 1);
        row.SetField("IsCopy", "1", 1);
        CString text, error;
        EXPECT_EQ(0, CopyAttachedFileToTXT(row, "_FTable", "Файл", text, error)) << c.real.GetString();
        EXPECT_TRUE(text.IsEmpty());
    }
    // The return codes alone would not reveal a write made before the refusal, so the file's
    // content is checked too.
    EXPECT_EQ("настройки", Read(Native("Setup.keep")));
    // A file that cannot be read is no attachment.
    sFTableRow missing;
    missing.Path = Program() + "\\Docs\\none.txt";
    CString text, error;
    EXPECT_EQ(0, CopyAttachedFileToTXT(missing, "_FTable", "Файл", text, error));
}

// Of the typed "ab-1 Z" the hyphen and the blank are dropped and the letters become capitals,
// which leaves "AB1Z". Once the field is read-only, a paste leaves the text as it was.
TEST(GuaranteeFields, TheLatinDigitFieldTakesOnlyCapitalsAndDigits) {
    test::ScriptedUi ui;
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "Форма", WS_OVERLAPPED, 0, 0, 300, 100, nullptr, nullptr));
    guarantees::CLatinDigitEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_UPPERCASE, CRect(0, 0, 200, 20), &host, 1001));
    for (char c : std::string("ab-1 Z"))
        edit.SendMessage(WM_CHAR, static_cast<unsigned char>(c), 0);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(CString("AB1Z"), text);
    edit.SetReadOnly(TRUE);
    edit.SendMessage(WM_PASTE, 0, 0);
    edit.GetWindowText(text);
    EXPECT_EQ(CString("AB1Z"), text);
    host.DestroyWindow();
}

TEST(GuaranteeFields, TheCurrencyLetterCodeComesFromTheDictionary) {
    test::Installation inst;
    // Select takes no connection as an argument, so the global one has to point at the test
    // database first.
    MainConnection = &test::database();
    guarantees::sCurrencyISO usd;
    usd.Code = 840;
    EXPECT_EQ(1, usd.Select());
    EXPECT_STREQ("USD", usd.ISO);
    guarantees::sCurrencyISO none;
    // A code the dictionary lacks leaves the letter code empty; the caller sees no stale or
    // invented text.
    none.Select(12345);
    EXPECT_STREQ("", none.ISO);
}

struct FormFields : ::testing::Test {
    test::ScriptedUi ui;
    CWnd form;
    FormFields() {
        EXPECT_TRUE(form.CreateEx(0, nullptr, "Форма", WS_OVERLAPPED, 0, 0, 600, 400, nullptr, nullptr));
    }
    // The window goes first, while the CEdit objects in edits still exist; the members are
    // destroyed after this body has run.
    ~FormFields() override { form.DestroyWindow(); }
    // The fixture owns the control through edits. The returned pointer stays valid when the vector
    // grows, because only the owning pointers move.
    CEdit* Edit(int id, DWORD style = 0) {
        auto* e = new CEdit;
        EXPECT_TRUE(e->Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 200, 20), &form, id));
        edits.emplace_back(e);
        return e;
    }
    // The control must have been created through Edit before, as the result of GetDlgItem is used
    // without a check.
    int Limit(int id) { return static_cast<int>(form.GetDlgItem(id)->SendMessage(EM_GETLIMITTEXT, 0, 0)); }
    std::vector<std::unique_ptr<CEdit>> edits;
};

TEST_F(FormFields, TheParameterFormatsLimitTheFields) {
    for (int id : {1001, 1002, 1005, 1014, 1077})
        Edit(id);
    // The control's own default is measured rather than assumed, and later stands for a field that
    // got no limit.
    const int unlimited = Limit(1001);
    // An empty list: only the attached-file field of the general form.
    guarantees::SetInputLimits(&form, {}, guarantees::kGeneralLimits, true);
    EXPECT_EQ(300, Limit(1077));
    EXPECT_EQ(unlimited, Limit(1001));
    // A length in brackets sets the limit, so C(255) gives 255. "N13" and "D" carry none, and the
    // fields 1002 and 1005 keep the control's default.
    std::vector<CParam> params = {
        {"Принципал", "PrincipalName", "C(255)"}, {"Адрес", "PrincipalAddress", "N13"},
        {"Бенефициар", "BenefName", "D"},         {"Срок", "ExpDays", "N(3)"},
        {"Группа", "G.BenefAddress", "C(10)"},    {"Срок", "ExpDays", "N(4)"},
    };
    guarantees::SetInputLimits(&form, params, guarantees::kGeneralLimits, true);
    EXPECT_EQ(255, Limit(1001));
    EXPECT_EQ(unlimited, Limit(1002));
    EXPECT_EQ(unlimited, Limit(1005));
    EXPECT_EQ(4, Limit(1014)) << "a later entry of the name wins";
}

TEST_F(FormFields, EnterInAMultiLineFieldBreaksTheLineWhereThereIsRoom) {
    // The caret stands after "аб", so the break goes in at position 2 and the caret moves past its
    // two characters to 4. The text is then 7 characters long; with a limit of 8 a second break
    // would need 9, and nothing is inserted, not even half of it.
    CEdit* e = Edit(1068, ES_MULTILINE);
    e->SetWindowText("абвгд");
    e->SetSel(2, 2);
    guarantees::InsertLineBreak(e);
    CString text;
    e->GetWindowText(text);
    EXPECT_EQ(CString("аб\r\nвгд"), text);
    int start = 0, end = 0;
    e->GetSel(start, end);
    EXPECT_EQ(4, start);
    e->SetLimitText(8);
    guarantees::InsertLineBreak(e);
    e->GetWindowText(text);
    EXPECT_EQ(CString("аб\r\nвгд"), text) << "no room for two more characters";
}

TEST_F(FormFields, DeleteEmptiesAnOptionListAsAChoice) {
    guarantees::CClearableComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 200, 100), &form, 1082));
    box.AddString("Первый");
    box.AddString("Второй");
    box.SetCurSel(1);
    // Selecting by SetCurSel sends the parent no notice, so the message found below comes from the
    // Delete key.
    box.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(CB_ERR, box.GetCurSel());
    MSG msg{};
    // The notice is posted rather than sent, so it waits in the form's queue. It has the shape of
    // an ordinary selection change, with the control's id and CBN_SELCHANGE in wParam and the
    // box's handle in lParam, so a form's usual handler can serve it.
    ASSERT_TRUE(::PeekMessage(&msg, form.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(static_cast<WPARAM>(MAKEWPARAM(1082, CBN_SELCHANGE)), msg.wParam);
    EXPECT_EQ(reinterpret_cast<LPARAM>(box.m_hWnd), msg.lParam);
}

// The Comments value imitates the layout of the exchange text itself, so the reader has to take
// each value whole instead of searching inside it. The empty third value still yields an entry,
// which keeps the count at 3.
TEST(BankText, AnApplicationTravelsAsNestedBlocks) {
    std::vector<CParam> params = {{"Принципал", "PrincipalName", "C(255)", "ООО \"Демо\""},
                                  {"Комментарий", "Comments", "C(500)", "Param\r\n5\r\nValue\r\n"},
                                  {"Пусто", "Empty", "C(10)", ""}};
    CTextExchange text;
    guarantees::ParamsToBankText(params, text);
    CTextExchange again(text.GetDataBuffer());
    const std::vector<CParam> read = guarantees::ParamsFromBankText(again);
    ASSERT_EQ(3u, read.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(params[i].Caption, read[i].Caption);
        EXPECT_EQ(params[i].Name, read[i].Name);
        EXPECT_EQ(params[i].Format, read[i].Format);
        EXPECT_EQ(params[i].Value, read[i].Value) << "a value that looks like fields stays a value";
    }
    // The fields of a block in their order; a block without "Value" reads empty.
    CTextExchange block;
    ASSERT_TRUE(again.FindFirstBlock("Param", block));
    EXPECT_EQ(0, block.GetDataBuffer().Find("Name"));
    CTextExchange partial, inner;
    // The "ID" field is the one that fills a parameter's Name, so this block is complete except
    // for its value.
    inner.AddField("ID", "PrincipalName");
    partial.AddField("Param", inner.GetDataBuffer());
    const std::vector<CParam> one = guarantees::ParamsFromBankText(partial);
    ASSERT_EQ(1u, one.size());
    EXPECT_EQ(CString("PrincipalName"), one[0].Name);
    EXPECT_TRUE(one[0].Value.IsEmpty());
    // A number in place of a block is no block: nothing is read through it.
    CTextExchange address;
    address.AddField("Param", "140737488355328");
    // Both outcomes pass: no entries at all, or entries with an empty name and value.
    for (const CParam& p : guarantees::ParamsFromBankText(address))
        EXPECT_TRUE(p.Name.IsEmpty() && p.Value.IsEmpty());
    CTextExchange none;
    EXPECT_TRUE(guarantees::ParamsFromBankText(none).empty());
}

} // namespace
