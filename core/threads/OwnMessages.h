#pragma once
// Messages that only this program's own code sends. Any other program can post a window
// or thread message of any number with words of its choosing, and under Wine the words may
// even be addresses this process really has; so the sender notes each such message (its
// number, its receiver and both words) as it posts or sends it, and the receiver acts on
// one only when it takes a matching note. Each note is taken once; a message without one
// is passed on or dropped as a number the receiver does not know, so that a probe learns
// nothing from its answer.
//
// The notes belong to the module that holds this code. A scenario DLL carries its own copy
// of the class library, so only messages whose every sender and receiver is the program's
// own code, never code that scenario DLLs run, go through here.

#include "core/Win32.h"

class FCThread;

namespace ownMessages {

// Post with a note; a post that fails takes its note back and answers false. The thread
// form posts only while the thread runs, as FCThread::postMessage does.
bool post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool post(FCThread& thread, UINT message, WPARAM wParam, LPARAM lParam);
bool postToThread(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Send with a note; a note that the receiver did not take is taken back afterwards.
LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The receiver's side: true, the note used up, when the message carries one. A message
// without a window is a thread message of the calling thread.
bool take(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool take(const MSG& message);
// Whether the calling thread's thread message carries a note, leaving it for take: for a
// hook that sees the message before its receiver does.
bool isNoted(const MSG& message);

} // namespace ownMessages
