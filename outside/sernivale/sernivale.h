// Sernivale: shows a spreadsheet file in the desktop's spreadsheet program.
// The file is copied into a folder of its own first, since the caller removes
// its file as soon as the call returns while the program opens it later; the
// copy is handed to the desktop's opener as one argument, never to a shell.
#pragma once

// Size contract of the error text: the caller's buffer holds at least
// kSernivaleErrorSize bytes; at most that many minus one characters and a
// terminator are written.
constexpr int kSernivaleErrorSize = 256;

// 1 when the file was handed to the opener; 0 with the error text set.
// The key text and the number are accepted as the callers pass them; the
// document itself is never changed, so neither is written into it.
extern "C" __attribute__((visibility("default"))) int ShowFileInExcel(const char* path, const char* keyText,
                                                                      int number, char* error);
