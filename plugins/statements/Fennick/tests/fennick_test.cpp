// The statements of a day into the two DBF files: the answer lines parsed as
// each bank writes them, the statements found in the database, and the files
// read back byte by byte and through shapelib.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../fennickdlg.h"
#include "../vpskdbf.h"
#include "platform/grid/gridinput.h"
#include "platform/win/module.h"
#include "testing/scripted_ui.h"
#include "core/ostrevan/globaldata.h"
#include "pluginlib/squery.h"
#include "pluginlib/tests/plugtest.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"

using namespace fennick;
using CLIENT_SQUERY::sQuery;

namespace {

// Binary mode keeps carriage returns and the 0x1A end mark as they are on disk. A file that can't
// be opened reads as an empty string, which the size checks then catch.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Uses the same splitting as the parser's callers can, so the samples are written as whole
// "name=value" lines. The one-argument call picks the function that returns a pair.
AnswerLines Lines(std::initializer_list<const char*> texts) {
    AnswerLines out;
    for (const char* t : texts)
        out.push_back(SplitAnswerLine(t));
    return out;
}

// Numbers handed out in order, currency codes from a small table.
struct Fixture {
    // The ini file doesn't exist yet in the new folder, so numbering starts at 1 in each test.
    // ctx.ids points into this object, which is why a Fixture must not be copied or moved.
    Fixture() : ids(dir.path("DbfExport.ini")) {
        ctx.ids = &ids;
        ctx.bic = "DEMOBY2X";
        // Both spellings are known because the parser asks for "BYN" by letters in a rouble
        // statement and passes the "I1" value, here digits, in a currency one. Anything else gives
        // 0.
        ctx.currencyCode = [](const CString& c) -> long {
            if (c == "BYN" || c == "933") return 933;
            if (c == "USD" || c == "840") return 840;
            if (c == "EUR" || c == "978") return 978;
            return 0;
        };
    }
    // Must stay declared before ids: members are built in this order, and the path of the ini file
    // comes from dir.
    test::TempDir dir;
    CDbfExportIds ids;
    ParseContext ctx;
    std::vector<sVpskDbfHeader> headers;
    std::vector<sVpskDbfEntry> entries;
    // The IBAN is part of the key for the number, so two parses with this template and the same
    // currency share one number.
    sVpskDbfHeader Template() {
        sVpskDbfHeader t;
        t.Account.Set("BY71DEMO30120012345678900933");
        t.StatementDate = Date(15, 3, 2024);
        return t;
    }
};

TEST(FennickParse, RoubleStatementOfTheCommonLayout) {
    Fixture f;
    // A number other than 2 selects the common layout.
    f.ctx.bankNo = 5;
    // "CrIn" is followed by "DocDate", which starts the documents; "Credit=50" is followed by
    // "DB", which starts the closing part. "Db=100.25" belongs to document 12, "DB=100.25" to the
    // statement.
    ParseVpskAnswer(
        Lines({"DebIn=0", "CrIn=1500.50", "DocDate=15.03.2024", "Num=12", "Opr=1", "UNNRec=190000020",
               "Acc=BY20OLMP31350000001000000933", "Nazn=за товар", "Db=100.25", "Cod=795",
               "DocDate=15.03.2024", "Num=13", "Credit=50", "DB=100.25", "CR=50", "CrOut=1450.25"}),
        f.Template(), f.ctx, f.headers, f.entries);
    ASSERT_EQ(1u, f.headers.size());
    const sVpskDbfHeader& h = f.headers[0];
    // The first number handed out from a missing ini file.
    EXPECT_EQ(1, h.Number);
    EXPECT_EQ(933, h.Currency);
    EXPECT_DOUBLE_EQ(1, h.Rate);
    EXPECT_DOUBLE_EQ(1500.50, h.OpenRub);
    // Side 1 is credit: "DebIn=0" before it must not leave a debit side behind.
    EXPECT_EQ(1, h.OpenSide);
    EXPECT_DOUBLE_EQ(100.25, h.DebitRub);
    EXPECT_DOUBLE_EQ(50, h.CreditRub);
    EXPECT_DOUBLE_EQ(1450.25, h.CloseRub);
    // The parser copies it from the context; no answer line carries it.
    EXPECT_STREQ("DEMOBY2X", h.Bic.GetString());
    ASSERT_EQ(2u, f.entries.size());
    EXPECT_EQ(1, f.entries[0].Number);
    EXPECT_STREQ("12", f.entries[0].DocNumber.GetString());
    EXPECT_STREQ("190000020", f.entries[0].Unp.GetString());
    EXPECT_DOUBLE_EQ(100.25, f.entries[0].AmountRub);
    EXPECT_EQ(0, f.entries[0].DebitCredit);
    EXPECT_EQ(795, f.entries[0].Bank);
    EXPECT_STREQ("933", f.entries[0].Currency.GetString());
    // The second document has a "Credit" line and no "Db", so its side is 1 while the first one's
    // is 0.
    EXPECT_EQ(1, f.entries[1].DebitCredit);
}

// Amounts are read whole, blanks between their groups included; one that reads only in part is none.
TEST(FennickParse, AmountsAreReadWholeOrNotAtAll) {
    Fixture f;
    f.ctx.bankNo = 5;
    // "1 500.50" has to give 1500.50 and not 1. "5-" starts with a digit but doesn't end as a
    // number, so document 13 must keep no amount at all.
    ParseVpskAnswer(Lines({"CrIn=1 500.50", "DocDate=15.03.2024", "Num=12", "Db=1 100.25",
                           "DocDate=15.03.2024", "Num=13", "Credit=5-", "DB=1 100.25", "CrOut=400.25"}),
                    f.Template(), f.ctx, f.headers, f.entries);
    ASSERT_EQ(1u, f.headers.size());
    EXPECT_DOUBLE_EQ(1500.50, f.headers[0].OpenRub);
    EXPECT_DOUBLE_EQ(1100.25, f.headers[0].DebitRub);
    // The document with the unreadable amount is still listed; only its amount stays 0.
    ASSERT_EQ(2u, f.entries.size());
    EXPECT_DOUBLE_EQ(1100.25, f.entries[0].AmountRub);
    EXPECT_DOUBLE_EQ(0, f.entries[1].AmountRub);
}

TEST(FennickParse, BankTwoJoinsThePurposeAndTakesTheDigitsOfTheTaxNumber) {
    Fixture f;
    f.ctx.bankNo = 2;
    // Together with the beginning of the purpose this passes 254 characters, so the cut after
    // joining is put to work.
    std::string longPart(250, 'x');
    std::string nazn2 = "Nazn2=" + longPart;
    // "DB" stands in the opening part here, and "Date" after it starts the documents. "DocDate"
    // inside the document only dates it.
    ParseVpskAnswer(
        Lines({"DebIn=10", "DB=5", "Date=15.03.2024", "DocDate=15.03.2024", "UNNKorr=УНП 190000020.",
               "Nazn=оплата ", nazn2.c_str(), "Credit=5", "DateIn1=x", "DebOut=99"}),
        f.Template(), f.ctx, f.headers, f.entries);
    // One entry, not two: for this bank "DocDate" must not open another document.
    ASSERT_EQ(1u, f.entries.size());
    // The word before the number and the full stop after it are both dropped.
    EXPECT_STREQ("190000020", f.entries[0].Unp.GetString());
    EXPECT_EQ(254, f.entries[0].Purpose.GetLength());
    // The text of "Nazn" comes first and "Nazn2" follows without anything put between them.
    EXPECT_EQ(0, f.entries[0].Purpose.Find("оплата xxx"));
    EXPECT_DOUBLE_EQ(0, f.headers[0].CloseRub) << "the closing part is passed over";
}

TEST(FennickParse, CurrencySectionsGiveOneHeaderEachAndOnlyTheirOwnDocuments) {
    Fixture f;
    f.ctx.bankNo = 5;
    // Two opening blocks, two documents and two closing blocks, the currencies alternating within
    // each part. In the pass for 978 the opening block runs from the second "DateIn" to "I1=978",
    // so it holds "InDebQ=7" and not the 200 and 600 of the first.
    ParseVpskAnswer(Lines({"DateIn=15.03.2024",
                           "InCreQ=200",
                           "InCre=600",
                           "I1=840",
                           "InRate=2.1234/1",
                           "DateIn=15.03.2024",
                           "InDebQ=7",
                           "I1=978",
                           "Header8=курс = 3,5000 руб",
                           "DocDate=15.03.2024",
                           "Num=1",
                           "I2=840",
                           "Acc=US1",
                           "CreQ=10",
                           "DocDate=15.03.2024",
                           "Num=2",
                           "I2=978",
                           "Acc=EU1",
                           "DebQ=3",
                           "I3=840",
                           "CreVQ=10",
                           "OutCreQ=210",
                           "I3=978",
                           "DebVQ=3",
                           "OutDebQ=10"}),
                    f.Template(), f.ctx, f.headers, f.entries);
    ASSERT_EQ(2u, f.headers.size());
    EXPECT_EQ(840, f.headers[0].Currency);
    // From "InRate=2.1234/1", the part in front of the slash.
    EXPECT_DOUBLE_EQ(2.1234, f.headers[0].Rate);
    EXPECT_DOUBLE_EQ(200, f.headers[0].OpenCur);
    EXPECT_DOUBLE_EQ(600, f.headers[0].OpenRub);
    EXPECT_DOUBLE_EQ(210, f.headers[0].CloseCur);
    // "DebVQ=3" stands after "I3=978", so it must not show in the header for 840.
    EXPECT_DOUBLE_EQ(0, f.headers[0].DebitCur);
    EXPECT_EQ(978, f.headers[1].Currency);
    // From "Header8": the text after " = " with its comma read as a decimal point. The rate of the
    // first section must not carry over.
    EXPECT_DOUBLE_EQ(3.5, f.headers[1].Rate);
    EXPECT_DOUBLE_EQ(3, f.headers[1].DebitCur);
    // The key is currency and IBAN together, so one account has a number for each of its
    // currencies.
    EXPECT_NE(f.headers[0].Number, f.headers[1].Number);
    ASSERT_EQ(2u, f.entries.size());
    EXPECT_STREQ("US1", f.entries[0].Account.GetString());
    EXPECT_STREQ("840", f.entries[0].Currency.GetString());
    // Entries are matched to headers by this number, so each must carry the number of its own
    // currency's header.
    EXPECT_EQ(f.headers[0].Number, f.entries[0].Number);
    EXPECT_STREQ("EU1", f.entries[1].Account.GetString());
    EXPECT_EQ(f.headers[1].Number, f.entries[1].Number);
    // The same account and currency keep their number in the next export.
    std::vector<sVpskDbfHeader> again;
    std::vector<sVpskDbfEntry> none;
    // A lone "I1" line is enough for a header. The context still uses the same ini file, where the
    // pair of 978 and this IBAN is already numbered.
    ParseVpskAnswer(Lines({"I1=978"}), f.Template(), f.ctx, again, none);
    EXPECT_EQ(f.headers[1].Number, again[0].Number);
}

TEST(FennickFiles, NamesOfTheDayAndKind) {
    // The fifth of January: the name puts the month first, "01_05", so day and month swapped would
    // show.
    const Date d(5, 1, 2024);
    // The second argument picks no letter, "R" or "V"; the third adds "1" for the file of entries.
    // The underscore before that "1" appears only when there is no letter: "_1", but "_R1".
    EXPECT_STREQ("01_05.dbf", MakeVpskDbfName(d, 0, false).GetString());
    EXPECT_STREQ("01_05_1.dbf", MakeVpskDbfName(d, 0, true).GetString());
    EXPECT_STREQ("01_05_R.dbf", MakeVpskDbfName(d, 1, false).GetString());
    EXPECT_STREQ("01_05_R1.dbf", MakeVpskDbfName(d, 1, true).GetString());
    EXPECT_STREQ("01_05_V.dbf", MakeVpskDbfName(d, 2, false).GetString());
    EXPECT_STREQ("01_05_V1.dbf", MakeVpskDbfName(d, 2, true).GetString());
}

TEST(FennickFiles, TheTablesHoldTheLayoutAndShapelibReadsTheValuesBack) {
    test::TempDir dir;
    const Date day(15, 3, 2024);
    // Fields that aren't set here keep their defaults, and the table must still write them at full
    // width.
    sVpskDbfHeader h;
    h.Number = 7;
    h.Account.Set("BY71DEMO30120012345678900933");
    h.Currency = 840;
    h.Rate = 2.1234;
    h.StatementDate = day;
    h.CloseRub = 1450.25;
    h.CloseSide = 1;
    h.Bic = "DEMOBY2X";
    sVpskDbfEntry e;
    e.Number = 7;
    e.Account = "BY20OLMP31350000001000000933";
    e.Bank = 795;
    e.DocNumber = "12";
    e.Currency = "840";
    e.AmountCur = 10;
    e.DebitCredit = 1;
    // Holds a line break and a backslash, both of which the writer has to change; the end of the
    // test checks the result.
    e.Purpose = "за товар\r\nпо счету C:\\1";
    CString error;
    ASSERT_TRUE(WriteHeaderFile({h}, day, 0, dir.path(""), error)) << error.GetString();
    ASSERT_TRUE(WriteEntryFile({e}, day, 0, dir.path(""), error)) << error.GetString();
    // Kind 0 has no letter, so these are "03_15.dbf" for headers and "03_15_1.dbf" for entries.
    const std::string headerPath = std::string(dir.path("03_15.dbf").GetString());
    const std::string entryPath = std::string(dir.path("03_15_1.dbf").GetString());

    const std::string hb = Read(headerPath);
    // A DBF header takes 32 bytes, 32 for each field and one closing byte: 32 + 32 * 18 + 1 = 609.
    // One record of 232 bytes and the end mark follow.
    ASSERT_EQ(609u + 232u + 1u, hb.size());
    EXPECT_EQ(0x03, hb[0]);
    EXPECT_EQ(1, hb[4]);
    // Header length and record length are stored as two bytes each, low byte first. The casts keep
    // a byte above 127 from turning negative before the two are joined.
    EXPECT_EQ(609, static_cast<unsigned char>(hb[8]) | static_cast<unsigned char>(hb[9]) << 8);
    EXPECT_EQ(232, static_cast<unsigned char>(hb[10]) | static_cast<unsigned char>(hb[11]) << 8);
    EXPECT_EQ(0x26, hb[29]);
    // The byte that closes the field descriptions, at offset 32 + 576 = 608, the last before the
    // records.
    EXPECT_EQ(0x0D, hb[32 + 32 * 18]);
    EXPECT_EQ(0x1A, hb.back());
    std::string types;
    // The type letter is byte 11 of each 32-byte description, so this string checks the order of
    // the field types at once.
    for (int i = 0; i < 18; ++i)
        types += hb[32 + 32 * i + 11];
    EXPECT_EQ("NCNNDNNNNNNNNNNNNC", types);
    const std::string record = hb.substr(609, 232);
    // The first byte of a record is its deletion flag; a blank marks a live record.
    EXPECT_EQ(' ', record[0]);
    // Numbers are set to the right of their field: 2.1234 takes six of ten positions, with four
    // blanks before it.
    EXPECT_EQ("    2.1234", record.substr(49, 10));
    // Dates are stored as year, month, day without separators.
    EXPECT_EQ("20240315", record.substr(59, 8));

    const std::string eb = Read(entryPath);
    // 417 is 32 + 32 * 12 + 1, so the table of entries has twelve fields.
    ASSERT_EQ(417u + 401u + 1u, eb.size());
    EXPECT_EQ(401, static_cast<unsigned char>(eb[10]) | static_cast<unsigned char>(eb[11]) << 8);
    const std::string er = eb.substr(417, 401);
    // Posted was left unset above, and an empty date has to be eight blanks, not zeros.
    EXPECT_EQ("        ", er.substr(123, 8)) << "no posting date";
    // Text is set to the left and filled with blanks, the opposite of numbers.
    EXPECT_EQ("12" + std::string(18, ' '), er.substr(69, 20));

    // A second reading by an independent library and by field name, which catches a wrong name or
    // decimal count that the byte offsets above don't cover.
    DBFHandle dbf = DBFOpen(headerPath.c_str(), "rb");
    ASSERT_NE(nullptr, dbf);
    EXPECT_EQ(1, DBFGetRecordCount(dbf));
    EXPECT_EQ(7, DBFReadIntegerAttribute(dbf, 0, DBFGetFieldIndex(dbf, "K_VPS")));
    EXPECT_STREQ("BY71DEMO30120012345678900933",
                 DBFReadStringAttribute(dbf, 0, DBFGetFieldIndex(dbf, "SCHETKL")));
    EXPECT_DOUBLE_EQ(2.1234, DBFReadDoubleAttribute(dbf, 0, DBFGetFieldIndex(dbf, "KURSVAL")));
    EXPECT_DOUBLE_EQ(1450.25, DBFReadDoubleAttribute(dbf, 0, DBFGetFieldIndex(dbf, "ISH_OSTR")));
    // Side 1 goes out as a number of its own beside the closing balance, which is stored without a
    // sign.
    EXPECT_EQ(1, DBFReadIntegerAttribute(dbf, 0, DBFGetFieldIndex(dbf, "ISH_AK_PAS")));
    EXPECT_STREQ("20240315", DBFReadStringAttribute(dbf, 0, DBFGetFieldIndex(dbf, "DATEVIP")));
    DBFClose(dbf);
    dbf = DBFOpen(entryPath.c_str(), "rb");
    ASSERT_NE(nullptr, dbf);
    // One line, slashes for backslashes, in code page 866.
    EXPECT_EQ(Utf8ToCp866(Cp1251ToUtf8("за товарпо счету C:/1")),
              DBFReadStringAttribute(dbf, 0, DBFGetFieldIndex(dbf, "NAZNPLAT")));
    EXPECT_DOUBLE_EQ(10, DBFReadDoubleAttribute(dbf, 0, DBFGetFieldIndex(dbf, "SUMMVAL")));
    EXPECT_STREQ("1", DBFReadStringAttribute(dbf, 0, DBFGetFieldIndex(dbf, "PR_DK")));
    DBFClose(dbf);
}

TEST(FennickFiles, AnEmptyListStillMakesATableAndATooWideNumberStops) {
    test::TempDir dir;
    CString error;
    // Kind 2 with no entries: the writer must succeed and leave a table of header and end mark
    // only.
    ASSERT_TRUE(WriteEntryFile({}, Date(5, 1, 2024), 2, dir.path(""), error));
    const std::string eb = Read(std::string(dir.path("01_05_V1.dbf").GetString()));
    ASSERT_EQ(417u + 1u, eb.size());
    EXPECT_EQ(0, eb[4]);
    EXPECT_EQ(0x1A, eb.back());
    // Three positions hold at most 999, so the writer must refuse the value rather than cut it.
    // The error text has to name the field.
    sVpskDbfHeader h;
    h.Currency = 12345; // three positions
    EXPECT_FALSE(WriteHeaderFile({h}, Date(5, 1, 2024), 2, dir.path(""), error));
    EXPECT_NE(-1, error.Find("VALKL"));
}

// The base class supplies sql, the test database connection, and inst, the program's folder for
// the test.
class FennickSelection : public plugtest::Db {};

TEST_F(FennickSelection, TheDayStatementOfAMarkedAccountIsFoundAndParsed) {
    // Stores a finished day statement as the program would keep it: the query with its date first,
    // because its ID is needed for the answer lines, then one insert for each line.
    auto statement = [&](const char* date, std::initializer_list<const char*> lines) {
        sQuery q;
        q.QueryType = 3;
        q.Account = Account(3012, 12345678, 9);
        q.Err.Status = 1;
        q.AddParam(sInputParam(0, 0, "Date", date));
        EXPECT_EQ(1, q.Insert(sql, 1));
        for (const char* l : lines) {
            // SetParam is given an address, so the ID is copied into a local that lives until
            // ExecProc has run.
            long id = q.ID;
            sql->SetProcCmd("OrnQueryAnswerInsert");
            sql->SetParam("ID", &id);
            sql->SetParam("@OutputParam", l);
            EXPECT_EQ(1, sql->ExecProc());
        }
        return q.ID;
    };
    // The day before has other balances; if it were picked, the opening balance would be 1 and not
    // 1500.5.
    statement("14.03.2024", {"CrIn=1", "DB=1"});
    statement("15.03.2024",
              {"CrIn=1500.5", "DocDate=15.03.2024", "Num=12", "Db=100", "DB=100", "CrOut=1400.5"});
    // The first row is left at its default, which is marked; the second is switched off and must
    // add neither a header nor a query.
    std::vector<sExportAccount> rows(2);
    rows[0].Acc = Account(3012, 12345678, 9);
    rows[0].IbanText = "BY71DEMO30120012345678900933";
    rows[1].Acc = Account(3012, 1, 1);
    rows[1].Marked = false;
    std::vector<sVpskDbfHeader> headers;
    std::vector<sVpskDbfEntry> entries;
    SelectVpskStatements(Date(15, 3, 2024), rows, 5, headers, entries);
    // Account 12345678 has two statements stored, yet only that of the asked day may give a
    // header.
    ASSERT_EQ(1u, headers.size());
    EXPECT_DOUBLE_EQ(1500.5, headers[0].OpenRub);
    EXPECT_DOUBLE_EQ(1400.5, headers[0].CloseRub);
    // Here the code for "BYN" comes from the dictionary in the database, not from a table in the
    // test.
    EXPECT_EQ(933, headers[0].Currency);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(headers[0].Number, entries[0].Number);
    // Shows that the number was stored in the program's folder, where the next export will look
    // for it.
    EXPECT_TRUE(std::filesystem::exists(std::string(inst.path("DbfExport.ini").GetString())));
    CString error;
    std::filesystem::create_directories(std::string(inst.path("out").GetString()));
    // Kind 1 puts "_R" into the name, hence "03_15_R.dbf" below.
    ASSERT_TRUE(WriteHeaderFile(headers, Date(15, 3, 2024), 1, inst.path("out"), error)) << error.GetString();
    DBFHandle dbf = DBFOpen(orn::path::NativeString(inst.path("out/03_15_R.dbf")).c_str(), "rb");
    ASSERT_NE(nullptr, dbf);
    EXPECT_DOUBLE_EQ(1500.5, DBFReadDoubleAttribute(dbf, 0, DBFGetFieldIndex(dbf, "VH_OSTR")));
    DBFClose(dbf);
}

} // namespace

namespace {

// A day of which an account has no day statement stored (none at all, or
// only a week's statement that covers it) writes no balances of zero for it:
// with no account's statement the export says there is none and writes no
// file; with some, it writes theirs and names the accounts it had none of.
TEST_F(FennickSelection, ADayWithoutAStatementIsToldAndWrittenAsNoZeros) {
    // Type 3 is stored as a day's statement with one "Date", type 4 as a week's with "DateFrom"
    // and "DateTo".
    const auto store = [&](long type, const Account& acc, std::initializer_list<std::pair<const char*, const char*>> params,
                           std::initializer_list<const char*> lines) {
        sQuery q;
        q.QueryType = type;
        q.Account = acc;
        q.Err.Status = 1;
        for (const auto& [name, value] : params)
            q.AddParam(sInputParam(0, 0, name, value));
        EXPECT_EQ(1, q.Insert(sql, 1));
        for (const char* l : lines) {
            long id = q.ID;
            sql->SetProcCmd("OrnQueryAnswerInsert");
            sql->SetParam("ID", &id);
            sql->SetParam("@OutputParam", l);
            EXPECT_EQ(1, sql->ExecProc());
        }
    };
    const Account first(3012, 12345678, 9), second(3012, 22222222, 1);
    // Copies the client and the open flag from the existing account, so the second one shows up in
    // the dialog's grid beside it.
    sql->SetLangCmd("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
                    "IsOpen) SELECT 3012, 22222222, 1, 933, 'BY20DEMO30120022222222100933', ClientID, ClientCode, "
                    "'Второй', IsOpen FROM OrnAccounts WHERE AccClient = 12345678");
    ASSERT_EQ(1, sql->ExecProc());
    // The week's statement of both accounts, the day statement of the first alone.
    for (const Account& acc : {first, second})
        store(4, acc, {{"DateFrom", "11.03.2024"}, {"DateTo", "17.03.2024"}}, {"CrIn=900", "CrOut=900"});
    // Its balances differ from the week's 900, so a value read from the wrong statement would be
    // noticed.
    store(3, first, {{"Date", "15.03.2024"}}, {"CrIn=1500.5", "DocDate=15.03.2024", "Num=12", "Db=100", "DB=100",
                                              "CrOut=1400.5"});
    // The days are digits alone, the way they are typed into the date field; the file name below
    // is cut from the same text.
    const struct {
        const char* what;
        const char* day;
        bool both;          // the second account marked too
        const char* told;   // the beginning of what the export says
        long records;       // in the day's header file, -1: no file
    } cases[] = {
        {"a day of the week's statement only", "14032024", false, "Выписок за 14.03.2024 нет.", -1},
        {"one of two accounts without its day's", "15032024", true,
         "Экспорт данных произведен только по счетам, выписки которых за 15.03.2024 есть в базе данных.\nВыписки "
         "за 15.03.2024 нет по счету:\nBY20DEMO30120022222222100933\n",
         1},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure message, since both cases run through the same checks.
        SCOPED_TRACE(c.what);
        // A folder for each day, so a file left by one case can't satisfy or spoil the check of
        // the other.
        const std::string out = std::string(inst.path("export").GetString()) + "/" + c.day;
        std::filesystem::create_directories(out);
        test::ScriptedUi ui;
        // The handler has to be in place before the task runs, because the dialog opens and closes
        // inside that one call.
        ui.onDialog(IDD_FENNICK, [&](test::Dialog& d) {
            d.retype(IDC_DATE, c.day);
            d.retype(IDC_FOLDER, out.c_str());
            auto* grid = dynamic_cast<CGXGridWnd*>(CWnd::FromHandlePermanent(d.item(IDC_GRID)));
            ASSERT_NE(nullptr, grid);
            ASSERT_EQ(2u, grid->GetRowCount());
            // A click in the first column marks the row; the second account is marked only when
            // the case asks for both.
            for (ROWCOL r = 1; r <= 2; ++r)
                if (r == 1 || c.both) gx::input::Click(*grid, r, 1);
            // Queued before OK is clicked, as the message appears during the click. With no
            // statement at all the answer is IDNO, otherwise the message is just confirmed.
            ui.answer(c.records < 0 ? IDNO : IDOK);
            d.click(IDOK);
        });
        // Loads the plugin and finds its entry by name, so the exported name is checked along with
        // the export.
        HMODULE module = LoadLibrary("Fennick.dll");
        ASSERT_NE(nullptr, module);
        auto task = reinterpret_cast<long (*)()>(GetProcAddress(module, "OrnExportVpsk"));
        ASSERT_NE(nullptr, task);
        EXPECT_EQ(0, task());
        FreeLibrary(module);
        ASSERT_EQ(1u, ui.messages().size());
        // Position 0 means the message begins with the expected text; what comes after it is left
        // open.
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.told)) << Cp1251ToUtf8(ui.messages()[0].text.GetString());
        // Month before day: from "15032024" the characters at 2 and 0 give "03" and "15", so
        // "03_15.dbf".
        const std::string file = out + "/" + std::string(c.day + 2, 2) + "_" + std::string(c.day, 2) + ".dbf";
        if (c.records < 0) {
            EXPECT_FALSE(std::filesystem::exists(file));
            // There is no table to open in this case, so the checks below are left out.
            continue;
        }
        DBFHandle dbf = DBFOpen(file.c_str(), "rb");
        ASSERT_NE(nullptr, dbf);
        // One record although two accounts were marked: the one without a statement is named in
        // the message and gets no row of zeros.
        EXPECT_EQ(c.records, DBFGetRecordCount(dbf));
        EXPECT_DOUBLE_EQ(1400.5, DBFReadDoubleAttribute(dbf, 0, DBFGetFieldIndex(dbf, "ISH_OSTR")));
        DBFClose(dbf);
    }
}

TEST(FennickDialog, TheProposedDayIsThePreviousWorkingDay) {
    struct Case {
        // The Monday goes back three days into February and the Sunday two days into July, so
        // weekend and month end are met together. The Tuesday crosses the year, and the Friday is
        // the plain step of one day.
        Date today, proposed;
    } cases[] = {
        {Date(1, 3, 2021), Date(26, 2, 2021)},  // Monday, not a leap year
        {Date(2, 8, 2020), Date(31, 7, 2020)},  // Sunday, day 2
        {Date(1, 1, 2019), Date(31, 12, 2018)}, // Tuesday
        {Date(15, 3, 2024), Date(14, 3, 2024)}, // Friday
    };
    // The difference of two dates is a count of days, so 0 means the proposed day is exactly
    // right.
    for (const Case& c : cases)
        EXPECT_EQ(0, PreviousWorkingDay(c.today) - c.proposed)
            << c.today.GetDay() << "." << int(c.today.GetMonth());
}

// Runs the whole path in one go: account marked in the dialog, statement found, lines parsed, both
// files written.
TEST_F(FennickSelection, TheHostsTaskExportsTheMarkedAccountsDay) {
    sQuery q;
    q.QueryType = 3;
    q.Account = Account(3012, 12345678, 9);
    q.Err.Status = 1;
    q.AddParam(sInputParam(0, 0, "Date", "15.03.2024"));
    ASSERT_EQ(1, q.Insert(sql, 1));
    for (const char* l :
         {"CrIn=1500.5", "DocDate=15.03.2024", "Num=12", "Db=100", "DB=100", "CrOut=1400.5"}) {
        long id = q.ID;
        sql->SetProcCmd("OrnQueryAnswerInsert");
        sql->SetParam("ID", &id);
        sql->SetParam("@OutputParam", l);
        ASSERT_EQ(1, sql->ExecProc());
    }
    const std::string out = std::string(inst.path("export").GetString());
    std::filesystem::create_directories(out);
    test::ScriptedUi ui;
    ui.onDialog(IDD_FENNICK, [&](test::Dialog& d) {
        // With a single account in the grid the control for marking all is expected to be hidden.
        EXPECT_FALSE(d.isVisible(IDC_MARK_ALL));
        d.retype(IDC_DATE, "15032024");
        d.retype(IDC_FOLDER, out.c_str());
        auto* grid = dynamic_cast<CGXGridWnd*>(CWnd::FromHandlePermanent(d.item(IDC_GRID)));
        ASSERT_NE(nullptr, grid);
        EXPECT_EQ(1u, grid->GetRowCount());
        // The rows start unmarked in the dialog, so without this click nothing would be chosen.
        gx::input::Click(*grid, 1, 1);
        ui.answer(IDOK);
        d.click(IDOK);
    });
    HMODULE module = LoadLibrary("Fennick.dll");
    ASSERT_NE(nullptr, module);
    auto task = reinterpret_cast<long (*)()>(GetProcAddress(module, "OrnExportVpsk"));
    ASSERT_NE(nullptr, task);
    // 0 is the task's result after a completed export.
    EXPECT_EQ(0, task());
    FreeLibrary(module);
    ASSERT_EQ(1u, ui.messages().size());
    // Compared in full: with nothing missing, the message must not go on to name accounts.
    EXPECT_EQ(CString("Экспорт данных успешно произведен."), ui.messages()[0].text);
    DBFHandle dbf = DBFOpen((out + "/03_15.dbf").c_str(), "rb");
    ASSERT_NE(nullptr, dbf);
    EXPECT_EQ(1, DBFGetRecordCount(dbf));
    EXPECT_DOUBLE_EQ(1400.5, DBFReadDoubleAttribute(dbf, 0, DBFGetFieldIndex(dbf, "ISH_OSTR")));
    DBFClose(dbf);
    // The entries go to a second file with "_1" in its name, written in the same run as the
    // headers.
    dbf = DBFOpen((out + "/03_15_1.dbf").c_str(), "rb");
    ASSERT_NE(nullptr, dbf);
    EXPECT_STREQ("12", DBFReadStringAttribute(dbf, 0, DBFGetFieldIndex(dbf, "N_DOC")));
    // The document's own "Db=100", stored as a rouble amount.
    EXPECT_DOUBLE_EQ(100, DBFReadDoubleAttribute(dbf, 0, DBFGetFieldIndex(dbf, "SUMMRUB")));
    DBFClose(dbf);
}

} // namespace
