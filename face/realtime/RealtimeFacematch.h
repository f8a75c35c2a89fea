#pragma once

#include "FaceWindowFrame.h"

class RealtimeFaceImpliment;

// The window of the "Face Match" page: docked in the main window's page
// stack, or detached with its own title band.
class RealtimeFacematch : public FaceWindowFrame
{
    Q_OBJECT
public:
    explicit RealtimeFacematch(QWidget *parent = nullptr);
    ~RealtimeFacematch() override;

    // Stops every window of the page's grid.
    void closeAllVideo();
    RealtimeFaceImpliment *page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RealtimeFaceImpliment *m_page;
};
