#pragma once

#include <QStackedWidget>

class CTvWallCardList;
class TvWallWizard;

// The "TV Wall" tab of the resource window: the wall cards, and the TV-wall
// wizard while a wall is being created or changed.
class TvWallCfg : public QStackedWidget
{
    Q_OBJECT
public:
    explicit TvWallCfg(QWidget *parent = nullptr);

    CTvWallCardList *cardList() const { return m_cardList; }
    TvWallWizard *wizard() const { return m_wizard; }

private:
    void openWizard();
    void closeWizard();

    CTvWallCardList *m_cardList;
    TvWallWizard *m_wizard = nullptr;
};
