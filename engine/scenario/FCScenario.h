#pragma once
// The object handed to every entry of the resident and scenario DLLs: the scenario's name,
// registers and system registers, sound devices, random generator, lock, named objects and
// loaded DLLs, and the next-entry and next-DLL names that steer the entry chain. The
// scenario code works on these members directly, so their order and widths and the order
// of the virtual slots are fixed.
//
// Threads: created and deleted by the scenario thread; scenario code may use it from other
// threads under m_lock; the register monitor (main thread) uses it under m_lock while it is
// the host's current scenario, which it stops being before it is deleted.

#include "engine/scenario/FCReg.h"
#include "engine/scenario/FCStrReg.h"

#include "sound/music/FCCd.h"
#include "sound/music/FCMidi.h"
#include "sound/device/FCWaveDevice.h"

#include "core/threads/FCCriticalSection.h"
#include "core/system/FCDll.h"
#include "core/values/FCRandom.h"
#include "core/files/FCSignature.h"
#include "core/text/FCString.h"
#include "core/containers/FCXList.h"

#include <cstddef>

class FCOasys;

class FCScenario {
public:
    enum { scenarioAreaBytes = 256 };
    // Type of the named objects whose slot 21 the clean-up calls with 1.
    enum { cleanupNoticeType = 49 };

    explicit FCScenario(FCOasys* host);

    // Virtual slots in this order.
    // clang-format off
    virtual ~FCScenario();                                                              // 0
    virtual void create(const char* name, int integerCount, int stringCount, int systemCount,
        int fontFlag, const char* saveFolder);                                          // 1
    virtual void createWithContext(FCOasys* host, const char* name, int integerCount, int stringCount,
        int systemCount, int fontFlag, const char* saveFolder);                         // 2
    // clang-format on

    // The two kept integers, the scenario area and the resident-DLL pointer are zeroed.
    void reset();

    // System registers: the file is the save folder, the name and ".system.dat".
    void systemDataPath(FCString& out) const;
    // Written to a temporary file in the save folder that then replaces the old file in one
    // step, under the scenario's lock; the file layer's boxes and exceptions apply.
    void saveSystemData();
    // A missing, short or damaged file leaves the system registers as they are.
    bool loadSystemData();
    int* setSystemReg(int index, int value, bool save);

    // Installs (path) or restores (null) the end-user-defined-character font.
    void setEudcFont(const char* fontPath);
    // Asks the host's window thread to destroy a window and waits for it.
    void removeWindow(const char* windowName);
    void stopAllSounds();
    // Loads the resident DLL into the FCDll that m_residentDll points to.
    bool loadDll(const char* name);
    // The resident DLL's export called with (this, a, b, c, d); 0 without host, resident DLL
    // or export.
    int callProc(const char* exportName, int a, int b, int c, int d);
    // Gives the kept strings, the next-entry and next-DLL names and every string register a
    // copy of its text made by this module, so none shares storage made by a DLL that is
    // about to be freed.
    void refreshStrings();
    // The end-of-scenario release, under the lock: sounds stopped, notice objects told,
    // windows removed, named objects deleted, next names emptied.
    void cleanup();

    // Members in the fixed order; the scenario code reads and writes them directly.
    // clang-format off
    FCOasys* m_host;                        // borrowed from the host that runs the scenario
    FCSignature m_name;                     // the scenario's name; names the system-register file
    FCReg m_registers;                      // integer registers
    FCStrReg m_stringRegisters;             // string registers
    FCWaveDevice m_waveDevice;              // owned sound output
    FCMidi m_midi;                          // owned MIDI sequencer
    FCCd m_cd;                              // owned CD player
    FCString m_fontAtStart;                 // the EUDC font value found before the scenario's
    FCString m_installedFont;               // the EUDC font file the scenario installed
    FCRandom m_random;                      // seeded at construction
    FCCriticalSection m_lock;               // the scenario's lock
    FCXList<FCSignature> m_objects;         // named objects; a node's flag says whether owned
    FCReg m_systemRegisters;                // kept in the system-register file across runs
    char m_scenarioArea[scenarioAreaBytes]; // zeroed; the scenario code's own
    int m_keptValues[2];                    // zeroed; the scenario code's own
    FCXList<FCDll> m_dlls;                  // DLLs the scenario code loads; owned ones freed
    int m_fontFlag;                         // non-zero: the scenario's own EUDC font
    FCString m_keptStrings[2];              // the scenario code's own
    FCString m_nextEntry;                   // the entry that runs after the current one
    FCString m_nextDll;                     // the DLL in which that entry lies
    FCDll* m_residentDll;                   // borrowed from the scenario thread
    FCString m_saveFolder;                  // taken as given; ends with a separator unless empty
    // clang-format on

private:
    FCScenario(const FCScenario&) = delete;
    FCScenario& operator=(const FCScenario&) = delete;

    void removeWindowsOfType(int typeId);
    void rememberEudcFontAtStart();
};

// Every offset is absolute, worked out from the members' i686 sizes, so that no member can
// move a later one silently.
LAYOUT_OFFSET(FCScenario, m_host, 4);
LAYOUT_OFFSET(FCScenario, m_name, 8);
LAYOUT_OFFSET(FCScenario, m_registers, 24);
LAYOUT_OFFSET(FCScenario, m_stringRegisters, 36);
LAYOUT_OFFSET(FCScenario, m_waveDevice, 48);
LAYOUT_OFFSET(FCScenario, m_midi, 11804);
LAYOUT_OFFSET(FCScenario, m_cd, 13764);
LAYOUT_OFFSET(FCScenario, m_fontAtStart, 13824);
LAYOUT_OFFSET(FCScenario, m_installedFont, 13836);
LAYOUT_OFFSET(FCScenario, m_random, 13848);
LAYOUT_OFFSET(FCScenario, m_lock, 14000);
LAYOUT_OFFSET(FCScenario, m_objects, 14032);
LAYOUT_OFFSET(FCScenario, m_systemRegisters, 14044);
LAYOUT_OFFSET(FCScenario, m_scenarioArea, 14056);
LAYOUT_OFFSET(FCScenario, m_keptValues, 14312);
LAYOUT_OFFSET(FCScenario, m_dlls, 14320);
LAYOUT_OFFSET(FCScenario, m_fontFlag, 14332);
LAYOUT_OFFSET(FCScenario, m_keptStrings, 14336);
LAYOUT_OFFSET(FCScenario, m_nextEntry, 14360);
LAYOUT_OFFSET(FCScenario, m_nextDll, 14372);
LAYOUT_OFFSET(FCScenario, m_residentDll, 14384);
LAYOUT_OFFSET(FCScenario, m_saveFolder, 14388);
LAYOUT_SIZE(FCScenario, 14400);
