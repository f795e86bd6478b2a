#pragma once
// A joystick record that a layer viewport keeps for scenario code; the engine calls no
// joystick function.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

#include <mmsystem.h>

#include <cstring>

class FCJoystick {
public:
    FCJoystick() : m_deviceId(-1), m_axisCentre(0x8000), m_rangeX(0xA0000), m_rangeY(0x50000)
    {
        std::memset(&m_caps, 0, sizeof m_caps);
        std::memset(&m_position, 0, sizeof m_position);
        std::memset(m_state, 0, sizeof m_state);
    }
    virtual ~FCJoystick() {}

    // clang-format off
    int m_deviceId;       // -1: none
    int m_axisCentre;     // 0x8000
    JOYCAPSA m_caps;      // zero
    JOYINFOEX m_position; // zero
    int m_rangeX;         // 0xA0000, set once
    int m_rangeY;         // 0x50000, set once
    int m_state[6];       // zero
    // clang-format on
};
template<> struct LayoutCheck<FCJoystick> {
    LAYOUT_SIZE(FCJoystick, 500);
    LAYOUT_OFFSET(FCJoystick, m_caps, 12);
    LAYOUT_OFFSET(FCJoystick, m_position, 416);
    LAYOUT_OFFSET(FCJoystick, m_rangeX, 468);
    LAYOUT_OFFSET(FCJoystick, m_state, 476);
};
