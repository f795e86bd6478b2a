#pragma once
// Application messages of the main frame, the fixed words that guard them and the clipboard
// format of the scene jump; scenario code, the layer viewport and the layout tools use
// these, so the values never change.

#include "core/Win32.h"

enum : UINT {
    desertCopyPicture   = 0x8001,   // wParam a window: the game picture to the clipboard
    desertWindowState   = 0x8002,   // wParam desertWindowStateGuard: the start-up window state
    desertEditorRequest = 0x8005,   // wParam one of the codes below
    desertActivate      = 0x8006,   // wParam 128 to the front, 256 scene jump from the clipboard
    desertEditorForward = 0x8017,   // editor mode: handed to the editor's message window
    desertDragProbe     = 0x8021,   // wParam dragProbeQuery or dragProbeReply
};

enum : WPARAM {
    editorSaveSoundEffects  = 256,   // lParam the launch record's sound-effect table
    editorLoadSoundEffects  = 257,
    editorFindEditorWindow  = 512,
    editorRequestSettings   = 513,   // lParam 1: the settings dialog runs in first-start mode
    editorSettingsPending   = 514,
    activateBringToFront    = 128,
    activateSceneJump       = 256,
};

// The game picture's view: the client window's child of this class answers its view
// surface (an FCVSurface24 address) to viewSurfaceRequest.
inline constexpr char viewSurfaceWindowClass[] = "FCViewport24";
enum : UINT { viewSurfaceRequest = 0x8001 };

// The clipboard format (registered by name) that carries a scene jump: "number,name".
inline constexpr char sceneNameClipboardFormat[] = "TelvaneSceneName";

enum : DWORD {
    desertWindowStateGuard = 0x44455332,   // 0x8002 acts only with this wParam
    dragProbeQuery         = 0x44524751,   // asked by a layer viewport during a palette drag
    dragProbeReply         = 0x44524752,   // answered by a window that takes the drop
};
