// Dialog settings kept in the application profile, and the folder choice.
#include "profilefolder.h"

#include <gtest/gtest.h>

#include <string>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "testing/installation.h"
#include "scripted_ui.h"
#include "platform/win/afx.h"
#include "platform/win/profile.h"

namespace {

// Sends one set of typed values through LoadProfileValues and SaveProfileValues, then drives
// BrowseForFolder with scripted answers. Values carries the data and hands both calls the same
// list of kinds and keys, so a test can save one instance and load into another that starts out
// different. The calls work while a CWinApp is alive, which is why most tests create one first.
// Message boxes and folder dialogs go to the scripted UI, which supplies the answers and keeps the
// messages for checking.
const char kSection[] = "DialogParameters\\Тест";

// The initial values double as the expected ones: a load that finds no key, or cannot read an
// amount or account, has to leave them as they are here.
struct Values {
    long number = 7;
    Date date{15, 3, 2026};
    char text[64] = "Отчёт за март";
    Money amount{1234.5};
    Account account{3012, 12345678, 9};
    BYTE flag = 1;
    double rate = 0.1;

    int Load() {
        // The list is variadic: kind, key, address, repeated until the closing 0. A sized text
        // adds its buffer size, cast to int because a variadic call does not convert size_t. The
        // kind 99 has a key but no address, and the entries from Amount on must still be read
        // correctly after it.
        return LoadProfileValues(kSection, PROFILE_LONG, "Number", &number, PROFILE_DATE, "Date", &date,
                                 PROFILE_TEXT_SIZED, "Text", text, static_cast<int>(sizeof text), 99,
                                 "Skipped", PROFILE_MONEY, "Amount", &amount, PROFILE_ACCOUNT, "Account",
                                 &account, PROFILE_BYTE, "Flag", &flag, PROFILE_DOUBLE, "Rate", &rate, 0);
    }
    int Save() {
        // Keep kinds, keys and order in step with Load, since the tests read back through Load
        // what is written here.
        return SaveProfileValues(kSection, PROFILE_LONG, "Number", &number, PROFILE_DATE, "Date", &date,
                                 PROFILE_TEXT_SIZED, "Text", text, static_cast<int>(sizeof text), 99,
                                 "Skipped", PROFILE_MONEY, "Amount", &amount, PROFILE_ACCOUNT, "Account",
                                 &account, PROFILE_BYTE, "Flag", &flag, PROFILE_DOUBLE, "Rate", &rate, 0);
    }
};

class ProfileValues : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
};

TEST_F(ProfileValues, SavedValuesComeBackAndMissingKeysKeepTheCurrentValues) {
    CWinApp app("Тест");
    Values nothing;
    // With no key stored the call answers 0, and the comparison with an untouched instance shows
    // that nothing was overwritten.
    EXPECT_EQ(0, nothing.Load());
    Values fresh;
    EXPECT_EQ(fresh.number, nothing.number);
    EXPECT_EQ(fresh.date, nothing.date);
    EXPECT_STREQ(fresh.text, nothing.text);
    EXPECT_EQ(fresh.rate, nothing.rate);

    Values saved;
    saved.number = -42;
    // An empty text counts as a stored value, unlike a missing key: it has to replace "другое" in
    // the loading instance.
    saved.text[0] = 0;
    // 200 is above 127, so a byte read back as a signed char would show up as a different number.
    saved.flag = 200;
    saved.Save();
    // A double is stored as text with six decimals, which is enough for 0.1 to come back.
    EXPECT_EQ(CString("0.100000"), orn::profile::GetString(kSection, "Rate"));

    Values loaded;
    // Every field is moved away from the saved value, so one that Load skipped fails its
    // comparison below.
    loaded.number = 0;
    loaded.date = Date(1, 1, 2000);
    strcpy(loaded.text, "другое");
    loaded.amount = Money(1.0);
    loaded.account = Account(1111, 2, 3);
    loaded.flag = 0;
    loaded.rate = 5;
    loaded.Load();
    EXPECT_EQ(-42, loaded.number);
    EXPECT_EQ(Date(15, 3, 2026), loaded.date);
    EXPECT_STREQ("", loaded.text);
    EXPECT_EQ(Money(1234.5), loaded.amount);
    EXPECT_EQ(Account(3012, 12345678, 9), loaded.account);
    EXPECT_EQ(200, loaded.flag);
    EXPECT_DOUBLE_EQ(0.1, loaded.rate);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ProfileValues, StoredTextsThatAreNoValues) {
    CWinApp app("Тест");
    orn::profile::WriteString(kSection, "Date", "abc");
    orn::profile::WriteString(kSection, "Amount", "много");
    orn::profile::WriteString(kSection, "Account", "счёт");
    // One answer for one box: the bad date warns, while the bad amount and account are passed over
    // silently.
    ui.answer(IDOK);
    Values v;
    v.Load();
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Неверное значение даты. \r\nТекущее значение будет сброшено."), ui.messages()[0].text);
    EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), ui.messages()[0].icon());
    char text[Date::StrSize];
    EXPECT_STREQ("", v.date.ToStr(text, Date::GetFormat())) << "the empty date";
    EXPECT_EQ(Money(1234.5), v.amount) << "an amount that cannot be read keeps its value";
    EXPECT_EQ(Account(3012, 12345678, 9), v.account);
    EXPECT_EQ(7, v.number) << "the values after the bad date are still read";

    // An empty date that was saved comes back empty without a message.
    Values empty;
    empty.date.ResetZero();
    // Saving replaces the three unreadable texts as well, so the message count staying at 1 below
    // shows that the empty date raises no warning.
    empty.Save();
    Values again;
    again.Load();
    EXPECT_STREQ("", again.date.ToStr(text, Date::GetFormat()));
    EXPECT_EQ(1u, ui.messages().size());
}

// The profile is a file the user can edit: a stored text never runs past the
// buffer, sized or plain.
TEST_F(ProfileValues, AStoredTextIsCutToItsBuffer) {
    CWinApp app("Тест");
    // The fill needs 'Ж' to be a single char, so this source depends on a one-byte code page.
    const std::string longText(1000, 'Ж');
    orn::profile::WriteString(kSection, "Text", longText.c_str());
    struct {
        // The guard array lies directly behind the buffer, so writing even one char too many
        // changes it. Of the 1000 letters 15 fit, plus the closing zero.
        char text[16] = "старое";
        char after[8] = "guard";
    } sized;
    LoadProfileValues(kSection, PROFILE_TEXT_SIZED, "Text", sized.text, static_cast<int>(sizeof sized.text),
                      0);
    EXPECT_EQ(std::string(15, 'Ж'), sized.text);
    EXPECT_STREQ("guard", sized.after);

    struct {
        // The plain kind passes no size, so the caller's buffer must hold PROFILE_TEXT_SIZE chars.
        char text[PROFILE_TEXT_SIZE] = "старое";
        char after[8] = "guard";
    } plain;
    LoadProfileValues(kSection, PROFILE_TEXT, "Text", plain.text, 0);
    EXPECT_EQ(std::string(PROFILE_TEXT_SIZE - 1, 'Ж'), plain.text);
    EXPECT_STREQ("guard", plain.after);
}

TEST_F(ProfileValues, NothingWithoutAnApplication) {
    // A CWinApp left over from another test would make the rest of this test meaningless.
    ASSERT_EQ(nullptr, AfxGetApp());
    Values v;
    v.number = 99;
    v.Save();
    EXPECT_TRUE(orn::profile::GetString(kSection, "Number").IsEmpty());
    v.number = 1;
    {
        // The application lives just long enough to store "5". The key then exists, so the 1 that
        // survives Load is due to the missing application and not to a missing key.
        CWinApp app("Тест");
        orn::profile::WriteString(kSection, "Number", "5");
    }
    v.Load();
    EXPECT_EQ(1, v.number);
}

// Records what the folder chooser was asked.
class FolderUi : public test::ScriptedUi {
public:
    // The request is copied before the scripted answer is given, so a cancelled choice is recorded
    // too.
    bool ChooseFile(const orn::ui::FileDialogRequest& request, std::vector<CString>& paths) override {
        requests.push_back(request);
        return test::ScriptedUi::ChooseFile(request, paths);
    }
    std::vector<orn::ui::FileDialogRequest> requests;
};

TEST(FolderChoice, StartsAtTheFolderAndAnswersTheChoice) {
    test::Installation inst;
    FolderUi ui;
    char path[260] = "D:\\Data\\";
    // An empty scripted path stands for cancelling the dialog.
    ui.answerFile("");
    EXPECT_EQ(0, BrowseForFolder(nullptr, path, "Папка выгрузки", "Выберите папку"));
    EXPECT_STREQ("D:\\Data\\", path) << "cancelling leaves the buffer";
    ASSERT_EQ(1u, ui.requests.size());
    EXPECT_TRUE(ui.requests[0].folder);
    // The trailing backslash is dropped for the dialog, while the caller's buffer keeps it.
    EXPECT_EQ(CString("D:\\Data"), ui.requests[0].initialFolder);
    EXPECT_EQ(CString("Папка выгрузки"), ui.requests[0].title);
    EXPECT_EQ(CString("Выберите папку"), ui.requests[0].prompt) << "the caption never replaces the prompt";

    strcpy(path, "C:\\");
    ui.answerFile("C:\\Выгрузка\\Март");
    // Without a title the prompt must still arrive unchanged.
    EXPECT_EQ(1, BrowseForFolder(nullptr, path, nullptr, "Выберите папку"));
    EXPECT_STREQ("C:\\Выгрузка\\Март", path);
    EXPECT_EQ(CString("C:\\"), ui.requests[1].initialFolder) << "a drive root keeps its backslash";
    EXPECT_EQ(CString("Выберите папку"), ui.requests[1].prompt);
}

} // namespace
