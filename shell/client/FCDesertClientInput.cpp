// FCDesertClient: the scenario's name entry (0x459) and text-input box (0x45A), each a modal
// loop on the main thread inside the scenario's send.

#include "shell/client/FCDesertClient.h"

#include "shell/client/FCNameEntryRequest.h"
#include "shell/frame/FCDesert.h"

#include "engine/host/FCOasys.h"
#include "engine/input/FCEditViewport.h"
#include "engine/input/FCNameViewport.h"
#include "engine/layers/FCLayerViewport.h"

#include "core/Diagnostic.h"
#include "core/system/OwnMemory.h"
#include "core/values/FCSize.h"

#include <exception>

namespace {

// clang-format off
const int textLimit = 0x10000;        // bytes searched for the end of a request's text
const int defaultInputLimit = 54;     // bytes, for a request that gives none
const int systemMenuItems = FCDesert::itemWindowSettings | FCDesert::itemSizeSubmenu;
// clang-format on

const char* const nameEntryWhere = "FCDesertClient - nameEntry";

const char* const namePictures[5] = {
    "res\\name\\na000.mcg", "res\\name\\na001.mcg", "res\\name\\na002.mcg", "res\\name\\na003.mcg", "res\\name\\na004.mcg",
};

bool readString(const FCString& string, FCString& out)
{
    return ownMemory::readString(string, textLimit, out);
}

// The frame's window-settings and size entries are greyed while the box is open; afterwards
// they come back as they were, the layer viewport shows again and the frame takes the keyboard.
class WhileBoxIsOpen {
public:
    WhileBoxIsOpen(FCDesert* frame, FCLayerViewport* viewport, HWND frameWindow)
        : m_frame(frame), m_viewport(viewport), m_frameWindow(frameWindow),
          m_menuState(frame != nullptr ? frame->enableSystemMenuItems(0, systemMenuItems) : 0)
    {
    }
    ~WhileBoxIsOpen()
    {
        if (m_viewport != nullptr)
            m_viewport->show(SW_SHOWNORMAL);
        SetFocus(m_frameWindow);
        if (m_frame != nullptr)
            m_frame->enableSystemMenuItems(m_menuState, systemMenuItems);
    }
    WhileBoxIsOpen(const WhileBoxIsOpen&) = delete;
    WhileBoxIsOpen& operator=(const WhileBoxIsOpen&) = delete;

private:
    FCDesert* m_frame;             // borrowed; may be null
    FCLayerViewport* m_viewport;   // borrowed from the host's windows; may be null
    HWND m_frameWindow;
    int m_menuState;
};

// The view's size: the frame's, or this window's without a frame.
FCSize viewSize(const FCDesert* frame, const FCDesertClient& client)
{
    if (frame != nullptr)
        return FCSize(frame->getViewWidth(), frame->getViewHeight());
    return FCSize(client.getClientWidth(), client.getClientHeight());
}

} // namespace

LRESULT FCDesertClient::runNameEntry(WPARAM address)
{
    auto* request = reinterpret_cast<FCNameEntryRequest*>(address);
    FCString names[FCNameViewport::fieldCount];
    if (!ownMemory::isWritable(request, sizeof *request) || !readString(request->m_familyKanji, names[0])
        || !readString(request->m_familyKana, names[1]) || !readString(request->m_givenKanji, names[2])
        || !readString(request->m_givenKana, names[3]))
        return 0;

    // A screen that cannot be made (a picture missing or damaged, say) is reported and the
    // request ends with the names as they were; the game goes on.
    try {
        const FCSize view = viewSize(m_frame, *this);
        FCNameViewport screen(getHandle(), 0, 0, view.m_cx, view.m_cy);
        screen.loadBackground(namePictures[0], 0, 0);
        screen.loadButtonImages(namePictures[1], namePictures[2], namePictures[3], namePictures[4]);
        screen.setNames(names[0].text(), names[1].text(), names[2].text(), names[3].text());
        screen.setupFonts();
        screen.create(SW_SHOWNORMAL);
        screen.redrawNames();
        screen.run();
        screen.getNames(request->m_familyKanji, request->m_familyKana, request->m_givenKanji, request->m_givenKana);
    } catch (...) {
        reportFaultOnce(std::current_exception(), nameEntryWhere, getHandle());
    }
    return 0;
}

LRESULT FCDesertClient::runTextInput(WPARAM address)
{
    auto* request = reinterpret_cast<FCTextInputRequest*>(address);
    FCTextInputRequest asked;
    if (!ownMemory::isWritable(request, sizeof *request) || !readString(request->m_text, asked.m_text))
        return 0;
    asked.m_viewport = findLayerViewport(request->m_viewport);
    const RECT& rect = request->m_rect.rect();
    asked.m_rect.set(rect.left, rect.top, rect.right, rect.bottom);
    asked.m_limit = request->m_limit > 0 ? request->m_limit : defaultInputLimit;
    asked.m_fontHeight = request->m_fontHeight;
    asked.m_flags = request->m_flags;

    // The box covers the view in this window, or the whole output window of a layer
    // viewport shown scaled there, with the rectangle mapped to that window.
    HWND owner = getHandle();
    const FCSize view = viewSize(m_frame, *this);
    int width = view.m_cx;
    int height = view.m_cy;
    if (asked.m_viewport != nullptr && asked.m_viewport->m_outputWindow != nullptr) {
        owner = asked.m_viewport->outputHwnd();
        asked.m_viewport->toOutputRect(asked.m_rect, true);
        request->m_rect = asked.m_rect;
        RECT area = {};
        GetClientRect(owner, &area);
        width = area.right;
        height = area.bottom;
    }
    WhileBoxIsOpen shell(m_frame, asked.m_viewport, getParent());
    FCEditViewport box(owner, 0, 0, width, height);
    box.setLimit(asked.m_limit);
    box.setText(asked.m_text.text());
    box.create();
    box.open(&asked);
    box.run();
    box.getText(request->m_text);
    return box.getResult() == FCEditViewport::accepted ? 1 : 0;
}

FCLayerViewport* FCDesertClient::findLayerViewport(const FCLayerViewport* asked) const
{
    if (m_host == nullptr || asked == nullptr)
        return nullptr;
    // Only a layer viewport of the host's own windows is ever touched: the address comes
    // from the request.
    FCCriticalSectionLock lock(m_host->m_windowListLock);
    FCXListIterator<FCVWin> walk(m_host->m_windows);
    while (FCVWin* window = walk.next()) {
        if (window->getTypeId() == FCOasys::layerViewportTypeId && static_cast<const void*>(window) == asked)
            return static_cast<FCLayerViewport*>(window);
    }
    return nullptr;
}
