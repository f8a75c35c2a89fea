#pragma once

#include "FaceWindowFrame.h"

class FaceHistorySearch;

// The window of the face-match history ("Profile"): docked in the main
// window's page stack, or detached with its own title band.
class VerifySystemWidget : public FaceWindowFrame
{
    Q_OBJECT
public:
    explicit VerifySystemWidget(QWidget *parent = nullptr);
    ~VerifySystemWidget() override;

    FaceHistorySearch *search() const { return m_search; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FaceHistorySearch *m_search;
};
