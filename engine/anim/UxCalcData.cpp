/*
 * Eases one integer between its two ends; when these are equal, calc leaves the current value
 * untouched.
 */
#include "engine/anim/UxCalcData.h"

#include "engine/anim/Easing.h"

void UxIntData::set(int v)
{
    m_current = m_start = m_end = v;
    m_duration = 0;
    m_defaultMode = 0;
}

void UxIntData::calc(DWORD t, int mode)
{
    if (m_start == m_end)
        return;
    if (mode < 0)
        mode = m_defaultMode;
    m_current = t < m_duration ? easeValue(mode, m_start, m_end, 0, m_duration, t) : m_end;
}
