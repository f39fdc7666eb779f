// The attached list's rows and the "_Table1" text they are stored in: what is
// written is read back, what cannot be stored or read is refused, and the
// stored list is checked against its order before it is sent.
#include "orderfixture.h"
#include "paylist.h"
#include "paylistfile.h"

using namespace abernyx_test;
using abernyx::PayItems;
using abernyx::sPayItem;

namespace {

// Fills every field a register row is checked on, so the row passes CheckReestr as it stands and a
// test can spoil one field and see that rule alone fail. Only the client and the amount differ
// between rows.
std::unique_ptr<sPayItem> RegisterRow(const char* client, double amount) {
    auto r = std::make_unique<sPayItem>();
    r->Amount = amount;
    r->Client = client;
    r->DocType = 1;
    r->DocDate = Date(1, 2, 2010);
    r->DocOrg = "РОВД";
    r->DocSeries = "MP1234567";
    r->DocNumber = "1234567A001PB1";
    r->Address = "Г. МИНСК";
    r->Operator = "12";
    r->AddInfo = "ЗАРПЛАТА";
    r->PayDate = Date(3, 3, 2017);
    r->PayTime.Reset(0, 0, 0, 10, 30, 15);
    r->PayNum = "77";
    return r;
}

// Sets the three fields a salary list stores for a row: amount, client and face account. The rest
// stay as the constructor left them, so such a row suits LIST_SALARY, CheckSpisok and
// FindRepeatedRows but not the register checks.
std::unique_ptr<sPayItem> ListRow(const char* client, double amount, const char* face) {
    auto r = std::make_unique<sPayItem>();
    r->Amount = amount;
    r->Client = client;
    r->FaceAcc = face;
    return r;
}

class PayListText : public OrderFixture {};

TEST_F(PayListText, RowsComeBackAsTheyWereWritten) {
    // Both kinds of list take the same way through text and back; only the fields differ. A
    // register row also carries a date, a time and a number, which are compared further down.
    for (int type : {abernyx::LIST_REGISTER, abernyx::LIST_SALARY}) {
        PayItems rows;
        if (type == abernyx::LIST_REGISTER) {
            rows.push_back(RegisterRow("ИВАНОВ И.И.", 100));
            rows.push_back(RegisterRow("ПЕТРОВ П.П.", 250));
        } else {
            rows.push_back(ListRow("ИВАНОВ И.И.", 100, "001"));
            rows.push_back(ListRow("ПЕТРОВ П.П.", 250, "002"));
        }
        CString text;
        ASSERT_EQ(1, abernyx::MakeReestrStrFromVector(rows, text, type));
        // A result of 0 means the text begins with these items: rows are numbered from 1 and 100
        // is written as 100.00. The order of the keys matters, because the parser refuses keys out
        // of order.
        EXPECT_EQ(0, text.Find("P=1~PSumm=100.00~PClient=ИВАНОВ И.И.~")) << text.GetString();
        EXPECT_NE(-1, text.Find("EndPay~"));
        PayItems back;
        CString message;
        ASSERT_EQ(1, abernyx::MakeReestrVectorFromStr(text.GetString(), back, message, type))
            << message.GetString();
        // This has to stop the test on failure, since back[1] is read right after it.
        ASSERT_EQ(2u, back.size());
        EXPECT_EQ("ПЕТРОВ П.П.", std::string(back[1]->Client.GetString()));
        EXPECT_EQ(250.0, back[1]->Amount.ToDouble());
        if (type == abernyx::LIST_REGISTER) {
            EXPECT_EQ(rows[0]->PayTime.TimeToLong(), back[0]->PayTime.TimeToLong());
            EXPECT_EQ(rows[0]->DocDate.ToLong(), back[0]->DocDate.ToLong());
            EXPECT_EQ("77", std::string(back[0]->PayNum.GetString()));
            EXPECT_EQ(1, back[0]->DocType);
        } else
            EXPECT_EQ("002", std::string(back[1]->FaceAcc.GetString()));
    }
    PayItems none;
    // The text starts filled, so that finding it empty proves the writer clears its target when
    // there are no rows.
    CString text = "x";
    abernyx::MakeReestrStrFromVector(none, text, abernyx::LIST_SALARY);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(PayListText, AValueHoldingTheSeparatorIsNeverStored) {
    PayItems rows;
    // "~" ends each item of the stored text. Written as it is, this name would be cut after
    // "ИВАНОВ", and "И.И." would be left as an item without "=", which the parser refuses.
    rows.push_back(ListRow("ИВАНОВ~И.И.", 100, "001"));
    CString text, message;
    // The refusal has three parts: result 0, an empty text rather than a half-written one, and the
    // reason in the optional last argument.
    EXPECT_EQ(0, abernyx::MakeReestrStrFromVector(rows, text, abernyx::LIST_SALARY, &message));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_NE(-1, message.Find("'~'"));
}

// One text for the parser, with the result and the number of rows expected from it.
struct ParseCase {
    const char* what;
    const char* text;
    int result;
    size_t rows;
    const char* message; // a part of the message
};

// The second text starts two rows and closes neither with EndPay~, yet one row is read and the
// result is 1, so an unfinished tail is no error. A damaged item, an amount missing or unreadable,
// a wrong order of keys or a missing last "~" fails the whole text.
const ParseCase kParse[] = {
    {"keys in any case, blanks before a value", "p=1~psumm= 5~PCLIENT=А~pfaceacc=9~EndPay~", 1, 1, ""},
    {"a last row without its closing item", "P=1~PSumm=5~PClient=А~PFaceAcc=9~P=2~PSumm=6~", 1, 1, ""},
    {"an item without = in the middle", "P=1~garbage~PSumm=5~", 0, 0, "указан неверно"},
    {"an amount that cannot be read", "P=1~PSumm=сто~PClient=А~PFaceAcc=9~EndPay~", 0, 0, "указан неверно"},
    {"an empty amount", "P=1~PSumm=~PClient=А~PFaceAcc=9~EndPay~", 0, 0, "\"Сумма платежа\" (PSumm)"},
    {"keys out of order", "P=1~PClient=А~PSumm=5~PFaceAcc=9~EndPay~", 0, 0, "указан неверно"},
    {"a text without its last separator", "P=1~PSumm=5", 0, 0, "указан неверно"},
};

TEST_F(PayListText, ParsingAcceptsWhatWasWrittenAndRefusesTheRest) {
    for (const ParseCase& c : kParse) {
        PayItems rows;
        CString message;
        EXPECT_EQ(c.result, abernyx::MakeReestrVectorFromStr(c.text, rows, message, abernyx::LIST_SALARY))
            << c.what;
        EXPECT_EQ(c.rows, rows.size()) << c.what;
        EXPECT_NE(-1, message.Find(c.message)) << c.what << ": " << message.GetString();
    }
}

TEST_F(PayListText, RowChecksReportTheLastFailingRule) {
    // The row is valid at first, which shows that the refusals below come from the values changed
    // there.
    auto r = RegisterRow("ИВАНОВ И.И.", 100);
    CString message;
    EXPECT_EQ(1, r->CheckReestr(message, 0));
    // A UNN of "0" passes just as the unset one did.
    r->UNN = "0";
    EXPECT_EQ(1, r->CheckReestr(message, 0));
    // The account and the second argument change together here: it is the filled account combined
    // with 1 that is refused, and the message names that setting.
    r->Account = Account(3012, 1, 1);
    EXPECT_EQ(0, r->CheckReestr(message, 1));
    EXPECT_NE(-1, message.Find("ReestrAccSign=1"));
    // A new row replaces the old one, so that the account set above cannot cause the next refusal.
    // Neither the client nor the address reaches 70 characters alone, so the limit is on the two
    // taken together.
    r = RegisterRow("ИВАНОВ ИВАН ИВАНОВИЧ ИВАНОВ ИВАН ИВАНОВИЧ", 100); // 40 characters
    r->Address = "Г. МИНСК, УЛ. ПРИМЕРНАЯ, Д. 100";                    // 31 characters
    EXPECT_EQ(0, r->CheckReestr(message, -1));
    EXPECT_NE(-1, message.Find("70 символов"));
    auto l = ListRow("А", -5, "1");
    EXPECT_EQ(0, l->CheckSpisok(message));
    EXPECT_NE(-1, message.Find("\"Сумма\""));
}

TEST_F(PayListText, TheStoredListMustAddUpToTheOrder) {
    session.installation().writeFile("INI/Q009B739.ini", "[Options]\r\nShowReestr=1\r\n");
    PayItems rows;
    // The amounts are 60 and 40, which gives exactly the 100 set as "004" below.
    rows.push_back(RegisterRow("ИВАНОВ И.И.", 60));
    rows.push_back(RegisterRow("ПЕТРОВ П.П.", 40));
    CString text;
    abernyx::MakeReestrStrFromVector(rows, text, abernyx::LIST_REGISTER);
    // ReestrSign 1 marks the list as a register, so the text has to be written with LIST_REGISTER
    // to be read back by the check.
    Set({{"_Table1", text.GetString()},
         {"ReestrSign", "1"},
         {"ReestrAccSign", "0"},
         {"ReestrNumber", "5"},
         {"ReestrDate", "03.03.2017"},
         {"ReestrMonth", "МАРТ"},
         {"004", "100"},
         {"MFO2", "795"}});
    CString message;
    EXPECT_EQ(1, abernyx::CheckPayListParams(q, message)) << message.GetString();
    // The check does more than read: it puts the month back into the order in another form, "МАРТ"
    // becoming "Марте".
    EXPECT_EQ("Марте", Param("ReestrMonth"));
    // A difference of 0.01 is enough for a refusal, so the sums are not compared in whole units.
    Set({{"004", "100.01"}});
    EXPECT_EQ(0, abernyx::CheckPayListParams(q, message));
    EXPECT_EQ("Сумма платежного поручения должна быть равна сумме всех платежей.",
              std::string(message.GetString()));
    // The right sum is set again first; otherwise the refusal could still be about the sum and not
    // about the number.
    Set({{"004", "100"}, {"ReestrNumber", "0"}});
    EXPECT_EQ(0, abernyx::CheckPayListParams(q, message));
    EXPECT_NE(-1, message.Find("Не указан номер"));
}

} // namespace

namespace {

class PayListFile : public OrderFixture {};

TEST_F(PayListFile, ExportedRowsImportBackInEitherCodePage) {
    for (bool oem : {false, true}) {
        PayItems rows;
        rows.push_back(RegisterRow("ИВАНОВ И.И.", 100));
        rows.push_back(RegisterRow("ПЕТРОВ П.П.", 1250));
        // A document type of 0 is exported as "00" and has to come back as 0.
        rows[1]->DocType = 0;
        int lines = 0;
        std::string text = abernyx::MakeListFileText(rows, abernyx::LIST_REGISTER, oem, &lines);
        EXPECT_EQ(2, lines);
        // The name is searched in the bytes of the ANSI code page, so it is found in the ANSI text
        // and must not be found in the OEM one.
        EXPECT_EQ(oem, text.find("ИВАНОВ") == std::string::npos);
        EXPECT_NE(std::string::npos, text.find("\"00\""));
        PayItems back;
        // Reading appends to the rows already there. This one stays at index 0, so the exported
        // rows 0 and 1 are compared with back[1] and back[2].
        back.push_back(RegisterRow("УЖЕ БЫЛ", 5));
        CString message;
        ASSERT_EQ(1, abernyx::ReadListFileText(text, abernyx::LIST_REGISTER, 0, oem, back, message))
            << message.GetString();
        ASSERT_EQ(3u, back.size());
        EXPECT_EQ("ПЕТРОВ П.П.", std::string(back[2]->Client.GetString()));
        EXPECT_EQ(1250.0, back[2]->Amount.ToDouble());
        EXPECT_EQ(0, back[2]->DocType);
        EXPECT_EQ(rows[0]->PayTime.TimeToLong(), back[1]->PayTime.TimeToLong());
    }
}

struct FileCase {
    const char* what;
    const char* text;
    const char* message; // the start of the message
};

const FileCase kFiles[] = {
    {"three fields", "\r\n\"1\",\"100\",\"А\"\r\n",
     "Ошибка файла импорта. В строке 3 задано неверное количество параметров."},
    {"no client", "\"1\",\"100\",\"\",\"7\"", "Ошибка файла импорта. В строке 2 поле \"Клиент\" отсутствует"},
    {"kopecks", "\"1\",\"100.50\",\"А\",\"7\"",
     "Ошибка файла импорта в строке 2. Поле \"Сумма\" должно быть без дробной части!"},
    {"an amount of letters", "\"1\",\"сто\",\"А\",\"7\"", "Неизвестная ошибка при обработке файла."},
    {"the separator of the stored list", "\"1\",\"100\",\"А~Б\",\"7\"",
     "Ошибка файла импорта в строке 2. Поле \"Наименование/ФИО клиента\" содержит недопустимый символ '~'."},
};

TEST_F(PayListFile, AFileThatCannotBeReadWholeAddsNothing) {
    for (const FileCase& c : kFiles) {
        PayItems rows;
        CString message;
        // The first line is valid on its own, so an empty result shows that a fault in a later
        // line discards the rows read before it.
        std::string text = std::string("\"1\",\"100\",\"ОК\",\"1\"\r\n") + c.text;
        EXPECT_EQ(0, abernyx::ReadListFileText(text, abernyx::LIST_SALARY, 1, false, rows, message))
            << c.what;
        EXPECT_TRUE(rows.empty()) << c.what;
        EXPECT_EQ(0, message.Find(c.message)) << c.what << ": " << message.GetString();
    }
    PayItems rows;
    CString message;
    // A file of blank lines is not an error: the result is 1 and no row is added.
    EXPECT_EQ(1, abernyx::ReadListFileText("\r\n\r\n", abernyx::LIST_SALARY, 1, false, rows, message));
    EXPECT_TRUE(rows.empty());
}

// Two rows repeat each other when both name and face account match without regard to case; the
// amounts play no part. Both indexes are input and output: the search starts at the pair given, so
// the caller moves j on by one to get the next pair.
TEST_F(PayListFile, RepeatedPersonsAreFoundPairByPair) {
    PayItems rows;
    rows.push_back(ListRow("Иванов", 1, "A1"));
    rows.push_back(ListRow("ИВАНОВ", 2, "a1"));
    rows.push_back(ListRow("Иванов", 3, "B2"));
    rows.push_back(ListRow("иванов", 4, "A1"));
    size_t i = 0, j = 1;
    ASSERT_TRUE(abernyx::FindRepeatedRows(rows, i, j));
    EXPECT_EQ(0u, i);
    EXPECT_EQ(1u, j);
    ++j;
    ASSERT_TRUE(abernyx::FindRepeatedRows(rows, i, j));
    EXPECT_EQ(0u, i);
    EXPECT_EQ(3u, j);
    // Now j is 4, past the last row, and the search goes on with i = 1. Row 2 has another account,
    // so the next pair is 1 and 3.
    ++j;
    ASSERT_TRUE(abernyx::FindRepeatedRows(rows, i, j));
    EXPECT_EQ(1u, i);
    EXPECT_EQ(3u, j);
    ++j;
    EXPECT_FALSE(abernyx::FindRepeatedRows(rows, i, j));
}

} // namespace
