/*
 * Turns a statement's item list into text and sends it to the viewer or to an export file,
 * choosing the form and the way by edition and query type. PrintQueryKind gathers the settings in
 * a Job and tries its rules from the top until one returns. Most rules build one text and pass it
 * to Deliver; currency statements may instead go to CurrencySplit, which cuts the list into a
 * section per currency key and prints each. A result of 1 means that the caller's list has been
 * deleted, and 0 that the caller still owns it, perhaps with items added or changed.
 */
#include "vpskprint.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "castrelle.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "docview/feldrin.h"
#include "docview/showdocument.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/file.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "vpskarchive.h"

IMPLEMENT_DYNCREATE(CVpskPrint, CIQueryPrint)

struct CVpskPrint::Job {
    CLIENT_SQUERY::sQuery* query = nullptr;
    // Belongs to the caller until a path succeeds; that path deletes it just before returning 1.
    CDocShowArray* list = nullptr;
    CWnd* parent = nullptr;
    int copies = 1;
    // Empty when the caller gave no path; without the viewer the text then goes nowhere.
    CString exportPath;
    int join = 0;
    // Nonzero sends the text to the viewer, and the export path is then left unused by Deliver.
    int show = 0;
    MarvoSql* connection = nullptr;
    CString kind;
    int fineReport = 0;
    int edition = 0;
    long type = 0;
    CString folder; // this command's own folder for its temporary files
    // Set when the list's IsDoc item reads "Да"; in CurrencySplit it lets the plain titled form
    // take its Header8 and Header9 lines.
    bool docMark = false;
    // Bit 2 of the global options. It decides whether editions 4, 13 and 7 print a section per
    // key, and whether some currency statements print at all.
    bool option = false;
};

namespace {

// n counts the items that share a code, from 0. A missing item and a null list both give null, so
// callers test the result.
sItemDocShow* Item(CDocShowArray* list, const char* code, int n = 0) {
    return list ? list->GetItemByCodeStr(code, n) : nullptr;
}

bool IsRouble(long t) {
    return t == 3 || t == 4 || t == 400;
}
bool IsCurrency(long t) {
    return t == 5 || t == 6 || t == 600;
}

// The viewer calls take over the list they are given, so they get a copy and the original can
// still be read and deleted here. RemoveAll makes the copy start empty whatever its constructor
// does, and the named base class Add stores the items as they are.
std::unique_ptr<CDocShowArray> CopyOf(const CDocShowArray& list) {
    auto copy = std::make_unique<CDocShowArray>();
    copy->RemoveAll();
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        copy->CArray<sItemDocShow, sItemDocShow>::Add(list[i]);
    return copy;
}

// Binary mode keeps CR LF pairs as they stand in the file. False means the file could not be
// opened; an empty file is a success with empty text.
bool ReadText(const CString& path, std::string& text) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// Creates the file when it is missing and otherwise adds to its end, so a caller that wants a
// fresh file must delete the old one first.
void AppendToFile(const CString& path, const CString& text) {
    std::ofstream out(orn::path::NativeString(path), std::ios::binary | std::ios::app);
    out << text.GetString();
}

// "Header7" and "Header9" of the titled editions.
void CurrencyHeadLines(CDocShowArray* list) {
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        sItemDocShow& item = list->ElementAt(i);
        if (item.strCode == "Header7") {
            const CString code = item.strValue.Left(10);
            CString name;
            // The name stays empty when the dictionary has no such code or the currency is not
            // open; the code is printed all the same.
            if (const sChoiceAnalytic* a =
                    CCurrencyDictionary::GetCurrencyAnalytic(std::atol(code.GetString())))
                if (a->IsOpen) name = a->AnalyticName;
            item.strValue = "Код валюты   " + code + CString(' ', 21) + name;
        } else if (item.strCode == "Header9") {
            const int colon = item.strValue.Find(':');
            // The first colon itself is dropped: "A:1" becomes "A", eight blanks and "1". Without
            // a colon the eight blanks go in front.
            item.strValue = colon < 0
                                ? CString(' ', 8) + item.strValue
                                : item.strValue.Left(colon) + CString(' ', 8) + item.strValue.Mid(colon + 1);
            // Header9 ends the walk, so a Header7 is rewritten only if it stands before it.
            break;
        }
    }
}

// A text cut into pieces of the width, each followed by CR LF.
CString CutLines(const CString& text, int width) {
    CString out;
    // A text of 300 characters at width 147 gives 300 / 147 + 1 = 3 pieces of 147, 147 and 6. The
    // width must not be zero.
    const int pieces = text.GetLength() / width + 1;
    for (int p = 0; p < pieces; ++p)
        out += text.Mid(p * width, width) + "\r\n";
    return out;
}

} // namespace

// The number comes from the profile, so one outside 0 to 7 is possible and gives no suffix. For
// example, 2 gives "_P8" and 5 gives "_L10". In rule A of PrintQueryKind, 6 also changes the way
// of printing.
const char* CVpskPrint::TemplateSuffix(long number) {
    static const char* const kSuffixes[8] = {"", "_P7", "_P8", "_L8", "_L9", "_L10", "_OLD", "_EXT"};
    return number >= 0 && number < 8 ? kSuffixes[number] : "";
}

// Line ends are removed, not replaced by blanks. Backslashes become slashes because in RTF a
// backslash would start a control word.
void CVpskPrint::FlattenText(CString& text) {
    text.Remove('\r');
    text.Remove('\n');
    text.Replace('\\', '/');
}

// The place comes from the anchor's nOffset. Callers pass a copy of the anchor, since inserting
// may move the list's storage and leave a reference into it dangling.
void CVpskPrint::InsertAfter(CDocShowArray* list, const sItemDocShow& anchor, const sItemDocShow& item) {
    const INT_PTR index = anchor.nOffset + 1;
    // For an anchor at the end, the index equals the size: SetSize then changes nothing and
    // InsertAt appends.
    if (index >= list->GetSize()) list->SetSize(index);
    list->InsertAt(index, item);
}

// Finds the form named by the list's "-01" item and puts its contents in text, but only when the
// file looks like RTF. After an error, which is shown to the user, or with a plain text form, text
// keeps what it held, so the caller should pass it in a known state.
void CVpskPrint::LoadPrintForm(CDocShowArray* list, CString& text) {
    sItemDocShow* form = Item(list, "-01");
    const CString key = form ? form->strValue : CString();
    // With these codes the item's value is the file's path itself, and forms.ini, the name
    // adjustment and the fallback are all passed over.
    const bool direct = form && (form->nCode == -33 || form->nCode == -22);
    const CString forms = orn::path::ProgramFolder() + "\\forms\\";
    const CString ini = forms + "forms.ini";
    bool rtf = true;
    // Runs twice at most: the second round is reached only with rtf true, and it starts with rtf
    // false.
    for (;;) {
        CString path;
        if (direct) {
            path = key;
        } else {
            char value[256] = {};
            if (rtf && GetGlobalData()->FineReport)
                GetPrivateProfileString("formsfine", key, "", value, sizeof value, ini);
            // Reached with an empty value when fine reports are off, when the key has no entry
            // under "formsfine", or on the second round. The plain section is the last resort, and
            // from here on the path has no RTF folder.
            if (!value[0]) {
                rtf = false;
                GetPrivateProfileString("forms", key, "", value, sizeof value, ini);
            }
            if (!value[0]) {
                CString message;
                message.Format("Не нахожу строку %s в %s!", key.GetString(), orn::path::Normalize(ini).GetString());
                ::MessageBox(nullptr, message, "Ошибка!", MB_OK | MB_ICONERROR);
                return;
            }
            path = forms + (rtf ? "RTF\\" : "") + value;
        }
        if (::PathFileExists(path)) {
            if (!direct) {
                // AdjustPrintFormName works on the characters in place, so the path goes through a
                // writable buffer.
                char adjusted[512];
                std::snprintf(adjusted, sizeof adjusted, "%s", path.GetString());
                AdjustPrintFormName(adjusted, rtf ? 1 : 0);
                path = adjusted;
            }
            std::string bytes;
            if (!ReadText(path, bytes)) {
                ::MessageBox(nullptr, "Ошибка чтения файла " + path, "Ошибка!", MB_OK | MB_ICONERROR);
                return;
            }
            // Without a line end eol is npos, and substr takes the whole file as the first line.
            const size_t eol = bytes.find_first_of("\r\n");
            const std::string first = bytes.substr(0, eol);
            // RTF files open with a brace. Taking the bytes through c_str() also ends the text at
            // the first zero byte.
            if (!first.empty() && first[0] == '{') text = bytes.c_str();
            return;
        }
        const long doubleFile =
            static_cast<long>(orn::profile::GetInt("Windows\\DocShow", "isDoubleFile", 0));
        // The RTF form is listed in forms.ini but its file is missing: with isDoubleFile set, the
        // same key is tried again as a plain form instead of reporting an error.
        if (!direct && rtf && doubleFile) {
            rtf = false;
            continue;
        }
        ::MessageBox(nullptr, "Файл " + orn::path::Normalize(path) + " не существует!", "Ошибка!", MB_OK | MB_ICONERROR);
        return;
    }
}

// A null or empty kind counts as "Vpsk", the kind that the later checks compare with.
int CVpskPrint::PrintQuery(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int copies,
                           char* exportPath, int join, int show, MarvoSql* connection, const char* kind) {
    return PrintQueryKind(query, list, parent, copies, exportPath, join, show, connection,
                          kind && *kind ? kind : "Vpsk");
}

// Has the viewer library render a copy of the list to a file in the job's folder, then reads the
// file back and converts it from code page 866 to 1251. False means that no file could be read,
// and text is then unchanged. The list passed in stays the caller's.
bool CVpskPrint::PlainText(Job& job, CDocShowArray* list, int last, const char* fileName, CString& text) {
    const CString path = job.folder + fileName;
    ::DeleteFile(path);
    // The library takes a writable char pointer, which GetString() would not give.
    std::string target = path.GetString();
    // The viewer library takes the list it renders.
    PrePrintList(CopyOf(*list).release(), job.parent, job.copies, target.data(), last);
    std::string bytes;
    const bool read = ReadText(path, bytes);
    ::DeleteFile(path);
    if (!read) return false;
    text = Cp866ToCp1251(bytes).c_str();
    return true;
}

// One of two ways is taken, not both. With neither the viewer nor a path the text is dropped, and
// the calling rule still counts as done.
void CVpskPrint::Deliver(Job& job, const CString& text, int rtf) {
    if (job.show) {
        std::string buffer = text.GetString();
        DocShowBuffer(buffer.data(), rtf, job.parent, job.copies);
    } else if (!job.exportPath.IsEmpty()) {
        // Without the viewer every path writes the caller's file (a job of several statements appends).
        AppendToFile(job.exportPath, text);
    }
}

// The first rule whose edition and type match decides, so their order matters: edition 7 with type
// 600 goes to rule E, while with type 5 it falls through to the last rule. An exception ends in a
// message box and the result 0.
int CVpskPrint::PrintQueryKind(CLIENT_SQUERY::sQuery* query, CDocShowArray* list, CWnd* parent, int copies,
                               const char* exportPath, int join, int show, MarvoSql* connection,
                               const char* kind) {
    try {
        if (!query || !list) return 0;
        Job job;
        job.query = query;
        job.list = list;
        job.parent = parent;
        job.copies = copies;
        job.exportPath = exportPath ? exportPath : "";
        job.join = join;
        job.show = show;
        job.connection = connection;
        job.kind = kind ? kind : "";
        job.type = query->QueryType;
        GlobalData* g = GetGlobalData();
        job.fineReport = g->FineReport;
        sItemDocShow* isDoc = Item(list, "IsDoc");
        job.docMark = isDoc && isDoc->strValue == "Да";
        job.edition = GetPassportBankNo();
        const int e = job.edition;
        const long t = job.type;
        if ((e == 9 || e == 15 || e == 16) && job.kind == "Vpsk")
            if (sItemDocShow* header5 = Item(list, "Header5")) {
                // Copied before the insertion, which may move the array and with it the item that
                // header5 points to.
                const sItemDocShow anchor = *header5;
                InsertAfter(list, anchor, sItemDocShow(0, "ClientUNN", CString("УНП ") + GetPassport()->UNN));
            }
        const CString section = VpskProfileSection();
        const long templ400 = static_cast<long>(orn::profile::GetInt(section, "TemplMod400", 0));
        const long templ600 = static_cast<long>(orn::profile::GetInt(section, "TemplMod600", 0));
        const bool option = (g->Options & 2) != 0;
        job.option = option;
        job.folder = MakeVpskTempFolder("_prnVpsk");
        // Removes the folder on every way out of the block, exceptions included. Texts must
        // therefore have been read back from their files before a rule returns.
        struct FolderGuard {
            CString folder;
            ~FolderGuard() { RemoveVpskTempFolder(folder); }
        } guard{job.folder};
        if (job.folder.IsEmpty()) return 0;
        // Must be the last step of a path: after it, pointers obtained through Item are dangling.
        auto done = [&] {
            delete list;
            return 1;
        };
        // If rendering fails, the result is 0 and the list is not deleted.
        auto plain = [&](int last) {
            CString text;
            if (!PlainText(job, list, last, "prnVpskText.txt", text)) return 0;
            Deliver(job, text, job.fineReport);
            return done();
        };

        // Rule A.
        if ((e == 3 || e == 5 || e == 6 || (e >= 17 && e <= 22)) && (IsRouble(t) || IsCurrency(t))) {
            const long templ = IsRouble(t) ? templ400 : templ600;
            // The suffix becomes part of the form's key, so each template needs a form entry of
            // its own: with template 1 a key "abc" becomes "abc_P7".
            if (sItemDocShow* form = Item(list, "-01")) form->strValue += TemplateSuffix(templ);
            // Template 6 does not use the common form: a currency statement is split by key if the
            // option is on, and anything else ends here with 0.
            if (templ == 6) {
                if (IsRouble(t) || !option) return 0;
                return CurrencySplit(job, 0);
            }
            if (job.fineReport) {
                // The same string carries the kind into the builder and the finished form out of
                // it.
                CString text = job.kind;
                // Last is 0 for edition 17's rouble statement with template 5 and 1 for every
                // other case here.
                const int last = e == 17 && IsRouble(t) && templ == 5 ? 0 : 1;
                BuildSectionedForm(query, list, parent, copies, &text, join, show, exportPath, 1, last);
                // This kind goes to the file even when the viewer was asked for. The old file is
                // deleted first, because AppendToFile would otherwise add to it.
                if (job.kind == "QLXEXPORT") {
                    if (!job.exportPath.IsEmpty()) {
                        ::DeleteFile(job.exportPath);
                        AppendToFile(job.exportPath, text);
                    }
                } else {
                    Deliver(job, text, 1);
                }
                return done();
            }
            if (!job.show) return plain(0);
            CModuleResourceManage resources(CastrelleInstance());
            // The dialog gets its own copy, as done() deletes the original right after.
            DocShowDialog(CopyOf(*list).release(), parent, 1);
            return done();
        }
        // Rule B.
        if ((e == 8 && (IsRouble(t) || IsCurrency(t) || t == 80 || t == 82)) ||
            (e == 2 && (t == 3 || t == 4 || t == 5 || t == 6))) {
            long templ = 0; // the template of edition 8's form
            // Types 3, 5, 80 and 82 keep template 0. A "spec" item of "1" also brings types 4 and
            // 6 back to 0, but not 400 and 600.
            if (e == 8) {
                if (t == 4 || t == 400) templ = templ400;
                if (t == 6 || t == 600) templ = templ600;
                if (sItemDocShow* spec = Item(list, "spec");
                    (t == 4 || t == 6) && spec && spec->strValue == "1")
                    templ = 0;
                if (sItemDocShow* form = Item(list, "-01")) {
                    const CString old = form->strValue;
                    // Anything from the first dot on is cut before the suffix is added, so with
                    // template 2 "abc.txt" becomes "abc_P8".
                    const int dot = old.Find('.');
                    const CString name = dot < 0 ? old : old.Left(dot);
                    if (t == 4 || t == 400)
                        form->strValue = name + TemplateSuffix(templ400);
                    else if (t == 6 || t == 600)
                        form->strValue = name + TemplateSuffix(templ600);
                    // Comes after the suffix step because it replaces the whole name, whatever the
                    // template.
                    sItemDocShow* spec = Item(list, "spec");
                    if ((t == 4 || t == 6) && spec && spec->strValue == "1")
                        form->strValue = t == 4 ? "descrange-spec" : "descrangecur-spec";
                }
                // These types need a currency code in the list. If the list has none, one is
                // inserted right behind the end date, which is called Date2 for type 400 and
                // DateEnd for the others. Without that date item nothing is added.
                if ((t == 4 || t == 80 || t == 400) && !Item(list, "I1")) {
                    sItemDocShow* end = Item(list, t == 400 ? "Date2" : "DateEnd");
                    if (end) {
                        // Stays at Date(0L) if the text cannot be converted; the failure is logged
                        // and printing goes on.
                        Date endDate(0L);
                        try {
                            endDate = end->strValue.GetString();
                        } catch (...) {
                            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(),
                                                "VPSKPRINT::DATE ERROR 4,80,400",
                                                "Ошибка при преобразовании параметра в тип Date");
                        }
                        Date denomination(0L);
                        CString code;
                        // An end date before the denomination gives "974". A date on or after it,
                        // or a false answer from IsDenomination, gives the national currency from
                        // the global data.
                        if (IsDenomination(denomination, connection) && endDate < denomination)
                            code = "974";
                        else
                            code.Format("%ld", static_cast<long>(g->NatCurrency));
                        const sItemDocShow anchor = *end;
                        InsertAfter(list, anchor, sItemDocShow(0, "I1", code));
                    }
                }
                // Follows the block above because the name is placed behind I1, which may have
                // been inserted only there.
                if ((t == 4 || t == 80 || t == 400) && !Item(list, "I1str"))
                    if (sItemDocShow* i1 = Item(list, "I1")) {
                        const sItemDocShow anchor = *i1;
                        InsertAfter(list, anchor, sItemDocShow(0, "I1str", CString("Белорусский рубль")));
                    }
            }
            if (job.fineReport) {
                CString text;
                BuildDebitCreditForm(query, list, parent, copies, &text, join, show, exportPath, templ);
                Deliver(job, text, 1);
                return done();
            }
            return plain(0);
        }
        // Rule C.
        if ((e == 9 || e == 15 || e == 16) && IsRouble(t)) {
            // Done before the editions part, so that both the IBAN period form and the titled form
            // get the rewritten head lines.
            CurrencyHeadLines(list);
            if (e != 9) {
                CString text;
                BuildIbanPeriodForm(query, list, parent, copies, &text, join, show, exportPath, connection);
                Deliver(job, text, 1);
                return done();
            }
            if (sItemDocShow* form = Item(list, "-01")) {
                // Selects the newer form: "abc.txt" becomes "abcNew.txt". A name without ".txt" is
                // left alone.
                const int txt = form->strValue.Find(".txt");
                if (txt >= 0) form->strValue = form->strValue.Left(txt) + "New.txt";
            }
            if (job.fineReport) {
                CString text;
                BuildTitledForm(query, list, parent, copies, &text, join, show, exportPath);
                Deliver(job, text, 1);
                return done();
            }
            bool titled = false;
            for (INT_PTR i = 0; i < list->GetSize(); ++i) {
                sItemDocShow& item = list->ElementAt(i);
                // Shorter purposes stay as they are. One of 200 characters becomes two lines, of
                // 147 and 53.
                if (item.strCode == "Nazn" && item.strValue.GetLength() >= 147) {
                    item.strValue = CutLines(item.strValue, 147);
                } else if (item.strCode == "KorName") {
                    FlattenText(item.strValue);
                } else if (item.strCode == "Header6" && item.strValue.GetLength() > 4) {
                    titled = true;
                } else if (item.strCode == "CodPayInBudget" || item.strCode == "CodReportDoc" ||
                           item.strCode == "StrVneshOper") {
                    // The line break and indent are added only when something is left after
                    // trimming, so an empty item does not produce a blank line.
                    item.strValue.Trim(' ');
                    if (!item.strValue.IsEmpty()) item.strValue = "\r\n      " + item.strValue;
                }
            }
            // Added after the loop so that the list does not grow while it holds a reference to an
            // item.
            if (titled) list->Add(sItemDocShow(0, "Header61", CString("ВЫПИСКА из лицевого счета ")));
            return plain(job.join);
        }
        // Rule D.
        if ((e == 4 || e == 7 || e == 13 || e == 14) && IsRouble(t)) {
            // Edition 7 prints only type 400 among the rouble statements; the check comes before
            // any change to the list.
            if (e == 7 && t != 400) return 0;
            if (e == 7)
                if (sItemDocShow* form = Item(list, "-01")) form->strValue += TemplateSuffix(templ400);
            if (job.fineReport) {
                CString text;
                BuildGeneralForm(query, list, parent, copies, &text, join, show, exportPath, 1);
                Deliver(job, text, 1);
                return done();
            }
            if (!job.show) return plain(0);
            CModuleResourceManage resources(CastrelleInstance());
            DocShowDialog(CopyOf(*list).release(), parent, 1);
            return done();
        }
        // Rule E.
        if (e == 7 && t == 600) {
            // Set on the caller's list before the split, so every section copies the form name
            // with its suffix.
            if (sItemDocShow* form = Item(list, "-01")) form->strValue += TemplateSuffix(templ600);
            return CurrencySplit(job, 7);
        }
        // Rules F, G, H.
        if ((e == 4 || e == 13) && IsCurrency(t)) return CurrencySplit(job, 4);
        if ((e == 9 || e == 16) && IsCurrency(t)) return CurrencySplit(job, 9);
        if (e == 15 && IsCurrency(t)) return CurrencySplit(job, 15);
        // Rule I.
        if (!IsCurrency(t) || !option) return 0;
        // Reached by currency statements of editions that no rule above took, such as edition 7
        // with type 5 or 6.
        return CurrencySplit(job, 0);
    } catch (const std::exception& e) {
        ::MessageBox(nullptr, e.what(), "Ошибка!", MB_OK | MB_ICONERROR);
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в CVpskPrint::PrintQuery", "Ошибка!",
                     MB_OK | MB_ICONERROR);
    }
    return 0;
}

namespace {

// The part of the statement the walk is in. The usual way is Head, Opening at DateIn, Docs at
// DocDate, Closing at I3 and Trailer at Header3 or KOD_SOATO. A statement without documents goes
// from Opening straight to Closing, and Held is a side branch of Closing that returns to it at the
// next I3.
enum class SplitState { Head, Opening, Docs, Closing, Held, Trailer };

// An item that has only a number gets its code text here, so that lookups by text in the section
// can find it. The source item is not changed.
void CopyItem(CDocShowArray& to, const sItemDocShow& item) {
    sItemDocShow copy(item);
    if (copy.strCode.IsEmpty()) copy.strCode = DocShowCodeText(copy.nCode);
    to.CArray<sItemDocShow, sItemDocShow>::Add(copy);
}

CString SplitDateText(const Date& d) {
    char text[Date::StrSize] = {};
    d.ToStr(text, Date::GetFormat());
    return text;
}

} // namespace

// For each key the whole list is walked again by a state machine that copies the common parts and
// the groups belonging to that key into a section, which is then printed on its own. A list
// without an I1 item gives no sections, yet is deleted and reported as done.
int CVpskPrint::CurrencySplit(Job& job, int variant) {
    CDocShowArray* list = job.list;
    const bool ed7 = variant == 7;
    const bool old = variant == 4 || ed7;           // editions 4, 13 and 7
    const bool ibanPeriod = variant == 15;          // edition 15
    const bool titled = variant == 9 || ibanPeriod; // editions 9, 16 and 15
    // When this is false, only the first key is kept and every item matches, so the whole
    // statement forms a single section.
    const bool filter = !old || job.option;         // one section per key
    // Editions 9 and 16 have RTF forms for the statement journal's and the document journal's kinds only.
    if (variant == 9 && job.fineReport && job.kind != "Info" && job.kind != "Vpsk") return 0;
    // The statement form builder of a section, when this variant prints through one.
    const bool builder = ibanPeriod || (job.fineReport && (old || (titled && job.kind == "Vpsk")));
    std::vector<CString> keys;
    if (ibanPeriod) {
        for (int n = 0; sItemDocShow* i1 = list->GetItemByCodeStr("I1", n); ++n)
            keys.push_back(i1->strValue);
    } else {
        for (INT_PTR i = 0; i < list->GetSize(); ++i)
            if (list->ElementAt(i).strCode == "I1") keys.push_back(list->ElementAt(i).strValue);
    }
    if (!filter && keys.size() > 1) keys.resize(1);
    // The titled plain form takes purposes in lines of 133 characters, in the caller's list.
    if (titled && !ibanPeriod && !job.fineReport)
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            sItemDocShow& item = list->ElementAt(i);
            if (item.strCode != "Nazn") continue;
            CString text = item.strValue;
            // Flattened before measuring, so that the width counts only the characters that will
            // be printed.
            FlattenText(text);
            if (text.GetLength() >= 133) text = CutLines(text, 133);
            item.strValue = "\r\n" + text;
        }
    CString joined;
    for (size_t k = 0; k < keys.size(); ++k) {
        const CString& key = keys[k];
        const bool more = k + 1 < keys.size();
        auto section = std::make_unique<CDocShowArray>();
        section->RemoveAll();
        // Items set aside in the Held state, which are added behind the trailer at the end of the
        // walk.
        CDocShowArray held;
        held.RemoveAll();
        SplitState state = SplitState::Head;
        // The opening date of the latest group, and that of the latest group which matched the
        // key; the second is preferred when Header3 gets its date.
        Date current(0L), remembered(0L);
        bool haveRemembered = false, flag = false;
        // Where the current group began. Its key comes several items later, so the group is copied
        // from this index once the key is known to match.
        INT_PTR group = 0;
        auto matches = [&](const sItemDocShow& item) { return !filter || item.strValue == key; };
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            sItemDocShow& item = list->ElementAt(i);
            const CString code = item.strCode;
            bool again = true;
            // An item that ends one part also begins the next, so it is handled again in the new
            // state: DateIn leaves Head and then starts a group in Opening. Each repeat follows a
            // change of state, which keeps the loop from running on.
            while (again) {
                again = false;
                switch (state) {
                case SplitState::Head:
                    if (code == "Header4") {
                        sItemDocShow copy(item);
                        const int sp = item.strValue.ReverseFind(' ');
                        if (sp >= 0) {
                            const bool has = item.strValue.Find(" " + key + " ") >= 0;
                            // Titled forms always get the key, the older editions only with the
                            // option, and the rest only when the key is not already there between
                            // blanks.
                            const bool put = titled ? true : old ? job.option : !has;
                            // The key goes in at the last blank: "Period 01 end" with key 978
                            // becomes "Period 01 978 end".
                            copy.strValue =
                                item.strValue.Left(sp + 1) + (put ? key : CString()) + item.strValue.Mid(sp);
                        }
                        CopyItem(*section, copy);
                    } else if (code == "Header6" && titled) {
                        CString name;
                        if (const sChoiceAnalytic* a =
                                CCurrencyDictionary::GetCurrencyAnalytic(std::atol(key.GetString())))
                            if (a->IsOpen || ibanPeriod) name = a->AnalyticName;
                        const sItemDocShow header7(0, "Header7",
                                                   "Код валюты   " + key + CString(' ', 8) + name);
                        if (ibanPeriod || job.fineReport || job.docMark) {
                            bool found = false;
                            // Searches the list from its start, since the lines for this key may
                            // stand anywhere. Each Header8 that mentions the key is copied, and
                            // the first Header9 after a match ends the search.
                            for (INT_PTR j = 0; j < list->GetSize(); ++j) {
                                const sItemDocShow& other = list->ElementAt(j);
                                if (other.strCode == "I1" && other.strValue == key) found = true;
                                if (other.strCode == "Header8" && other.strValue.Find(key) >= 0) {
                                    CopyItem(*section, other);
                                    found = true;
                                }
                                if (other.strCode == "Header9" && found) {
                                    sItemDocShow copy(other);
                                    const int colon = copy.strValue.Find(':');
                                    if (colon >= 0)
                                        copy.strValue = copy.strValue.Left(colon) + CString(' ', 8) +
                                                        copy.strValue.Mid(colon + 1);
                                    CopyItem(*section, copy);
                                    break;
                                }
                            }
                        }
                        if (item.strValue.GetLength() > 4) {
                            // Looked up in the section, not in the list, so VpskDenomination has
                            // an effect only if it came before Header6.
                            sItemDocShow* denomination = section->GetItemByCodeStr("VpskDenomination", 0);
                            const bool special = !ibanPeriod && denomination && denomination->strValue == "1";
                            CopyItem(*section,
                                     sItemDocShow(0, "Header61",
                                                  CString(special ? "СПЕЦИАЛЬНАЯ ВЫПИСКА из лицевого счета "
                                                                  : "ВЫПИСКА из лицевого счета ")));
                            CopyItem(*section, item);
                        }
                        CopyItem(*section, header7);
                    } else if (code == "DateIn") {
                        state = SplitState::Opening;
                        again = true;
                    } else {
                        CopyItem(*section, item);
                    }
                    break;
                case SplitState::Opening:
                    if (code == "DateIn") {
                        group = i;
                        // Read only for the variants that may later put a date in Header3.
                        if (!titled && (!old || ed7)) {
                            try {
                                current = item.strValue.GetString();
                            } catch (...) {
                                CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CVpsk::PrintParam",
                                                    "Ошибка при преобразовании параметра в тип Date");
                            }
                        }
                    } else if (code == "I1") {
                        if (matches(item)) {
                            remembered = current;
                            haveRemembered = true;
                            // Brings in the items from DateIn up to here, which were passed over
                            // while the key was unknown.
                            for (INT_PTR j = group; j < i; ++j)
                                CopyItem(*section, list->ElementAt(j));
                            CopyItem(*section, item);
                        }
                    } else if (code == "DateCours") {
                        CopyItem(*section, item);
                    } else if (code == "DocDate") {
                        state = SplitState::Docs;
                        again = true;
                    } else if (code == "I3") {
                        // No DocDate was met, so the statement has no documents and the closing
                        // figures come next.
                        state = SplitState::Closing;
                        again = true;
                    }
                    break;
                case SplitState::Docs:
                    if (code == "DocDate") {
                        group = i;
                        // The new document's key is not known yet, so nothing of it is copied
                        // until its I2 matches.
                        flag = false;
                    } else if (code == "I2") {
                        if (matches(item)) {
                            for (INT_PTR j = group; j < i; ++j)
                                CopyItem(*section, list->ElementAt(j));
                            CopyItem(*section, item);
                            // From here to the next DocDate the document's remaining items are
                            // copied as they come.
                            flag = true;
                        }
                    } else if (code == "I3") {
                        state = SplitState::Closing;
                        again = true;
                    } else if (code == "Nazn" && titled && !ibanPeriod && !job.fineReport) {
                        // Reaches the section only inside its document's group.
                    } else if (flag) {
                        CopyItem(*section, item);
                    }
                    break;
                case SplitState::Closing:
                    if (code == "I3") {
                        // Here the key leads its group, so the flag alone decides about the items
                        // up to the next I3.
                        flag = matches(item);
                        if (flag) CopyItem(*section, item);
                    } else if (code == "Header3") {
                        state = SplitState::Trailer;
                        if (!titled && (!old || (ed7 && job.option))) {
                            const int sp = item.strValue.ReverseFind(' ');
                            const Date when = haveRemembered ? remembered : current;
                            // Replaces the text after the last blank. This changes the caller's
                            // item, so the walk for the next key finds this date there and
                            // replaces it in turn.
                            if (sp >= 0) item.strValue = item.strValue.Left(sp) + " " + SplitDateText(when);
                        }
                        again = true;
                    } else if (code == "KOD_SOATO" && !old) {
                        CopyItem(*section, item);
                        // The item has just been copied, so the state changes without a repeat;
                        // handling it again in Trailer would copy it twice.
                        state = SplitState::Trailer;
                    } else if (code == "DateOut" && old && !job.option) {
                        // The older editions without the option print what follows DateOut behind
                        // the trailer.
                        state = SplitState::Held;
                    } else if (flag) {
                        CopyItem(*section, item);
                    }
                    break;
                case SplitState::Held:
                    if (code == "I3") {
                        state = SplitState::Closing;
                        again = true;
                    } else if (code == "Header3") {
                        state = SplitState::Trailer;
                        again = true;
                    } else if (flag) {
                        CopyItem(held, item);
                    }
                    break;
                case SplitState::Trailer:
                    CopyItem(*section, item);
                    break;
                }
            }
        }
        // Done after the walk, when the trailer is complete, which puts these items last in the
        // section.
        for (INT_PTR j = 0; j < held.GetSize(); ++j)
            CopyItem(*section, held[j]);
        if (titled && (ibanPeriod || job.kind == "Vpsk")) {
            if (sItemDocShow* form = section->GetItemByCodeStr("-01", 0)) {
                // Changes the section's copy of the form name, so the next key starts again from
                // the original one.
                const int txt = form->strValue.Find(".txt");
                if (txt >= 0) form->strValue = form->strValue.Left(txt) + "New.txt";
            }
            for (INT_PTR j = 0; j < section->GetSize(); ++j) {
                sItemDocShow& item = section->ElementAt(j);
                if (item.strCode == "KorName") FlattenText(item.strValue);
                if (!ibanPeriod && !job.fineReport &&
                    (item.strCode == "CodPayInBudget" || item.strCode == "CodReportDoc" ||
                     item.strCode == "StrVneshOper") &&
                    !item.strValue.IsEmpty())
                    item.strValue = "\r\n      " + item.strValue;
            }
        }
        CString text;
        // Editions 4 and 13 pass 1 while another section follows and 0 for the last one, or
        // whenever the option is off. The other variants pass on the caller's join.
        const int last = old ? (ed7 ? job.join : (job.option && more ? 1 : 0)) : job.join;
        if (builder) {
            // The builders get null, not an empty string, when there is no export file.
            const char* path = job.exportPath.IsEmpty() ? nullptr : job.exportPath.GetString();
            if (ibanPeriod)
                BuildIbanPeriodForm(job.query, section.get(), job.parent, job.copies, &text, job.join,
                                    job.show, path, job.connection);
            else if (old)
                BuildGeneralForm(job.query, section.get(), job.parent, job.copies, &text, job.join, job.show,
                                 path, job.option ? 1 : 0);
            else
                BuildTitledForm(job.query, section.get(), job.parent, job.copies, &text, job.join, job.show,
                                path);
            // The builders leave the section to this method, unlike the viewer call below, which
            // is given it for good.
            section.reset();
            // Sections of one statement are joined with a page between them.
            if (job.show && job.join && (!old || job.option)) {
                text += "{\\par\\fs20 \\par}";
                // Only between sections: with three keys there are two page breaks, and none after
                // the third.
                if (more) text += "{\\page\\fs10\\par}";
            }
        } else if (job.fineReport && job.show) {
            const CString path = job.folder + "prnVpskISO.prn";
            std::string target = path.GetString();
            PrePrintListExpInFile(section.release(), job.parent, job.copies, target.data(), job.join, 0);
            std::string bytes;
            const bool read = ReadText(path, bytes);
            ::DeleteFile(path);
            // A section whose file cannot be read is left out, and the remaining keys are still
            // printed.
            if (!read) continue;
            text = bytes.c_str();
            if (job.join) {
                text += "{\\par\\fs20 \\par}";
                if (more) text += "{\\page\\fs10\\par}";
            }
        } else {
            if (!PlainText(job, section.get(), last, old ? "prnVpskText.txt" : "prnVpskISO.prn", text))
                continue;
        }
        if (job.show)
            joined += text;
        else if (!job.exportPath.IsEmpty())
            AppendToFile(job.exportPath, text);
    }
    // The sections were gathered so that the viewer opens once with all of them; an export file
    // has already received them one at a time.
    if (job.show) {
        std::string buffer = joined.GetString();
        // Edition 15's text is always made by its form builder, so it is passed as RTF whatever
        // the fine report setting.
        DocShowBuffer(buffer.data(), ibanPeriod ? 1 : job.fineReport, job.parent, job.copies);
    }
    // Deleted only after the last section, as every key walks the list anew. An exception before
    // this point leaves it with the caller, in keeping with the result 0.
    delete list;
    return 1;
}
