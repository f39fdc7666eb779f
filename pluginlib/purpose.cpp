#include "purpose.h"

void CheckDashOrColonAt(const CString& text, int position, int& found) {
    if (found != -1) return;
    if (position < 0 || position >= text.GetLength()) return;
    char ch = text.GetAt(position);
    if (ch == '-' || ch == ':') found = position;
}

int FindFirstSlash(const CString& text, int& found) {
    if (text.IsEmpty()) return 0;
    found = text.Find('/');
    return found >= 0 ? 1 : 0;
}
