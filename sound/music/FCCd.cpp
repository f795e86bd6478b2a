/*
 * Starts with no worker set up; stopping raises a shared flag, then waits a limited time for the
 * worker to end.
 */
#include "sound/music/FCCd.h"

#include "core/threads/SharedWord.h"

namespace {

const DWORD workerStopWaitMs = 10000;

} // namespace

FCCd::FCCd()
    : m_deviceId(-1), m_trackId(-1), m_stopRequested(0), m_position(0), m_length(0)
{
    m_event.create(TRUE, TRUE);
}

FCCd::~FCCd()
{
    stop();
}

void FCCd::stop()
{
    if (m_trackId == -1)
        return;
    shared::store(m_stopRequested, 1);
    m_worker.wait(workerStopWaitMs);
}
