// Children that follow their window's size: once the layout is taken, each
// change of the client size moves or grows the named children by a share of
// it (whole or half, across and down).
#pragma once
#include <initializer_list>

#include "platform/win/afx.h"

struct SizeShare {
    int id;                    // the child's control id
    int moveX = 0, moveY = 0;  // how far it moves: 2 the whole change, 1 half, 0 not
    int growX = 0, growY = 0;  // how much it grows, in the same shares
};

class CSizeFollower {
public:
    // Takes the window's client size as the one its children are laid out for.
    void Start(CWnd* wnd);
    // From a WM_SIZE: moves and grows the children by their shares of the
    // change since the last size; nothing before Start, nor when minimised.
    void Follow(CWnd* wnd, UINT type, int cx, int cy, std::initializer_list<SizeShare> shares);

private:
    bool m_started = false;
    CSize m_last{0, 0};
};
