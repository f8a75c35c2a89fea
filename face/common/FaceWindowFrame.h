#pragma once

#include "DetachablePage.h"

class QVBoxLayout;

// The frame of the face windows the main window keeps in its page stack and
// can detach: docked it shows only its page; detached it has the kit's title
// band, and the main window puts it away when it is closed.
class FaceWindowFrame : public DetachablePage
{
    Q_OBJECT
public:
    FaceWindowFrame(const QString &icon, const QString &title, QWidget *parent = nullptr);
    ~FaceWindowFrame() override;


protected:
    void setPage(QWidget *page);

private:
    QVBoxLayout *m_layout;
};
