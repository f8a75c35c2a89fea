#pragma once

#include <QWidget>

class ClickedLabel;
struct KORNET_FACE_SEARCH_COND;

// Holds the sample picture of a face-match history search by picture.
class FaceHistoryByPicture : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPathBytes = 260;

    explicit FaceHistoryByPicture(QWidget *parent = nullptr);
    ~FaceHistoryByPicture() override;

    // With a picture: its path (GBK, in the form's own buffer) and length.
    // Without one, or with a path too long for the buffer, nothing is
    // written and the search does not run.
    void fillCondition(KORNET_FACE_SEARCH_COND *condition);
    void reset();
    ClickedLabel *pictureLabel() const { return m_picture; }

private:
    ClickedLabel *m_picture;
    char m_path[kPathBytes] = {};
};
