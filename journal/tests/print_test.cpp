// Printing from the journal: the derived print fields of payment documents
// and transfers, the IBAN print layout, the print list of the selected
// queries and the total of rouble payment orders; the card-index order.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "../kartdoc.h"
#include "../resource.h"
#include "docview/docshowarray.h"
#include "journal_window_fixture.h"
#include "passport.h"
#include "core/ostrevan/showerror.h"
#include "testing/tempdir.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"

namespace jt {
namespace {

// Opens the journal on one stored letter only so that a view exists. The tests then call the
// view's field-building methods directly on lists made in memory and read the fields back by code,
// without printing anything.
class PrintFields : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        Store(201, {{"Subject", "x"}});
        Open(201);
    }
    static CDocShowArray Make(const std::vector<std::pair<const char*, const char*>>& fields) {
        CDocShowArray list;
        for (auto& [code, value] : fields)
            list.Add(sItemDocShow(0, code, value));
        return list;
    }
    static std::string Get(CDocShowArray& list, const char* code) {
        sItemDocShow* item = list.GetItemByCodeStr(code, 0);
        return item ? std::string(item->strValue) : std::string("<none>");
    }
    // Get shows one value for a code, so a field added a second time would pass unseen; counting
    // exact matches catches it.
    static int Count(CDocShowArray& list, const char* code) {
        int n = 0;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            n += list[i].strCode == code;
        return n;
    }
};

TEST_F(PrintFields, AmountTextsWithAndWithoutConversion) {
    // The amount 1000.5 is printed as 1000.50, while the rate 2.5 keeps its own digits. An I32
    // already in the list is emptied, because with a conversion the whole sentence goes to Info32.
    auto conv = Make({{"Conv", "Да"},
                      {"005", "1000.5"},
                      {"026ms", "USD"},
                      {"AmConv", "0"},
                      {"CurrConv", "EUR"},
                      {"Course", "2.5"},
                      {"I32", "x"}});
    view()->CreateInfo32(&conv);
    EXPECT_EQ("1000.50 USD ()  с конверсией в EUR. Курс конверсии 2.5", Get(conv, "Info32"));
    EXPECT_EQ("", Get(conv, "I32"));
    // A whole rate keeps its decimal point.
    auto whole = Make({{"Conv", "1"}, {"005", "0"}, {"026", "сто"}, {"Course", "3"}});
    // "1" turns the conversion on just as "Да" does. With an amount of 0 neither the sum nor its
    // brackets are printed, so the sentence begins with the text of 026.
    view()->CreateInfo32(&whole);
    EXPECT_EQ("сто с конверсией в . Курс конверсии 3.", Get(whole, "Info32"));
    // Without Conv the parts go to separate fields: 12.3 becomes 12.30 in M05 and the currency
    // goes to I32.
    auto plain = Make({{"005", "12.3"}, {"026ms", "BYN"}});
    view()->CreateInfo32(&plain);
    EXPECT_EQ("12.30", Get(plain, "M05"));
    EXPECT_EQ("BYN", Get(plain, "I32"));
    EXPECT_EQ("", Get(plain, "Info32")); // no currency code: no words
}

TEST_F(PrintFields, RegisterRowsTableCellsAndTheFirmsOwnFields) {
    auto list = Make({{"Name", "Своё имя"}});
    // Requests are parted by "|" and their fields by "~": the third field is the number and the
    // fifth the amount. The middle request stops after six fields and gives no row. Numbers are
    // padded on the left to fixed widths: 4 places for N, 7 for vNum and 20 for vAmount.
    view()->ForReestr_MakeVectorFromStr(&list,
                                        "  0~1~12~2026-01-05~100.00~N1~D1~| 0~1~2~3~4~5| 0~1~7~d~200~N3~D3~");
    EXPECT_EQ(2, Count(list, "N"));
    EXPECT_EQ("   1", Get(list, "N"));
    EXPECT_EQ("     12", Get(list, "vNum"));
    EXPECT_EQ(std::string(14, ' ') + "100.00", Get(list, "vAmount"));
    // Each row adds seven fields beginning with N, and one total follows all the rows. Counting
    // back 8 from the size therefore lands on the N of the last row.
    EXPECT_EQ("   3", std::string(list[list.GetSize() - 8].strValue)); // the skipped request still counts
    // Only the first pair of this text becomes a field of its own; no field with the code b
    // appears.
    view()->ForTable_MakeVectorFromStr(&list, "a=1~b=2");
    EXPECT_EQ("1", Get(list, "a"));
    EXPECT_EQ("<none>", Get(list, "b"));
    CLIENT_SQUERY::sQuery q;
    view()->AddParamFromPassport(q, &list);
    // A Name with a value is neither replaced nor added again, while MFO, which the list lacks,
    // comes from the passport.
    EXPECT_EQ(1, Count(list, "Name"));
    EXPECT_EQ("Своё имя", Get(list, "Name"));
    EXPECT_EQ(std::to_string(GetPassport()->MFO), Get(list, "MFO"));
}

// A register prints each request's payer, read from the request its list
// names, and the total of its amounts counted in kopecks, each currency's apart.
TEST_F(PrintFields, ARegisterPrintsEachRequestsPayerAndTheTotalToTheKopeck) {
    // The name is 136 characters long, so a payer cut short anywhere on the way would fail the
    // comparison. Repeating 'Ё' as a single char needs a one-byte code page for the program's
    // text.
    const std::string payer =
        "Общество с ограниченной ответственностью \"Ёлочка-Строй\" " + std::string(80, 'Ё');
    const long first = Store(29, {{"KorName", payer.c_str()}});
    const long second = Store(29, {{"KorName", "ИП Петров"}});
    std::string text;
    // Each request has an empty first field, then the ID of the stored request, its number, date
    // and amount. Only the first two name a stored request. The other 28 carry ID 0 and must still
    // get a vPayer field, which makes the count 30.
    for (int i = 0; i < 30; ++i)
        text += (i ? "|~" : "~") +
                std::to_string(i == 0   ? first
                               : i == 1 ? second
                                        : 0) +
                "~" + std::to_string(100 + i) + "~01.12.2026~999999999999.99 BYN~~~";
    auto list = Make({});
    view()->ForReestr_MakeVectorFromStr(&list, text.c_str());
    EXPECT_EQ(30, Count(list, "vPayer"));
    EXPECT_EQ(payer, Get(list, "vPayer"));
    // Reads the second request's payer by position. From the end come one total, then 28 later
    // requests of 7 fields each, and the field just before those is the last one of request 2, its
    // vPayer.
    EXPECT_EQ("ИП Петров", std::string(list[list.GetSize() - 1 - 7 * 28 - 1].strValue));
    // In kopecks this is 30 × 99999999999999 = 2999999999999970, far beyond 32 bits. Adding up
    // fractions of a rouble in binary could lose the last digits.
    EXPECT_EQ("29999999999999.70 BYN", Get(list, "TotalReq"));

    const struct {
        const char* list;
        const char* total;
    } cases[] = {
        {"~0~1~d~0.01 BYN~~~|~0~2~d~0.02 BYN~~~", "0.03 BYN"},
        {"~0~1~d~1500.50 USD~~~|~0~2~d~20.00 EUR~~~|~0~3~d~0.50 USD~~~", "1501.00 USD, 20.00 EUR"},
        {"~0~1~d~100 BYR~~~|~0~2~d~250 BYR~~~", "350 BYR"},
        // An amount that does not read gives no total rather than a wrong one.
        {"~0~1~d~100.00 BYN~~~|~0~2~d~1,5 BYN~~~", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        auto l = Make({});
        view()->ForReestr_MakeVectorFromStr(&l, c.list);
        EXPECT_EQ(c.total, Get(l, "TotalReq")) << c.list;
    }
}

// The client's name, UNP and account print on every document: a letter
// keeps no account and may hold the client's fields stored empty.
TEST_F(PrintFields, TheClientsNameUnpAndAccountFillWhatTheDocumentLeftEmpty) {
    // Bank setting 2 supplies Acc when the document has none; the connection given here is the
    // main one.
    SetBankSetting(2, "BY15AKBB30120000000040000000", MainConnection);
    CLIENT_SQUERY::sQuery letter;
    // One value is empty and the other a single blank, and both count as not filled. The count of
    // Name below shows that the empty field is filled in place, not followed by a second one.
    auto list = Make({{"Name", ""}, {"UNN", " "}});
    view()->AddParamFromPassport(letter, &list);
    EXPECT_EQ(std::string(GetPassport()->NameFirma), Get(list, "Name"));
    EXPECT_EQ(std::string(GetPassport()->UNN), Get(list, "UNN"));
    EXPECT_EQ("BY15AKBB30120000000040000000", Get(list, "Acc"));
    EXPECT_EQ(1, Count(list, "Name"));
    // The document's own values stay.
    auto own = Make({{"Name", "Филиал"}, {"Acc", "BY71DEMO30120012345678900933"}});
    view()->AddParamFromPassport(letter, &own);
    EXPECT_EQ("Филиал", Get(own, "Name"));
    EXPECT_EQ("BY71DEMO30120012345678900933", Get(own, "Acc"));
}

TEST_F(PrintFields, ForeignCurrencyTransferFields) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> in;
        const char* code;
        const char* expected;
    };
    // Each case gives only the fields its option reads. For 56 and 57 the BIC and the name are
    // joined by a blank, which stays in front when the BIC is missing, as in " BANK". For 59 with
    // "Z" the receiver loses its line break, the address follows after a comma, and the country is
    // appended with the blank it already carries. With "F" and only BICRec no Field59 is made at
    // all.
    const Case cases[] = {
        {{{"Option56", "A"}, {"CorrBIC56", "DEUTDEFF"}, {"Name56", "DEUTSCHE"}},
         "Field56",
         "DEUTDEFF DEUTSCHE"},
        {{{"Option56", "D"}}, "Field56", ""},
        {{{"Option57", "C"}, {"Name57", "BANK"}}, "Field57", " BANK"},
        {{{"Option59", "Z"},
          {"Receiver", "ООО\r\nАльфа"},
          {"ReceiverAddress", "Рига"},
          {"KredCountryRegT", " LV"}},
         "Field59",
         "ОООАльфа, Рига LV"},
        {{{"Option59", "F"}, {"BICRec", "X"}}, "Field59", "<none>"},
        // A branch's sender pays from its correspondent account, where it has one.
        {{{"Sender", "ООО"},
          {"FilialName", "Филиал"},
          {"Acc", "BY71DEMO30120012345678900933"},
          {"AccKorr", ""}},
         "Acc",
         "BY71DEMO30120012345678900933"},
        {{{"Sender", "ООО"},
          {"FilialName", "Филиал"},
          {"Acc", "BY71DEMO30120012345678900933"},
          {"AccKorr", "BY20DEMO30120000000000000933"}},
         "Acc",
         "BY20DEMO30120000000000000933"},
        {{{"OrderOfPayment", "Оплата"}, {"SenderInfo72", " /72/"}, {"AddInfo201", "доп"}},
         "OrderOfPayment",
         "Оплата /72/ доп"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto list = Make(c.in);
        // The result is 1 in every case, even where the expected field is not made, so it does not
        // tell whether a field was added.
        EXPECT_EQ(1, view()->MakeAddFieldForCindravel(&list));
        EXPECT_EQ(c.expected, Get(list, c.code));
    }
    // Receiver itself is rewritten without the line break, not only the copy of it that goes into
    // Field59.
    auto z = Make({{"Option59", "Z"}, {"Receiver", "A\r\nB"}});
    view()->MakeAddFieldForCindravel(&z);
    EXPECT_EQ("AB", Get(z, "Receiver"));
}

TEST_F(PrintFields, RoubleTransferFields) {
    // The country's name is looked up by its code among the analytic codes, so the row for 643 has
    // to be there before CountryBenefCode is read.
    ASSERT_EQ(1,
              Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
                   "(0, 18, 643, 1, 'РОССИЯ')"));
    // The INN is put before the sender's name, while a KPP of "0" counts as not given and is left
    // out.
    auto sender = Make({{"INN", "7701"}, {"KPP", "0"}, {"Sender", "ООО"}});
    view()->MakeAddFieldForDunstaval(&sender);
    EXPECT_EQ("ИНН 7701 ООО", Get(sender, "Sender"));
    EXPECT_EQ("[ ]", Get(sender, "BEN"));
    // With no ReceiverNR, Field59 holds the country's name alone. The cut in OrderOfPayment takes
    // the matched part and everything before it, so "X ДЛЯ Петров" goes together with "СЧЕТ 40702"
    // and only "Y" is left.
    auto abroad = Make({{"IsBankBenNR", "Да"},
                        {"ReceiverNR", ""},
                        {"CountryBenefCode", "643"},
                        {"OrderOfPayment", "X ДЛЯ Петров СЧЕТ 40702 Y"},
                        {"AccRecNR", "40702"}});
    view()->MakeAddFieldForDunstaval(&abroad);
    EXPECT_EQ("РОССИЯ", Get(abroad, "Field59"));
    // Only the account part is cut: the receiver part is empty.
    EXPECT_EQ("Y", Get(abroad, "OrderOfPayment"));
    // With a receiver the cut ends after "ДЛЯ Петров", and the account part stays in the text. The
    // VO code is padded to five digits, 12 to 00012, and put in front in brackets.
    auto details = Make({{"IsBankBenNR", "Да"},
                         {"ReceiverNR", "Петров"},
                         {"AccRecNR", "40702"},
                         {"OrderOfPayment", "X ДЛЯ Петров СЧЕТ 40702 Y"},
                         {"VO", "12"}});
    view()->MakeAddFieldForDunstaval(&details);
    EXPECT_EQ("(VO00012)СЧЕТ 40702 Y", Get(details, "OrderOfPayment"));
}

// The process's IBAN formats, set as the host sets them after logon.
struct PrintTestFormats : IBAN {
    using IBAN::SetupFormats;
};

// A Belarusian IBAN with its check digits.
std::string ValidBy(const std::string& bban) {
    // The check digits follow the mod 97 rule for IBANs: the country code and "00" move to the
    // end, and each letter becomes a number from 10 for A to 35 for Z, so "BY00" turns into
    // "113400". Letters in bban must be Latin capitals for this arithmetic.
    std::string moved = bban + "BY00", digits;
    for (char ch : moved)
        digits +=
            std::isalpha(static_cast<unsigned char>(ch)) ? std::to_string(ch - 'A' + 10) : std::string(1, ch);
    // The digits make a number too long for any built-in integer, so the remainder is carried from
    // digit to digit. For "1134" it goes 1, 11, 16, 67, and 1134 mod 97 is 67.
    int rest = 0;
    for (char d : digits)
        rest = (rest * 10 + (d - '0')) % 97;
    // The remainder is 0 to 96, so the check number is 2 to 98 and needs a leading zero below 10.
    const int check = 98 - rest;
    return "BY" + std::string(check < 10 ? "0" : "") + std::to_string(check) + bban;
}

TEST_F(PrintFields, IbansArePrintedWholeInTheBanksLayoutOfAnyLength) {
    // The formats belong to the whole process, not to one object, so the last line of the test
    // empties them again for the tests that run later.
    PrintTestFormats::SetupFormats(
        {sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "XXkk bbbb aaaa aaaa aaaa aaaa aaaa",
                     "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")});
    const std::string iban = ValidBy("AKBB30120000000000000000");
    // 28 places and 27 separators: 55 characters, more than the 34 a fixed buffer held.
    std::string layout;
    for (int i = 0; i < 28; ++i)
        layout += i ? "-X" : "X";
    // Setting 32 holds the bank's own print layout. It wins over the layout with blanks in the
    // format above, as the dashes in the expected text show.
    SetBankSetting(32, layout.c_str(), &sql);
    // One valid IBAN to be laid out and two values that must come back unchanged: one whose check
    // digits 00 can never be right, and a German IBAN, for which no format was set.
    auto list = Make({{"KorAcc", iban.c_str()},
                      {"Other", "BY00AKBB30120000000000000000"},
                      {"Foreign", "DE89370400440532013000"}});
    view()->FormatIBANsForPrint("", &list);
    std::string expected;
    for (size_t i = 0; i < iban.size(); ++i)
        expected += (i ? "-" : "") + std::string(1, iban[i]);
    EXPECT_EQ(expected, Get(list, "KorAcc"));
    EXPECT_EQ("BY00AKBB30120000000000000000", Get(list, "Other")); // not a valid IBAN
    EXPECT_EQ("DE89370400440532013000", Get(list, "Foreign"));
    PrintTestFormats::SetupFormats({});
}

TEST_F(JournalWindow, APrintListHoldsWhatTheUserMayViewAndATotalCountsRoubleOrders) {
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET PrintForm = 'LETTER' WHERE QueryType = 201"));
    session.installation().writeIni("forms\\forms.ini", "forms", "LETTER", "letter.txt");
    session.installation().writeFile("forms/letter.txt", "Письмо <Subject        >\r\n");
    const long other = GetGlobalData()->CurrOfficer + 1;
    Store(201, {{"Subject", "Первое"}}, 16, GetGlobalData()->CurrOfficer, "2026-01-05 10:00:00.000");
    Store(201, {{"Subject", "Чужое"}}, 16, other, "2026-01-06 10:00:00.000");
    Store(201, {{"Subject", "Третье"}}, 16, GetGlobalData()->CurrOfficer, "2026-01-07 10:00:00.000");
    Open(201);
    view()->OnLButtonClickedRowCol(0, 1, 0, CPoint());
    // The rights are taken away only after the journal has been opened, so the other officer's
    // letter is among the selected rows and the print command itself has to leave it out. The
    // user's own two letters still print without the right.
    sTypeRights r;
    r.Type = 201, r.View = 0, r.Change = 0;
    doc()->m_Rights[201] = r;
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 3));
    GetGlobalData()->FineReport = 0;
    // Cancel answers both questions: whether to print the finished list and, as the fine report is
    // off, the one that mentions DOS. The file is written before the first question, so it can be
    // read after both were declined.
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    ASSERT_EQ(2u, ui.messages().size());
    const CString path = view()->m_PrintListPath;
    EXPECT_EQ(CString("Подготовлено к печати 2 документов\nв файле ") + path + "\n\nВыводить на печать?",
              ui.messages()[0].text);
    EXPECT_NE(-1, ui.messages()[1].text.Find("DOS"));
    // The list is kept in the DOS code page 866, so it is read as raw bytes and each expected text
    // is converted from 1251 before the search.
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find(Cp1251ToCp866("Письмо Первое")));
    EXPECT_NE(std::string::npos, text.find(Cp1251ToCp866("Письмо Третье")));
    EXPECT_EQ(std::string::npos, text.find(Cp1251ToCp866("Чужое")));
    // The list lives in a folder of its own.
    EXPECT_NE(CString(GetTmpDir()) + "ornpltdoc.txt", path);
    // With the fine report on, declining to print asks nothing more.
    ui.clearMessages();
    GetGlobalData()->FineReport = 1;
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    EXPECT_EQ(1u, ui.messages().size());
    GetGlobalData()->FineReport = 0;
    // No rouble orders among the rows: no total.
    ui.clearMessages();
    frame->SendMessage(WM_COMMAND, ID_Q_SUM_SELECTED, 0);
    EXPECT_TRUE(ui.messages().empty());
    // The list's folder goes with the journal's window.
    const std::filesystem::path folder =
        std::filesystem::path(orn::path::NativeString(view()->m_PrintListPath)).parent_path();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    frame->DestroyWindow();
    // The window is gone, so the pointer is cleared to keep the fixture from using it again.
    frame = nullptr;
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
}

TEST_F(JournalWindow, APrintListWithoutAFolderOfItsOwnStopsAndRemovesNothing) {
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET PrintForm = 'LETTER' WHERE QueryType = 201"));
    session.installation().writeIni("forms\\forms.ini", "forms", "LETTER", "letter.txt");
    session.installation().writeFile("forms/letter.txt", "Письмо <Subject        >\r\n");
    Store(201, {{"Subject", "Первое"}}, 16);
    Open(201);
    view()->SetCurrentCell(1, 1);
    // A temporary "folder" that is a file: no folder can be made in it.
    test::TempDir dir;
    dir.write("tmp", "чужое");
    // The value is copied into a string, since a later setenv may invalidate what getenv returned.
    // The pointer itself serves afterwards only to tell whether the variable was set.
    const char* kept = std::getenv("TMPDIR");
    const std::string keptTmp = kept ? kept : "";
    setenv("TMPDIR", dir.native("tmp").c_str(), 1);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // The second round starts from what the first one left behind. The path must still be empty
    // then, or the command would take it for an earlier list to be removed.
    for (int i = 0; i < 2; ++i) {
        ui.clearMessages();
        frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(0, ui.messages()[0].text.Find("Не удалось создать папку для списка печати"));
        EXPECT_TRUE(view()->m_PrintListPath.IsEmpty());
    }
    // A variable that was not set before is removed, because an empty TMPDIR is not the same as
    // none.
    if (kept)
        setenv("TMPDIR", keptTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
    // The second list would have removed the place the first one fell back to.
    EXPECT_EQ("чужое", dir.read("tmp"));
}

TEST_F(JournalWindow, ATotalOfOneSelectedRowSumsEveryRoubleOrderOfTheJournal) {
    Store(9, {{"004", "10.50"}});
    // Two parameters share the name 004. The one that does not read as a number adds nothing, and
    // the other still counts, so the sum is 10.50 + 2.25 = 12.75. The third order adds nothing but
    // is counted among the 3.
    Store(9, {{"004", "oops"}, {"004", "2.25"}});
    Store(9, {{"004", "не сумма"}});
    Open(9);
    view()->SetCurrentCell(1, 1);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    frame->SendMessage(WM_COMMAND, ID_Q_SUM_SELECTED, 0);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("По 3 рублевым платежным поручениям\nСумма = 12.75"), ui.messages()[0].text);
    EXPECT_EQ(CString("Сумма документов"), ui.messages()[0].caption);
}

TEST(CardIndexOrder, KeysDecideInTurnAndTheAccountAlwaysDecides) {
    // Only the bank and the name differ, and they pull in opposite directions: 96 is less than
    // 153, but "Б" comes after "А". The sign of the result thus shows which key decided.
    sKartDoc a, b;
    std::snprintf(a.ReceiverBank, sizeof a.ReceiverBank, "96");
    std::snprintf(b.ReceiverBank, sizeof b.ReceiverBank, "153");
    std::snprintf(a.ReceiverName, sizeof a.ReceiverName, "Б");
    std::snprintf(b.ReceiverName, sizeof b.ReceiverName, "А");
    // The mode is global and changes how key 5 compares banks: as numbers with 0, as text with 1.
    // It is set here explicitly and put back at the end.
    GetGlobalData()->IbanMode = 0;
    EXPECT_EQ(-1, a.Compare(b, {5}));
    EXPECT_EQ(1, a.Compare(b, {7}));
    // Key 4 finds the two equal and passes the decision on to key 7.
    EXPECT_EQ(1, a.Compare(b, {4, 7}));
    // Equal accounts still decide, and the name after them is not read.
    EXPECT_EQ(1, a.Compare(b, {6, 5}));
    // Neither key decides: 4 finds them equal and 42 matches no field that differs, so the result
    // is 0.
    EXPECT_EQ(0, a.Compare(b, {4, 42}));
    GetGlobalData()->IbanMode = 1;
    EXPECT_EQ(1, a.Compare(b, {5})); // as text "96" after "153"
    GetGlobalData()->IbanMode = 0;
}

} // namespace
} // namespace jt
