#pragma once
// The CD-audio player object. The engine holds its construction, its destruction and a stop
// that waits for a worker thread; nothing in the engine starts that worker or plays a CD.

#include "core/threads/FCEvent.h"
#include "core/text/FCString.h"
#include "core/threads/FCThread.h"
#include "core/LayoutCheck.h"

class FCCd {
public:
    FCCd();
    virtual ~FCCd();   // stops

    // When a worker is set up (second id not -1): sets the stop flag and waits up to 10 s
    // for the worker to end.
    void stop();

private:
    FCCd(const FCCd&) = delete;
    FCCd& operator=(const FCCd&) = delete;

    int m_deviceId;        // -1 at construction; kept for the scenario code
    int m_trackId;         // -1 at construction; not -1 while a worker is set up
    FCThread m_worker;     // started by the scenario code, never by the engine
    FCEvent m_event;       // manual reset, created set
    int m_stopRequested;   // shared; read by the worker
    int m_position;        // 0 at construction; kept for the scenario code
    int m_length;          // 0 at construction; kept for the scenario code
    FCString m_device;     // device name; kept for the scenario code

    friend struct LayoutCheck<FCCd>;
};
template<> struct LayoutCheck<FCCd> {
    LAYOUT_SIZE(FCCd, 60);
    LAYOUT_OFFSET(FCCd, m_deviceId, 4);
    LAYOUT_OFFSET(FCCd, m_trackId, 8);
    LAYOUT_OFFSET(FCCd, m_worker, 12);
    LAYOUT_OFFSET(FCCd, m_event, 28);
    LAYOUT_OFFSET(FCCd, m_stopRequested, 36);
    LAYOUT_OFFSET(FCCd, m_device, 48);
};
