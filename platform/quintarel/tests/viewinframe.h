// A view of the given class in a child frame of a main window, for the tests.
#pragma once
#include <gtest/gtest.h>

#include "basechildframe.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"

// Class: the view's runtime class, RUNTIME_CLASS(View).
template <class View, CRuntimeClass* Class> class ViewInFrameOf : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    // AfxGetApp() answers this object, which SetUp needs for the main window.
    CWinApp app{"Тест"};
    // The three windows are held by plain pointers and not deleted here: MFC frames and views
    // delete themselves when their windows are destroyed.
    CMDIFrameWnd* main = nullptr;
    CBaseChildFrame* frame = nullptr;
    View* view = nullptr;

    void SetUp() override {
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Главное", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
        AfxGetApp()->m_pMainWnd = main;
        frame = new CBaseChildFrame(1, 0, "Журнал", nullptr, 0, "CTestLongFrame");
        CCreateContext context;
        // The frame creates the view itself from this runtime class, so the test gets it back
        // afterwards as the frame's active view.
        context.m_pNewViewClass = Class;
        ASSERT_TRUE(frame->Create(nullptr, "Журнал", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 600, 400), main, &context));
        frame->InitialUpdateFrame(nullptr, TRUE);
        view = dynamic_cast<View*>(frame->GetActiveView());
        ASSERT_NE(nullptr, view);
    }
    void TearDown() override {
        // Cleared first, so the application doesn't point at a window being destroyed.
        AfxGetApp()->m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
    }
};
