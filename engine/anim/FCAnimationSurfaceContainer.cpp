/*
 * Holds one frame, a picture with its colour key, and copies, saves, loads and draws it. A saved
 * frame is a head carrying the key, followed by the picture; load examines the head first to learn
 * whether a frame is there, where its picture begins and of which kind it is. Picture and key
 * belong together and are replaced together.
 */
#include "engine/anim/FCAnimationSurfaceContainer.h"

#include "engine/anim/AnimationFrameForm.h"

#include "core/files/FCFile.h"
#include "graphics/surface/FCVSurface.h"

#include <algorithm>

namespace {

constexpr const char* loadContext = "FCAnimationSurfaceContainer - load";
// load hands the form's picture kind to create untranslated, so the two enumerations must agree.
static_assert(int(animframeform::picture8) == int(UxLayerSurface::kind8) &&
        int(animframeform::picture32) == int(UxLayerSurface::kind32),
    "a form's picture kind is the holder's kind");

} // namespace

FCAnimationSurfaceContainer::FCAnimationSurfaceContainer() : m_key(keyEmpty)
{
}

FCAnimationSurfaceContainer::~FCAnimationSurfaceContainer() = default;

FCAnimationSurfaceContainer& FCAnimationSurfaceContainer::operator=(const FCAnimationSurfaceContainer& other)
{
    if (this != &other) {
        m_picture.assign(other.m_picture);
        m_key = other.m_key;
    }
    return *this;
}

void FCAnimationSurfaceContainer::set(const FCVSurface& picture, int key)
{
    m_picture.assign(picture);
    m_key = key;
}

void FCAnimationSurfaceContainer::save(FCFile& file)
{
    if (!file.isOpen())
        return;
    uint8_t head[animframeform::kHeadBytes];
    animframeform::writeHead(m_key, head);
    file.writeAll(head, sizeof head, "FCAnimationSurfaceContainer - save");
    m_picture.write(file);
}

void FCAnimationSurfaceContainer::load(FCFile& file)
{
    if (!file.isOpen())
        return;
    const long long start = file.position();
    uint8_t peek[animframeform::kPeekBytes];
    // Near the end of the file fewer bytes may be left than a full peek; asking for just those
    // keeps a short frame readable.
    const DWORD peeked = static_cast<DWORD>(std::min<long long>(sizeof peek, file.bytesLeft()));
    file.readExactly(peek, peeked, loadContext);
    file.seek(start);
    const animframeform::FrameHead head = animframeform::readHead(peek, peeked, loadContext);
    // Without a tag the frame keeps its picture and key, and the file is left at the position
    // where load began.
    if (!head.tagged)
        return;
    file.seek(start + static_cast<long long>(head.pictureOffset));
    // Read apart first, so that a damaged picture leaves this frame as it was.
    UxLayerSurface loaded;
    if (head.pictureKind != animframeform::pictureNone) {
        loaded.create(head.pictureKind, 1, 1, nullptr);
        loaded.read(file);
    }
    // Reached only once the whole picture was read; a form without a picture assigns the empty
    // holder, which replaces the old picture too.
    m_picture.assign(loaded);
    m_key = head.key;
}

void FCAnimationSurfaceContainer::draw(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height)
{
    if (isEmpty() || target == nullptr)
        return;
    m_picture.blt(target, dx, dy, sx, sy, width, height, m_key);
    FCVSurface* targetAlpha = target->alphaSurface();
    FCVSurface* pictureAlpha = m_picture.alphaSurface();
    // Alpha is copied only when both surfaces have it, and without the key, so the whole rectangle
    // is taken, including pixels the key left out above.
    if (targetAlpha != nullptr && pictureAlpha != nullptr)
        pictureAlpha->blt(targetAlpha, dx, dy, sx, sy, width, height, FCVSurface::keyNone);
}
