#pragma once
// The layer viewport (window type 14): the window in which a scenario shows its picture. Its
// view surface is composed from 200 layers, optionally over a background surface, and
// redrawn only where something changed: drawing into a layer marks dirty rectangles, and
// composing redraws each of them from the topmost layer that covers the whole view upward.
// It queues mouse, drop, sound-end and code notices for the scenario code, which waits on
// its input event, and it keeps the fields of the scaled output window. Scenario code works
// on the fields and slots directly, so both orders are fixed.
//
// Locks: the compositor lock guards the layers, the priority list, the registered bits, the
// background and the start-layer cache; then come the overlays' locks and the dirty set's
// lock, in that order; a layer's own lock is taken with none of these needed after it. The
// input lock guards the queue, the dropped names, the code text and the notices; nothing
// else is taken under it. Composing never waits for the window thread under the compositor
// lock: the window is updated once the lock is left. The table of what waits for the output
// window (PendingOutput.h) takes its lock last, with nothing under it.
//
// Section index:
//   FCLayerViewport.cpp          life, workers, window slots
//   FCLayerViewportLayers.cpp    registration, visibility, groups, background
//   FCLayerViewportCompose.cpp   dirty rectangles, the start layer, composing, debug overlay
//   FCLayerViewportInput.cpp     the input queue, mouse and drop handlers, sound ends, notices
//   FCLayerViewportMessages.cpp  the WM_USER and WM_APP messages, palette drag, clipboard
//   engine/effects/FCLayerViewportEffects.cpp  showing a layer or a rectangle, fades
//   engine/effects/FCLayerViewportSlides.cpp   the new picture slid or split into a layer
//   engine/effects/FCLayerViewportFlips.cpp    a layer's picture turned over
//   FCLayerViewportOutput.cpp    the output window, the magnifier and the scaled paint

#include "engine/effects/UxFlipBackground.h"
#include "engine/effects/UxRevealEffect.h"
#include "engine/layers/FCJoystick.h"
#include "engine/layers/FCLayerGroup.h"
#include "engine/layers/FCLayerSurface.h"
#include "engine/layers/FCLVMouseInput.h"
#include "engine/layers/FCRectSet.h"
#include "engine/viewport/FCViewport24.h"

#include "graphics/present/UxDirect3D.h"
#include "graphics/surface/FCVSurface24.h"

#include "sound/device/FCWaveNotify.h"

#include "core/containers/FCNList.h"
#include "core/containers/FCNQue.h"
#include "core/containers/FCXList.h"
#include "core/containers/FCXSortableList.h"
#include "core/threads/FCCriticalSection.h"
#include "core/threads/FCEvent.h"
#include "core/threads/FCThread.h"
#include "core/threads/FCTickTimer.h"
#include "core/values/FCBit.h"
#include "core/values/FCPoint.h"
#include "core/values/FCRect.h"

#include <vector>

class FCPopupViewport24;
class FCProxyLayerViewport;
class UxWindowConfig;
class FCVSurface;

class FCLayerViewport : public FCViewport24, public FCWaveNotify {
public:
    enum : int {
        layerCount = FCLayerSurface::layerCount,
        groupCount = 8,
        inputQueueLimit = 200,            // a queue this full is emptied before the next record
        noDrop = -12345,                  // drop point before the first palette drag ended
        soundEnded = 0x10000,             // awaited sound: bit set once that sound has ended
        noticeSceneJump = 0x10000,        // notice flags: set by the main frame
        noticeCodeText = 0x20000,         // notice flags: a code text arrived
        codeDragEnded = 1230,             // kind-5 codes
        codeTextArrived = 1231,
        fullRefresh = 0x1000000,          // output flags: the output window is smaller than the view
        presenterModes = 0x20,            // magnify modes 32 + n
    };
    // Messages of the WM_USER range.
    enum : UINT {
        msgCapture = 0x4C8,
        msgReleaseCapture = 0x4C9,
        msgPopInput = 0x4CA,              // lParam FCLVMouseInput* out
        msgClearInput = 0x4CB,
        msgActiveWindow = 0x4CD,          // wParam HWND* out
        msgStartPaletteDrag = 0x4CE,      // wParam x, y; lParam w, h (signed 16 bits each)
    };
    // Messages of the WM_APP range.
    enum : UINT {
        msgViewSurface = 0x8001,          // answers the view surface's address (the main frame's picture copy)
        msgResizeOutput = 0x8002,         // lParam w, h
        msgPresenterVertices = 0x8003,
        msgPastePaletteItem = 0x8012,     // lParam the item's id
        msgCodeText = 0x8017,
        msgDragProbe = 0x8021,
    };
    // WM_LBUTTONDOWN with these words as wParam is a notice, never a click (real presses carry
    // the MK_ flags): a sound's end (lParam its cookie) and a code (lParam the code).
    static constexpr WPARAM soundEndNotice = static_cast<WPARAM>(-1);
    static constexpr WPARAM codeNotice = static_cast<WPARAM>(-2);
    static bool isNotice(WPARAM word) { return word == soundEndNotice || word == codeNotice; }
    // Fixed words the tools and the scenario code compare with.
    enum : DWORD {
        clipboardReply = 0x4C56434C,      // the answer of 0x8012 and 0x8017
        dragProbeQuery = 0x44524751,      // 0x8021 during a palette drag; the main frame answers
        dragProbeReply = 0x44524752,
    };

    FCLayerViewport(HWND parent, const char* name, int x, int y, int width, int height);

    // clang-format off
    ~FCLayerViewport() override;                                                     // 0
    int getTypeId() const override;                                                   // 1: 14
    // Shown in an output window, what the window is asked to repaint is kept for the output
    // and painted into it by update, or once the window thread is free (PendingOutput.h).
    void update() override;                                                           // 5
    void invalidate(const RECT* rect, BOOL erase) override;                           // 7
    void onPaint(PAINTSTRUCT* paint) override;                                        // 39
    LRESULT onUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override;      // 41
    LRESULT onAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;       // 42
    LRESULT onLButtonDown(WPARAM wParam, LPARAM lParam) override;                    // 54
    LRESULT onLButtonUp(WPARAM wParam, LPARAM lParam) override;                      // 55
    LRESULT onRButtonDown(WPARAM wParam, LPARAM lParam) override;                    // 57
    LRESULT onMouseMove(WPARAM wParam, LPARAM lParam) override;                      // 61
    LRESULT onDropFiles(WPARAM wParam, LPARAM lParam) override;                      // 62
    // The end of a sound, on the wave device's thread (FCWaveNotify slot 4).
    void onFinish(int cookie) override;
    // clang-format on

    void resetState(int argument);   // once, by the constructor

    // Layers. Indexes outside 0..199 are ignored; -1 means the background or the whole view
    // where said. The flags of registerLayer:
    enum : unsigned {
        registerCreateFlag = 0x01,        // kept in the layer's create flag
        registerNoGroup = 0x02,
        registerCentreX = 0x20,           // dest x centres the wrap width in the window
        registerCentreY = 0x40,
        register32Bit = 0x80,             // 32-bit content, else 8-bit
    };
    void registerLayer(int index, int wrapWidth, int wrapHeight, int contentX, int contentY, int contentWidth,
        int contentHeight, int dx, int dy, int width, int height, int sx, int sy, int key, int level, int priority,
        unsigned flags);
    void unregisterLayer(int index, int repaint);
    // -1 shows the background. A layer not yet visible takes level when it is not negative;
    // unless effect is 255 the layer then appears through that effect.
    void showLayer(int index, int effect, int level);
    void assignLayerGroup(int index);
    FCVSurface* layerGroupValue(int group) const;
    void deleteBackground();
    bool isRegistered(int index) const { return index >= 0 && index < layerCount && m_registered.test(index); }

    // Composing. Each of these takes the compositor lock for itself.
    void addDirtyRect(const FCRect& rect);
    void addDirtyRect(int x, int y, int width, int height);
    void invalidateLayer(int index);          // marks, composes nothing
    void redrawRect(const FCRect& rect, int repaint);
    void redrawLayer(int index, int repaint); // the layer's bounding rectangle, registered or not
    void compose(int repaint);
    int firstCoveringLayer(bool recompute);
    void drawDirtyOverlay(FCVSurface24* overlay, FCRectSet& set);

    // Effects of showing: the layer's own effect (levels, slides, splits, flips), else the
    // reveal of its bounding rectangle; the reveal composes rect without painting and then
    // paints it piece by piece (code 255: composes only). They run on the caller's thread,
    // sleeping between steps, and take the compositor lock only for each step. The layer
    // effects take the new picture from the effect fields, set by scenario code.
    void layerEffect(int index, int code);
    void revealEffect(const FCRect& rect, int code);
    // The level from `from` towards `to` (0..16) by step, ms a step, redrawn each time.
    void fadeLayer(int index, int from, int to, int step, int ms);
    void fadeInLayer(int index, int step, int ms);
    // Reveals (UxRevealEffect) of this window's composed picture.
    void wipeEffect(const FCRect& rect, int code) { UxRevealEffect(*this).wipe(rect, code); }
    void sweepColumns(const FCRect& rect, int from, int to, int step, int sleepEvery)
    {
        UxRevealEffect(*this).sweepColumns(rect, from, to, step, sleepEvery);
    }
    void sweepRows(const FCRect& rect, int from, int to, int step, int sleepEvery)
    {
        UxRevealEffect(*this).sweepRows(rect, from, to, step, sleepEvery);
    }
    int blockDissolve(const FCRect& rect, int blockWidth, int blockHeight, int limit)
    {
        return UxRevealEffect(*this).blockDissolve(rect, blockWidth, blockHeight, limit);
    }
    void blockCascade(const FCRect& rect, bool withPrelude) { UxRevealEffect(*this).blockCascade(rect, withPrelude); }
    void randomRowsReveal(const FCRect& rect) { UxRevealEffect(*this).randomRowsReveal(rect); }
    void randomColumnsReveal(const FCRect& rect) { UxRevealEffect(*this).randomColumnsReveal(rect); }
    void lineSweepReveal(const FCRect& rect, int code) { UxRevealEffect(*this).lineSweepReveal(rect, code); }
    // The new picture slides into the effect rectangle from a side or a corner (30..37).
    void wipeLayer(int index, int code);
    // The new picture grows out of the centre line (26, 27), or the old one closes into it
    // (28, 29).
    void splitLayer(int index, int code, int key);
    void splitLayerSteps(int index, int code, int key);
    // Flips (60..63): the picture squashed about its middle row (60, 62) or column (61, 63)
    // to sin(angle) of its size, mirrored for negative sines, over a background.
    static void scaleRowsBySine(FCVSurface& dst, const FCVSurface& src, int angle, const UxFlipBackground& background,
        int key);
    static void scaleColumnsBySine(FCVSurface& dst, const FCVSurface& src, int angle,
        const UxFlipBackground& background, int key);
    void flipLayer(int index, int code, const FCVSurface& src, int step, int from, int to, int key,
        const UxFlipBackground& background, int ms);
    void flipLayerEffect(int index, int code, int key, int step, int turns, int ms);

    // Input.
    void notifyLayer(int layer, int value);   // appends layer x 256 + value to the notices
    void clearInput();
    void clearDroppedFiles();
    void addNoticeFlags(int flags);           // any thread
    int noticeFlags() const;
    bool popInput(FCLVMouseInput& out);       // under the input lock; false when empty

    // The output window and the magnifier (FCLayerViewportOutput.cpp). setMagnify and
    // setPresenterMode run on the main thread, which owns the output window; painting runs on
    // the window thread. The suspend and painting flags keep the two apart: a paint that
    // begins after the suspend flag is set draws nothing, and the main thread waits for one
    // that began before.
    enum : int {
        magnifyNone = 0,
        magnifyStretch = 16,              // GDI StretchBlt
        magnifyBilinear = 17,
        magnifyLanczos = 18,
        outputRounded = 0x1,              // output flags: map painted regions by rounding
        softwareMarginPixels = 4,         // a partial paint widens its region by these
        stretchMarginPixels = 2,
    };
    // Answers whether painted regions are mapped by rounding (bit 2 of the flags). The last
    // argument is not used.
    int setMagnify(HWND focus, HWND outputParent, bool fittedForm, const UxWindowConfig& config,
        const void* monitorRecord);
    // A monitor of -1 keeps the present one. A presenter that cannot be set up leaves mode 0,
    // which the output window paints by stretching.
    void setPresenterMode(HWND focus, int mode, int monitor);
    HWND outputHwnd() const;
    void resizeOutput(int width, int height, bool repaint);
    void applyPresenterVertices();
    void toOutputRect(FCRect& rect, bool clip) const;
    void snapToOutputRect(FCRect& view, FCRect& out) const;
    void ensureOutputBuffer(FCRect* out);
    // A frame's time after a present is up: the present that the paints in it owe is made,
    // or, when they owe none, the pacing ends. Its timer calls it on the window thread.
    void endPresentPace();
    void hideWindows();
    void showWindows();
    // A view area the output window needs again (uncovered, or new after a resize), asked of
    // the viewport of that window from any thread; it is painted once that thread is free.
    static void askRepaint(HWND view, const FCRect& area);

    // clang-format off
    int m_unused;                             // not used by the engine
    int m_awaitedSound;                       // -1 none; low 16 bits a cookie, soundEnded once it ended
    FCPopupViewport24* m_dragPopup;           // owned during a palette drag, else null
    int m_dropX;                              // screen position where the last palette drag ended
    int m_dropY;
    HWND m_lastProbed;                        // the window last asked during a palette drag
    FCXList<FCString> m_droppedNames;         // owns: dropped files or pasted palette items
    FCString m_codeText;                      // the last code text from the clipboard
    FCLayerSurface m_layers[layerCount];
    FCXSortableList<FCLayerSurface> m_priorityList;   // borrowed from m_layers: the registered ones
    FCBit m_registered;                       // 200 bits
    FCVSurface24* m_background;               // owned; null when none
    FCRect m_backgroundRect;                  // left, top: the background pixel at the view's (0, 0)
    BYTE m_backgroundShown;                   // 1
    FCCriticalSection m_compositorLock;
    int m_compositionHold;                    // composing works while not negative
    FCRectSet m_dirty;                        // bounds: the view surface
    FCThread m_firstWorker;                   // never started by the engine
    int m_firstWorkerInterval;                // 50
    int m_firstWorkerStop;
    int m_firstWorkerWords[16];               // 1..8 are 0 after reset
    FCVSurface* m_effectSurface;              // owned effect work surface; set by scenario code
    FCRect m_effectRect;                      // in the layer's content coordinates
    int m_effectSourceX;
    int m_effectSourceY;
    int m_effectColorKey;
    int m_resetArgument;
    FCEvent m_inputEvent;                     // manual reset; the scenario code resets it
    int m_scenarioWord250;                    // kept for scenario code
    int m_scenarioWord0;
    int m_scenarioWordMinus3;
    FCNList<int> m_notices;                   // layer x 256 + slot of cleared animations
    int m_scenarioWordMinus1;                 // kept for scenario code
    int m_scenarioWordA;
    FCPoint m_scenarioPoint;
    int m_scenarioWordB;
    FCLVMouseInput m_scenarioInput;
    int m_scenarioWordC;
    FCTickTimer m_tickTimer;                  // started at construction
    int m_inputEnabled;                       // written by scenario code
    FCCriticalSection m_inputLock;
    FCNQue<FCLVMouseInput> m_inputQueue;
    int m_noticeFlags;                        // noticeSceneJump, noticeCodeText
    FCRect m_scaleSourceRect;                 // the two-stage composition, set by scenario code
    FCVSurface24* m_scaleTarget;              // borrowed; null: compose into the view
    FCVSurface24* m_scaleSource;              // borrowed
    int m_scaleLayerLimit;                    // layers from here on are drawn over the scaled picture
    int m_scaleMode;                          // 1 general, 2 scaleTo, 3 presenter, else GDI
    FCRect m_scenarioRect;                    // kept for scenario code
    FCLayerGroup* m_groups[groupCount];       // borrowed from scenario code
    int m_startLayer;                         // the last start layer found; -1 none
    FCThread m_secondWorker;                  // never started by the engine
    FCJoystick m_joystick;
    FCEvent m_secondWorkerEvent;
    int m_secondWorkerRunning;
    int m_secondWorkerStop;
    int m_secondWorkerWords[2];
    BYTE m_secondWorkerByte;
    int m_scenarioWord100;
    int m_scenarioWord400;
    FCVSurface24* m_outputBuffer;             // owned scaled picture of the output window
    FCVSurface24 m_pieceSurface;              // scaled piece of the bilinear mode
    UxQuadVertex m_presenterVertices[4];      // written by scenario code
    UxDirect3D m_presenter;
    FCProxyLayerViewport* m_outputWindow;     // owned output window, made by the magnifier; null without
    BYTE m_suspended;                         // painting does nothing while set
    BYTE m_painting;                          // set during a paint
    int m_presenterMonitor;
    int m_magnifyMode;                        // 0, 16, 17, 18, 32 + filter
    int m_outputFlags;                        // bit 0 rounded mapping, fullRefresh
    FCVSurface24* m_debugOverlay;             // borrowed; set by scenario code
    FCVSurface24* m_debugComposite;
    FCVSurface24* m_debugTarget;
    int m_debugCounter;
    // clang-format on

private:
    class CompositorScope;

    FCRect viewRect() const { return FCRect(0, 0, m_surface.width(), m_surface.height()); }
    // An output window smaller than the view is refreshed whole: the view beneath is cut by
    // the window that holds it, and a paint asked of part of it would scale only what lies
    // inside. Sets or clears fullRefresh for the output window's size, under the compositor
    // lock. The main thread sets outputRounded meanwhile: every change of the word is one
    // atomic step that keeps the other bits.
    void noteOutputSize();
    void unregisterLocked(CompositorScope& scope, int index, int repaint);
    void redrawLocked(CompositorScope& scope, const FCRect& rect, int repaint);
    void composeLocked(CompositorScope& scope, int repaint);
    int findStartLayer();
    // The layers one composition draws, in ascending priority: the start layer and every
    // layer after it in the priority list (every layer when there is none), of the indexes
    // from fromIndex up to (not including) toIndex.
    struct LayerRun {
        FCLayerSurface* layers[layerCount];   // borrowed from m_layers
        int count;
    };
    LayerRun layersFrom(int start, int fromIndex, int toIndex);
    FCRect windowArea() const { return FCRect(0, 0, getWindowWidth(), getWindowHeight()); }
    // Each dirty rectangle: the background when there is no start layer, then the run.
    void drawDirty(FCVSurface24* target, const std::vector<FCRect>& dirty, int start, const LayerRun& run);
    static void drawLayers(FCVSurface24* target, const FCRect& rect, const FCRect& window, const LayerRun& run);
    // Answers the dirty rectangles after the scaled ones were added.
    std::vector<FCRect> composeScaled(int start);
    void scaleStage();
    void stopWorkers();

    void queueInput(int x, int y, int kind);
    void queueInputLocked(int x, int y, int kind);
    void startPaletteDrag(WPARAM position, LPARAM size, LRESULT& result);
    void movePaletteDrag();
    void endPaletteDrag();
    void pastePaletteItem(unsigned id);
    void takeCodeText();

    // The registered layer that a layer effect rewrites, when there is a work surface and an
    // effect rectangle and, for an effect that saves the old picture, an 8-bit content. Else
    // null, and a registered layer appears at once.
    FCLayerSurface* effectLayer(int index, bool savesOldPicture);
    // The effect rectangle of the layer's content copied into picture (made at its size).
    void saveEffectRect(FCLayerSurface& layer, FCVSurface& picture);
    // What saveEffectRect saved, put back over the effect rectangle.
    void restoreEffectRect(FCLayerSurface& layer, const FCVSurface& picture);
    // picture's block (sx, sy, w, h) into the layer's content at (dx, dy) with key, under the
    // compositor lock, without touching the content's colours.
    void putIntoLayer(FCLayerSurface& layer, const FCVSurface& picture, int dx, int dy, int sx, int sy, int width,
        int height, int key);
    // The effect work surface put into the layer (FCLayerSurface::putSurface: key -2 gives
    // an 8-bit content its colours), under the compositor lock.
    void putEffectPicture(FCLayerSurface& layer, int dx, int dy, int sx, int sy, int width, int height, int key);
    // A rectangle of the content composed and painted in view coordinates.
    void redrawContentRect(FCLayerSurface& layer, const FCRect& contentRect);
    void setLevel(FCLayerSurface& layer, int level);
    // The paint's own region (the whole view under a full refresh) and what waits for the
    // output, painted into it.
    void paintOutput(const PAINTSTRUCT& paint);
    // The request to paint what waits for the output, sent by update and composing or posted
    // by invalidate: a message of the window's own, so that the window thread paints.
    enum : UINT { msgPaintOutput = 0x4CF, msgRepaintArea = 0x4D1 };
    enum : WPARAM { paintPosted = 0, paintSent = 1 };
    static void sendPaintOutput(HWND window);
    void paintPendingOutput(bool posted);
    // What a composition drew, invalidated for its repaint: the whole view under a full
    // refresh, else the rectangles, with what their change reaches in the output.
    void invalidateComposed(const std::vector<FCRect>& rects);
    bool coversView(const std::vector<FCRect>& pieces) const;
    // A paint of the whole view into an output smaller than it scales the view whole.
    bool refreshesWhole(const std::vector<FCRect>& pieces) const;
    void paintOutputPieces(const std::vector<FCRect>& pieces);
    enum PresentResult { presented, lostNow, lostBefore };
    enum : UINT { presentPaceMs = 16 };   // a frame of a 60 Hz display
    PresentResult presentPaced(const std::vector<FCRect>& pieces);
    static void CALLBACK paceTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
    // The pieces of a paint: view rectangles cut to the view, each painted in its own place.
    void paintScaled(const std::vector<FCRect>& pieces, bool bilinear);
    void paintStretched(const std::vector<FCRect>& pieces);
    // The output place of a painted region: rounded, or widened by margin and snapped.
    FCRect outputPlace(FCRect& painted, int margin) const;
    // Where a paint's pieces go in the output: the view regions to scale (each piece widened
    // by margin and snapped, the overlapping ones merged) with their output places, and the
    // output pixels to draw (each piece widened by reach, what a filter's change of it reaches).
    struct ScaledRegion {
        FCRect region;   // view
        FCRect out;      // output
    };
    struct OutputPieces {
        std::vector<ScaledRegion> scaled;
        std::vector<FCRect> shown;
    };
    // How far a change of the view reaches into the output around it, in view pixels: what a
    // paint draws around each piece, and the taps of the Lanczos filter on either side.
    enum : int { softwareReachPixels = 1, lanczosReachPixels = 3 };
    OutputPieces outputPieces(const std::vector<FCRect>& pieces, int margin, int reach) const;
    bool createOutputWindow(HWND outputParent, bool fittedForm, const UxWindowConfig& config);
    void deleteOutputWindow();

    friend struct LayoutCheck<FCLayerViewport>;
};
template<> struct LayoutCheck<FCLayerViewport> {
    LAYOUT_SIZE(FCLayerViewport, 482760);
    LAYOUT_OFFSET(FCLayerViewport, m_unused, 260);
    LAYOUT_OFFSET(FCLayerViewport, m_awaitedSound, 264);
    LAYOUT_OFFSET(FCLayerViewport, m_dragPopup, 268);
    LAYOUT_OFFSET(FCLayerViewport, m_dropX, 272);
    LAYOUT_OFFSET(FCLayerViewport, m_dropY, 276);
    LAYOUT_OFFSET(FCLayerViewport, m_lastProbed, 280);
    LAYOUT_OFFSET(FCLayerViewport, m_droppedNames, 284);
    LAYOUT_OFFSET(FCLayerViewport, m_codeText, 296);
    LAYOUT_OFFSET(FCLayerViewport, m_layers, 308);
    LAYOUT_OFFSET(FCLayerViewport, m_priorityList, 478708);
    LAYOUT_OFFSET(FCLayerViewport, m_registered, 478720);
    LAYOUT_OFFSET(FCLayerViewport, m_background, 478736);
    LAYOUT_OFFSET(FCLayerViewport, m_backgroundRect, 478740);
    LAYOUT_OFFSET(FCLayerViewport, m_backgroundShown, 478760);
    LAYOUT_OFFSET(FCLayerViewport, m_compositorLock, 478764);
    LAYOUT_OFFSET(FCLayerViewport, m_compositionHold, 478796);
    LAYOUT_OFFSET(FCLayerViewport, m_dirty, 478800);
    LAYOUT_OFFSET(FCLayerViewport, m_firstWorker, 478916);
    LAYOUT_OFFSET(FCLayerViewport, m_firstWorkerInterval, 478932);
    LAYOUT_OFFSET(FCLayerViewport, m_firstWorkerStop, 478936);
    LAYOUT_OFFSET(FCLayerViewport, m_firstWorkerWords, 478940);
    LAYOUT_OFFSET(FCLayerViewport, m_effectSurface, 479004);
    LAYOUT_OFFSET(FCLayerViewport, m_effectRect, 479008);
    LAYOUT_OFFSET(FCLayerViewport, m_effectSourceX, 479028);
    LAYOUT_OFFSET(FCLayerViewport, m_effectSourceY, 479032);
    LAYOUT_OFFSET(FCLayerViewport, m_effectColorKey, 479036);
    LAYOUT_OFFSET(FCLayerViewport, m_resetArgument, 479040);
    LAYOUT_OFFSET(FCLayerViewport, m_inputEvent, 479044);
    LAYOUT_OFFSET(FCLayerViewport, m_scenarioWord250, 479052);
    LAYOUT_OFFSET(FCLayerViewport, m_scenarioWord0, 479056);
    LAYOUT_OFFSET(FCLayerViewport, m_scenarioWordMinus3, 479060);
    LAYOUT_OFFSET(FCLayerViewport, m_notices, 479064);
    LAYOUT_OFFSET(FCLayerViewport, m_scenarioWordMinus1, 479076);
    LAYOUT_OFFSET(FCLayerViewport, m_scenarioWordA, 479080);
    LAYOUT_OFFSET(FCLayerViewport, m_scenarioPoint, 479084);
    LAYOUT_OFFSET(FCLayerViewport, m_scenarioWordB, 479096);
    LAYOUT_OFFSET(FCLayerViewport, m_scenarioInput, 479100);
    LAYOUT_OFFSET(FCLayerViewport, m_scenarioWordC, 479116);
    LAYOUT_OFFSET(FCLayerViewport, m_tickTimer, 479120);
    LAYOUT_OFFSET(FCLayerViewport, m_inputEnabled, 479132);
    LAYOUT_OFFSET(FCLayerViewport, m_inputLock, 479136);
    LAYOUT_OFFSET(FCLayerViewport, m_inputQueue, 479168);
    LAYOUT_OFFSET(FCLayerViewport, m_noticeFlags, 479180);
    LAYOUT_OFFSET(FCLayerViewport, m_scaleSourceRect, 479184);
    LAYOUT_OFFSET(FCLayerViewport, m_scaleTarget, 479204);
    LAYOUT_OFFSET(FCLayerViewport, m_scaleSource, 479208);
    LAYOUT_OFFSET(FCLayerViewport, m_scaleLayerLimit, 479212);
    LAYOUT_OFFSET(FCLayerViewport, m_scaleMode, 479216);
    LAYOUT_OFFSET(FCLayerViewport, m_scenarioRect, 479220);
    LAYOUT_OFFSET(FCLayerViewport, m_groups, 479240);
    LAYOUT_OFFSET(FCLayerViewport, m_startLayer, 479272);
    LAYOUT_OFFSET(FCLayerViewport, m_secondWorker, 479276);
    LAYOUT_OFFSET(FCLayerViewport, m_joystick, 479292);
    LAYOUT_OFFSET(FCLayerViewport, m_secondWorkerEvent, 479792);
    LAYOUT_OFFSET(FCLayerViewport, m_secondWorkerRunning, 479800);
    LAYOUT_OFFSET(FCLayerViewport, m_secondWorkerStop, 479804);
    LAYOUT_OFFSET(FCLayerViewport, m_secondWorkerWords, 479808);
    LAYOUT_OFFSET(FCLayerViewport, m_secondWorkerByte, 479816);
    LAYOUT_OFFSET(FCLayerViewport, m_scenarioWord100, 479820);
    LAYOUT_OFFSET(FCLayerViewport, m_scenarioWord400, 479824);
    LAYOUT_OFFSET(FCLayerViewport, m_outputBuffer, 479828);
    LAYOUT_OFFSET(FCLayerViewport, m_pieceSurface, 479832);
    LAYOUT_OFFSET(FCLayerViewport, m_presenterVertices, 479972);
    LAYOUT_OFFSET(FCLayerViewport, m_presenter, 480084);
    LAYOUT_OFFSET(FCLayerViewport, m_outputWindow, 482724);
    LAYOUT_OFFSET(FCLayerViewport, m_suspended, 482728);
    LAYOUT_OFFSET(FCLayerViewport, m_painting, 482729);
    LAYOUT_OFFSET(FCLayerViewport, m_presenterMonitor, 482732);
    LAYOUT_OFFSET(FCLayerViewport, m_magnifyMode, 482736);
    LAYOUT_OFFSET(FCLayerViewport, m_outputFlags, 482740);
    LAYOUT_OFFSET(FCLayerViewport, m_debugOverlay, 482744);
    LAYOUT_OFFSET(FCLayerViewport, m_debugComposite, 482748);
    LAYOUT_OFFSET(FCLayerViewport, m_debugTarget, 482752);
    LAYOUT_OFFSET(FCLayerViewport, m_debugCounter, 482756);
};
