// The character check of names that go into payment documents: letters are
// turned into capitals, characters outside the allowed set become blanks.
#pragma once
#include <cstddef>

class CWnd;

// Checks each character of the zero-terminated text, left to right: an
// allowed character stays; a small letter becomes its capital without a word;
// any other character becomes a blank after a warning box (caption "Контроль")
// owned by the window, when one is given. Answers 1 when nothing changed.
int ReplaceInvalidChars(char* text, CWnd* owner);
