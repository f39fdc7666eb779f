// Base64 and the small file and folder routines the crypto service shares.
#pragma once
#include <cstddef>

class CString;
class CWnd;

// Appends the Base64 form of the bytes to nothing: text becomes it, "\r\n"
// after each group that brings a line to lineLength characters (0: one line).
int EncodeBase64(const void* data, int length, CString& text, int lineLength);
// Decodes text into out at *outLength, advancing it, with a terminating zero
// after the bytes. out holds outCapacity bytes; a text that would not fit (the
// bytes and the zero) is refused with 0 and a message, nothing written past it.
// message (at least 60 characters) receives the text of a failure.
int DecodeBase64Sized(const char* text, void* out, size_t outCapacity, int* outLength, char* message);
// The unsized form: out must hold the decoded bytes and one more, which the
// text's length bounds (length / 4 * 3 + 1 beyond *outLength).
int DecodeBase64(const char* text, void* out, int* outLength, char* message);
int ChooseFolder(CWnd* owner, char* path, const char* caption, const char* title);
char* ParentFolder(char* path);
int MakeFolderTree(const char* path);
int CopyFileSafe(const char* source, const char* target, int failIfExists);
