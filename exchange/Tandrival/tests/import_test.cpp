// The import run without its dialog: files of letters to the bank (a type
// without a plug-in) read, checked and stored as the run does it, with the
// answers of the user scripted; then the pieces with rules of their own.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "exchange/Tandrival/fieldmaps.h"
#include "exchange/Tandrival/ibanlookup.h"
#include "exchange/Tandrival/importrun.h"
#include "exchange/Tandrival/textcoding.h"
#include "platform/win/codepage.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/propcheck.h"
#include "testing/scripted_ui.h"

namespace {

std::string U8(const CString& s) {
    return Cp1251ToUtf8(s.GetString());
}

// What the run asks of the user, answered from a script and recorded.
class ScriptedRunUi : public IImportUi {
public:
    struct Box {
        CString text, caption;
        UINT type;
    };
    std::vector<Box> boxes;
    std::deque<int> answers;    // message boxes; IDOK/IDYES when run out
    std::deque<int> duplicates; // duplicate dialog answers
    int applyToAll = 0;
    int duplicateQuestions = 0;
    int BoxAnswer(UINT type) {
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    }
    int Box(const CString& text, const char* caption, UINT type) override {
        boxes.push_back({text, caption, type});
        return BoxAnswer(type);
    }
    int CheckBox(const CString& text, const char* caption, UINT type, const char*, int& state) override {
        boxes.push_back({text, caption, type});
        return BoxAnswer(type);
    }
    int AskDuplicate(int& all) override {
        ++duplicateQuestions;
        all = applyToAll;
        const int a = duplicates.empty() ? 7 : duplicates.front();
        if (!duplicates.empty()) duplicates.pop_front();
        return a;
    }
    int ChooseAccount(const char*, std::vector<sIbanAccChoice>&) override { return -1; }
    void Progress(int) override {}
    void Status(const CString& text) override { status = text; }
    void FrameStatus(const CString&) override {}
    void Finished() override { finished = true; }
    HWND Window() override { return nullptr; }
    CWnd* Parent() override { return nullptr; }
    long OnUiThread(const std::function<long()>& call) override { return call(); }
    // Every box's text, CP1251, for finding texts in.
    std::string All() const {
        std::string s;
        for (const auto& b : boxes)
            s += std::string(b.text.GetString()) + "\n";
        return s;
    }
    std::string Shown() const { return Cp1251ToUtf8(All()); }
    CString status;
    bool finished = false;
};

class ImportRun : public ::testing::Test {
protected:
    void SetUp() override {
        LoadQueryTypesList(types, MainConnection);
        context.Types = &types;
        context.Lists = &lists;
        context.Mode = 0;
        context.AllTypes = 1;
        context.Settings.m_ImpOnlyCode = 0;
        GetGlobalData()->IbanMode = 0;
    }
    // Writes the file (CP1251, or CP866 when asked) and imports it.
    // The literals of this file are CP1251 already.
    void Import(const std::string& text, bool oem = false) {
        std::string bytes = text;
        if (oem) bytes = Cp1251ToCp866(bytes);
        session.installation().writeFile("in/import.txt", bytes);
        context.Path = session.installation().path("in/import.txt");
        const int format = ProbeImportFileFormat(context.Path);
        CImportRun run(context, ui);
        run.SetTotal(CountImportQueries(context.Path, format, context.Settings.m_ImpLimitSymbol));
        run.Run(format);
        stored = run.Stored();
        processed = run.Processed();
        summary = run.Summary().GetString();
    }
    static std::string Letter(const char* subject, const char* summa, const char* date = "01.02.2026") {
        return std::string("***** ^Type=201^ ^Acc=^ - Письмо в банк\r\n^Subject=") + subject +
               "^\r\n^Text=Текст^\r\n^Date=" + date + "^\r\n^Summa=" + summa +
               "^\r\n[OUT_PARAM]\r\n###################################################\r\n";
    }

    test::JournalSession session;
    std::vector<sQueryType> types;
    sTypeLists lists;
    sImportContext context;
    ScriptedRunUi ui;
    int stored = 0, processed = 0;
    std::string summary;
};

TEST_F(ImportRun, AnAccountingProgramsOemFileIsStoredWithItsCommaAmountsAndItsFaultsNamedByLine) {
    context.Settings.m_ImpCharset = 1;
    context.Settings.m_ImpDelFile = 1;
    Import(Letter("ПЕРВОЕ", "1234,56") +
               // a parameter line that does not start with the separator
               "***** ^Type=201^ ^Acc=^ - Письмо в банк\r\nSubject=СЛОМАНО^\r\n#\r\n" +
               Letter("ТРЕТЬЕ", "7,5"),
           true);
    EXPECT_EQ(2, stored) << ui.Shown();
    EXPECT_EQ(2, test::queryCount());
    test::StoredQuery first(test::lastQuery().id() - 1);
    EXPECT_EQ("ПЕРВОЕ", first.param("Subject"));
    EXPECT_EQ("1234.56", first.param("Summa"));
    EXPECT_EQ("7.50", test::lastQuery().param("Summa"));
    EXPECT_EQ(16, first.status()) << "type 201 is signed: the user's import leaves it new, to sign";
    // The broken query is told at once and in the closing list, by its line.
    ASSERT_GE(ui.boxes.size(), 2u) << ui.Shown();
    EXPECT_NE(std::string::npos, std::string(ui.boxes.front().text.GetString())
                                     .find("Строка 9 : 1-й символ строки должен быть разделителем"))
        << ui.Shown();
    EXPECT_NE(std::string::npos, std::string(ui.boxes.back().text.GetString()).find("Список ошибок импорта"))
        << ui.Shown();
    // Not every query came in: the file stays.
    EXPECT_TRUE(std::filesystem::exists(std::string(context.Path.GetString())));
    EXPECT_NE(std::string::npos, summary.find("Импортировано запросов: 2")) << Cp1251ToUtf8(summary);
}

// The state an imported query is stored in: new (16), for the user to sign,
// when its type is signed and the user imports; ready to send (17) when its
// type needs no signature, or when the agent imports unattended.
TEST_F(ImportRun, AnImportedQueryIsNewOrReadyToSendByItsTypeAndTheRun) {
    struct Case {
        const char* what;
        int mode;
        int signedType;
        long status;
    };
    const Case cases[] = {{"a signed type, by the user", 0, 1, 16},
                          {"a type without signatures, by the user", 0, 0, 17},
                          {"a signed type, unattended", 1, 1, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainConnection->SetLangCmd(
            ("UPDATE OrnQueryTypes SET Option1 = " + std::to_string(c.signedType) + " WHERE QueryType = 201")
                .c_str());
        ASSERT_EQ(1, MainConnection->ExecProc());
        types.clear();
        LoadQueryTypesList(types, MainConnection);
        context.Mode = c.mode;
        Import(Letter(c.what, "1,00"));
        ASSERT_EQ(1, stored) << ui.Shown();
        EXPECT_EQ(c.status, test::lastQuery().status());
    }
}

TEST_F(ImportRun, AByteOrderMarkOrBlanksBeforeTheFirstHeaderLoseNoQuery) {
    int n = 0;
    for (const std::string& lead : std::vector<std::string>{"\xEF\xBB\xBF", " ", "\t  ", "\xEF\xBB\xBF "}) {
        SCOPED_TRACE(lead.size());
        const int before = test::queryCount();
        const std::string summa = std::to_string(++n);
        ui.boxes.clear();
        Import(lead + Letter("ПЕРВОЕ", summa.c_str()) + Letter("ВТОРОЕ", summa.c_str()) +
               Letter("ТРЕТЬЕ", summa.c_str()));
        EXPECT_EQ(3, stored) << ui.Shown();
        EXPECT_EQ(before + 3, test::queryCount());
        EXPECT_TRUE(ui.boxes.empty()) << ui.Shown();
        EXPECT_NE(std::string::npos, summary.find("Импортировано запросов: 3")) << Cp1251ToUtf8(summary);
    }
}

TEST_F(ImportRun, ACountedHeaderThatIsNotReadIsNamedByItsLine) {
    Import(Letter("ПЕРВОЕ", "1") + "Копия: " + Letter("ВТОРОЕ", "2") + Letter("ТРЕТЬЕ", "3"));
    EXPECT_EQ(2, stored) << ui.Shown();
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(std::string::npos, std::string(ui.boxes.back().text.GetString())
                                     .find("Не взято запросов: 1 (строки 8): заголовок запроса не прочитан"))
        << ui.Shown();
    EXPECT_TRUE(std::filesystem::exists(std::string(context.Path.GetString())));
}

TEST_F(ImportRun, ADuplicateSkippedForTheWholeFileIsAskedOnceAndAFullyProcessedFileIsDeleted) {
    context.Settings.m_ImpDelFile = 1;
    Import(Letter("ОДНО", "10"));
    ASSERT_EQ(1, stored) << ui.Shown();
    ui.applyToAll = 1;
    ui.duplicates = {7};
    Import(Letter("ОДНО", "10") + Letter("ОДНО", "10") + Letter("ДРУГОЕ", "10"));
    EXPECT_EQ(1, stored) << ui.Shown();
    EXPECT_EQ(3, processed);
    EXPECT_EQ(1, ui.duplicateQuestions) << "the answer holds for the rest of the file";
    EXPECT_EQ(2, test::queryCount());
    EXPECT_NE(std::string::npos, summary.find("Пропущено запросов: 2. Файл импорта удален."))
        << Cp1251ToUtf8(summary);
    EXPECT_FALSE(std::filesystem::exists(std::string(context.Path.GetString())));
}

TEST_F(ImportRun, ADuplicateKeptByTheUserIsStoredWithTheQueriesAroundIt) {
    Import(Letter("ОДНО", "10"));
    ui.duplicates = {6};
    Import(Letter("ПЕРВОЕ", "10") + Letter("ОДНО", "10") + Letter("ПОСЛЕДНЕЕ", "10"));
    EXPECT_EQ(3, stored) << ui.Shown();
    EXPECT_EQ(1, ui.duplicateQuestions);
    EXPECT_EQ(4, test::queryCount());
    EXPECT_EQ("ПОСЛЕДНЕЕ", test::lastQuery().param("Subject"));
}

TEST_F(ImportRun, ADuplicateCancelledStopsTheRunAndKeepsNothingOfIt) {
    Import(Letter("ОДНО", "10"));
    ui.duplicates = {IDCANCEL};
    Import(Letter("ОДНО", "10") + Letter("ДРУГОЕ", "10"));
    EXPECT_EQ(0, stored);
    EXPECT_EQ(1, test::queryCount());
}

// Each value refused by its parameter's format, with the code's text and the detail.
TEST_F(ImportRun, ValuesAgainstTheirFormatsAreRefusedWithTheirReason) {
    struct Case {
        const char* subject;
        const char* summa;
        const char* date;
        const char* expected;
    } cases[] = {
        {"ТЕМА", "ДЕСЯТЬ", "01.02.2026", "Параметр 'Summa' (Сумма) Неверный формат или значение данных."},
        {"ТЕМА", "10", "32.13.2026", "Параметр 'Date' (Дата) Неверный формат или значение данных."},
        {"ТЕМА\x96", "10", "01.02.2026", "содержит недопустимый символ"},
        // An amount read only in part, or beyond the largest, is refused by its line.
        {"ТЕМА", "1234-56", "01.02.2026", "Строка 5 : Параметр 'Summa' (Сумма) Неверный формат"},
        {"ТЕМА", "5-", "01.02.2026", "Строка 5 : Параметр 'Summa' (Сумма) Неверный формат"},
        {"ТЕМА", "1234,567", "01.02.2026", "Строка 5 : Параметр 'Summa' (Сумма) Неверный формат"},
        {"ТЕМА", "1.2.3", "01.02.2026", "Строка 5 : Параметр 'Summa' (Сумма) Неверный формат"},
        {"ТЕМА", "99999999999999999", "01.02.2026", "Строка 5 : Параметр 'Summa' (Сумма) Неверный формат"},
        {"", "", "", nullptr},
    };
    std::string longSubject(101, 'A');
    cases[8] = {longSubject.c_str(), "10", "01.02.2026", "(макс. длина 100)  - длина значения превышает"};
    for (const auto& c : cases) {
        ui.boxes.clear();
        Import(Letter(c.subject, c.summa, c.date));
        EXPECT_EQ(0, stored) << c.expected;
        ASSERT_FALSE(ui.boxes.empty()) << c.expected;
        EXPECT_NE(std::string::npos, std::string(ui.boxes.front().text.GetString()).find(c.expected))
            << U8(ui.boxes.front().text);
    }
    EXPECT_EQ(0, test::queryCount());
}

TEST_F(ImportRun, AnAttachedFileIsCopiedAndAMissingOneFailsItsQueryWithTheReason) {
    session.installation().writeFile("in/scan.pdf", "PDF");
    const std::string file = std::string(session.installation().path("in/scan.pdf").GetString());
    auto letter = [&](const std::string& path) {
        std::string l = Letter("С ФАЙЛОМ", "1");
        l.insert(l.find("[OUT_PARAM]"),
                 "^_FTable=FTFileName=scan.pdf~FTFilePath=" + path + "~FTEndAttach=1~^\r\n");
        return l;
    };
    Import(letter(file) + letter(file + ".missing"));
    EXPECT_EQ(1, stored) << ui.Shown();
    const std::string table = test::lastQuery().param("_FTable");
    EXPECT_NE(std::string::npos, table.find("FTFileName=scan.pdf~FTFilePath=" + file + "~")) << table;
    EXPECT_TRUE(
        std::filesystem::exists(std::string(session.installation().path("TXT/scan.pdf").GetString())));
    EXPECT_NE(std::string::npos, ui.All().find("Нет доступа к файлу " + file + ".missing")) << ui.Shown();
}

// An attached file lies in the folder the import reads from (or the import
// folder the user chose): a path anywhere else, out through "..", or through
// a link that leads out refuses its query by its line, and nothing of that
// file is copied to be sent. Both forms of the table (the bank whose import
// copies each row with its fields, and the others) hold to it.
TEST_F(ImportRun, AnAttachedFileOutsideTheImportFolderRefusesItsQuery) {
    test::Installation& inst = session.installation();
    inst.writeFile("secret.key", "KEY");
    inst.writeFile("in/docs/scan.pdf", "PDF");
    inst.writeFile("chosen/chosen.pdf", "PDF");
    const std::string root = inst.folder().GetString();
    std::filesystem::create_symlink(inst.dir().native("secret.key"), inst.dir().native("in/link.pdf"));
    const struct {
        std::string path;
        bool allowed;
    } cases[] = {
        {root + "/in/docs/scan.pdf", true},
        {"docs/scan.pdf", true}, // taken in the import file's folder
        {root + "/chosen/chosen.pdf", true},
        {root + "/secret.key", false},
        {root + "/in/../secret.key", false},
        {"../secret.key", false},
        {root + "/in/link.pdf", false},
        {"link.pdf", false},
    };
    const long mfo = GetGlobalData()->MFO;
    context.Settings.m_ImpFolder = inst.path("chosen");
    for (long bank : {mfo, 153001749L}) {
        GetGlobalData()->MFO = bank;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path + " bank " + std::to_string(bank));
            ui.boxes.clear();
            const long before = test::queryCount();
            std::string l = Letter("С ФАЙЛОМ", "1");
            l.insert(l.find("[OUT_PARAM]"), "^_FTable=FTFileName=f.pdf~FTFilePath=" + c.path + "~FTEndAttach=1~^\r\n");
            Import(l);
            EXPECT_EQ(c.allowed ? 1 : 0, stored) << ui.Shown();
            EXPECT_EQ(before + (c.allowed ? 1 : 0), test::queryCount());
            if (c.allowed) continue;
            EXPECT_NE(std::string::npos, ui.All().find("Строка ")) << ui.Shown();
            EXPECT_NE(std::string::npos, ui.All().find("лежит вне каталога импорта")) << ui.Shown();
        }
    }
    GetGlobalData()->MFO = mfo;
    for (const char* copy : {"TXT/secret.key", "TXT/link.pdf"})
        EXPECT_FALSE(inst.dir().exists(copy)) << copy;
}

// Where the copy of an attached file goes is the import's choice: "IsCopy"
// and "RealTXTPath" in the file neither overwrite a file of TXT nor write
// anywhere else; a copy named outside TXT refuses the query by its line.
TEST_F(ImportRun, TheFileDoesNotChooseWhereTheCopyOfItsAttachmentGoes) {
    session.installation().writeFile("in/scan.pdf", "NEW");
    session.installation().writeFile("TXT/sent.pdf", "KEPT");
    session.installation().writeFile("outside.txt", "KEPT");
    const std::string file = std::string(session.installation().path("in/scan.pdf").GetString());
    const std::string sent = std::string(session.installation().path("TXT/sent.pdf").GetString());
    const std::string outside = std::string(session.installation().path("outside.txt").GetString());
    auto letter = [&](const std::string& real) {
        std::string l = Letter("С ФАЙЛОМ", "1");
        l.insert(l.find("[OUT_PARAM]"), "^_FTable=FTFileName=scan.pdf~FTFilePath=" + file +
                                            "~IsCopy=1~RealTXTPath=" + real + "~FTEndAttach=1~^\r\n");
        return l;
    };
    auto read = [](const CString& path) {
        std::ifstream in(std::string(path.GetString()));
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The bank whose import copies each attached file into TXT.
    const long mfo = GetGlobalData()->MFO;
    GetGlobalData()->MFO = 153001749;
    // Inside TXT: the named file stays as it was, the copy takes a free name.
    Import(letter(sent));
    EXPECT_EQ(1, stored) << ui.Shown();
    EXPECT_EQ("KEPT", read(session.installation().path("TXT/sent.pdf")));
    EXPECT_EQ("NEW", read(session.installation().path("TXT/scan.pdf")));
    const std::string table = test::lastQuery().param("_FTable");
    EXPECT_NE(std::string::npos, table.find("TXT\\scan.pdf~")) << table;
    EXPECT_EQ(std::string::npos, table.find("sent.pdf")) << table;
    // Outside TXT: refused by its line, the file there untouched, nothing stored.
    ui.boxes.clear();
    Import(letter(outside));
    EXPECT_EQ(0, stored) << ui.Shown();
    EXPECT_EQ("KEPT", read(session.installation().path("outside.txt")));
    EXPECT_NE(std::string::npos, ui.All().find("Строка ")) << ui.Shown();
    EXPECT_NE(std::string::npos, ui.All().find("Путь копии файла вне каталога TXT: " + outside))
        << ui.Shown();
    EXPECT_EQ(1, test::queryCount());
    GetGlobalData()->MFO = mfo;
}

TEST_F(ImportRun, APaymentOrderIsRefusedWhenTheParameterCheckModuleCannotBeLoaded) {
    session.installation().writeFile("Kestlewin.so", "not a module");
    Import("***** ^Type=9^ ^Acc=^ - Платежное поручение\r\n^N_plt=1^\r\n^004=10,00^\r\n[OUT_PARAM]\r\n");
    EXPECT_EQ(0, stored);
    EXPECT_EQ(0, test::queryCount());
    EXPECT_NE(std::string::npos, ui.All().find("Импортированные данные содержат ошибки! Импорт невозможен."))
        << ui.Shown();
}

// The dialog's cancel, pressed while the second query is read: the run ends
// after it, what was read before is stored, the third is not, the file stays.
TEST_F(ImportRun, ACancelDuringTheRunKeepsWhatWasReadAndStopsThere) {
    class CancellingUi : public ScriptedRunUi {
    public:
        CImportRun* run = nullptr;
        void Progress(int position) override {
            if (position == 2) run->Cancel();
        }
    } cancelling;
    context.Settings.m_ImpDelFile = 1;
    session.installation().writeFile("in/import.txt",
                                     Letter("ОДИН", "1") + Letter("ДВА", "2") + Letter("ТРИ", "3"));
    context.Path = session.installation().path("in/import.txt");
    CImportRun run(context, cancelling);
    cancelling.run = &run;
    run.SetTotal(3);
    run.Run(-1);
    EXPECT_EQ(2, run.Stored()) << cancelling.Shown();
    EXPECT_EQ(2, test::queryCount());
    EXPECT_EQ("ДВА", test::lastQuery().param("Subject"));
    EXPECT_TRUE(std::filesystem::exists(std::string(context.Path.GetString())));
    EXPECT_TRUE(cancelling.finished);
}

TEST_F(ImportRun, ARecordFileTellsEachBadRecordAndSkipsToItsEnd) {
    // Each field line is its two-character code and the value: unknown
    // currency letters, then an empty line inside a record.
    Import("121\r\n410\r\n51XYZ\r\n5210,00\r\n~\r\n122\r\n\r\n410\r\n~\r\n");
    EXPECT_EQ(0, stored);
    const std::string all = ui.All();
    EXPECT_NE(std::string::npos, all.find("Поле 51 (ISO) Неверный формат или значение данных."))
        << ui.Shown();
    EXPECT_NE(std::string::npos, all.find("Имя параметра - пустая строка")) << ui.Shown();
}

TEST_F(ImportRun, ARecordFileIsReadToItsEndImportingNothingWhenPaymentOrdersAreReadOnly) {
    test::database().SetLangCmd("UPDATE OrnQueryTypes SET Mode = 'ReadOnly' WHERE QueryType = 9");
    ASSERT_TRUE(test::database().ExecProc());
    LoadQueryTypesList(types, MainConnection);
    Import("121\r\n410\r\n~\r\n122\r\n410\r\n~\r\n");
    EXPECT_EQ(0, stored);
    EXPECT_TRUE(ui.boxes.empty()) << ui.Shown();
    EXPECT_NE(std::string::npos, summary.find("Не смогли импортировать ни одного запроса"))
        << Cp1251ToUtf8(summary);
}

TEST(ImportPieces, AnAmountsLastCommaBeforeOneOrTwoDigitsIsItsPoint) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234,56", "1234.56"}, {"7,5", "7.5"}, {"1,234.50", "1,234.50"},
        {"1,234", "1,234"},     {"12", "12"},   {"3,", "3,"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(std::string(out), NormaliseAmountText(in).GetString()) << in;
}

TEST(ImportPieces, FieldListsOfTheConverterSettingsAreCutAtTheNoteAndTrimmed) {
    const auto items = SplitFieldList(" NaznText3 ,  Ocher ; old fields, not ours");
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(CString("NaznText3"), items[0]);
    EXPECT_EQ(CString("Ocher"), items[1]);
    EXPECT_TRUE(SplitFieldList("").empty());
}

TEST(ImportPieces, RecordFieldsAreCheckedForPresenceLengthAndDigits) {
    struct Case {
        const char* value;
        bool zeros, optional, digits;
        int min, max;
        long expected;
    } cases[] = {
        {"", false, false, true, 0, 16, -16},   {"", false, true, true, 0, 16, 1},
        {"12", false, false, true, 3, 3, -17},  {"1234", false, false, true, 3, 3, -18},
        {"000", false, false, true, 3, 3, -19}, {"   ", false, false, false, 0, 5, -19},
        {"0", true, false, true, 1, 1, 1},      {"12A", false, false, true, 0, 5, -10},
        {"1 2,3", false, false, true, 0, 5, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CheckOldField(c.value, c.zeros, c.optional, c.digits, c.min, c.max)) << c.value;
}

TEST(ImportPieces, AnIbanRowIsTakenWithoutAskingOnlyWhenTheChoiceIsClear) {
    GlobalData* g = GetGlobalData();
    const long saved = g->NatCurrency;
    g->NatCurrency = 933;
    auto row = [](const char* iban, long curr) {
        sIbanAccChoice r;
        std::snprintf(r.IBAN, sizeof r.IBAN, "%s", iban);
        r.Currency = curr;
        r.Client = curr;
        return r;
    };
    struct Case {
        std::vector<sIbanAccChoice> rows;
        long requested;
        int expected;
        long currency;
    } cases[] = {
        {{row("BY01", 933), row("BY02", 840)}, -933, IBAN_CHOSEN_DIRECT, 840},
        {{row("BY01", 840), row("BY02", 978)}, -933, IBAN_CHOSEN_BY_USER, 978},
        {{row("BY01", 933)}, -933, IBAN_CHOSEN_BY_USER, 933},
        {{row("BY01", 933), row("BY02", 840)}, 978, IBAN_CHOSEN_BY_USER, 840},
        {{row("BY01", 840)}, 0, IBAN_CHOSEN_DIRECT, 840},
        {{}, 0, IBAN_NONE, 0},
    };
    for (auto& c : cases) {
        int asked = 0;
        sIbanAccChoice chosen;
        const int rc = ChooseIbanRow(
            c.rows, c.requested,
            [&](const char*, std::vector<sIbanAccChoice>& r) {
                ++asked;
                return static_cast<int>(r.size()) - 1; // the last line
            },
            chosen);
        EXPECT_EQ(c.expected, rc);
        EXPECT_EQ(c.expected == IBAN_CHOSEN_BY_USER ? 1 : 0, asked);
        if (rc > 0) {
            EXPECT_EQ(c.currency, chosen.Currency);
        }
    }
    g->NatCurrency = saved;
}

TEST(ImportPieces, TheFormatOfAFileIsToldByItsLines) {
    test::Installation inst;
    inst.writeFile("a.txt", "12 1\r\n41 0\r\n~\r\n");
    inst.writeFile("b.txt", "***** ^Type=9^ ^Acc=^\r\n^A=1^\r\n~\r\n");
    inst.writeFile("c.txt", "12 1\r\n~~~~\r\n");
    EXPECT_EQ(kOldFormat, ProbeImportFileFormat(inst.path("a.txt")));
    EXPECT_EQ(-1, ProbeImportFileFormat(inst.path("b.txt")));
    EXPECT_EQ(-1, ProbeImportFileFormat(inst.path("c.txt")));
    EXPECT_EQ(-1, ProbeImportFileFormat(inst.path("none.txt")));
    EXPECT_EQ(1, CountImportQueries(inst.path("b.txt"), -1, "^"));
}

void Exec(const std::string& text) {
    test::database().SetLangCmd(text.c_str());
    ASSERT_EQ(1, test::database().ExecProc()) << text;
}

long SelectLong(const std::string& text) {
    MarvoSql& sql = test::database();
    sql.SetLangCmd(text.c_str());
    long value = -1;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&value);
            while (sql.Fetch()) {
            }
        }
    return value;
}

std::string Block(long type, const std::string& params) {
    return "***** ^Type=" + std::to_string(type) + "^ ^Acc=^ - Запрос\r\n" + params +
           "[OUT_PARAM]\r\n###################################################\r\n";
}

// A request of a financing register (501 to 509) is tied to its document of
// the register; one naming a document the register has not is not stored.
TEST_F(ImportRun, ARegistersRequestIsTiedToItsDocumentAndOneWithoutItsDocumentIsNotStored) {
    Exec("DELETE FROM OrnQueryTypes WHERE QueryType BETWEEN 501 AND 509");
    Exec("DELETE FROM OrnQueryTypesParam WHERE QueryType BETWEEN 501 AND 509");
    Exec("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (42, 12, 0, '2026-02-01')");
    std::string file;
    for (long type = 501; type <= 509; ++type) {
        const std::string t = std::to_string(type), num = std::to_string(type - 500);
        Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module, AccountKind) VALUES (" + t +
             ", 'Анкета', '', 0)");
        Exec("INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) VALUES "
             "(" +
             t + ", 0, 'Реестр', 'N(10)', 'R.ReestrID', 1)");
        Exec("INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) VALUES "
             "(" +
             t + ", 0, 'Номер документа', 'N(10)', 'R.NumDoc', 2)");
        Exec("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType) VALUES (42, " + num + ", " + t + ")");
        file += Block(type, "^ReestrID=42^\r\n^NumDoc=" + num + "^\r\n");
        // the same type with a document the register has not
        if (type == 505) file += Block(type, "^ReestrID=42^\r\n^NumDoc=99^\r\n");
    }
    LoadQueryTypesList(types, MainConnection);
    Import(file);
    EXPECT_EQ(9, stored) << ui.Shown();
    EXPECT_EQ(9, test::queryCount());
    for (long type = 501; type <= 509; ++type) {
        const long id = SelectLong("SELECT QueryID FROM OrnCR_ReestrDoc WHERE ReestrID = 42 AND Num = " +
                                   std::to_string(type - 500));
        const test::StoredQuery q(id);
        EXPECT_TRUE(q.exists()) << type;
        EXPECT_EQ(type, q.type());
    }
    EXPECT_NE(std::string::npos, ui.All().find("Документ № 99 реестра с ID=42 не найден")) << ui.Shown();
}

// A register of payment requests (30) is stored with its links and writes
// itself into its requests; one naming a query that is no request is stored
// with nothing of it left, links and all, and the others stay.
TEST_F(ImportRun, ARegisterIsStoredWithItsLinksOrNotAtAll) {
    Exec("UPDATE OrnQueryTypes SET Module = '', AccountKind = 0 WHERE QueryType IN (29, 30)");
    LoadQueryTypesList(types, MainConnection);
    CLIENT_SQUERY::sQuery request;
    request.QueryType = 29;
    request.Err.Status = 17;
    request.InputParams.emplace_back(0, 0, "N_plt", CString("7"));
    ASSERT_EQ(1, request.Insert(MainConnection, 1));
    CLIENT_SQUERY::sQuery letter;
    letter.QueryType = 201;
    letter.Err.Status = 17;
    letter.InputParams.emplace_back(0, 0, "Subject", CString("ПИСЬМО"));
    ASSERT_EQ(1, letter.Insert(MainConnection, 1));
    auto reg = [](long number, long requestId) {
        return Block(30, "^N_plt=" + std::to_string(number) + "^\r\n^DatePlt=01.02.2026^\r\n^ListReq=~" +
                             std::to_string(requestId) + "~7~01.02.2026~10.00 BYN~ОПЛАТА~01.02.2026~^\r\n");
    };
    Import(reg(5, letter.ID) + reg(6, request.ID));
    EXPECT_EQ(1, stored) << ui.Shown();
    EXPECT_EQ(3, test::queryCount()) << "the register naming a letter left nothing";
    EXPECT_EQ(0,
              SelectLong("SELECT count(*) FROM OrnReestrLinks WHERE QueryID = " + std::to_string(letter.ID)));
    const test::StoredQuery registered = test::lastQuery();
    EXPECT_EQ(30, registered.type());
    EXPECT_EQ("6", registered.param("N_plt"));
    EXPECT_EQ(registered.id(), SelectLong("SELECT ReestrID FROM OrnReestrLinks WHERE QueryID = " +
                                          std::to_string(request.ID)));
    EXPECT_EQ(std::to_string(registered.id()), test::StoredQuery(request.ID).param("IDReestr"));
    EXPECT_NE(std::string::npos, ui.All().find("Запрос с ID=" + std::to_string(letter.ID) +
                                               " не может быть использован как реестр"))
        << ui.Shown();
}

// Many queries are stored together: one refused among them is told by its
// line, and every other one is stored.
TEST_F(ImportRun, AQueryRefusedAmongManyIsToldByItsLineAndTheOthersAreStored) {
    Exec("UPDATE OrnQueryTypes SET Module = '', AccountKind = 0 WHERE QueryType = 30");
    LoadQueryTypesList(types, MainConnection);
    std::string file;
    for (int i = 0; i < 120; ++i) {
        if (i == 70)
            // a register naming a query that is not a request (there is none yet)
            file +=
                Block(30, "^N_plt=1^\r\n^DatePlt=01.02.2026^\r\n^ListReq=~999~7~01.02.2026~10.00 BYN~ОПЛАТА~"
                          "01.02.2026~^\r\n");
        file += Letter(("ПИСЬМО " + std::to_string(i)).c_str(), "1");
    }
    Import(file);
    EXPECT_EQ(120, stored) << ui.Shown();
    EXPECT_EQ(120, test::queryCount());
    EXPECT_EQ("ПИСЬМО 119", test::lastQuery().param("Subject"));
    // 70 letters of 7 lines, then the register's fifth line ends it.
    EXPECT_NE(
        std::string::npos,
        ui.All().find("Строка 495 : Запрос с ID=999 не может быть использован как реестр или требование."))
        << ui.Shown();
}

// A separator inside a field of a request list or inside a file's path would
// split it: the query is refused, its line named.
TEST_F(ImportRun, ASeparatorInsideARequestListOrAnAttachedPathRefusesItsQuery) {
    Exec("UPDATE OrnQueryTypes SET Module = '', AccountKind = 0 WHERE QueryType = 30");
    LoadQueryTypesList(types, MainConnection);
    const std::string item = "~1~7~01.02.2026~10.00 BYN~ОПЛАТА~01.02.2026~";
    struct Case {
        std::string block;
        const char* expected;
    } cases[] = {
        {Block(30, "^N_plt=1^\r\n^ListReq=~1~7~01.02.2026~10.00 BYN~ОПЛ~АТА~01.02.2026~^\r\n"),
         "Строка 3 : Параметр 'ListReq' (Список платежных требований) - элемент списка содержит разделитель"},
        {Block(30, "^N_plt=1^\r\n^ListReq=" + item + "|~1~7|~01.02.2026~10.00 BYN~ОПЛАТА~01.02.2026~^\r\n"),
         "Строка 3 : Параметр 'ListReq'"},
        {Letter("С ФАЙЛОМ", "1")
             .insert(Letter("С ФАЙЛОМ", "1").find("[OUT_PARAM]"),
                     "^_FTable=FTFileName=a.pdf~FTFilePath=C:\\IN\\a|b.pdf~FTEndAttach=1~^\r\n"),
         "путь к файлу содержит разделитель"},
    };
    for (const auto& c : cases) {
        ui.boxes.clear();
        Import(c.block);
        EXPECT_EQ(0, stored) << c.expected;
        EXPECT_NE(std::string::npos, ui.All().find(c.expected)) << ui.Shown();
    }
    EXPECT_EQ(0, test::queryCount());
}

// The run works off the window's thread: a failed look-up of a header's IBAN
// and a failed write of a register's links show no box of their own; their
// texts come through the run, the query refused by its line and nothing of it
// kept, and the run goes on.
TEST_F(ImportRun, FailuresOfTheDatabaseAreToldThroughTheRunAndShowNothingOfTheirOwn) {
    test::ScriptedUi windows;
    windows.onMessage([](const test::MessageRecord&) { return IDOK; });

    // A register listing a request that another register holds already.
    Exec("UPDATE OrnQueryTypes SET Module = '', AccountKind = 0 WHERE QueryType IN (29, 30)");
    LoadQueryTypesList(types, MainConnection);
    CLIENT_SQUERY::sQuery request;
    request.QueryType = 29;
    request.Err.Status = 17;
    request.InputParams.emplace_back(0, 0, "N_plt", CString("7"));
    ASSERT_EQ(1, request.Insert(MainConnection, 1));
    const std::string id = std::to_string(request.ID);
    Exec("INSERT INTO OrnReestrLinks(QueryID, ReestrID, QueryType) VALUES (" + id + ", 999, 30)");
    Import(Block(30, "^N_plt=6^\r\n^DatePlt=01.02.2026^\r\n^ListReq=~" + id +
                         "~7~01.02.2026~10.00 BYN~ОПЛАТА~01.02.2026~^\r\n") +
           Letter("ПОСЛЕ РЕЕСТРА", "1"));
    EXPECT_EQ(1, stored) << ui.Shown();
    EXPECT_EQ(2, test::queryCount()) << "nothing of the register is kept";
    EXPECT_EQ("ПОСЛЕ РЕЕСТРА", test::lastQuery().param("Subject"));
    EXPECT_EQ(999, SelectLong("SELECT ReestrID FROM OrnReestrLinks WHERE QueryID = " + id));
    char refused[kErrorTextSize] = {};
    GetErrorMessage(-205, refused, *MainConnection);
    ASSERT_NE('\0', refused[0]);
    EXPECT_NE(std::string::npos, ui.All().find(std::string("Строка 5 : ") + refused)) << ui.Shown();
    EXPECT_TRUE(windows.messages().empty()) << Cp1251ToUtf8(windows.messages().front().text.GetString());

    // The accounts cannot be read: the header's IBAN is not looked up.
    ui.boxes.clear();
    windows.clearMessages();
    Exec("UPDATE OrnQueryTypes SET AccountKind = 1 WHERE QueryType = 201");
    LoadQueryTypesList(types, MainConnection);
    Exec("ALTER TABLE OrnAccounts RENAME TO OrnAccountsAway");
    // The account formats the host sets up at logon.
    SETUP_IBANS formats(
        {sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                     "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")},
        sIBANOptions(), sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"), nullptr,
        nullptr);
    GetGlobalData()->IbanMode = 1;
    std::string letter = Letter("ПО IBAN", "1");
    letter.replace(letter.find("^Acc=^"), 6, "^Acc=BY71DEMO30120012345678900933^");
    Import(letter);
    GetGlobalData()->IbanMode = 0;
    EXPECT_EQ(0, stored) << ui.Shown();
    EXPECT_EQ(2, test::queryCount());
    ASSERT_FALSE(ui.boxes.empty());
    const std::string told = ui.boxes.front().text.GetString();
    EXPECT_EQ(0u, told.find("Импортированные данные содержат ошибки:\r\nСтрока 1: ")) << ui.Shown();
    EXPECT_EQ(std::string::npos, told.find("не найден в системе")) << "a failure is no missing account";
    EXPECT_GT(told.size(), std::string("Импортированные данные содержат ошибки:\r\nСтрока 1: ").size());
    EXPECT_TRUE(windows.messages().empty()) << Cp1251ToUtf8(windows.messages().front().text.GetString());
}

// The duplicate check compares every parameter of queries of one type,
// account and day; with DeleteIfFound the query goes for good.
TEST(ImportProcedures, ADuplicateIsAQueryOfTheSameDayWithEveryParameterEqual) {
    test::JournalSession session;
    auto store = [](const char* subject, const char* summa) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 201;
        q.Err.Status = 17;
        q.InputParams.emplace_back(0, 0, "Subject", CString(subject));
        q.InputParams.emplace_back(0, 0, "Summa", CString(summa));
        EXPECT_EQ(1, q.Insert(MainConnection, 1));
        return q.ID;
    };
    auto check = [](long id, long remove) {
        MarvoSql& sql = test::database();
        sql.SetProcCmd("OrnQueryDuplicateCheck");
        sql.SetParam("@ID", &id);
        sql.SetParam("@DeleteIfFound", &remove);
        sql.ExecProc();
        return sql.GetReturnValue();
    };
    const long first = store("А", "1.00");
    EXPECT_EQ(1, check(first, 0)) << "alone";
    const long other = store("А", "2.00");
    EXPECT_EQ(1, check(other, 0)) << "one value differs";
    const long same = store("А", "1.00");
    EXPECT_EQ(-15005, check(same, 0));
    EXPECT_EQ(1, check(same, 1));
    EXPECT_EQ(2, test::queryCount());
    long id = other;
    MarvoSql& sql = test::database();
    sql.SetProcCmd("OrnQueryDeletePerm");
    sql.SetParam("@ID", &id);
    sql.ExecProc();
    EXPECT_EQ(1, sql.GetReturnValue());
    sql.SetProcCmd("OrnQueryDeletePerm");
    sql.SetParam("@ID", &id);
    sql.ExecProc();
    EXPECT_EQ(1, sql.GetReturnValue()) << "gone already: nothing to do";
    EXPECT_EQ(1, test::queryCount());
}

// Among many queries of the day the check still finds the one equal query,
// whether it is told by a rare value or every value is common.
TEST(ImportProcedures, ADuplicateIsFoundAmongManyQueriesSharingMostValues) {
    test::JournalSession session;
    auto store = [](const char* subject, const std::string& summa) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 201;
        q.Err.Status = 17;
        q.InputParams.emplace_back(0, 0, "Subject", CString(subject));
        q.InputParams.emplace_back(0, 0, "Summa", CString(summa.c_str()));
        EXPECT_EQ(1, q.Insert(MainConnection, 1));
        return q.ID;
    };
    auto check = [](long id) {
        long zero = 0;
        MarvoSql& sql = test::database();
        sql.SetProcCmd("OrnQueryDuplicateCheck");
        sql.SetParam("@ID", &id);
        sql.SetParam("@DeleteIfFound", &zero);
        sql.ExecProc();
        return sql.GetReturnValue();
    };
    for (int i = 0; i < 40; ++i) {
        store("МНОГО", std::to_string(i) + ".00");
        store("ВСЕ", "7.00");
    }
    struct Case {
        const char* subject;
        const char* summa;
        long expected;
    } cases[] = {
        {"МНОГО", "5.00", -15005}, // the common subject, the amount of one of them
        {"МНОГО", "99.00", 1},     // an amount no other query holds
        {"ВСЕ", "7.00", -15005},   // every value held by many
        {"ВСЕ", "8.00", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, check(store(c.subject, c.summa))) << c.subject << " " << c.summa;
}

// Every query of a type starts from the type's own parameters, whatever the
// queries before it held: the same rows for each letter, its own values, and
// no row of another type's query between them.
TEST_F(ImportRun, EachQueryStartsFromItsTypesParametersWhateverCameBefore) {
    Exec("UPDATE OrnQueryTypes SET Module = '', AccountKind = 0 WHERE QueryType = 193");
    LoadQueryTypesList(types, MainConnection);
    Import(Letter("ПЕРВОЕ", "1") + Block(193, "^Extra=лишнее^\r\n") + Letter("ВТОРОЕ", "2") +
           Letter("ТРЕТЬЕ", "3"));
    ASSERT_EQ(4, stored) << ui.Shown();
    const long last = test::lastQuery().id();
    std::vector<std::vector<std::string>> names;
    const char* subjects[] = {"ПЕРВОЕ", "ВТОРОЕ", "ТРЕТЬЕ"};
    const char* sums[] = {"1.00", "2.00", "3.00"};
    int letter = 0;
    for (long id = last - 3; id <= last; ++id) {
        test::StoredQuery q(id);
        if (q.type() != 201) continue;
        EXPECT_EQ(subjects[letter], q.param("Subject"));
        EXPECT_EQ(sums[letter], q.param("Summa"));
        EXPECT_EQ("", q.param("Extra"));
        std::vector<std::string> rows;
        for (const auto& p : q.record().InputParams)
            rows.push_back(p.Name);
        names.push_back(rows);
        ++letter;
    }
    ASSERT_EQ(3, letter);
    EXPECT_EQ(names[0], names[1]);
    EXPECT_EQ(names[0], names[2]);
}

// The amount in words of a payment order is written in the currency of that
// order, whichever orders of other currencies came before it in the file.
TEST_F(ImportRun, EachPaymentOrdersAmountInWordsIsInItsOwnCurrency) {
    Exec("UPDATE OrnQueryTypes SET Module = '', AccountKind = 0 WHERE QueryType = 9");
    LoadQueryTypesList(types, MainConnection);
    auto order = [](const char* number, const char* amount, const char* iso) {
        return Block(9,
                     std::string("^N_plt=") + number + "^\r\n^004=" + amount + "^\r\n^ISO=" + iso + "^\r\n");
    };
    Import(order("1", "121,50", "933") + order("2", "21,00", "840") + order("3", "2,00", "933"));
    ASSERT_EQ(3, stored) << ui.Shown();
    const long last = test::lastQuery().id();
    EXPECT_EQ("СТО ДВАДЦАТЬ ОДИН БЕЛОРУССКИЙ РУБЛЬ, 50 КОПЕЕК", test::StoredQuery(last - 2).param("ABW"));
    EXPECT_EQ("ДВАДЦАТЬ ОДИН ДОЛЛАР США, 00 ЦЕНТОВ", test::StoredQuery(last - 1).param("ABW"));
    EXPECT_EQ("ДВА БЕЛОРУССКИХ РУБЛЯ, 00 КОПЕЕК", test::StoredQuery(last).param("ABW"));
}

} // namespace

namespace {

// The same letter as a Linux editor, a Windows editor and the accounting
// program's OEM setting write it: each stored whole. A file in an encoding
// the import does not take is refused, saying which it takes, and nothing of
// it is stored.
TEST_F(ImportRun, AUtf8OrA1251FileIsReadAsItIsWrittenAndAnotherEncodingIsRefused) {
    // Each case's amount its own, so that none is a duplicate of the one before.
    auto letter = [](const char* summa) { return Letter("Договор поставки №5", summa); };
    struct Case {
        const char* what;
        std::string bytes;
        int oemSetting;
        bool taken;
    };
    const Case cases[] = {
        {"UTF-8", Cp1251ToUtf8(letter("12,00")), 0, true},
        {"UTF-8 with its byte order mark", "\xEF\xBB\xBF" + Cp1251ToUtf8(letter("12,01")), 0, true},
        {"UTF-8 where the settings say OEM", Cp1251ToUtf8(letter("12,02")), 1, true},
        {"Windows-1251", letter("12,03"), 0, true},
        {"UTF-8 with a character 1251 lacks", Cp1251ToUtf8(letter("13,00")) + "\xE4\xB8\xAD", 0, false},
        {"UTF-16", std::string("\xFF\xFE", 2) + std::string("*\0*\0", 4), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.boxes.clear();
        context.Settings.m_ImpCharset = c.oemSetting;
        const int before = test::queryCount();
        session.installation().writeFile("in/import.txt", c.bytes);
        context.Path = session.installation().path("in/import.txt");
        const int format = ProbeImportFileFormat(context.Path);
        CImportRun run(context, ui);
        run.SetTotal(CountImportQueries(context.Path, format, context.Settings.m_ImpLimitSymbol));
        run.Run(format);
        const std::string summary = run.Summary().GetString();
        if (c.taken) {
            EXPECT_EQ(1, run.Stored()) << ui.Shown();
            EXPECT_TRUE(ui.boxes.empty()) << ui.Shown();
            EXPECT_EQ("Договор поставки №5", test::lastQuery().param("Subject"));
            EXPECT_EQ("Текст", test::lastQuery().param("Text"));
            EXPECT_EQ("12.0", test::lastQuery().param("Summa").substr(0, 4));
        } else {
            EXPECT_EQ(0, run.Stored());
            EXPECT_EQ(before, test::queryCount());
            EXPECT_NE(std::string::npos, ui.All().find("Windows-1251 или UTF-8")) << ui.Shown();
            EXPECT_NE(std::string::npos, summary.find("Не смогли импортировать ни одного запроса"))
                << Cp1251ToUtf8(summary);
        }
    }
}

TEST(ImportPieces, ATextIsToldUtf8Or1251ByItsBytes) {
    const std::string text = "Письмо в банк: Ёё Ўў Іі №";
    EXPECT_EQ(ImportCoding::Cp1251, DetectImportCoding(text));
    EXPECT_EQ(ImportCoding::Utf8, DetectImportCoding(Cp1251ToUtf8(text)));
    EXPECT_EQ(ImportCoding::Cp1251, DetectImportCoding("^Type=201^ ASCII only"));
    EXPECT_EQ(ImportCoding::Utf8, DetectImportCoding("\xEF\xBB\xBF^Type=201^"));
    EXPECT_EQ(ImportCoding::Cp1251, DetectImportCoding("\xEF\xBB\xBF" + text)) << "a mark before a 1251 text";
    // Overlong forms and cut sequences are not UTF-8: read as 1251.
    for (const char* bytes : {"\xC0\xAF", "\xE0\x80\xAF", "\xD0", "\xED\xA0\x80"})
        EXPECT_EQ(ImportCoding::Cp1251, DetectImportCoding(bytes)) << bytes;
    // Any 1251 text written as UTF-8 reads back as it was.
    orn::prop::Check([](const std::string& raw) {
        std::string cp1251;
        for (char ch : raw)
            if (ch != '\0' && ch != '\x98') cp1251 += ch; // 0x98 has no character in 1251
        std::string back, reason;
        RC_ASSERT(ImportTextToCp1251(Cp1251ToUtf8(cp1251), back, reason));
        RC_ASSERT(back == cp1251);
    });
}

} // namespace
