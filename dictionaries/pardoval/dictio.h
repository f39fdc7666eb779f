// File work of the dictionary windows: the file chooser of the dictionaries'
// import format, whole-file reading and writing, and the text and
// spreadsheet (CSV) exports of a grid as it is shown.
#pragma once
#include <string>
#include <vector>

#include "platform/grid/gxdefs.h"
#include "platform/win/cstring.h"

class CWnd;
class CGXGridCore;

// Open or save dialog with the dictionaries' title, filter and extension
// "txt", owned by the window; false when cancelled.
bool ChooseDictionaryFile(bool open, CWnd* owner, CString& path);
// A file chooser with the caller's filter and extension.
bool ChooseFile(bool open, CWnd* owner, const char* title, const char* filter, const char* extension,
                const char* fileName, CString& path);

bool ReadWholeFile(const char* path, std::string& text);
// Creates the file anew and writes the text in one write.
bool WriteWholeFile(const char* path, const std::string& text);

enum class GridTextKind { Text, Spreadsheet };
// Writes the grid's titles and cells: TAB-separated text, or CSV (";"
// separated, quoted where needed) for a spreadsheet program, in which no cell
// becomes a formula. amountColumns (from 1) hold amounts the program formats:
// a plain number there stays a number.
void ExportGridText(CGXGridCore& grid, GridTextKind kind, CWnd* owner,
                    const std::vector<ROWCOL>& amountColumns = {});
