#pragma once

#include <QWidget>

#include <memory>

class ClickedLabel;
class QTemporaryFile;
struct KORNET_FACE_SEARCH_COND;

// Holds the sample picture of a face-match history search by picture. The
// picture is taken as pictures are everywhere (JPEG, PNG or BMP, through the
// one check on a picture worker) and goes to the box as the JPEG within its
// limit that the check made of it, from a file of the client's own.
class FaceHistoryByPicture : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPathBytes = 260;

    explicit FaceHistoryByPicture(QWidget *parent = nullptr);
    ~FaceHistoryByPicture() override;

    // With a picture read: the path (GBK, in the form's own buffer) and
    // length of the file the box's picture was written to. Without one, or
    // while it is read, or when it cannot be written where the module can
    // take its path, nothing is written and the search does not run.
    void fillCondition(KORNET_FACE_SEARCH_COND *condition);
    void reset();
    ClickedLabel *pictureLabel() const { return m_picture; }

private:
    // The file the module reads the picture from; empty when it cannot be written.
    QString writeSample();

    ClickedLabel *m_picture;
    std::unique_ptr<QTemporaryFile> m_sample;
    char m_path[kPathBytes] = {};
};
