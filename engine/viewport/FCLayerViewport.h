#pragma once
// The layer viewport: the game's composed view, which scenario code names in the host's
// launch record. The main frame tells the scenario code of a scene jump through its notice
// flags; the compositor, the layers, the input queue and the scaled output window are not
// part of this class yet.

#include "core/threads/SharedWord.h"

class FCLayerViewport {
public:
    enum : int {
        noticeSceneJump = 0x10000,   // set by the main frame when a scene jump arrives
        noticeCodeText = 0x20000,    // set when a code text arrives
    };

    FCLayerViewport() : m_noticeFlags(0) {}

    // Any thread; the scenario thread reads the flags.
    void addNoticeFlags(int flags) { shared::setBits(m_noticeFlags, flags); }
    int noticeFlags() const { return shared::load(m_noticeFlags); }

private:
    int m_noticeFlags;   // noticeSceneJump, noticeCodeText
};
