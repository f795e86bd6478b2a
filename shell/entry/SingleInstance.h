#pragma once
// One running instance per class name: a named event that the first instance creates.
// Only "the event already exists" means that another instance runs; any other failure to
// create it is a fault of its own and is reported, never taken for a second instance.

#include "core/text/FCString.h"

#include "core/Win32.h"

class SingleInstance {
public:
    enum State { firstInstance, otherInstanceRuns, creationFailed };

    explicit SingleInstance(const FCString& name);   // creates the event
    ~SingleInstance();                                // closes it when created
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    State state() const { return m_state; }
    DWORD errorCode() const { return m_errorCode; }

    // The running instance's main window (by window class and title) to the front, asked
    // for a scene jump from the clipboard when an editor link was given.
    static void activateRunningInstance();
    // A task-modal box naming the event and the system's error code.
    void reportFailure() const;

private:
    HANDLE   m_event;       // owned; null when creation failed
    State    m_state;
    DWORD    m_errorCode;   // of a failed creation
    FCString m_name;
};
