// FCDialogBase: setup, anchors and layout, centring, and the guarded dialog procedures.

#include "core/window/dialogs/FCDialogBase.h"

#include "core/Diagnostic.h"
#include "core/values/FCRect.h"
#include "core/threads/UxCallbackGuard.h"

#include <memory>

namespace {

// The window property that binds a dialog to its object until WM_NCDESTROY.
const char* const boundObjectProperty = "FCDialogBase";

// The object whose dialog this thread is creating: its first message binds the two.
thread_local FCDialogBase* t_expectedDialog = nullptr;

RECT windowRectInClient(HWND control, HWND dialog)
{
    RECT rect = {};
    GetWindowRect(control, &rect);
    POINT topLeft{rect.left, rect.top};
    POINT bottomRight{rect.right, rect.bottom};
    ScreenToClient(dialog, &topLeft);
    ScreenToClient(dialog, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

} // namespace

// Each axis is worked out alone. Say a control spans 140 to 190 in a client 200 wide: left offset
// 140, right offset -10, width 50. In a client 300 wide, followRight alone gives x = -10 + 300 -
// 50 = 240, so it moves to 240..290. With keepLeft too, x stays 140 and the width becomes -10 +
// 300 - 140 = 150. Without followRight, keepLeft changes nothing; keepTop depends on followBottom
// in the same way.
RECT FCDialogBase::POS_::place(const RECT& client) const
{
    int y = client.top + m_topOffset;
    int height = m_height;
    if ((m_flags & followBottom) != 0) {
        if ((m_flags & keepTop) != 0)
            height = m_bottomOffset + client.bottom - y;
        else
            y = m_bottomOffset + client.bottom - height;
    }
    int x = client.left + m_leftOffset;
    int width = m_width;
    if ((m_flags & followRight) != 0) {
        if ((m_flags & keepLeft) != 0)
            width = m_rightOffset + client.right - x;
        else
            x = m_rightOffset + client.right - width;
    }
    return RECT{x, y, x + width, y + height};
}

FCDialogBase::FCDialogBase(int templateId)
    : m_handle(nullptr), m_template(MAKEINTRESOURCEA(templateId)), m_parent(nullptr), m_parameter(nullptr),
      m_procedure(nullptr), m_text(), m_mode(0), m_anchors()
{
    clear();
}

FCDialogBase::~FCDialogBase()
{
    m_anchors.removeAll();
}

// The template id, the text and the anchors are kept; only the state of a run is reset.
void FCDialogBase::clear()
{
    m_handle = nullptr;
    m_parent = nullptr;
    m_parameter = nullptr;
    m_procedure = nullptr;
    m_mode = 0;
}

void FCDialogBase::setup(HWND parent, DLGPROC procedure, void* parameter)
{
    m_parent = parent;
    m_procedure = procedure;
    m_parameter = parameter;
}

// Needs m_handle, and must run while the control and the dialog still have the sizes they were
// designed with: these offsets are the reference for every later layout.
void FCDialogBase::addAnchor(int controlId, int flags)
{
    RECT client = {};
    GetClientRect(m_handle, &client);
    const RECT control = windowRectInClient(GetDlgItem(m_handle, controlId), m_handle);
    auto anchor = std::make_unique<POS_>();
    anchor->m_id = controlId;
    anchor->m_flags = flags;
    anchor->m_leftOffset = control.left - client.left;
    anchor->m_topOffset = control.top - client.top;
    anchor->m_rightOffset = control.right - client.right;
    anchor->m_bottomOffset = control.bottom - client.bottom;
    anchor->m_width = control.right - control.left;
    anchor->m_height = control.bottom - control.top;
    // The list owns the element only once addTail succeeds. Until then the unique_ptr does, so the
    // throw frees it, and the release afterwards prevents a second delete.
    if (m_anchors.addTail(anchor.get(), FCOwnership::owned) == nullptr)
        throw NotEnoughMemoryException("FCDialogBase - addAnchor");
    anchor.release();
}

BOOL FCDialogBase::layout()
{
    if (m_anchors.count() == 0)
        return 0;
    RECT client = {};
    GetClientRect(m_handle, &client);
    FCXListNode<POS_>* node = m_anchors.head();
    // Anchors are applied in the order they were added, so if a control was anchored twice the
    // later anchor decides.
    for (int i = 0; i < m_anchors.count(); ++i, node = node->m_next) {
        const POS_& anchor = *node->m_element;
        const RECT placed = anchor.place(client);
        MoveWindow(GetDlgItem(m_handle, anchor.m_id), placed.left, placed.top, placed.right - placed.left,
            placed.bottom - placed.top, TRUE);
    }
    return InvalidateRect(m_handle, nullptr, FALSE);
}

// The 4 added before the low three bits are cleared turns rounding down into rounding to the
// nearest multiple of 8. For a parent from 100 to 900 and a dialog 300 wide, 100 + 250 + 4 = 354
// becomes 352. The top is not rounded. As -1 means centred, it cannot serve as an offset.
POINT FCDialogBase::centeredTopLeft(const RECT& dialog, const RECT& parent, int x, int y)
{
    int left = x == -1 ? parent.left + ((parent.right - parent.left) - (dialog.right - dialog.left)) / 2 + 4
                       : parent.left + x + 4;
    left &= ~7;
    const int top = y == -1 ? parent.top + ((parent.bottom - parent.top) - (dialog.bottom - dialog.top)) / 2
                            : parent.top + y;
    return POINT{left, top};
}

void FCDialogBase::center(int x, int y, bool clampToMonitor)
{
    RECT dialog = {};
    GetWindowRect(m_handle, &dialog);
    // Asks the window for its parent and does not use m_parent, so a parent given to setup counts
    // only if the window was really created with it.
    HWND parentWindow = GetParent(m_handle);
    RECT parent = {};
    GetWindowRect(parentWindow != nullptr ? parentWindow : GetDesktopWindow(), &parent);
    const POINT topLeft = centeredTopLeft(dialog, parent, x, y);
    const int width = dialog.right - dialog.left;
    const int height = dialog.bottom - dialog.top;
    FCRect placed(topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height);
    // Clamping follows the rounding, so the final left edge need not be a multiple of 8. A
    // rectangle that touches no monitor is brought to the primary one, and if the monitor query
    // fails the position stays unclamped.
    if (clampToMonitor) {
        MONITORINFOEXA monitor = {};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoA(MonitorFromRect(&placed.rect(), MONITOR_DEFAULTTOPRIMARY), &monitor))
            placed.clampInto(FCRect(monitor.rcWork));
    }
    MoveWindow(m_handle, placed.left(), placed.top(), width, height, FALSE);
}

// The pointer is kept per thread, so dialogs being created on different threads cannot take each
// other's object.
void FCDialogBase::expectDialog()
{
    t_expectedDialog = this;
}

void FCDialogBase::forgetExpectedDialog()
{
    t_expectedDialog = nullptr;
}

INT_PTR CALLBACK FCDialogBase::modalProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return forward(dialog, message, wParam, lParam, true);
}

INT_PTR CALLBACK FCDialogBase::modelessProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return forward(dialog, message, wParam, lParam, false);
}

// Finds the object through the window property, or binds the expected one on the first message,
// then runs the owner's procedure under the guard. Without an object or a procedure it returns
// FALSE, which leaves the message to the system's default handling.
INT_PTR FCDialogBase::forward(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool modal)
{
    auto* object = static_cast<FCDialogBase*>(GetPropA(dialog, boundObjectProperty));
    if (object == nullptr && t_expectedDialog != nullptr) {
        // Nothing else is created between the dialog window and its first message.
        object = t_expectedDialog;
        // Cleared at once, so that a second dialog opened from within the procedure is not bound
        // to this object.
        t_expectedDialog = nullptr;
        SetPropA(dialog, boundObjectProperty, object);
    }
    // The property goes before the procedure is called, but object is already read, so the owner
    // still receives WM_NCDESTROY.
    if (message == WM_NCDESTROY)
        RemovePropA(dialog, boundObjectProperty);
    if (object == nullptr || object->m_procedure == nullptr)
        return FALSE;
    DLGPROC procedure = object->m_procedure;
    INT_PTR result = FALSE;
    if (UxCallbackGuard::attempt([&] { result = procedure(dialog, message, wParam, lParam); }))
        return result;
    // The procedure threw: a modal dialog ends so that doModal can rethrow.
    if (modal)
        EndDialog(dialog, -1);
    return FALSE;
}
