#pragma once

#include <QWidget>

// The "FaceLibrary Manage" tab of the resource window.
//
// This is the least the resource window needs; the face-recognition
// subsystem replaces it.
class FaceLibraryManage : public QWidget
{
    Q_OBJECT
public:
    explicit FaceLibraryManage(QWidget *parent = nullptr);

    // Clears the face-device choice; called when the resource window closes.
    void resetWidget();
    int resetCount() const { return m_resets; }

private:
    int m_resets = 0;
};
