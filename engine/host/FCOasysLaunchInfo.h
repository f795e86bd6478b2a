#pragma once
// The scenario host's launch record: what the client window and the scenario code tell each
// other about the main window and the main view. Its layout is part of the interface with
// the scenario DLLs. Words marked shared are written by scenario code on its threads and
// read by the main frame: shared::load only.

#include "core/text/FCString.h"
#include "core/threads/SharedWord.h"
#include "core/LayoutCheck.h"
#include "core/Win32.h"

class FCLayerViewport;
class SystemSeTable;

struct FCOasysLaunchInfo {
    enum : int {
        flagMaximizeAtLaunch = 0x1,   // read by the main frame for the start-up window state
        flagResizable = 0x2,          // read by the scenario code
    };

    FCOasysLaunchInfo();

    int m_editorLevel;                    // run-mode editor level; set by the client window in editor mode
    HWND m_mainWindow;                    // the client window's parent; set by the client window
    HWND m_editorMessageWindow;           // shared; set by scenario code; the frame forwards 0x8017 to it
    FCLayerViewport* m_mainLayerViewport; // shared, borrowed; set by scenario code
    SystemSeTable* m_systemSeTable;       // shared, borrowed; set by scenario code
    int m_resizeMode;                     // run-mode bits 16-19
    int m_flags;                          // flagMaximizeAtLaunch, flagResizable; set by the client window
    FCString m_sceneName;                 // set from the clipboard on a scene jump
    int m_sceneNumber;                    // set with the scene name
};
LAYOUT_SIZE(FCOasysLaunchInfo, 44);
LAYOUT_OFFSET(FCOasysLaunchInfo, m_mainWindow, 4);
LAYOUT_OFFSET(FCOasysLaunchInfo, m_mainLayerViewport, 12);
LAYOUT_OFFSET(FCOasysLaunchInfo, m_resizeMode, 20);
LAYOUT_OFFSET(FCOasysLaunchInfo, m_flags, 24);
LAYOUT_OFFSET(FCOasysLaunchInfo, m_sceneName, 28);
LAYOUT_OFFSET(FCOasysLaunchInfo, m_sceneNumber, 40);
