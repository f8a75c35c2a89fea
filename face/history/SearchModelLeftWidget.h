#pragma once

#include <QWidget>

class ContentTitleWidget;
class FaceHistoryByCondition;
class FaceHistoryByPicture;

// The search-mode pane of the face history: the condition form and the
// picture form in two sections of which exactly one is open; the open one
// fills the search condition.
class SearchModelLeftWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SearchModelLeftWidget(QWidget *parent = nullptr);
    ~SearchModelLeftWidget() override;

    int mode() const { return m_mode; }
    FaceHistoryByCondition *conditionForm() const { return m_condition; }
    FaceHistoryByPicture *pictureForm() const { return m_picture; }
    ContentTitleWidget *conditionSection() const { return m_conditionTitle; }
    ContentTitleWidget *pictureSection() const { return m_pictureTitle; }

public slots:
    void CollapsePic();
    void ExpandPic();
    void CollapseCond();
    void ExpandCond();

private:
    void openSection(int mode);

    int m_mode = 0;
    ContentTitleWidget *m_conditionTitle;
    FaceHistoryByCondition *m_condition;
    ContentTitleWidget *m_pictureTitle;
    FaceHistoryByPicture *m_picture;
};
