// File, colour and font choice through the UI driver, as the class library's
// common dialogs give it to their callers.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "testing/scripted_ui.h"
#include "platform/win/afx.h"

TEST(FileDialog, SaveTakesTheChoiceTheFilterAndTheDefaultExtension) {
    test::ScriptedUi ui;
    // Scripted before DoModal, which takes its answer from the driver. The path has no extension
    // on purpose, and the 2 is the filter the user is supposed to have picked.
    ui.answerFile("/tmp/out/document12", 2);
    CFileDialog dlg(FALSE, "txt", "document12.txt", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                    "WINDOWS (*.txt)|*.txt|DOS (*.txt)|*.txt|");
    // The constructor has no parameter for a title, so callers set it through m_ofn between
    // construction and DoModal.
    dlg.m_ofn.lpstrTitle = "Укажите файл";
    ASSERT_EQ(IDOK, dlg.DoModal());
    // The default extension "txt" is added to the answer, and the getters below split the
    // completed path, not the bare one the user gave.
    EXPECT_EQ(CString("/tmp/out/document12.txt"), dlg.GetPathName());
    EXPECT_EQ(CString("document12.txt"), dlg.GetFileName());
    EXPECT_EQ(CString("txt"), dlg.GetFileExt());
    EXPECT_EQ(CString("document12"), dlg.GetFileTitle());
    EXPECT_EQ(CString("/tmp/out"), dlg.GetFolderPath());
    EXPECT_EQ(2u, dlg.m_ofn.nFilterIndex);
    // The raw structure must hold the completed path too, for callers that read m_ofn instead of
    // GetPathName.
    EXPECT_STREQ("/tmp/out/document12.txt", dlg.m_ofn.lpstrFile);

    // An assertion that stops the test, since front() on an empty list would be undefined.
    ASSERT_EQ(1u, ui.fileRequests().size());
    const auto& r = ui.fileRequests().front();
    EXPECT_FALSE(r.open);
    EXPECT_EQ(CString("Укажите файл"), r.title);
    EXPECT_EQ(CString("document12.txt"), r.fileName);
    EXPECT_EQ(CString("WINDOWS (*.txt)|*.txt|DOS (*.txt)|*.txt|"), r.filter);
    // The request shows the filter the dialog opened with, 1, while m_ofn above already holds the
    // answer's 2.
    EXPECT_EQ(1, r.filterIndex);
}

TEST(FileDialog, CancelAndSeveralFilesAndSmallBuffers) {
    test::ScriptedUi ui;
    // An empty path stands for the user pressing Cancel.
    ui.answerFile("");
    CFileDialog cancelled(TRUE, "txt");
    EXPECT_EQ(IDCANCEL, cancelled.DoModal());
    EXPECT_TRUE(cancelled.GetPathName().IsEmpty());

    // A name with an extension keeps it; an open dialog's filter stays when none is chosen.
    ui.answerFile("/data/in.csv");
    CFileDialog open(TRUE, "txt", nullptr, OFN_FILEMUSTEXIST, "TXT|*.txt|CSV|*.csv||");
    // Set before DoModal; the answer above names no filter, so this 2 has to survive the call.
    open.m_ofn.nFilterIndex = 2;
    ASSERT_EQ(IDOK, open.DoModal());
    EXPECT_EQ(CString("/data/in.csv"), open.GetPathName());
    EXPECT_EQ(2u, open.m_ofn.nFilterIndex);
    // The iteration works for a single choice as well: it gives the one path and then sets pos to
    // null, which ends a caller's loop.
    POSITION pos = open.GetStartPosition();
    EXPECT_EQ(CString("/data/in.csv"), open.GetNextPathName(pos));
    EXPECT_EQ(nullptr, pos);

    // The API call refuses an answer that does not fit the caller's buffer.
    ui.answerFile("/a/very/long/folder/name.txt");
    // Eight bytes against a path of 28 characters and its terminator. The "x" shows that a refused
    // call leaves the buffer as it was, with no cut-off path in it.
    char small[8] = "x";
    OPENFILENAME ofn;
    ofn.lpstrFile = small;
    ofn.nMaxFile = sizeof small;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_STREQ("x", small);
}

TEST(ColorDialog, AnswersTheChosenColourOrKeepsTheInitial) {
    test::ScriptedUi ui;
    ui.answerColor(RGB(10, 20, 30));
    // The initial colour differs from the scripted one, so the check below can pass only with the
    // user's answer.
    CColorDialog dlg(RGB(255, 0, 0), CC_FULLOPEN);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(RGB(10, 20, 30), dlg.GetColor());

    ui.cancelColor();
    CColorDialog cancelled(RGB(255, 0, 0));
    EXPECT_EQ(IDCANCEL, cancelled.DoModal());
    // After a cancel GetColor still gives the constructor's colour, so a caller that ignores
    // DoModal's result changes nothing.
    EXPECT_EQ(RGB(255, 0, 0), cancelled.GetColor());
}

// Records what the font chooser was offered.
class OfferedFontUi : public test::ScriptedUi {
public:
    bool ChooseFont(CString& face, int& size, bool& bold, bool& italic) override {
        // Copied before the base class runs, because it writes the scripted answer into these same
        // references.
        offeredFace = face;
        offeredSize = size;
        offeredBold = bold;
        return test::ScriptedUi::ChooseFont(face, size, bold, italic);
    }
    CString offeredFace;
    int offeredSize = 0;
    bool offeredBold = false;
};

TEST(FontDialog, CharacterFormatInAndOut) {
    OfferedFontUi ui;
    ui.answerFont("Arial", 12, true);
    CHARFORMAT cf;
    // The mask tells which members count. Bold is named here but missing from dwEffects, so the
    // chooser is offered "not bold" rather than "unknown".
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_UNDERLINE;
    cf.dwEffects = CFE_UNDERLINE;
    cf.yHeight = 200; // 10 points
    strcpy(cf.szFaceName, "Courier New");
    CFontDialog dlg(cf, CF_SCREENFONTS);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(CString("Courier New"), ui.offeredFace);
    EXPECT_EQ(10, ui.offeredSize);
    EXPECT_FALSE(ui.offeredBold);

    // Three units for one size: the chooser works in points (12), GetSize in tenths of a point
    // (120) and yHeight in twentieths (240).
    EXPECT_EQ(120, dlg.GetSize());
    EXPECT_TRUE(dlg.IsBold());
    EXPECT_TRUE(dlg.IsUnderline()); // effects the chooser does not ask for stay
    CHARFORMAT out;
    dlg.GetCharFormat(out);
    EXPECT_EQ(240, out.yHeight);
    EXPECT_STREQ("Arial", out.szFaceName);
    EXPECT_EQ(CFE_BOLD | CFE_UNDERLINE, out.dwEffects);
    LOGFONT lf;
    dlg.GetCurrentFont(&lf);
    // 12 * 96 / 72 = 16; the minus sign asks for the character height instead of the cell height.
    EXPECT_EQ(-16, lf.lfHeight); // 12 points on a 96-dpi screen
    EXPECT_EQ(FW_BOLD, lf.lfWeight);

    // The second dialog starts from a LOGFONT, the other way in, and must still report that font's
    // face after a cancel.
    ui.cancelFont();
    LOGFONT initial;
    initial.lfHeight = -13;
    strcpy(initial.lfFaceName, "Tahoma");
    CFontDialog cancelled(&initial);
    EXPECT_EQ(IDCANCEL, cancelled.DoModal());
    EXPECT_EQ(CString("Tahoma"), cancelled.GetFaceName());
}
