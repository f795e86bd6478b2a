#pragma once
// Keeps a test program from hanging: it fails the program when its time limit passes or
// when a dialog that no test is driving appears (a message box would wait for a person).

namespace testsupport {

// Starts the watchdog thread; the limit comes from GAME_TEST_TIMEOUT (seconds) less a margin.
void startWatchdog();
// Ends it before the program exits: a thread killed inside a window call at exit can take
// the whole process down under Wine.
void stopWatchdog();

// While at least one of these lives, dialogs of this process are expected and left alone.
class ExpectDialogs {
public:
    ExpectDialogs();
    ~ExpectDialogs();
    ExpectDialogs(const ExpectDialogs&) = delete;
    ExpectDialogs& operator=(const ExpectDialogs&) = delete;
};

} // namespace testsupport
