#pragma once

#include "EventDBInfo.h"
#include "ISelectableCard.h"

#include <QWidget>

class LayoutLabel;
class QLabel;
class QPushButton;

// An event card: the alarm type's icon and name, the mark flag, the alarm
// picture with its rule figures, and the four actions "Update", "Handle",
// "Mark" and "Ignore", which the strip holding the card carries out. A click
// selects the card; the strip unselects the others.
class PreviewEventWidget : public QWidget, public ISelectableCard
{
    Q_OBJECT
public:
    explicit PreviewEventWidget(QWidget *parent = nullptr);
    ~PreviewEventWidget() override;

    void setEventInfo(const EventDBInfo &info);
    void getEventInfo(EventDBInfo &out) const;
    const EventDBInfo &eventInfo() const { return m_event; }
    void setCardSize(const QSize &size);

    bool isSelected() const { return m_selected; }
    void unselect() override;
    // The action buttons follow the user's event-handling right.
    void refreshRights();

    QLabel *iconLabel() const { return m_iconLabel; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *markFlag() const { return m_flagLabel; }
    LayoutLabel *picture() const { return m_picture; }
    QPushButton *updateButton() const { return m_updateButton; }
    QPushButton *handleButton() const { return m_handleButton; }
    QPushButton *markButton() const { return m_markButton; }
    QPushButton *ignoreButton() const { return m_ignoreButton; }
    QString iconName() const { return m_iconName; }

    // The title of a card: the type's name, with "(New Protocol)" for an
    // ordinary type that came with a picture, or " - " and the subtype's name
    // for an intelligent subtype.
    static QString titleOf(const EventDBInfo &info);

signals:
    void clicked();
    void sigImproveEventLevel();
    void sigGotoDealwithList();
    void sigMarkEventFlag();
    void sigIgnoreEventInfo();

public slots:
    void onClickedButtonFunction();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    EventDBInfo m_event;
    bool m_selected = false;
    QString m_iconName;
    QLabel *m_iconLabel;
    QLabel *m_titleLabel;
    QLabel *m_flagLabel;
    LayoutLabel *m_picture;
    QPushButton *m_updateButton;
    QPushButton *m_handleButton;
    QPushButton *m_markButton;
    QPushButton *m_ignoreButton;
};
