// Feldrin, the document viewer and printing library: its exported show,
// print and export functions, its module handle and the edit right.
#pragma once
#include "docview/docshowarray.h"
#include "platform/win/types.h"

class CWnd;
class MarvoSql;

// The library's module (for the resource switches).
HINSTANCE FeldrinModule();

// Whether the current user may edit the text of a shown document (asked of
// the database once; a failed call is asked again next time).
int IsEditAllowed();
// Forgets the answer (a new logon).
void ResetEditAllowed();

CWnd* DocShow(CDocShowArray* list, CWnd* parent, int mode);
int DocShowDialog(CDocShowArray* list, CWnd* parent, int mode);
CWnd* DocShowBuffer(char* buffer, int rtf, CWnd* parent, int mode);
int DocShowBufferModal(char* buffer, int rtf, CWnd* parent, int mode);
CWnd* DocShowBufferExt2(char* buffer, int rtf, CWnd* parent, int mode, const char* options);
int FileDocShowDialog(const char* path, CWnd* parent, int mode, long newPage);
int FileDocShowDialogExt(const char* path, CWnd* parent, int copies, long newPage);
int FileDocShowDialogExt2(const char* path, CWnd* parent, int copies, long newPage, const char* options);

void PrintList(CDocShowArray* list, CWnd* parent, int mode, char* path);
void PrePrintList(CDocShowArray* list, CWnd* parent, int mode, char* path, int cutLine);
void PrePrintListExt(CDocShowArray* list, CWnd* parent, int mode, char* path, int cutLine);
void ParseDocShowArrayToFile(CDocShowArray* list, char* path, CWnd* parent);
void PrePrintListExp(CDocShowArray* list, CWnd* parent, int mode, char* path, int cutLine, int printArg,
                     CString& exchange);
void PrePrintListExpInFile(CDocShowArray* list, CWnd* parent, int mode, char* path, int cutLine, int unused);
void PrePrintListBuffer(char* buffer, int rtf, CWnd* parent, int mode, char* path, int cutLine);
long PrintFile(HDC& dc, CDocShowArray* list, CWnd* parent, int mode, char* path, int cutLine);
void PrintListGraphOrText(CWnd* parent, char* path);
void PrintListGraphOrTextExt(CWnd* parent, char* path, const char* options);
void ConvertFileOemAnsi(char* path, int direction);
void GetDocShowConstParams(CDocShowArray* list);
long MakeDocShowArray(double, CDocShowArray*, CWnd*, char*, MarvoSql*, char*, long);
