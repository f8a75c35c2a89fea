/*
 * Lets the result pane have the search forms filled and cleared without knowing them: its signals
 * land in the two slots here, which pass the request on to the mode pane's forms.
 */
#pragma once

#include <QWidget>

class SearchModelLeftWidget;
class SearchResultRightWidget;
struct KORNET_FACE_SEARCH_COND;

// The face-match history: the search-mode pane beside the result pane.
class FaceHistorySearch : public QWidget
{
    Q_OBJECT
public:
    explicit FaceHistorySearch(QWidget *parent = nullptr);
    ~FaceHistorySearch() override;

    SearchModelLeftWidget *modePane() const { return m_left; }
    SearchResultRightWidget *resultPane() const { return m_right; }

public slots:
    void slotGetCurrentModel(KORNET_FACE_SEARCH_COND *condition);
    void slotResetLeftWidget();

private:
    SearchModelLeftWidget *m_left;
    SearchResultRightWidget *m_right;
};
