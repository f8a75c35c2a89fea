/*
 * Keeps one process-wide set of callbacks and calls them on request, so that code here can open a
 * page or start an action without linking to what provides it. Each setter replaces what it was
 * given before, and clear() empties all slots at once. The make, reset, run and request calls look
 * their slot up at the moment of the call, so a registration counts only for calls made after it.
 */
#include "ResourcePages.h"

#include <QWidget>

namespace {

struct Registry
{
    ResourcePages::PageFactory tvWall;
    ResourcePages::PageFactory faceLibrary;
    ResourcePages::PageReset faceLibraryReset;
    ResourcePages::PageFactory gate;
    ResourcePages::DecoderNodes decoderNodes;
    ResourcePages::DecoderInfoRequest decoderInfo;
};

Registry &registry()
{
    // Created on first use, so a setter called from another file's static initialiser already
    // finds it ready.
    static Registry r;
    return r;
}

QWidget *make(const ResourcePages::PageFactory &factory, QWidget *parent)
{
    // A missing factory and one that returns null end the same way, in a plain widget owned by
    // parent, so callers need no null check.
    QWidget *page = factory ? factory(parent) : nullptr;
    return page ? page : new QWidget(parent);
}

} // namespace

void ResourcePages::setTvWallPage(PageFactory make)
{
    registry().tvWall = std::move(make);
}

void ResourcePages::setFaceLibraryPage(PageFactory make, PageReset reset)
{
    registry().faceLibrary = std::move(make);
    registry().faceLibraryReset = std::move(reset);
}

void ResourcePages::setGatePage(PageFactory make)
{
    registry().gate = std::move(make);
}

void ResourcePages::setDecoderNodes(DecoderNodes run)
{
    registry().decoderNodes = std::move(run);
}

void ResourcePages::setDecoderInfoRequest(DecoderInfoRequest request)
{
    registry().decoderInfo = std::move(request);
}

void ResourcePages::clear()
{
    registry() = Registry();
}

QWidget *ResourcePages::makeTvWallPage(QWidget *parent)
{
    return make(registry().tvWall, parent);
}

QWidget *ResourcePages::makeFaceLibraryPage(QWidget *parent)
{
    return make(registry().faceLibrary, parent);
}

void ResourcePages::resetFaceLibraryPage(QWidget *page)
{
    if (page && registry().faceLibraryReset)
        registry().faceLibraryReset(page);
}

QWidget *ResourcePages::makeGatePage(QWidget *parent)
{
    return make(registry().gate, parent);
}

void ResourcePages::runDecoderNodes(int deviceId)
{
    if (registry().decoderNodes)
        registry().decoderNodes(deviceId);
}

void ResourcePages::requestDecoderInfo(int deviceId)
{
    if (registry().decoderInfo)
        registry().decoderInfo(deviceId);
}
