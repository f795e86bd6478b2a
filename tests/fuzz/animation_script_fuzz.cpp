// Frame scripts of animation areas over any bytes: the first byte says whether the script
// stops at its end, the rest is the text, read token by token as the tick thread reads it.
// Every scan stays within the text, answers within its step bound, keeps whole blocks on
// its stack and names frames a frame set can hold.
#include "core/containers/FCVector.h"
#include "core/Diagnostic.h"
#include "engine/anim/FCAnimationScriptScanner.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/ScriptFuzzFields.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const char* end = text + (size - 1);
    ScriptFuzzFields fields;
    fields.m_stopAtEnd = data[0] & 1;
    fields.m_blockStart = fields.m_text = text;
    animscript::FCAnimationScriptScanner<ScriptFuzzFields> scanner(fields, end);
    FCVector<int> frames(16);
    constexpr int maxFrame = animscript::maxBank * 26 + 255;
    try {
        for (int i = 0; i < 32; ++i) {
            const int token = scanner.nextToken();
            fuzzcheck::require(token >= animscript::tokenCommand && token <= maxFrame);
            fuzzcheck::require(fields.m_text >= text && fields.m_text <= end);
            fuzzcheck::require(fields.m_blockStart >= text && fields.m_blockStart <= end);
            fuzzcheck::require(fields.m_blockStack.count() % 3 == 0);
            if (token >= 0)
                frames.increase(static_cast<unsigned>(token)) = token;
            if (token == animscript::tokenEnded)
                break;
        }
    } catch (const Diagnostic&) {
    }
    return 0;
}
