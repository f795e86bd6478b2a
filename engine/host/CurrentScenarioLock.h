#pragma once
// The host's current scenario with its lock held for a scope, taken on the main thread.
// Scenario code may hold the lock while it sends the main thread a request, and a scenario
// stops being current through a message sent to the main thread before it is deleted, so
// the wait for the lock runs the messages sent to this thread meanwhile.

class FCOasys;
class FCScenario;

class CurrentScenarioLock {
public:
    // With answerSender, the thread that sent the message being handled is answered (0)
    // when the lock is busy: it may be the one holding it.
    enum class Sender { keepWaiting, answerSender };

    CurrentScenarioLock(FCOasys& host, Sender sender);
    ~CurrentScenarioLock();
    CurrentScenarioLock(const CurrentScenarioLock&) = delete;
    CurrentScenarioLock& operator=(const CurrentScenarioLock&) = delete;

    // The scenario whose lock is held; null when there was none, or when it stopped being
    // current while this waited.
    FCScenario* scenario() const { return m_scenario; }

private:
    FCScenario* m_scenario;   // borrowed from the host; its lock is held while not null
};
