// The virtual slots that scenario DLLs call through, from the class library's value types
// to the main frame: each operation in its slot, and each override declared by the class
// that installs it (an inherited operation would sit in the same slot and prove nothing).

#include "shell/client/FCDesertClient.h"
#include "shell/frame/FCDesert.h"

#include "engine/anim/FCAnimationSurfaceContainer.h"
#include "engine/anim/UxAreaData.h"
#include "engine/anim/UxCalcData.h"
#include "engine/layers/FCProxyLayerViewport.h"
#include "engine/movie/FCAviView.h"
#include "engine/movie/UxWmvWindow.h"
#include "engine/viewport/FCPopupViewport.h"
#include "engine/viewport/FCViewport.h"
#include "engine/viewport/FCViewport24.h"

#include "engine/scenario/FCReg.h"
#include "engine/scenario/FCSaveData.h"
#include "engine/scenario/FCScenario.h"
#include "engine/scenario/FCStrReg.h"

#include "core/containers/FCVector.h"
#include "core/Diagnostic.h"
#include "core/files/FCPathName.h"
#include "core/files/FCSignature.h"
#include "core/threads/FCEvent.h"
#include "core/threads/FCThread.h"
#include "core/values/FCPoint.h"
#include "core/values/FCRect.h"

#include "support/SlotIndex.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Tells from the type of a member pointer which class declares the method. In C++ the type of
// &Derived::method names the class where the method was found, so for one that is merely inherited
// Owner is deduced as the base class and differs from Expected. With SLOT(FCDesert, getTitle, 24),
// for example, Owner is FCDesert only while FCDesert declares getTitle itself. The pointer's value
// plays no part, which is why the parameter has no name.
template<class Expected, class Owner, class Result, class... Arguments>
bool declaredBy(Result (Owner::*)(Arguments...))
{
    // The match must be exact: a base class of Expected does not count, although its member
    // pointers convert to those of the derived class.
    return std::is_same<Expected, Owner>::value;
}

// const belongs to a member function's type, so a pointer to a const method such as
// FCSignature::equals does not fit the template above and would not compile with it alone. A given
// pointer fits just one of the two, so the call is not ambiguous.
template<class Expected, class Owner, class Result, class... Arguments>
bool declaredBy(Result (Owner::*)(Arguments...) const)
{
    return std::is_same<Expected, Owner>::value;
}

// One row of the table below. The macros fill it by position, so the order of the members and the
// order inside both macros have to be changed together.
struct Slot {
    // Appears in the failure messages, since all rows share the same two checks.
    const char* name;
    int index;       // where the operation sits
    bool declared;   // by the class named, not inherited
    // Written by hand in the table, while index is measured from the class as it is compiled now.
    // Adjusting this number to silence a failure would hide that the operation has moved.
    int expected;
};

// SLOT(FCRect, toString, 1) becomes the name "FCRect::toString", the slot measured for
// &FCRect::toString, whether FCRect declares it, and the expected 1. The method name must stand
// for a single function, because with overloads the template arguments cannot be deduced from it.
// A class name with a comma in its template arguments would be split into two macro arguments;
// FCVector<FCAnimationSurfaceContainer> has none and passes.
#define SLOT(Class, method, slot) {#Class "::" #method, slotIndex(&Class::method), declaredBy<Class>(&Class::method), slot}
// An overloaded operation, picked by its member-function type.
#define SLOT_OF(Class, method, slot, ...) \
    {#Class "::" #method " (" #__VA_ARGS__ ")", slotIndex(static_cast<__VA_ARGS__>(&Class::method)), \
        declaredBy<Class>(static_cast<__VA_ARGS__>(&Class::method)), slot}

// Guards the order of the virtual functions in the class definitions. A virtual operation inserted
// in front of others moves those behind it, and one appended to a base class moves the operations
// that a derived class adds itself. Both compile without complaint, and code built earlier would
// then call the wrong function through the old number. A failure here means that the class has to
// go back to its order, unless all callers are built anew.
TEST(VirtualSlots, EveryOperationKeepsItsSlot)
{
    // Gaps in the numbers, such as 10 to 12 for FCViewport, are slots without a row. An operation
    // keeps one number throughout the window classes: getTitle is 24 in FCViewport, UxPopupWindow
    // and FCDesert alike. Overloads have a row each because each takes a slot of its own.
    // FCPathName::set sits at 2 for an FCString and at 3 for a const char*; if the two changed
    // places, a caller's character pointer would be taken for an FCString.
    const Slot slots[] = {
        SLOT(FCRect, toString, 1),
        SLOT(FCRect, write, 2),
        SLOT(FCRect, fromString, 3),
        SLOT(FCRect, read, 4),
        SLOT(FCPoint, write, 1),
        SLOT(FCPoint, read, 2),

        SLOT_OF(Diagnostic, report, 1, void (Diagnostic::*)(HWND)),
        SLOT_OF(Diagnostic, report, 2, void (Diagnostic::*)()),
        SLOT(Diagnostic, where, 3),
        SLOT(Diagnostic, setWhere, 4),
        SLOT(Diagnostic, message, 5),
        SLOT(Diagnostic, setMessage, 6),
        SLOT(Diagnostic, appendMessage, 7),
        SLOT_OF(ExitScenarioException, report, 1, void (ExitScenarioException::*)(HWND)),

        SLOT(FCEvent, create, 1),
        SLOT(FCEvent, close, 2),
        SLOT(FCEvent, set, 3),
        SLOT(FCEvent, reset, 4),
        SLOT(FCEvent, pulse, 5),
        SLOT(FCEvent, wait, 6),
        SLOT(FCEvent, signal, 7),
        SLOT(FCEvent, clear, 8),
        SLOT(FCThread, securityAttributes, 1),
        SLOT(FCThread, stackSize, 2),

        SLOT_OF(FCSignature, set, 1, void (FCSignature::*)(const FCString&)),
        SLOT_OF(FCSignature, set, 2, void (FCSignature::*)(const char*)),
        SLOT(FCSignature, type, 3),
        SLOT_OF(FCSignature, equals, 4, bool (FCSignature::*)(const FCString&) const),
        SLOT_OF(FCSignature, equals, 5, bool (FCSignature::*)(const char*) const),
        SLOT(FCSignature, check, 6),
        SLOT(FCSignature, name, 7),
        SLOT(FCSignature, write, 8),
        SLOT(FCSignature, read, 9),
        SLOT(FCPathName, setInCurrentDir, 1),
        SLOT_OF(FCPathName, set, 2, void (FCPathName::*)(const FCString&)),
        SLOT_OF(FCPathName, set, 3, void (FCPathName::*)(const char*)),
        SLOT_OF(FCPathName, setFolder, 4, void (FCPathName::*)(int, bool)),
        SLOT_OF(FCPathName, setFolder, 5, void (FCPathName::*)(int)),
        SLOT(FCPathName, create, 6),

        SLOT(FCSaveData, save, 1),
        SLOT(FCSaveData, load, 2),
        SLOT(FCReg, save, 1),
        SLOT(FCReg, load, 2),
        SLOT(FCStrReg, save, 1),
        SLOT(FCStrReg, load, 2),
        SLOT(FCScenario, create, 1),
        SLOT(FCScenario, createWithContext, 2),

        SLOT(FCViewport, createByClassName, 8),
        SLOT_OF(FCViewport, create, 9, BOOL (FCViewport::*)()),
        SLOT(FCViewport, windowProc, 13),
        SLOT(FCViewport, getClassStyle, 14),
        SLOT(FCViewport, getBackground, 19),
        SLOT(FCViewport, getClassName, 21),
        SLOT(FCViewport, getTitle, 24),
        SLOT(FCViewport, getShowCommand, 33),
        SLOT(FCViewport, onPaint, 39),
        SLOT(FCViewport, onChar, 64),
        SLOT(FCViewport, onSetFocus, 82),
        SLOT(FCViewport, onKillFocus, 83),
        SLOT(FCViewport, onImeChar, 91),
        SLOT_OF(FCViewport, create, 96, BOOL (FCViewport::*)(int)),
        SLOT(FCViewport24, createByClassName, 8),
        SLOT_OF(FCViewport24, create, 9, BOOL (FCViewport24::*)()),
        SLOT(FCViewport24, getClassStyle, 14),
        SLOT(FCViewport24, getBackground, 19),
        SLOT(FCViewport24, getClassName, 21),
        SLOT(FCViewport24, getTitle, 24),
        SLOT(FCViewport24, getShowCommand, 33),
        SLOT(FCViewport24, onPaint, 39),
        SLOT_OF(FCViewport24, create, 96, BOOL (FCViewport24::*)(int)),
        SLOT(UxPopupWindow, resize, 2),
        SLOT(UxPopupWindow, createByClassName, 8),
        SLOT_OF(UxPopupWindow, create, 9, BOOL (UxPopupWindow::*)()),
        SLOT(UxPopupWindow, getBackground, 19),
        SLOT(UxPopupWindow, getClassName, 21),
        SLOT(UxPopupWindow, getTitle, 24),
        SLOT(UxPopupWindow, getStyle, 25),
        SLOT(UxPopupWindow, getX, 26),
        SLOT(UxPopupWindow, getY, 27),
        SLOT(UxPopupWindow, getWidth, 28),
        SLOT(UxPopupWindow, getHeight, 29),
        SLOT(UxPopupWindow, getShowCommand, 33),
        SLOT(UxPopupWindow, onSysCommand, 51),
        SLOT(UxPopupWindow, onActivateApp, 80),
        SLOT(UxPopupWindow, onNcActivate, 89),
        SLOT_OF(UxPopupWindow, create, 96, BOOL (UxPopupWindow::*)(int)),
        SLOT(UxPopupWindow, setKeepActive, 97),
        SLOT(FCPopupViewport, onCreated, 35),
        SLOT(FCPopupViewport24, onCreated, 35),

        SLOT(UxWmvWindow, getTypeId, 1),
        SLOT(UxWmvWindow, getClassName, 21),
        SLOT(UxWmvWindow, getStyle, 25),
        SLOT(UxWmvWindow, getShowCommand, 33),
        SLOT(UxWmvWindow, onAppMessage, 42),
        SLOT(UxWmvWindow, onLButtonDown, 54),
        SLOT(FCAviView, getTypeId, 1),
        SLOT(FCAviView, getClassName, 21),
        SLOT(FCAviView, getTitle, 24),
        SLOT(FCAviView, onCreated, 35),
        SLOT(FCAviView, onUserMessage, 41),
        SLOT(FCAviView, onMciNotify, 93),
        SLOT(FCProxyLayerViewport, getBackground, 19),
        SLOT(FCProxyLayerViewport, onPaint, 39),
        SLOT(FCProxyLayerViewport, onLButtonDown, 54),
        SLOT(FCProxyLayerViewport, onLButtonUp, 55),
        SLOT(FCProxyLayerViewport, onRButtonDown, 57),
        SLOT(FCProxyLayerViewport, onRButtonUp, 58),
        SLOT(FCProxyLayerViewport, onMouseMove, 61),
        SLOT(FCProxyLayerViewport, onDropFiles, 62),

        SLOT(FCDesert, getClassStyle, 14),
        SLOT(FCDesert, getIcon, 17),
        SLOT(FCDesert, getBackground, 19),
        SLOT(FCDesert, getClassName, 21),
        SLOT(FCDesert, getSmallIcon, 22),
        SLOT(FCDesert, getTitle, 24),
        SLOT(FCDesert, getStyle, 25),
        SLOT(FCDesert, getX, 26),
        SLOT(FCDesert, getY, 27),
        SLOT(FCDesert, getWidth, 28),
        SLOT(FCDesert, getHeight, 29),
        SLOT(FCDesert, onCreated, 35),
        SLOT(FCDesert, onClose, 36),
        SLOT(FCDesert, onAppMessage, 42),
        SLOT(FCDesert, onSysCommand, 51),
        SLOT(FCDesert, onSysKeyDown, 68),
        SLOT(FCDesert, onSize, 71),
        SLOT(FCDesert, onGetMinMaxInfo, 73),
        SLOT(FCDesert, onWindowPosChanging, 77),
        SLOT(FCDesert, onNcHitTest, 90),
        SLOT(FCDesertClient, getClassStyle, 14),
        SLOT(FCDesertClient, getBackground, 19),
        SLOT(FCDesertClient, onCreated, 35),
        SLOT(FCDesertClient, onUserMessage, 41),
        SLOT(FCDesertClient, onAppMessage, 42),
        SLOT(FCDesertClient, onSize, 71),
        SLOT(FCDesertClient, onEraseBkgnd, 94),

        SLOT(FCAnimationSurfaceContainer, save, 1),
        SLOT(FCAnimationSurfaceContainer, load, 2),
        SLOT(FCVector<FCAnimationSurfaceContainer>, count, 1),
        SLOT(UxCalcData, calc, 1),
        SLOT(UxIntData, calc, 1),
        SLOT(UxAreaData, calc, 1),
    };
    // Both checks are EXPECT, so the loop runs on after a failure and reports each row that is
    // off. One inserted operation shows up as a run of rows that are too high by 1, and the lowest
    // slot among them tells where to look.
    for (const Slot& slot : slots) {
        EXPECT_EQ(slot.index, slot.expected) << slot.name;
        // Separate from the check above because a row can hold the right number and still fail
        // here, when the named class no longer has the override.
        EXPECT_TRUE(slot.declared) << slot.name << " is inherited";
    }
}

} // namespace
