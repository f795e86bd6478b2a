#include "engine/host/CurrentScenarioLock.h"

#include "engine/host/FCOasys.h"
#include "engine/scenario/FCScenario.h"

#include "core/threads/UxSentMessageWait.h"

namespace {

// How long a wait runs sent messages before it tries the lock again.
const DWORD lockRetryMs = 10;

// Enters the scenario's lock while it stays current; false, the lock not held, once it is
// no longer current.
bool enterWhileCurrent(FCOasys& host, FCScenario* scenario, CurrentScenarioLock::Sender sender)
{
    while (shared::load(host.m_currentScenario) == scenario) {
        if (scenario->m_lock.tryEnter()) {
            if (shared::load(host.m_currentScenario) == scenario)
                return true;
            scenario->m_lock.leave();
            return false;
        }
        if (sender == CurrentScenarioLock::Sender::answerSender && InSendMessage())
            ReplyMessage(0);
        UxSentMessageWait::forSentMessages(lockRetryMs);
    }
    return false;
}

} // namespace

CurrentScenarioLock::CurrentScenarioLock(FCOasys& host, Sender sender)
    : m_scenario(shared::load(host.m_currentScenario))
{
    if (m_scenario != nullptr && !enterWhileCurrent(host, m_scenario, sender))
        m_scenario = nullptr;
}

CurrentScenarioLock::~CurrentScenarioLock()
{
    if (m_scenario != nullptr)
        m_scenario->m_lock.leave();
}
