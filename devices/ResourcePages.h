#pragma once

#include <functional>

class QWidget;

// The pages of other subsystems that the resource window hosts or opens: the
// TV-wall configuration, the face libraries, the gate persons, the node
// dialog of a decoder and the decoder state. Their libraries build on this one, so the main window
// registers them here at start-up; one not registered gives an empty page
// (or, for the node dialog, nothing happens).
class ResourcePages
{
public:
    using PageFactory = std::function<QWidget *(QWidget *parent)>;
    using PageReset = std::function<void(QWidget *page)>;
    // Runs the node dialog of the decoder master modally.
    using DecoderNodes = std::function<void(int deviceId)>;
    // Asks the decoder state for fresh information (0: every decoder).
    using DecoderInfoRequest = std::function<void(int deviceId)>;

    static void setTvWallPage(PageFactory make);
    static void setFaceLibraryPage(PageFactory make, PageReset reset);
    static void setGatePage(PageFactory make);
    static void setDecoderNodes(DecoderNodes run);
    static void setDecoderInfoRequest(DecoderInfoRequest request);
    // Forgets every registration (tests).
    static void clear();

    static QWidget *makeTvWallPage(QWidget *parent);
    static QWidget *makeFaceLibraryPage(QWidget *parent);
    static void resetFaceLibraryPage(QWidget *page);
    static QWidget *makeGatePage(QWidget *parent);
    static void runDecoderNodes(int deviceId);
    static void requestDecoderInfo(int deviceId);
};
